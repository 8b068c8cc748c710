#include "Classes/AlbumEvent/AlbumEventSelectModalLayer.h"

#include "engine/base/Log.h"

using namespace zorvi;

void AlbumEventSelectModalLayer::exec() {
    log("AlbumEventSelectModalLayer::exec()");
    openWindow(WINDOW_HEIGHT);
    holdCloseButton();
}
