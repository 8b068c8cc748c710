#include "Classes/Album/AlbumModeSelectModalLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

void AlbumModeSelectModalLayer::exec() {
    log("AlbumModeSelectModalLayer::exec()");
    openWindow(WINDOW_HEIGHT);
}

void AlbumModeSelectModalLayer::fillWindow(Node* window) {
    place(window, Sprite::create("Album/ModeSelect/zorviforeign_header_album_select.png"), 282, 320 + 216);
    addCloseButton(window, 282 + 272, 320 + 314);
}
