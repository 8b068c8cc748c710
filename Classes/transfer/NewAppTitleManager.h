#pragma once
// The list of the maker's new applications ("new_app_title.txt" on the content storage,
// comma-separated), a downloaded list of the common shape (TextListManager).
//
// The first getInstance() also sends the one download of the process. The address is looked
// up in the strings file under the list's default address, so each language can name its own
// (a language without the entry asks for "none", which fails). A line without a comma drops
// every entry and answers false.
//
// Rendering thread.
#include <string>
#include <vector>

#include "Classes/foundation/TimeServiceText.h"
#include "Classes/transfer/NewAppTitleData.h"
#include "Classes/transfer/TextListManager.h"
#include "engine/base/Ref.h"

class NewAppTitleManager : public TextListManager {
public:
    using ResultFunction = void (*)(bool succeeded);

    static NewAppTitleManager* getInstance();
    // The list's default address: the strings file's key for it.
    static std::string defaultAddress();

    // Downloads from the strings file's address; the function, when given, hears the outcome.
    void request();
    void request(ResultFunction result);
    void request(const char* url, ResultFunction result);

    // One announced application, as a list line gives it.
    struct Entry {
        std::string platform;
        std::string appId;
        __time_st end;
    };
    // Appended after the entries read so far.
    void addEntry(const Entry& entry);
    std::size_t recordCount() const { return m_records.size(); }
    // The entries read so far, in list order.
    const std::vector<zorvi::RefPtr<NewAppTitleData>>& records() const { return m_records; }
    // Forgets every entry (tests start from an empty list).
    void clearRecords() { m_records.clear(); }

    // Some entry is new (NewAppTitleData::isNewAppTarget) for this application's package
    // (CommonBridge::getPackageName) by the synchronised clock. False while no entry is held.
    bool isExistNewAppTitle() const;
    // One entry's part of that answer, for this application's package and the time now.
    static bool isNewAppTarget(const Entry& entry, const std::string& package, const __time_st& now);

private:
    NewAppTitleManager() : TextListManager("NewAppTitleManager") {}
    bool readLine(const std::string& line) override;
    void dropRecords() override { m_records.clear(); }
    void answered(bool succeeded) override;

    static NewAppTitleManager* m_instance;
    ResultFunction m_result = nullptr;
    std::vector<zorvi::RefPtr<NewAppTitleData>> m_records;
};
