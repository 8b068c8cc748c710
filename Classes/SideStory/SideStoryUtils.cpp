/*
 * Answers which side stories are offered, which chapters are open, and what to show the player
 * about them. Lock checks build up in layers: a chapter opens by the tables or its ticket record,
 * chapters combine into a hero's state, and heroes into a side story's state, which the list
 * builders and the popup choice then use. View flags and the notice counter live in the settings
 * store. showSideStoryDescPopupIfNeed ties these together, first showing a one-time notice and
 * later, once the counter has grown, a synopsis of a side story not yet fully open.
 */
#include "Classes/SideStory/SideStoryUtils.h"

#include <cstdio>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryArasuziPopup.h"
#include "Classes/SideStory/SideStoryMovieNotifyPopup.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/transfer/SideStoryPickupManager.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// Also the stride of the hero flags in sideStoryInfoTable. The prologue row is left out of every
// lock check.
constexpr int kHeroNum = 4;
constexpr const char* kNotifyAfterCountKey = "side_show_notify_popup_after_count";

// The 0 for an address out of range makes the chapter loops below run zero times.
int chapterCount(int chara_id, _e_side_story_id side) {
    if (chara_id < 0 || chara_id >= kHeroNum || side < 0 || side >= SIDE_STORY_NUM) return 0;
    return g_side_story_chapter_num[chara_id][side];
}

// While set, it replaces the table check in isUnlockSideStory and so reaches every summary and
// list here. It stays in force until set back to null.
SideStoryChapterOpenFunc g_chapterOpenForTest = nullptr;

_e_side_story_id sideAt(int id) { return static_cast<_e_side_story_id>(id); }

// A chapter that opens by the tables or by its ticket record.
bool isUnlockedForSummary(int chara_id, _e_side_story_id side, int chapter) {
    // The ticket record is asked only when the first check says locked.
    return isUnlockSideStory(chara_id, side, chapter) ||
           SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(chara_id, side, chapter);
}

int loginDays() { return SettingsStore::getInstance()->getIntegerForKey("continue_login_days", 0); }

}  // namespace

int getSideStoryDirectoryId(_e_side_story_id side) { return static_cast<int>(side) + 1; }

int getSideStoryId(int directory) {
    // An unknown folder number gives 0, which is also the id of folder 1, so a caller cannot tell
    // the two apart.
    return directory >= 1 && directory <= SIDE_STORY_NUM ? directory - 1 : 0;
}

std::string makeSideStoryDirString(_e_side_story_id side) {
    char text[16];
    std::snprintf(text, sizeof text, "side%d", getSideStoryDirectoryId(side));
    return text;
}

std::string getOpenSideStoryStillNumbers(int chara_id, int side, int chapter) {
    // Unlike the lock checks, this bound is SIDE_STORY_CHARA_NUM, so the prologue row is accepted
    // too.
    if (chara_id < 0 || chara_id >= SIDE_STORY_CHARA_NUM || side < 0 || side >= SIDE_STORY_NUM || chapter < 1 ||
        chapter > SIDE_STORY_CHAPTER_MAX) {
        return std::string();
    }
    return g_open_side_story_still_numbers[chara_id][side][chapter - 1];
}

bool isEnableSideStory(_e_side_story_id side) {
    // The id is not checked here and must be 0-12; any other would read a neighbouring part of the
    // table or beyond it.
    const int month = sideStoryInfoTable[SIDE_STORY_INFO_MONTH + side];
    if (month == 0) return true;
    // tm_mon counts from 0: June is 5, and 5 + 1 matches a table month of 6.
    return TimeManager::getInstance()->getTime().tm_mon + 1 == month;
}

bool isEnableSideStoryCharaId(_e_side_story_id side, int chara_id) {
    if (chara_id < 0 || chara_id >= kHeroNum || side < 0 || side >= SIDE_STORY_NUM) return false;
    // Example: rei (2) in side story 3 is at 26 + 3 * 4 + 2 = 40.
    return sideStoryInfoTable[SIDE_STORY_INFO_CHARA + side * kHeroNum + chara_id] != 0;
}

bool isEnableSideStorySingleChara(_e_side_story_id side) {
    int heroes = 0;
    for (int chara = 0; chara < kHeroNum; ++chara) {
        if (isEnableSideStoryCharaId(side, chara)) ++heroes;
    }
    // No hero at all also counts as single, so an id outside the table answers true.
    return heroes < 2;
}

int getEnableSideStorySingleCharaId(_e_side_story_id side) {
    for (int chara = 0; chara < kHeroNum; ++chara) {
        // The first match in row order wins: side story 4 belongs to takeru and naomi and gives 1.
        // The answer names the sole hero only when isEnableSideStorySingleChara holds and the
        // result is not -1.
        if (isEnableSideStoryCharaId(side, chara)) return chara;
    }
    return -1;
}

bool isUnlockSideStory(int chara_id, _e_side_story_id side, int chapter) {
    if (g_chapterOpenForTest) return g_chapterOpenForTest(chara_id, side, chapter);
    // takeru has 4 chapters in side story 2, so 1-4 are open while 0 and 5 are not.
    return chapter >= 1 && chapter <= chapterCount(chara_id, side);
}

void setSideStoryChapterOpenForTest(SideStoryChapterOpenFunc open) { g_chapterOpenForTest = open; }

// A hero without chapters in this side story counts as all locked, and as all unlocked in
// isAllUnlockSideStory too. Callers that combine heroes rely on this: such a hero never spoils an
// "every hero" answer.
bool isAllLockSideStory(int chara_id, _e_side_story_id side) {
    const int chapters = chapterCount(chara_id, side);
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        if (isUnlockedForSummary(chara_id, side, chapter)) return false;
    }
    return true;
}

bool isAllUnlockSideStory(int chara_id, _e_side_story_id side) {
    const int chapters = chapterCount(chara_id, side);
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        if (!isUnlockedForSummary(chara_id, side, chapter)) return false;
    }
    return true;
}

// The arguments come in the opposite order to the checks it calls. Since a hero without chapters
// passes both tests, testing unlocked first makes his state ALL_UNLOCK.
int getLockState(_e_side_story_id side, int chara_id) {
    if (isAllUnlockSideStory(chara_id, side)) return SIDE_STORY_LOCK_STATE_ALL_UNLOCK;
    if (isAllLockSideStory(chara_id, side)) return SIDE_STORY_LOCK_STATE_ALL_LOCK;
    return SIDE_STORY_LOCK_STATE_PARTS_UNLOCK;
}

int getLockStateSideStory(_e_side_story_id side) {
    bool everyLocked = true;
    bool everyUnlocked = true;
    for (int chara = 0; chara < kHeroNum; ++chara) {
        everyLocked = everyLocked && isAllLockSideStory(chara, side);
        everyUnlocked = everyUnlocked && isAllUnlockSideStory(chara, side);
    }
    // Result codes: 2 locked for every hero, 1 unlocked for every hero, 3 anything between. Locked
    // is tested first, so an id outside the table, where no hero has chapters, gives 2.
    if (everyLocked) return 2;
    if (everyUnlocked) return 1;
    return 3;
}

int getLockState(_e_side_story_id side) {
    switch (getLockStateSideStory(side)) {
        case 2: return SIDE_STORY_LOCK_STATE_ALL_LOCK;
        case 1: return SIDE_STORY_LOCK_STATE_ALL_UNLOCK;
        default: return SIDE_STORY_LOCK_STATE_PARTS_UNLOCK;
    }
}

namespace {

// Appends, in id order, the ids (offered now where `offeredOnly`) that pass `test`.
template <typename Test>
void addWhere(std::vector<int>& list, bool offeredOnly, Test test) {
    for (int id = 0; id < SIDE_STORY_NUM; ++id) {
        if (offeredOnly && !isEnableSideStory(sideAt(id))) continue;
        if (test(sideAt(id))) list.push_back(id);
    }
}

// Stops at the first hero who fails the test.
template <typename HeroTest>
bool everyHero(_e_side_story_id side, HeroTest test) {
    for (int chara = 0; chara < kHeroNum; ++chara) {
        if (!test(chara, side)) return false;
    }
    return true;
}

}  // namespace

void addAllUnlockSideStory(std::vector<int>& list) {
    addWhere(list, true, [](_e_side_story_id side) { return everyHero(side, isAllUnlockSideStory); });
}

void addAllLockSideStory(std::vector<int>& list) {
    addWhere(list, true, [](_e_side_story_id side) { return everyHero(side, isAllLockSideStory); });
}

// The exact opposite of addAllUnlockSideStory over the same offered ids, so fully locked side
// stories are included.
void addHasLockSideStory(std::vector<int>& list) {
    addWhere(list, true, [](_e_side_story_id side) { return !everyHero(side, isAllUnlockSideStory); });
}

void addHasUnlockSideStory(std::vector<int>& list) {
    // The false drops the month check: a side story with an open chapter is listed even outside
    // its month.
    addWhere(list, false, [](_e_side_story_id side) { return !everyHero(side, isAllLockSideStory); });
}

void addPartsUnlockSideStory(std::vector<int>& list) {
    addWhere(list, false, [](_e_side_story_id side) {
        int unlockedHeroes = 0;
        for (int chara = 0; chara < kHeroNum; ++chara) {
            const bool allUnlocked = isAllUnlockSideStory(chara, side);
            // One hero with some chapters open and some locked settles it at once. Past this line,
            // each hero passes at least one of the two tests.
            if (!allUnlocked && !isAllLockSideStory(chara, side)) return true;
            if (allUnlocked) ++unlockedHeroes;
        }
        // 4 means every hero passes the fully unlocked test and 0 means none does; neither is
        // partly unlocked.
        return unlockedHeroes >= 1 && unlockedHeroes <= 3;
    });
}

// The order of the calls is the order of the list, and ids stay ascending within each group. The
// has-lock type splits the offered ids by a test and its negation, so each appears exactly once.
// An unknown type gives an empty list.
std::vector<int> createSideStoryList(int type) {
    std::vector<int> list;
    switch (type) {
        case E_SIDE_STORY_LIST_TYPE_PARTS_UNLOCK_FIRST:
            addPartsUnlockSideStory(list);
            addAllUnlockSideStory(list);
            addAllLockSideStory(list);
            break;
        case E_SIDE_STORY_LIST_TYPE_ALL_UNLOCK_FIRST:
            addAllUnlockSideStory(list);
            addPartsUnlockSideStory(list);
            addAllLockSideStory(list);
            break;
        case E_SIDE_STORY_LIST_TYPE_ALL_LOCK_FIRST:
            addAllLockSideStory(list);
            addPartsUnlockSideStory(list);
            addAllUnlockSideStory(list);
            break;
        case E_SIDE_STORY_LIST_TYPE_HAS_LOCK_FIRST:
            addHasLockSideStory(list);
            addAllUnlockSideStory(list);
            break;
        case E_SIDE_STORY_LIST_TYPE_HAS_UNLOCK_FIRST:
            addHasUnlockSideStory(list);
            addAllLockSideStory(list);
            break;
        default:
            break;
    }
    return list;
}

namespace {

std::string viewStatusKey(_e_side_story_id side) {
    char key[48];
    // The key ends in the id, not the folder number: side story 0 uses "side_story_view_status_0".
    std::snprintf(key, sizeof key, "side_story_view_status_%d", static_cast<int>(side));
    return key;
}

}  // namespace

bool isViewSideStoryStatus(_e_side_story_id side) {
    return SettingsStore::getInstance()->getBoolForKey(viewStatusKey(side), false);
}

void setViewSideStoryStatus(_e_side_story_id side, bool viewed) {
    SettingsStore::getInstance()->setBoolForKey(viewStatusKey(side), viewed);
}

int getNewSideStoryStatusNo() {
    int count = 0;
    for (int id = 0; id < SIDE_STORY_NUM; ++id) {
        const auto side = static_cast<_e_side_story_id>(id);
        // A side story outside its month is not counted but keeps its flag, so an unviewed one
        // counts again when its month comes. The result is at most 13.
        if (isEnableSideStory(side) && !isViewSideStoryStatus(side)) ++count;
    }
    return count;
}

int getShowSideStoryNotifyPopupAfterCount() {
    return SettingsStore::getInstance()->getIntegerForKey(kNotifyAfterCountKey, 0);
}

void setShowSideStoryNotifyPopupAfterCount(int count) {
    SettingsStore::getInstance()->setIntegerForKey(kNotifyAfterCountKey, count);
}

// Counts its own calls, not days, so the caller's rhythm sets the pace. Nothing is added until the
// notice has been shown and the login count has reached 3.
void updateShowSideStoryNotifyPopupAfterCount() {
    if (loginDays() >= 3 && SideStoryAdConfig::isShowDescPopup()) {
        setShowSideStoryNotifyPopupAfterCount(getShowSideStoryNotifyPopupAfterCount() + 1);
    }
}

bool showSideStoryDescPopupIfNeed(SideStoryArasuziPopupListener* listener, _e_side_story_id& side) {
    // Set before any return, so -1 means no synopsis was opened. A true result alone is not enough
    // to tell, because the notice also returns true.
    side = static_cast<_e_side_story_id>(-1);
    const int days = loginDays();
    const int storiesLeft = SettingsStore::getInstance()->getIntegerForKey("heart_stock_num", 0);
    const bool noticeShown = SideStoryAdConfig::isShowDescPopup();

    if (days >= 3 && storiesLeft == 0 && !noticeShown) {
        SideStoryMovieNotifyPopup* notice = SideStoryMovieNotifyPopup::create();
        if (!notice) return false;
        notice->show();
        // Marked only after the popup was created and shown; a failed create leaves the flag
        // unset, and a later call can try again.
        SideStoryAdConfig::setShowDescPopup(true);
        setShowSideStoryNotifyPopupAfterCount(0);
        return true;
    }
    const int daysSinceNotice = getShowSideStoryNotifyPopupAfterCount();
    std::vector<SideStoryPickupData*> pickups;
    const bool picked = SideStoryPickupManager::getInstance()->getSideStoryPickupList(pickups);
    // The counter starts at 0 with the notice, so three counted updates must follow before a
    // synopsis can appear.
    if (!picked || storiesLeft != 0 || days < 3 || daysSinceNotice < 3 || !noticeShown) return false;

    // Side stories locked for every hero first, then partly unlocked ones; fully open ones and
    // ids outside the table never.
    std::vector<int> locked;
    std::vector<int> partly;
    for (const SideStoryPickupData* pickup : pickups) {
        const int id = pickup->sideStory;
        // Needed before the summary: an unknown id has no chapters, would be reported as 2 and
        // would land in the locked list.
        if (id < 0 || id >= SIDE_STORY_NUM) continue;
        const int summary = getLockStateSideStory(sideAt(id));
        if (summary == 2) locked.push_back(id);
        if (summary == 3) partly.push_back(id);
    }
    // Partly unlocked side stories are considered only when no fully locked one was picked up.
    std::vector<int>& candidates = locked.empty() ? partly : locked;
    if (candidates.empty()) return false;
    // Taking the front after the shuffle is what varies the choice. An id listed twice in the
    // pickups has two places in the draw.
    shuffle(candidates.data(), static_cast<int>(candidates.size()));

    SideStoryArasuziPopup* synopsis = SideStoryArasuziPopup::create();
    if (!synopsis) return false;
    side = sideAt(candidates.front());
    synopsis->setListener(listener);
    synopsis->setGotoCharaSelect(true);
    synopsis->setSideStoryId(side);
    synopsis->show();
    // Starts the wait again: three more counted updates are needed before the next synopsis.
    setShowSideStoryNotifyPopupAfterCount(0);
    return true;
}
