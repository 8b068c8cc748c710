#include "Classes/SideStory/SideStoryAdConfig.h"

#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {
constexpr const char* kShowDescPopupKey = "side_story_is_show_ad_desc_popup";
}  // namespace

bool SideStoryAdConfig::isShowDescPopup() {
    return SettingsStore::getInstance()->getBoolForKey(kShowDescPopupKey, false);
}

void SideStoryAdConfig::setShowDescPopup(bool shown) {
    SettingsStore::getInstance()->setBoolForKey(kShowDescPopupKey, shown);
}
