#pragma once
// The one object through which the game shows adverts. The networks are reached only through
// the Java bridge; which network shows each placement is drawn from the remote configuration
// at every call (AppConfigUtils), so with no configuration nothing is shown.
//
// A process-wide node: created and retained by the first getInstance(), never released and
// never placed in a scene. Rendering thread.
//
// Each placement call begins with a log line naming itself ("AdManager::showAdmobFooter()"),
// so that what the screens asked for can be read without a Java side.
#include "engine/scene/Node.h"

class AdManager : public zorvi::Node {
public:
    static AdManager* getInstance();

    bool init() override;

    // Banners: show draws the network anew on every call; hide hides every configured one.
    void showAdmobHeader();
    void hideAdmobHeader();
    void showAdmobFooter();
    void hideAdmobFooter();

    // The rectangle advert inside popups, in the built-in rectangle slot.
    void showRectangle(bool show);
    // The same for a given Ad Generation slot (location identifier, advert kind).
    void showRectangle(bool show, const char* locationId, int kind);

    // The icon advert: accepted and ignored (no icon network is in use).
    void setVisibleAmoadIcon(bool visible, int x, int y);

    // The story-end interstitial of the configured network (AdMob only when the Java side has
    // one ready). The first also raises the busy flag; the recommended-games buttons use the
    // second.
    void showAdmobInterstatial();
    void showAdWall();

    // "is_ad_movie_show", cached: true at the end of a story, false on a new day.
    void setAdMovieShow(bool shown);
    void loadAdMovieShow();
    bool isAdMovieShow() const { return m_isAdMovieShow; }

    // The busy flag: an outside screen (interstitial, reward movie, store purchase) was opened
    // and the application has not come back to the foreground since.
    bool isExternalScreenOpen = false;

private:
    AdManager() = default;

    // Shows the story-end interstitial that the configuration draws.
    void showStoryEndInterstitial();

    bool m_isAdMovieShow = false;
};
