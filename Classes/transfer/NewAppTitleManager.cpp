/*
 * Keeps the downloaded announcements and answers whether one of them is new for this application.
 * The request overloads narrow down to the one taking a url, which stores the result function and
 * starts the download; readLine() then adds a record per line and answered() passes the outcome
 * on.
 */
#include "Classes/transfer/NewAppTitleManager.h"

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"

using namespace zorvi;

NewAppTitleManager* NewAppTitleManager::m_instance = nullptr;

NewAppTitleManager* NewAppTitleManager::getInstance() {
    if (!m_instance) {
        m_instance = new NewAppTitleManager();
        m_instance->init();  // a plain node: nothing in it can fail
        m_instance->request();
    }
    return m_instance;
}

std::string NewAppTitleManager::defaultAddress() { return contentAddress("app/common/new_app_title.txt"); }

void NewAppTitleManager::request() { request(nullptr); }

void NewAppTitleManager::request(ResultFunction result) {
    const std::string url = LanguageManager::LocalizedString(defaultAddress(), "none");
    request(url.c_str(), result);
}

void NewAppTitleManager::request(const char* url, ResultFunction result) {
    // There is one slot for the function: a later request replaces it, and request() without an
    // argument clears it.
    m_result = result;
    download(url ? url : "");
}

bool NewAppTitleManager::readLine(const std::string& line) {
    NewAppTitleData* record = NewAppTitleData::parse(line);
    // False refuses the line; no record has been added for it at this point.
    if (!record) return false;
    m_records.emplace_back(record);
    return true;
}

void NewAppTitleManager::answered(bool succeeded) {
    // The function stays stored after the call, until the next request overwrites it.
    if (m_result) m_result(succeeded);
}

void NewAppTitleManager::addEntry(const Entry& entry) {
    RefPtr<NewAppTitleData> record(NewAppTitleData::create(entry.appId, entry.end));
    record->platform = entry.platform;
    m_records.push_back(record);
}

bool NewAppTitleManager::isExistNewAppTitle() const {
    if (m_records.empty()) return false;
    // Package and time are read once, so every record is judged against the same moment.
    const std::string package = CommonBridge::getPackageName();
    const __time_st now = fromTm(TimeManager::getInstance()->getTime());
    for (const RefPtr<NewAppTitleData>& record : m_records) {
        if (record->isNewAppTarget(package, now)) return true;
    }
    return false;
}

bool NewAppTitleManager::isNewAppTarget(const Entry& entry, const std::string& package, const __time_st& now) {
    return NewAppTitleData::isNewAppTarget(entry.platform, entry.appId, entry.end, package, now);
}
