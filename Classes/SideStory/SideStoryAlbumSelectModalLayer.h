#pragma once
// The list of side stories, opened by the album kind popup's side-story button: a framed
// selector popup 564 x 640 with the close cross (cancel sound; the popup goes, the screen
// under it stays). The list of side-story banners inside it comes with the side-story screens.
//
// The opener makes it with create() (constructor, init, release pool), adds it to its parent
// at z 1000 and calls exec().
#include "Classes/Album/FramedSelectModalLayer.h"

class SideStoryAlbumSelectModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 640;

    ZORVI_CREATE_FUNC(SideStoryAlbumSelectModalLayer)

    // Builds and shows the window; its content appears when the 0.2 s scale-in ends.
    void exec();
};
