#pragma once
// The sample texts of the store-review prompt ("review_msg.txt" on the content storage, at
// the address the strings file gives under the list's default address).
#include <string>
#include <vector>

#include "Classes/foundation/StoryTables.h"
#include "Classes/transfer/TextListManager.h"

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

    // One sample text; `chara` 0 offers it for every hero, 1-4 for hero chara - 1 alone.
    void addText(int chara, const std::string& text);

    // The next text for `chara` (0-3): its texts (those for every hero and its own) in list
    // order, taken in turn with one counter for all heroes that wraps at the number of texts
    // of the hero asked for. "" when it has none (also before any text came, or outside 0-3).
    std::string getReviewSampleText(_e_chara_id chara);

private:
    ReviewMsgManager() = default;
    void answered(bool succeeded) override;

    struct Text {
        int chara;
        std::string text;
    };
    static ReviewMsgManager* m_instance;
    ReviewMsgResponseCallback* m_receiver = nullptr;
    std::vector<Text> m_texts;
    std::size_t m_counter = 0;
};
