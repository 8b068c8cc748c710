/*
 * Runs one reward movie from the offer to the reward. Play on the offer leads to showMovieAd,
 * which remembers the chapter once a movie has started. The result comes back through two atomic
 * flags, which update() polls each frame; a movie watched to the end then adds a ticket piece,
 * opens one of two result popups and raises the play count. The play counts and the balloon flag
 * are kept in the settings store.
 */
#include "Classes/SideStory/SideStoryMovieAdController.h"

#include <vector>

#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"
#include "Classes/SideStory/SideStoryMovieAdAddTicketPopup.h"
#include "Classes/SideStory/SideStoryMovieAdConfirmPopup.h"
#include "Classes/SideStory/SideStoryMovieAdFinishPopup.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/DebugUtil.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// Names of saved values: under a changed name the old value is no longer found and the default
// applies, which is 0 for the counts and true for the balloon.
constexpr const char* kPlayCountKey = "side_story_movie_play_count";
constexpr const char* kVunglePlayCountKey = "side_story_vungle_movie_play_count";
constexpr const char* kFukidashiKey = "is_side_ad_movie_fukidashi_show";

// Has to match the side story tables: a story beyond this number would be left out of the all-open
// test.
constexpr int kSideStoryCount = 13;
constexpr int kHeroCount = 4;

// Stops at the first side story that is still locked; a full pass makes 4 * 13 = 52 checks.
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
    // A failed create() leaves the pointer null, so the next call tries again.
    if (!m_instance) {
        m_instance = create();
        // create() returns an autoreleased node; without this reference the pool would free it and
        // m_instance would dangle.
        if (m_instance) m_instance->retain();  // kept for the whole process
    }
    return m_instance;
}

SideStoryMovieAdController* SideStoryMovieAdController::create() {
    auto* controller = new SideStoryMovieAdController();
    if (!controller->init()) {
        // The node has not been given to the autorelease pool yet, so it is deleted directly.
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
    // False means the result was not taken, so there is nothing to log.
    if (!AdManager::publishMovieResult(isMovieFinished, isMovieFinishedSuccess, shown)) return;
    log("SideStoryMovieAdController::onReceiveMovieFinished() isSuccess=%d", shown ? 1 : 0);
}

void SideStoryMovieAdController::procMovieFinished() {
    if (!isMovieFinished.load(std::memory_order_acquire)) return;
    const bool shown = isMovieFinishedSuccess.load(std::memory_order_relaxed);
    // Cleared once the success value has been copied, so a result is handled a single time and the
    // next one can be published.
    isMovieFinished.store(false, std::memory_order_relaxed);
    // Done for each result taken, including failed ones and those without a pending play.
    AdManager::setGetWaitMovieTime();
    // A result without a pending play belongs to no offer of this controller.
    if (!m_pendingPlay) return;
    // Copied because the reset below deletes the record. Clearing it before the success test means
    // a movie that was broken off also ends its pending play, without a piece or a count.
    const SideStoryMovieAdPlayData play = *m_pendingPlay;
    m_pendingPlay.reset();
    if (!shown) return;

    log("SideStoryMovieAdController::procMovieFinished() isMovieFinishedSuccess=%d", 1);
    const auto side = static_cast<_e_side_story_id>(play.sideStoryId);
    SideStoryTicketPieceManager* pieces = SideStoryTicketPieceManager::getInstance();
    // True leads to the popup for an opened chapter, false to the one that shows how many pieces
    // are still missing.
    if (pieces->addPiece(play.charaId, side, play.chapter, 1)) {
        if (SideStoryMovieAdAddTicketPopup* popup = SideStoryMovieAdAddTicketPopup::create()) {
            popup->setStoryData(play.charaId, side, play.chapter);
            popup->show();
        }
    } else if (SideStoryMovieAdFinishPopup* popup = SideStoryMovieAdFinishPopup::create()) {
        popup->setStoryData(play.charaId, side, play.chapter);
        // Asked after addPiece, so the number takes account of the piece just earned.
        popup->setNeedPieceNum(pieces->getNeetToUnlockPieceNum(play.charaId, side, play.chapter));
        popup->show();
    }
    // Counted before the popup's content is built, so its remaining views include this movie.
    updateMoviePlayCount();
    // A static request flag, so no pointer to a live table view is needed here.
    SideStoryAlbumStoryTableView::reqForceReload = true;
}

int SideStoryMovieAdController::getMovieAdState() { return AdManager::movieAdState(E_AD_REQ_SIDE); }

bool SideStoryMovieAdController::isEnableMovieView() const {
    // Compares the cached count, and strictly: with a limit of 5, a count of 4 still allows a
    // movie and 5 does not.
    return m_moviePlayCount < AppConfigUtils::getSideStoryMaxMoviePlayCount();
}

void SideStoryMovieAdController::showMovieAdConfirmPopup(int chara, _e_side_story_id side, int chapter) {
    getInstance();
    const int state = getMovieAdState();
    log("  movie state = %d", state);
    if (state != 0) return;
    SideStoryMovieAdConfirmPopup* offer = SideStoryMovieAdConfirmPopup::create();
    if (!offer) return;
    offer->setNeedPieceNum(SideStoryTicketPieceManager::getInstance()->getNeetToUnlockPieceNum(chara, side, chapter));
    // The popup does not own its listener; the singleton stays retained and so outlives the offer.
    offer->setListener(this);
    offer->setStoryData(chara, side, chapter);
    offer->show();
}

void SideStoryMovieAdController::onMoviePlay(int chara, _e_side_story_id side, int chapter) {
    showMovieAd(chara, side, chapter);
}

SideStoryMovieAdPlayData* SideStoryMovieAdController::createSideStoryMovieAdControllerAdPlayData(
    int chara, _e_side_story_id side, int chapter) {
    // Both calls in showMovieAd hand this pointer straight to m_pendingPlay, which deletes it.
    return new SideStoryMovieAdPlayData{chara, static_cast<int>(side), chapter};
}

void SideStoryMovieAdController::showMovieAd(int chara, _e_side_story_id side, int chapter) {
    // Cleared first, so each early return below leaves nothing pending, and procMovieFinished
    // gives no reward for a result that arrives then.
    m_pendingPlay.reset();
    if (AppConfigUtils::getMovieMode() != 0) return;
    // This debug mode skips the eCPM choice and never falls back to another network: if AdColony
    // is not ready, no movie plays.
    if (DebugUtil::isAdColonyPlayMode()) {
        if (CommonBridge::isReadyAdColony(E_AD_REQ_SIDE)) {
            CommonBridge::showAdColony(E_AD_REQ_SIDE);
            m_pendingPlay.reset(createSideStoryMovieAdControllerAdPlayData(chara, side, chapter));
        }
        return;
    }
    std::vector<ad_movie_ecpm_info> movies;
    AppConfigUtils::createAndSortEcpmAdMovies(E_AD_REQ_SIDE, movies);
    const ad_movie_ecpm_info* chosen = AdManager::chooseMovie(movies);
    if (!chosen) return;
    // The chapter is recorded only if the movie started. That is early enough, because the result
    // is taken by update() on this same thread, after this method has returned.
    if (AdManager::playMovie(E_AD_REQ_SIDE, *chosen)) {
        m_pendingPlay.reset(createSideStoryMovieAdControllerAdPlayData(chara, side, chapter));
    }
}

// Read from the store on each call and static, so it works without creating the controller.
int SideStoryMovieAdController::getVungleMoviePlayCount() { return store()->getIntegerForKey(kVunglePlayCountKey, 0); }

void SideStoryMovieAdController::setVungleMoviePlayCount(int count) {
    store()->setIntegerForKey(kVunglePlayCountKey, count);
}

int SideStoryMovieAdController::getMoviePlayCount() {
    m_moviePlayCount = store()->getIntegerForKey(kPlayCountKey, 0);
    return m_moviePlayCount;
}

void SideStoryMovieAdController::setMoviePlayCount(int count) {
    log("  setMoviePlayCount: %d -> %d", m_moviePlayCount, count);
    m_moviePlayCount = count;
    store()->setIntegerForKey(kPlayCountKey, count);
}

void SideStoryMovieAdController::updateMoviePlayCount() {
    // Counts on from the stored value, not the cached one: with 4 in the store and 2 in the cache,
    // both end up at 5.
    const int before = getMoviePlayCount();
    log("  movie_play_count: %d -> %d", before, before + 1);
    setMoviePlayCount(before + 1);
}

void SideStoryMovieAdController::resetMoviePlayCount() { setMoviePlayCount(0); }

void SideStoryMovieAdController::setSideAdMovieFukidashiShow(bool show) {
    // Turning the balloon off skips the scan of all side stories; only a request to show it needs
    // the test.
    if (show && isEverySideStoryOpen()) {
        log("*** Side Story All Unlocked!!");
        show = false;
    }
    m_isFukidashiShow = show;
    store()->setBoolForKey(kFukidashiKey, show);
}

void SideStoryMovieAdController::loadSideAdMovieFukidashiShow() {
    // A missing key counts as true, so the balloon starts out shown unless everything is already
    // open.
    m_isFukidashiShow = store()->getBoolForKey(kFukidashiKey, true);
    if (m_isFukidashiShow && isEverySideStoryOpen()) {
        log("*** Side Story All Unlocked!!");
        m_isFukidashiShow = false;
        store()->setBoolForKey(kFukidashiKey, false);
    }
}
