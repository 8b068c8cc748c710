#pragma once
// Counts finished stories for the story-end interstitial: main and event stories that return
// to the title apart from album replays that return to the album. The counters live in memory
// only; every launch starts from 0. Rendering thread.
//
// Showing the interstitial itself (showMainStoryEnd, showAlbumStoryEnd) comes with the advert
// facade's interstitials.
class AdInterstitalViewController {
public:
    static AdInterstitalViewController* getInstance();
    virtual ~AdInterstitalViewController() = default;

    void updateMainStoryEndCounter() { ++main_story_end_counter_; }
    void updateAlbumStoryEndCounter() { ++album_story_end_counter_; }

    // "install_state" not 0, "continue_login_days" above 2 and the counter above 1, read in
    // that order.
    bool isShowMainStoryEnd() const;
    bool isShowAlbumStoryEnd() const;

    void resetAllStoryEndCounter() { main_story_end_counter_ = album_story_end_counter_ = 0; }

    void setMainStoryEndCounter(int count) { main_story_end_counter_ = count; }
    int getMainStoryEndCounter() const { return main_story_end_counter_; }
    void resetMainStoryEndCounter() { main_story_end_counter_ = 0; }
    void setAlbumStoryEndCounter(int count) { album_story_end_counter_ = count; }
    int getAlbumStoryEndCounter() const { return album_story_end_counter_; }
    void resetAlbumStoryEndCounter() { album_story_end_counter_ = 0; }

private:
    AdInterstitalViewController() = default;
    bool isShowFor(int counter) const;

    int main_story_end_counter_ = 0;
    int album_story_end_counter_ = 0;
};
