#pragma once
// The choice of album kind the title's album button opens: a framed selector popup 564 x 640
// with the header "Album/ModeSelect/zorviforeign_header_album_select.png", the main-album
// button (tag 0) and the side-story album button (tag 1). A mode button plays the OK sound,
// opens the next popup beside this one (its parent, z 1000): the hero choice of the main album
// (tag 0), the side-story list (tag 1) or the event choice (tag 2, a button never made), and
// this popup goes; another tag changes nothing. Close: cancel sound, the popup goes, the title
// under it stays.
//
// The title makes it with create() (constructor, init, release pool), adds it to itself at z
// 1000 and calls exec().
#include "Classes/Album/FramedSelectModalLayer.h"

class AlbumModeSelectModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 640;
    enum : int { MODE_MAIN = 0, MODE_SIDE_STORY = 1, MODE_EVENT = 2 };
    // Buttons made, of the three the handler knows.
    static constexpr int BUTTON_NUM = 2;

    ZORVI_CREATE_FUNC(AlbumModeSelectModalLayer)

    // Builds and shows the window; its content appears when the 0.2 s scale-in ends.
    void exec();

    void onBtnModeSelect(zorvi::Ref* sender);
};
