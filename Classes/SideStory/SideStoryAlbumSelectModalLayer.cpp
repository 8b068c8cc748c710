/*
 * Shows the side stories in a popup and turns a choice into the next screen. exec() builds the
 * window with header, list and close button; onTouchBegan() passes touches on to the list, and the
 * list reports a choice back to onBtnSelect(). There a side story with a single enabled hero goes
 * straight to his album, while the others get the character popup first.
 */
#include "Classes/SideStory/SideStoryAlbumSelectModalLayer.h"

#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryAlbumSelectTableView.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

namespace {

constexpr int kListTag = 200;

}  // namespace

void SideStoryAlbumSelectModalLayer::exec() {
    log("SideStoryAlbumSelectModalLayer::exec()");
    openWindow(WINDOW_HEIGHT);
    if (Sprite* header = Sprite::create("Album/SideSelect/zorviforeign_header_side_select.png")) {
        header->setAnchorPoint(Vec2(0.5f, 1));
        hold(header, 282, 320 + 274);
    }
    // Sizes in this window are design units times k, cut to whole points.
    const int width = static_cast<int>(WINDOW_WIDTH * m_scale);
    const int height = static_cast<int>(LIST_HEIGHT * m_scale);
    Node* window = getWindow();
    auto* list = SideStoryAlbumSelectTableView::create(width, height, E_SIDE_STORY_MODE_ALBUM);
    if (list && window) {
        // The list starts 50 units above the window's bottom and is 500 high, so 90 of the
        // window's 640 units stay free above it.
        list->setPosition(0, 50 * m_scale);
        window->addChild(list, LIST_Z, kListTag);
    }
    holdCloseButton();
}

bool SideStoryAlbumSelectModalLayer::onTouchBegan(Touch* touch) {
    // The list only remembers the point here; the result is the same without a list, so the popup
    // takes the touch either way.
    if (SideStoryAlbumSelectTableView* list = getList()) list->onTouchBegan(touch);
    return true;
}

SideStoryAlbumSelectTableView* SideStoryAlbumSelectModalLayer::getList() const {
    Node* window = getWindow();
    return window ? dynamic_cast<SideStoryAlbumSelectTableView*>(window->getChildByTag(kListTag)) : nullptr;
}

void SideStoryAlbumSelectModalLayer::onBtnSelect(int side_story_id) {
    log("SideStoryAlbumSelectModalLayer::onBtnSelect(%d)", side_story_id);
    if (side_story_id < 0 || side_story_id >= SIDE_STORY_NUM) return;
    const auto side = static_cast<_e_side_story_id>(side_story_id);
    if (isEnableSideStorySingleChara(side)) {
        if (Scene* album = SideStoryAlbumScene::scene(side, getEnableSideStorySingleCharaId(side),
                                                      E_SIDE_STORY_COMEFROM_SIDE_SELECT)) {
            Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, album));
        }
    } else {
        SideStoryAlbumCharacterSelectModalLayer* chara = SideStoryAlbumCharacterSelectModalLayer::create(side);
        if (addToParent(chara)) chara->exec();
    }
    // Last, so that the character popup is added while this one still has its parent.
    close();
}
