/*
 * Downloads the pickup list, keeps one record per line and picks those whose window holds now.
 * Every request() overload ends in the one taking an address, which notes the receiver and starts
 * the download; readLine() then adds records and answered() passes the outcome on. Callers share
 * one instance, and so its records and its single receiver.
 */
#include "Classes/transfer/SideStoryPickupManager.h"

#include "Classes/foundation/TimeManager.h"

using namespace zorvi;

SideStoryPickupManager* SideStoryPickupManager::m_instance = nullptr;

SideStoryPickupManager* SideStoryPickupManager::getInstance() {
    if (!m_instance) {
        m_instance = new SideStoryPickupManager();
        m_instance->init();  // a plain node: nothing in it can fail
    }
    return m_instance;
}

std::string SideStoryPickupManager::defaultAddress() {
    return contentAddress("app/zorviforeign/conf/sidestory_pickup_data.txt");
}

void SideStoryPickupManager::request() { request(nullptr); }

void SideStoryPickupManager::request(SideStoryPickupResponseCallback* receiver) {
    request(defaultAddress().c_str(), receiver);
}

void SideStoryPickupManager::request(const char* url, SideStoryPickupResponseCallback* receiver) {
    // Set before the download starts, so that answered() finds the new receiver however early it
    // is called.
    m_receiver = receiver;
    download(url ? url : "");
}

void SideStoryPickupManager::removeReceiver(const SideStoryPickupResponseCallback* receiver) {
    if (m_receiver == receiver) m_receiver = nullptr;
}

void SideStoryPickupManager::answered(bool succeeded) {
    if (m_receiver) m_receiver->onSideStoryPickupGetResult(succeeded);
}

void SideStoryPickupManager::addRecord(const SideStoryPickupData& record) {
    // The list gets a record of its own, so the caller may change or drop `record` afterwards.
    RefPtr<SideStoryPickupData> copy(SideStoryPickupData::create());
    SideStoryPickupData::copy(*copy, record);
    m_records.push_back(copy);
}

void SideStoryPickupManager::addRecordLine(const std::string& line) { m_records.emplace_back(SideStoryPickupData::parse(line)); }

bool SideStoryPickupManager::readLine(const std::string& line) {
    addRecordLine(line);
    return true;
}

bool SideStoryPickupManager::getSideStoryPickupList(std::vector<SideStoryPickupData*>& list) {
    if (m_records.empty()) return false;
    list.clear();
    // Read once, so that the whole list is tested against the same moment.
    const __time_st now = fromTm(TimeManager::getInstance()->getTime());
    for (const RefPtr<SideStoryPickupData>& record : m_records) {
        // isEnable() writes the current year into the kept record, which is why this method isn't
        // const.
        if (record->isEnable(now)) list.push_back(record.get());
    }
    return !list.empty();
}
