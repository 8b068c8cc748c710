/*
 * Keeps a running clock by adding frame time to the last answer of the time client. start sends
 * the first request and registers the frame update and the foreground observer; both lead back to
 * sync, and callback overwrites the clock when an answer comes. The registrations hold the raw
 * object pointer, so stop must run before a clock is destroyed.
 */
#include "Classes/foundation/TimeManager.h"

#include <cmath>

#include "Classes/transfer/NewAppTitleManager.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

using namespace zorvi;

namespace {
constexpr const char* kForegroundEvent = "EVENT_WINDOW_FOREGROUND";
}

TimeManager* TimeManager::getInstance() {
    // Never freed: the scheduler and the notification centre keep it to the process's end.
    static TimeManager* instance = [] {
        TimeManager* clock = new TimeManager();
        clock->start();
        return clock;
    }();
    return instance;
}

TimeManager* TimeManager::createUnshared() {
    TimeManager* clock = new TimeManager();
    clock->start();
    return clock;
}

TimeManager::TimeManager() {
    NtpManager* ntp = new NtpManager(this);
    _ntp.reset(ntp);
    ntp->release();
    _clock = static_cast<double>(std::time(nullptr));
}

TimeManager::~TimeManager() {
    // The client may still have a request under way, and its answer must not reach a destroyed
    // clock.
    if (_ntp) _ntp->setNowTimeCallBack(nullptr);
}

void TimeManager::start() {
    _elapsed = 0.0f;
    sync();
    Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
    NotificationCenter::getInstance()->addObserver(this, &TimeManager::onWindowForeground, kForegroundEvent);
}

void TimeManager::stop() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    NotificationCenter::getInstance()->removeObserver(this, kForegroundEvent);
    if (_ntp) _ntp->setNowTimeCallBack(nullptr);
}

void TimeManager::sync() { _ntp->request(); }

std::tm TimeManager::getTime() const {
    // floor rounds down for negative values too, where a bare cast would round towards zero.
    const std::time_t seconds = static_cast<std::time_t>(std::floor(_clock));
    std::tm broken{};
    // The seconds already include the local offset; localtime_r would apply it a second time.
    gmtime_r(&seconds, &broken);
    return broken;
}

void TimeManager::update(float dt) {
    _clock += static_cast<double>(dt);
    _elapsed += dt;
    if (_elapsed >= kResyncInterval) {
        // Restarts the count when the request is sent, so a request without an answer is followed
        // by another after the next interval.
        _elapsed = 0.0f;
        sync();
    }
}

void TimeManager::onWindowForeground(Ref* /*object*/) {
    _elapsed = 0.0f;
    sync();
}

void TimeManager::callback(NtpManager* /*manager*/, double seconds) {
    _clock = seconds;
    log("completed the time of synchronization");
    NewAppTitleManager::getInstance();
}
