#include "Classes/SideStory/SideStoryUtils.h"

#include <cstdio>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryMovieNotifyPopup.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr int kHeroNum = 4;
constexpr const char* kNotifyAfterCountKey = "side_show_notify_popup_after_count";

int chapterCount(int chara_id, _e_side_story_id side) {
    if (chara_id < 0 || chara_id >= kHeroNum || side < 0 || side >= SIDE_STORY_NUM) return 0;
    return g_side_story_chapter_num[chara_id][side];
}

int loginDays() { return SettingsStore::getInstance()->getIntegerForKey("continue_login_days", 0); }

}  // namespace

int getSideStoryDirectoryId(_e_side_story_id side) { return static_cast<int>(side) + 1; }

int getSideStoryId(int directory) {
    return directory >= 1 && directory <= SIDE_STORY_NUM ? directory - 1 : 0;
}

std::string makeSideStoryDirString(_e_side_story_id side) {
    char text[16];
    std::snprintf(text, sizeof text, "side%d", getSideStoryDirectoryId(side));
    return text;
}

bool isEnableSideStory(_e_side_story_id) { return true; }

bool isEnableSideStoryCharaId(_e_side_story_id side, int chara_id) {
    return chapterCount(chara_id, side) != 0;
}

bool isEnableSideStorySingleChara(_e_side_story_id side) {
    int heroes = 0;
    for (int chara = 0; chara < kHeroNum; ++chara) {
        if (isEnableSideStoryCharaId(side, chara)) ++heroes;
    }
    return heroes < 2;
}

int getEnableSideStorySingleCharaId(_e_side_story_id side) {
    for (int chara = 0; chara < kHeroNum; ++chara) {
        if (isEnableSideStoryCharaId(side, chara)) return chara;
    }
    return -1;
}

bool isUnlockSideStory(int chara_id, _e_side_story_id side, int chapter) {
    return chapter >= 1 && chapter <= chapterCount(chara_id, side);
}

bool isAllLockSideStory(int chara_id, _e_side_story_id side) {
    const int chapters = chapterCount(chara_id, side);
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        if (isUnlockSideStory(chara_id, side, chapter)) return false;
    }
    return true;
}

bool isAllUnlockSideStory(int chara_id, _e_side_story_id side) {
    const int chapters = chapterCount(chara_id, side);
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        if (!isUnlockSideStory(chara_id, side, chapter)) return false;
    }
    return true;
}

namespace {

std::string viewStatusKey(_e_side_story_id side) {
    char key[48];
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

void updateShowSideStoryNotifyPopupAfterCount() {
    if (loginDays() >= 3 && SideStoryAdConfig::isShowDescPopup()) {
        setShowSideStoryNotifyPopupAfterCount(getShowSideStoryNotifyPopupAfterCount() + 1);
    }
}

bool showSideStoryDescPopupIfNeed(SideStoryArasuziPopupListener* /*listener*/, _e_side_story_id& side) {
    side = static_cast<_e_side_story_id>(-1);
    const int days = loginDays();
    const int storiesLeft = SettingsStore::getInstance()->getIntegerForKey("heart_stock_num", 0);
    const bool noticeShown = SideStoryAdConfig::isShowDescPopup();

    if (days >= 3 && storiesLeft == 0 && !noticeShown) {
        SideStoryMovieNotifyPopup* notice = SideStoryMovieNotifyPopup::create();
        if (!notice) return false;
        notice->show();
        SideStoryAdConfig::setShowDescPopup(true);
        setShowSideStoryNotifyPopupAfterCount(0);
        return true;
    }
    // Later story ends may offer the synopsis of a featured side story that still has a locked
    // chapter. Every chapter a hero has is open, so no side story is ever such a candidate and
    // nothing is shown.
    return false;
}
