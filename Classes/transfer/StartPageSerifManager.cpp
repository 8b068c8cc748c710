/*
 * Downloads the start page's recommendation lines and offers those valid now, either as a list or
 * as one random pick. The request() overloads lead to the one taking an address, readLine() turns
 * lines into records, and answered() informs the receiver kept by the latest request.
 * getStartPageSerif() draws from the result of getStartPageSerifList(), so both follow the same
 * preference for special lines.
 */
#include "Classes/transfer/StartPageSerifManager.h"

#include <cstdlib>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "engine/base/Log.h"

using namespace zorvi;

StartPageSerifManager* StartPageSerifManager::m_instance = nullptr;

StartPageSerifManager* StartPageSerifManager::getInstance() {
    if (!m_instance) {
        m_instance = new StartPageSerifManager();
        m_instance->init();  // a plain node: nothing in it can fail
    }
    return m_instance;
}

std::string StartPageSerifManager::defaultAddress() {
    return contentAddress("app/zorviforeign/conf/startpage_serif.txt");
}

void StartPageSerifManager::request() { request(nullptr); }

void StartPageSerifManager::request(StartPageSerifResponseCallback* receiver) {
    // The default address serves as the key under which the strings file gives the address to use.
    const std::string url = LanguageManager::LocalizedString(defaultAddress(), "none");
    request(url.c_str(), receiver);
}

void StartPageSerifManager::request(const char* url, StartPageSerifResponseCallback* receiver) {
    // Replaces the receiver of an earlier request, which then hears nothing more.
    m_receiver = receiver;
    download(url ? url : "");
}

void StartPageSerifManager::removeReceiver(const StartPageSerifResponseCallback* receiver) {
    if (m_receiver == receiver) m_receiver = nullptr;
}

void StartPageSerifManager::answered(bool succeeded) {
    if (m_receiver) m_receiver->onStartPageSerifGetResult(succeeded);
}

void StartPageSerifManager::addRecord(const StartPageSerifData& record) {
    RefPtr<StartPageSerifData> copy(StartPageSerifData::create());
    StartPageSerifData::copy(*copy, record);
    m_records.push_back(copy);
}

bool StartPageSerifManager::readLine(const std::string& line) {
    m_records.emplace_back(StartPageSerifData::parse(line));
    return true;
}

bool StartPageSerifManager::getStartPageSerifList(std::vector<const StartPageSerifData*>& lines) const {
    if (m_records.empty()) return false;
    lines.clear();
    const __time_st now = fromTm(TimeManager::getInstance()->getTime());
    // Ordinary lines wait here until the whole list is read, because a special line may come last.
    // With valid lines of types 0, 2 and 0, only the second is returned; with 0 and 0, both are.
    std::vector<const StartPageSerifData*> ordinary;
    for (const RefPtr<StartPageSerifData>& record : m_records) {
        if (!record->isEnableSerif(now)) continue;
        (record->type != 0 ? lines : ordinary).push_back(record.get());
    }
    if (lines.empty()) lines = ordinary;
    return !lines.empty();
}

bool StartPageSerifManager::getStartPageSerif(StartPageSerifData& line) const {
    std::vector<const StartPageSerifData*> lines;
    if (!getStartPageSerifList(lines)) return false;
    // The list is known not to be empty here, so the remainder is a valid index: rand() giving 7
    // with three lines picks index 1. The caller gets a copy and holds no pointer into the
    // records.
    StartPageSerifData::copy(line, *lines[static_cast<std::size_t>(std::rand()) % lines.size()]);
    return true;
}
