#pragma once
// The one object through which the game shows adverts. The networks are reached only through
// the Java bridge; which network shows each placement is drawn from the remote configuration
// at every call (AppConfigUtils), so with no configuration nothing is shown.
//
// A process-wide node: created and retained by the first getInstance(), never released and
// never placed in a scene. Rendering thread.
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

private:
    AdManager() = default;
};
