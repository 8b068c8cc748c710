/*
 * Fills the framed window with the event list and handles the two ways out of it. exec() adds the
 * list to the window directly but holds the header and the close cross until the scale-in ends. A
 * touched row comes back from the list as onBtnEventSelect(), which puts the character selector in
 * this popup's place.
 */
#include "Classes/AlbumEvent/AlbumEventSelectModalLayer.h"

#include "Classes/Album/AlbumCharacterSelectModalLayer.h"
#include "Classes/AlbumEvent/AlbumEventSelectTableView.h"
#include "Classes/foundation/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

namespace {

constexpr int kListTag = 200;

}  // namespace

void AlbumEventSelectModalLayer::exec() {
    log("AlbumEventSelectModalLayer::exec()");
    openWindow(WINDOW_HEIGHT);
    Node* window = getWindow();
    Sprite* header = Sprite::create("Album/EventSelect/zorviforeign_header_ev_select.png");
    const float headerHeight = header ? header->getContentSize().height : 0;
    hold(header, 282, 578);
    // Sizes in this window are design units times k, the header's height already in points.
    const int width = static_cast<int>(564 * m_scale);
    // A missing header counts as 0 and leaves its room to the list. With k 0.5 and a header 40
    // points high, the list gets 532 * 0.5 - 40 = 226 points.
    const int height = static_cast<int>((WINDOW_HEIGHT - 108) * m_scale - headerHeight);
    if (AlbumEventSelectTableView* list = AlbumEventSelectTableView::create(width, height); list && window) {
        list->setPosition(0, 50 * m_scale);
        window->addChild(list, LIST_Z, kListTag);
    }
    holdButton("Common/btn_x_close.png", 554, 634, menuSelector(this, &AlbumEventSelectModalLayer::onCloseEventSelect));
}

AlbumEventSelectTableView* AlbumEventSelectModalLayer::getList() const {
    Node* window = getWindow();
    return window ? dynamic_cast<AlbumEventSelectTableView*>(window->getChildByTag(kListTag)) : nullptr;
}

void AlbumEventSelectModalLayer::onCloseEventSelect(Ref* sender) {
    log("removeDelegate : %s() Line(%d) )", "onCloseCallback", 170);
    onCloseCallback(sender);
}

void AlbumEventSelectModalLayer::onBtnEventSelect(int event) {
    log("AlbumEventSelectModalLayer::onBtnEventSelect(%d)", event);
    AlbumCharacterSelectModalLayer* chara = AlbumCharacterSelectModalLayer::create(static_cast<_e_event_id>(event));
    // The selector is added before close(), because addToParent() needs this layer's parent and
    // close() takes the layer out of it.
    if (addToParent(chara)) chara->exec();
    AudioManager::getInstance()->playSE(E_SE_OK);
    log("removeDelegate : %s() Line(%d) )", "onBtnEventSelect", 187);
    close();
}
