#pragma once
// When the story-end interstitial shows: on the screen a player returns to after at least two
// finished stories, only once the prologue is done and on the third consecutive login day or
// later. Finished main and event stories (back to the title) are counted apart from finished
// album replays (back to the album). The counters live in memory: every launch starts at 0.
//
// A singleton created on first use and never freed. Rendering thread.
class AdInterstitalViewController {
public:
    static AdInterstitalViewController* getInstance();
    virtual ~AdInterstitalViewController();

    // A story ended normally, just before the return to the title screen.
    void updateMainStoryEndCounter();
    // An album replay ended, just before the return to the album's story list.
    void updateAlbumStoryEndCounter();

    // "install_state" not 0, "continue_login_days" above 2 and the counter above 1, read in
    // that order.
    bool isShowMainStoryEnd();
    bool isShowAlbumStoryEnd();
    // Ask for the interstitial; both counters go back to 0 whether or not one shows.
    void showMainStoryEnd();
    void showAlbumStoryEnd();

    // A new day.
    void resetAllStoryEndCounter();

    void setMainStoryEndCounter(int count) { m_mainStoryEndCounter = count; }
    int getMainStoryEndCounter() const { return m_mainStoryEndCounter; }
    void resetMainStoryEndCounter() { m_mainStoryEndCounter = 0; }
    void setAlbumStoryEndCounter(int count) { m_albumStoryEndCounter = count; }
    int getAlbumStoryEndCounter() const { return m_albumStoryEndCounter; }
    void resetAlbumStoryEndCounter() { m_albumStoryEndCounter = 0; }

private:
    AdInterstitalViewController() = default;
    AdInterstitalViewController(const AdInterstitalViewController&) = delete;
    AdInterstitalViewController& operator=(const AdInterstitalViewController&) = delete;

    bool isShowStoryEnd(int counter) const;
    void showStoryEnd();

    int m_mainStoryEndCounter = 0;
    int m_albumStoryEndCounter = 0;
};
