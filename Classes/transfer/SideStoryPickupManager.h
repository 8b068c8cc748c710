#pragma once
// The side stories featured in notices ("sidestory_pickup_data.txt", at its fixed address on
// the content storage).
#include <string>
#include <vector>

#include "Classes/transfer/SideStoryPickupData.h"
#include "Classes/transfer/TextListManager.h"
#include "engine/base/Ref.h"

// Told once per request whether the list came (status 200).
class SideStoryPickupResponseCallback {
public:
    virtual ~SideStoryPickupResponseCallback() = default;
    virtual void onSideStoryPickupGetResult(bool succeeded) = 0;
};

class SideStoryPickupManager : public TextListManager {
public:
    static SideStoryPickupManager* getInstance();
    // "https://<content storage>/kelpnest/app/zorviforeign/conf/sidestory_pickup_data.txt".
    static std::string defaultAddress();

    // Keeps `receiver` (replacing an earlier one; may be null) and downloads the list.
    void request(SideStoryPickupResponseCallback* receiver);
    void request();
    void request(const char* url, SideStoryPickupResponseCallback* receiver);
    // Forgets `receiver` if it is the kept one: a receiver that goes away before the answer
    // calls this, and the answer then reaches nobody.
    void removeReceiver(const SideStoryPickupResponseCallback* receiver);

    // Appended after the records read so far; the manager keeps them for the process.
    void addRecord(const SideStoryPickupData& record);
    // The record of one list line (SideStoryPickupData::parse), appended.
    void addRecordLine(const std::string& line);
    std::size_t recordCount() const { return m_records.size(); }
    // Forgets every record (tests start from an empty list).
    void clearRecords() { m_records.clear(); }

    // The records featured at the clock's time now, in list order; the pointers stay owned by
    // the manager. False, and `list` untouched, with no records; false with `list` emptied when
    // none is featured.
    bool getSideStoryPickupList(std::vector<SideStoryPickupData*>& list);

private:
    SideStoryPickupManager() : TextListManager("SideStoryPickupManager") {}
    bool readLine(const std::string& line) override;
    void answered(bool succeeded) override;

    static SideStoryPickupManager* m_instance;
    SideStoryPickupResponseCallback* m_receiver = nullptr;
    std::vector<zorvi::RefPtr<SideStoryPickupData>> m_records;
};
