#pragma once
// The start page's recommendation lines ("startpage_serif.txt" on the content storage, at the
// address the strings file gives under the list's default address). Its download is also the
// first step of the start page's list chain: its two flags tell whether the chain has run.
#include <string>
#include <vector>

#include "Classes/transfer/StartPageSerifData.h"
#include "Classes/transfer/TextListManager.h"

#include "engine/base/Ref.h"

// Told once per request whether the list came (status 200).
class StartPageSerifResponseCallback {
public:
    virtual ~StartPageSerifResponseCallback() = default;
    virtual void onStartPageSerifGetResult(bool succeeded) = 0;
};

class StartPageSerifManager : public TextListManager {
public:
    static StartPageSerifManager* getInstance();
    // The list's default address: the strings file's key for it.
    static std::string defaultAddress();

    // Keeps `receiver` (replacing an earlier one; may be null) and downloads the list.
    void request(StartPageSerifResponseCallback* receiver);
    void request();
    void request(const char* url, StartPageSerifResponseCallback* receiver);
    // Forgets `receiver` if it is the kept one: a receiver that goes away before the answer
    // calls this, and the answer then reaches nobody.
    void removeReceiver(const StartPageSerifResponseCallback* receiver);

    // Appended after the records read so far; the manager keeps them for the process.
    void addRecord(const StartPageSerifData& record);
    std::size_t recordCount() const { return m_records.size(); }
    // Forgets every record (tests start from an empty list).
    void clearRecords() { m_records.clear(); }

    // The lines valid at the clock's time now: the special ones, or the ordinary ones when no
    // special one is valid, in list order. False, and `lines` untouched, with no records;
    // false with `lines` emptied when none is valid.
    bool getStartPageSerifList(std::vector<const StartPageSerifData*>& lines) const;
    // Copies one of those, chosen by rand(), into `line`; false, with `line` untouched, when
    // there is none.
    bool getStartPageSerif(StartPageSerifData& line) const;

private:
    StartPageSerifManager() : TextListManager("StartPageSerifManager") {}
    bool readLine(const std::string& line) override;
    void answered(bool succeeded) override;

    static StartPageSerifManager* m_instance;
    StartPageSerifResponseCallback* m_receiver = nullptr;
    std::vector<zorvi::RefPtr<StartPageSerifData>> m_records;
};
