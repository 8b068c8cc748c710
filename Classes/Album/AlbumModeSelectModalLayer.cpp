/*
 * Lets the player pick a kind of album and hands over to the popup for it. exec() builds the
 * buttons from one table, whose index is also the button's tag; onBtnModeSelect() turns that tag
 * back into a mode and shows the matching popup.
 */
#include "Classes/Album/AlbumModeSelectModalLayer.h"

#include "Classes/Album/AlbumCharacterSelectModalLayer.h"
#include "Classes/AlbumEvent/AlbumEventSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumSelectModalLayer.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/home/HomePopupParts.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

namespace {

// Picture and window y of each mode button, by tag.
struct ModeButton {
    const char* picture;
    float y;
};
// Rows must stay in the order of the MODE_ values, because the index becomes the tag. Each row
// sits 132 lower than the one before: 320, 188, 56.
constexpr ModeButton kModeButtons[] = {
    {"Album/ModeSelect/zorviforeign_btn_album_main.png", 320},
    {"Album/ModeSelect/zorviforeign_btn_album_side.png", 320 - 132},
    {"Album/ModeSelect/zorviforeign_btn_album_event.png", 320 - 264},
};

}  // namespace

void AlbumModeSelectModalLayer::exec() {
    log("AlbumModeSelectModalLayer::exec()");
    openWindow(WINDOW_HEIGHT);
    hold(Sprite::create("Album/ModeSelect/zorviforeign_header_album_select.png"), 282, 320 + 216);
    // BUTTON_NUM may not exceed the number of table rows; at 2, the third row is not read.
    for (int tag = 0; tag < BUTTON_NUM; ++tag) {
        holdButton(kModeButtons[tag].picture, 282, kModeButtons[tag].y,
                   menuSelector(this, &AlbumModeSelectModalLayer::onBtnModeSelect), tag);
    }
    holdCloseButton();
}

void AlbumModeSelectModalLayer::onBtnModeSelect(Ref* sender) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    const int mode = home_popup::senderTag(sender);
    log("AlbumModeSelectModalLayer::onBtnModeSelect tag=%d", mode);
    if (mode == MODE_MAIN) {
        AlbumCharacterSelectModalLayer* chara = AlbumCharacterSelectModalLayer::create(E_EVENT_ID_NONE);
        if (addToParent(chara)) chara->exec();
    } else if (mode == MODE_SIDE_STORY) {
        SideStoryAlbumSelectModalLayer* side = SideStoryAlbumSelectModalLayer::create();
        if (addToParent(side)) side->exec();
    } else if (mode == MODE_EVENT) {
        AlbumEventSelectModalLayer* event = AlbumEventSelectModalLayer::create();
        if (addToParent(event)) event->exec();
    } else {
        return;
    }
    // Closed last, so this popup still has its parent while the next one is added beside it.
    close();
}
