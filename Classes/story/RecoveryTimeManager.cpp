/*
 * Sends a time request at start-up and another after a return to the foreground. The foreground
 * notice only raises m_resync; the one-second timer lowers it and calls syncNtp, so several
 * notices between two ticks give one request. Answers reach the result object that init creates
 * and this node owns.
 */
#include "Classes/story/RecoveryTimeManager.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {
constexpr const char* kForegroundEvent = "EVENT_WINDOW_FOREGROUND";
constexpr const char* kTimerKey = "RecoveryHeartTimerHandler";
}  // namespace

RecoveryTimeManager* RecoveryTimeManager::getInstance() {
    // The initialiser runs once, so a failed create() is remembered as well and later calls return
    // null. The extra reference keeps the node alive without a parent.
    static RecoveryTimeManager* instance = [] {
        RecoveryTimeManager* manager = RecoveryTimeManager::create();
        if (manager) manager->retain();
        return manager;
    }();
    return instance;
}

RecoveryTimeManager::~RecoveryTimeManager() {
    // m_result is deleted with this object, while the reference-counted client may be held
    // elsewhere and must not call a deleted handler.
    if (m_ntp) m_ntp->setNowTimeCallBack(nullptr);
}

bool RecoveryTimeManager::init() {
    if (!Node::init()) return false;
    log("RecoveryTimeManager::init()");
    m_result.reset(new RecoveryHeartNtpResult());
    NtpManager* ntp = new NtpManager(m_result.get());
    m_ntp.reset(ntp);
    // Gives up the reference that came with new, leaving the one m_ntp holds.
    ntp->release();
    m_resync = false;
    syncNtp();
    setRunning(true);
    schedule([this](float dt) { RecoveryHeartTimerHandler(dt); }, kTimerKey, 1.0f);
    NotificationCenter::getInstance()->addObserver(this, &RecoveryTimeManager::onWindowForeground,
                                                   kForegroundEvent);
    return true;
}

void RecoveryTimeManager::syncNtp() {
    log("RecoveryTimeManager::syncNtp");
    m_ntp->request();
}

void RecoveryTimeManager::RecoveryHeartTimerHandler(float /*dt*/) {
    if (!m_resync) return;
    m_resync = false;
    syncNtp();
}

void RecoveryTimeManager::onWindowForeground(Ref* /*object*/) {
    log("RecoveryTimeManager::onWindowForeground");
    m_resync = true;
}

void RecoveryTimeManager::updateHeartStockNum(int n) {
    SettingsStore::getInstance()->setIntegerForKey("heart_stock_num", n);
}

void RecoveryTimeManager::stop() {
    unschedule(kTimerKey);
    setRunning(false);
    NotificationCenter::getInstance()->removeObserver(this, kForegroundEvent);
    if (m_ntp) m_ntp->setNowTimeCallBack(nullptr);
}
