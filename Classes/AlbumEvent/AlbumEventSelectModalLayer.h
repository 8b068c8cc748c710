#pragma once
// The choice of the event whose album opens: a framed selector popup 564 x 640 with the close
// cross (cancel sound; the popup goes, the screen under it stays). The header and the list of
// the twelve events inside it come with the event album.
//
// The opener makes it with create() (constructor, init, release pool), adds it to the running
// scene at z 1000 and calls exec().
#include "Classes/Album/FramedSelectModalLayer.h"

class AlbumEventSelectModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 640;

    ZORVI_CREATE_FUNC(AlbumEventSelectModalLayer)

    // Builds and shows the window; its content appears when the 0.2 s scale-in ends.
    void exec();
};
