#pragma once
// The list of side stories, opened by the album kind popup's side-story button and by the
// side-story album's to-list button: a framed selector popup 564 x 640 holding the banner list
// (SideStoryAlbumSelectTableView, in the window at once, scaling in with it), the header
// "Album/SideSelect/zorviforeign_header_side_select.png" and the close cross (cancel sound;
// the popup goes, the screen under it stays), both shown when the 0.2 s scale-in ends.
//
// Every touch is the popup's (it swallows them); it hands each to the list, which keeps the
// point. A side story chosen in the list opens its album through a 0.3 s fade when one hero
// has it, else the side-story character popup over the same screen; either way this popup
// goes.
//
// The opener makes it with create() (constructor, init, release pool), adds it to its parent
// at z 1000 and calls exec().
#include "Classes/Album/FramedSelectModalLayer.h"
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAlbumSelectTableView;

class SideStoryAlbumSelectModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 640;
    static constexpr int LIST_HEIGHT = 500;  // design units
    static constexpr int LIST_Z = 102;
    static constexpr float FADE_DURATION = 0.3f;

    ZORVI_CREATE_FUNC(SideStoryAlbumSelectModalLayer)

    // Builds and shows the window.
    void exec();

    // Hands the touch to the list and swallows it.
    bool onTouchBegan(zorvi::Touch* touch) override;

    // The list chose a side story: its album (single hero) or the character popup replaces
    // this popup.
    void onBtnSelect(int side_story_id);

    // The list in the window; null once it has gone.
    SideStoryAlbumSelectTableView* getList() const;
};
