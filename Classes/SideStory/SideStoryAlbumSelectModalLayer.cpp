#include "Classes/SideStory/SideStoryAlbumSelectModalLayer.h"

#include "engine/base/Log.h"

using namespace zorvi;

void SideStoryAlbumSelectModalLayer::exec() {
    log("SideStoryAlbumSelectModalLayer::exec()");
    openWindow(WINDOW_HEIGHT);
    holdCloseButton();
}
