#pragma once
// The choice of the event whose album opens: a framed selector popup 564 x 640 listing the
// twelve events, the current one ("select_event_id") first, under the header
// "Album/EventSelect/zorviforeign_header_ev_select.png", with the close cross (cancel sound;
// the popup goes, the screen under it stays). The list is in the window at once; header and
// close cross appear when the 0.2 s scale-in ends. Events not entered yet are greyed and
// inert. An entered event opens the album character selector for it and this popup goes.
//
// The opener makes it with create() (constructor, init, release pool), adds it to the running
// scene at z 1000 and calls exec().
#include "Classes/Album/FramedSelectModalLayer.h"

class AlbumEventSelectTableView;

class AlbumEventSelectModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 640;
    static constexpr int LIST_Z = 102;

    ZORVI_CREATE_FUNC(AlbumEventSelectModalLayer)

    // Builds and shows the window.
    void exec();

    // An entered event was chosen in the list: the character selector for it replaces this
    // popup (OK sound).
    void onBtnEventSelect(int event);
    // The close cross.
    void onCloseEventSelect(zorvi::Ref* sender);

    // The list in the window; null once it has gone.
    AlbumEventSelectTableView* getList() const;
};
