#pragma once
// The choice of album kind the title's album button opens: a framed selector popup 564 x 640
// with the header "Album/ModeSelect/zorviforeign_header_album_select.png" and a close button
// (cancel sound; the popup goes, the title under it stays). The buttons to the main and
// side-story albums come with the album selectors they open.
//
// The title makes it with create() (constructor, init, release pool), adds it to itself at z
// 1000 and calls exec().
#include "Classes/Album/FramedSelectModalLayer.h"

class AlbumModeSelectModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 640;

    ZORVI_CREATE_FUNC(AlbumModeSelectModalLayer)

    // Builds and shows the window; its content appears when the 0.2 s scale-in ends.
    void exec();

protected:
    void fillWindow(zorvi::Node* window) override;
};
