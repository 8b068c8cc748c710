#pragma once
// Side-story advert settings. Static functions only.
class SideStoryAdConfig {
public:
    // "side_story_is_show_ad_desc_popup": the explanation of the side-story reward movie
    // counts as shown.
    static bool isShowDescPopup();
    static void setShowDescPopup(bool shown);

    SideStoryAdConfig() = delete;
};
