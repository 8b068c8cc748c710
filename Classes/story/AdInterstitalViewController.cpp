/*
 * Counts finished main stories and album replays apart and decides from those counts and two
 * stored settings whether an interstitial is due. A caller raises a counter, asks the matching
 * isShow method, and on true calls the matching show method, which hands over to AdManager and
 * clears both counters. Asking leaves the counters as they are.
 */
#include "Classes/story/AdInterstitalViewController.h"

#include "Classes/story/AdManager.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

AdInterstitalViewController* AdInterstitalViewController::getInstance() {
    static AdInterstitalViewController* instance = new AdInterstitalViewController();
    return instance;
}

AdInterstitalViewController::~AdInterstitalViewController() = default;

void AdInterstitalViewController::updateMainStoryEndCounter() { ++m_mainStoryEndCounter; }

void AdInterstitalViewController::updateAlbumStoryEndCounter() { ++m_albumStoryEndCounter; }

// A missing setting reads as 0 and so refuses. With "install_state" 1 and "continue_login_days" 3,
// a counter of 1 answers false and 2 answers true.
bool AdInterstitalViewController::isShowStoryEnd(int counter) const {
    SettingsStore* settings = SettingsStore::getInstance();
    if (settings->getIntegerForKey("install_state", 0) == 0) return false;
    if (settings->getIntegerForKey("continue_login_days", 0) <= 2) return false;
    return counter > 1;
}

bool AdInterstitalViewController::isShowMainStoryEnd() { return isShowStoryEnd(m_mainStoryEndCounter); }

bool AdInterstitalViewController::isShowAlbumStoryEnd() { return isShowStoryEnd(m_albumStoryEndCounter); }

void AdInterstitalViewController::showStoryEnd() {
    // Shown only when the drawn network can; the counts start again either way.
    AdManager::getInstance()->showAdmobInterstatial();
    resetAllStoryEndCounter();
}

void AdInterstitalViewController::showMainStoryEnd() { showStoryEnd(); }

void AdInterstitalViewController::showAlbumStoryEnd() { showStoryEnd(); }

void AdInterstitalViewController::resetAllStoryEndCounter() {
    m_mainStoryEndCounter = 0;
    m_albumStoryEndCounter = 0;
}
