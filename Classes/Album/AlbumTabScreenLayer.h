#pragma once
// The two-tab album screen the main and event albums share: a story tab (its list tagged 20001)
// and a still tab (its grid tagged 20002), each under its header (tag 30001), chosen by two
// toggles in a menu at (0, H - 285): the story toggle "Album/album1_<hero>_on|off.png" at
// W/2 - 160 and the still toggle "Album/album2_<hero>_on|off.png" at W/2 + 160. A toggle shows
// item 0 for the tab on view and item 1 for the other.
//
// The tab shown first is "album_old_tab" (0 the story tab, anything else the still tab).
// Touching the tab on view rebuilds nothing; the other tab is built anew, so it shows the
// settings store as it is now. Switching tabs writes nothing.
//
// The way back leads to the title of the stored story mode (the main title, or the current
// event's), whatever album is shown. Rendering thread.
#include "Classes/Album/AlbumScreenLayer.h"
#include <string>

#include "engine/scene/MenuItemToggle.h"

namespace zorvi {
class Label;
}

class AlbumTabScreenLayer : public AlbumScreenLayer {
public:
    static constexpr int STORY_LIST_TAG = 20001;
    static constexpr int STILL_LIST_TAG = 20002;
    static constexpr int HEADER_TAG = 30001;
    static constexpr int STORY_TAB = 1;
    static constexpr int STILL_TAB = 2;
    static constexpr int SELECTOR_Z = 1000;  // the selectors over the screen, in its scene

    void toggleActionMenu1(zorvi::Ref* sender);
    void toggleActionMenu2(zorvi::Ref* sender);
    // Called after the toggle `sender` changed its item; type 1 the story tab, 2 the still tab.
    void menuAction(zorvi::Ref* sender, int type);

    zorvi::MenuItemToggle* getStoryToggle() const { return m_storyToggle; }
    // The title on the header on view; null when the header or its title is missing.
    zorvi::Label* getTitleLabel() const;
    zorvi::MenuItemToggle* getStillToggle() const { return m_stillToggle; }

protected:
    // Adds the toggles in their menu, then the tab "album_old_tab" names.
    void addTabs();
    // The tab's list, made with the height H - 524 (cut to an integer); the tab's header.
    virtual zorvi::Node* createTabList(bool still, int height) = 0;
    virtual zorvi::Node* createTabHeader(bool still) = 0;

    // The header `picture` with the localised `titleKey` on it in (13, 0, 45) Helvetica of
    // `fontSize` design units, its right edge 20 inside the header's, its centre 90 below the
    // header's top; null when the picture is missing.
    zorvi::Node* createTitledHeader(const std::string& picture, const char* titleKey, float fontSize) const;

    zorvi::Scene* backScene() override;
    void onLeaveBack() override;

    // Stores "album_old_tab" = 0 (a hero chosen there opens on the story tab) and opens the
    // album character selector for `event` (-1 the main album) over this screen, at z 1000 of
    // the running scene.
    void openCharacterSelector(int event);

private:
    // The tab's list and header in place of the other tab's.
    void showTab(int type);
    zorvi::MenuItemToggle* createToggle(const char* format, void (AlbumTabScreenLayer::*handler)(zorvi::Ref*));

    zorvi::MenuItemToggle* m_storyToggle = nullptr;  // children of the tab menu
    zorvi::MenuItemToggle* m_stillToggle = nullptr;
};
