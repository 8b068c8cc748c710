#pragma once
// The sample texts of the store-review prompt ("review_msg.txt" on the content storage, at
// the address the strings file gives under the list's default address).
#include <array>
#include <string>
#include <vector>

#include "Classes/foundation/StoryTables.h"
#include "Classes/transfer/ReviewMsgData.h"
#include "Classes/transfer/TextListManager.h"
#include "engine/base/Ref.h"

// Told once per request whether the list came (status 200).
class ReviewMsgResponseCallback {
public:
    virtual ~ReviewMsgResponseCallback() = default;
    virtual void onReviewMsgGetResult(bool succeeded) = 0;
};

class ReviewMsgManager : public TextListManager {
public:
    static ReviewMsgManager* getInstance();
    // The list's default address: the strings file's key for it.
    static std::string defaultAddress();

    // Keeps `receiver` (replacing an earlier one; may be null) and downloads the list.
    void request(ReviewMsgResponseCallback* receiver);
    void request();
    void request(const char* url, ReviewMsgResponseCallback* receiver);
    // Forgets `receiver` if it is the kept one: a receiver that goes away before the answer
    // calls this, and the answer then reaches nobody.
    void removeReceiver(const ReviewMsgResponseCallback* receiver);

    // One sample text appended as a downloaded one would be (the table is rebuilt); `chara` 0
    // offers it for every hero, 1-4 for hero chara - 1 alone.
    void addText(int chara, const std::string& text);
    std::size_t recordCount() const { return m_records.size(); }
    // Forgets every record, the table and the turn (tests start from an empty list).
    void clearRecords();

    // For each hero key 1-4, the texts of every record for hero 0 or that key, in record
    // order. With no records the table stays as it is. Run after each download that answered.
    void createReviewSampleTextMap();

    // The next text for `chara` (0-3): its list of the table, taken in turn with one counter
    // for all heroes that wraps at the length of the list asked for. "" when it has none (also
    // before any text came, or outside 0-3).
    std::string getReviewSampleText(_e_chara_id chara);

private:
    ReviewMsgManager() : TextListManager("ReviewMsgManager") {}
    bool readLine(const std::string& line) override;
    void listRead() override { createReviewSampleTextMap(); }
    void answered(bool succeeded) override;

    static ReviewMsgManager* m_instance;
    ReviewMsgResponseCallback* m_receiver = nullptr;
    std::vector<zorvi::RefPtr<ReviewMsgData>> m_records;
    // Index k - 1 holds hero key k's texts.
    std::array<std::vector<std::string>, 4> m_table;
    std::size_t m_counter = 0;
};
