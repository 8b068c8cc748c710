#include "Classes/SideStory/SideStoryMovieAdController.h"

#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr const char* kPlayCountKey = "side_story_movie_play_count";
constexpr const char* kVunglePlayCountKey = "side_story_vungle_movie_play_count";
constexpr const char* kFukidashiKey = "is_side_ad_movie_fukidashi_show";

constexpr int kSideStoryCount = 13;
constexpr int kHeroCount = 4;

bool isEverySideStoryOpen() {
    for (int hero = 0; hero < kHeroCount; ++hero)
        for (int side = 0; side < kSideStoryCount; ++side)
            if (!isAllUnlockSideStory(hero, static_cast<_e_side_story_id>(side))) return false;
    return true;
}

SettingsStore* store() { return SettingsStore::getInstance(); }

}  // namespace

SideStoryMovieAdController* SideStoryMovieAdController::m_instance = nullptr;
std::atomic<bool> SideStoryMovieAdController::isMovieFinished{false};
std::atomic<bool> SideStoryMovieAdController::isMovieFinishedSuccess{false};

SideStoryMovieAdController* SideStoryMovieAdController::getInstance() {
    if (!m_instance) {
        m_instance = create();
        if (m_instance) m_instance->retain();  // kept for the whole process
    }
    return m_instance;
}

SideStoryMovieAdController* SideStoryMovieAdController::create() {
    auto* controller = new SideStoryMovieAdController();
    if (!controller->init()) {
        delete controller;
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

bool SideStoryMovieAdController::init() {
    if (!Node::init()) return false;
    m_moviePlayCount = store()->getIntegerForKey(kPlayCountKey, 0);
    loadSideAdMovieFukidashiShow();
    setRunning(true);
    scheduleUpdate();
    return true;
}

SideStoryMovieAdController::~SideStoryMovieAdController() = default;

void SideStoryMovieAdController::update(float /*dt*/) { procMovieFinished(); }

void SideStoryMovieAdController::onReceiveMovieFinished(bool shown) {
    if (!AdManager::publishMovieResult(isMovieFinished, isMovieFinishedSuccess, shown)) return;
    log("SideStoryMovieAdController::onReceiveMovieFinished() isSuccess=%d", shown ? 1 : 0);
}

void SideStoryMovieAdController::procMovieFinished() {
    if (!isMovieFinished.load(std::memory_order_acquire)) return;
    isMovieFinished.store(false, std::memory_order_relaxed);
    AdManager::setGetWaitMovieTime();
    // The piece grant belongs to an offer of this controller; none is ever made while every
    // chapter is open, so a result without one is consumed here.
    m_pendingPlay.reset();
}

int SideStoryMovieAdController::getVungleMoviePlayCount() { return store()->getIntegerForKey(kVunglePlayCountKey, 0); }

void SideStoryMovieAdController::setVungleMoviePlayCount(int count) {
    store()->setIntegerForKey(kVunglePlayCountKey, count);
}

void SideStoryMovieAdController::resetMoviePlayCount() {
    log("  setMoviePlayCount: %d -> %d", m_moviePlayCount, 0);
    m_moviePlayCount = 0;
    store()->setIntegerForKey(kPlayCountKey, 0);
}

void SideStoryMovieAdController::setSideAdMovieFukidashiShow(bool show) {
    if (show && isEverySideStoryOpen()) {
        log("*** Side Story All Unlocked!!");
        show = false;
    }
    m_isFukidashiShow = show;
    store()->setBoolForKey(kFukidashiKey, show);
}

void SideStoryMovieAdController::loadSideAdMovieFukidashiShow() {
    m_isFukidashiShow = store()->getBoolForKey(kFukidashiKey, true);
    if (m_isFukidashiShow && isEverySideStoryOpen()) {
        log("*** Side Story All Unlocked!!");
        m_isFukidashiShow = false;
        store()->setBoolForKey(kFukidashiKey, false);
    }
}
