/*
 * Provides the dimmed backdrop, the scaling window and the delayed content that the popups built
 * on it share. Positions are given in a layout 640 wide and multiplied by m_scale when applied.
 * openWindow starts the scale-in, the hold methods only queue nodes in m_held, and
 * initAnimationEndCallback moves the queue into the window when the animation ends. Pieces must
 * therefore be queued before that moment, and openWindow must run before holdCloseButton.
 */
#include "Classes/Album/FramedSelectModalLayer.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/story/AdManager.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

bool FramedSelectModalLayer::init() {
    if (!Layer::init()) return false;
    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    // The two factors are inverse: a window 320 wide gives a content scale of 2 and an m_scale of
    // 0.5, so layout x 282 lands at 141.
    director->setContentScaleFactor(640 / m_winSize.width);
    m_scale = m_winSize.width / 640;
    LayerColor* backdrop = LayerColor::create(Color4B(0, 0, 0, 128), m_winSize.width, m_winSize.height);
    if (!backdrop) return false;
    addChild(backdrop, 0);
    setTouchPriority(TOUCH_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void FramedSelectModalLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Hides the ad icon while the popup is up; onExit shows it again.
    AdManager::getInstance()->setVisibleAmoadIcon(false, -1, -1);
}

void FramedSelectModalLayer::onExit() {
    AdManager::getInstance()->setVisibleAmoadIcon(true, -1, -1);
    Layer::onExit();
}

// Claiming each touch, with swallowing enabled in init, keeps touches from layers of lower
// priority beneath the popup.
bool FramedSelectModalLayer::onTouchBegan(Touch*) { return true; }

void FramedSelectModalLayer::openWindow(int height) {
    m_windowHeight = height;
    const float k = m_scale;
    const float w = WINDOW_WIDTH * k;
    const float h = height * k;
    LayerColor* window = LayerColor::create(Color4B(0, 0, 0, 0), w, h);
    if (!window) return;
    // Centres the window by its lower left corner: with a screen 640 wide, x is 320 - 282 = 38.
    window->setPosition(m_winSize.width / 2 - w / 2, m_winSize.height / 2 - h / 2);
    window->setScale(0);

    if (Sprite* top = Sprite::create("Common/popup_window_top.png")) {
        top->setPosition(w / 2, h - 20 * k);
        window->addChild(top, 0);
    }
    if (Sprite* bottom = Sprite::create("Common/popup_window_bottom.png")) {
        bottom->setPosition(w / 2, 20 * k);
        window->addChild(bottom, 0);
    }
    const Rect slice(0, 0, w, 2 * k);
    if (Scale9Sprite* body = Scale9Sprite::create("Common/popup_window_body.png", slice, slice)) {
        // The body leaves 40 layout units free at each end, and the top and bottom pieces are
        // centred in those strips. At height 640 it is 560 high.
        body->setContentSize(Size(w, h - 80 * k));
        body->setPosition(w / 2, h / 2);
        window->addChild(body, 0);
    }
    addChild(window, 100, WINDOW_TAG);
    // The sequence runs the callback only after the scale reaches 1, so the content doesn't grow
    // with the window.
    window->runAction(Sequence::create(ScaleTo::create(SCALE_IN_DURATION, 1.0f),
                                       CallFunc::create([this] { initAnimationEndCallback(this); })));
}

void FramedSelectModalLayer::initAnimationEndCallback(Ref*) {
    Node* window = getWindow();
    if (!window) return;
    // The queue is taken over and emptied first, so a second call can't add the same nodes again.
    const std::vector<Held> held = std::move(m_held);
    m_held.clear();
    for (const Held& h : held) {
        if (h.tag != NO_TAG) {
            // A tagged piece replaces the child that already has its tag, so a lookup by tag finds
            // the new one.
            if (Node* old = window->getChildByTag(h.tag)) {
                log("xxxxxxxxxxx %d", h.tag);
                old->removeFromParentAndCleanup(true);
            }
        }
        h.node->setPosition(h.at.x * m_scale, h.at.y * m_scale);
        if (h.tag != NO_TAG) {
            window->addChild(h.node.get(), h.z, h.tag);
        } else {
            window->addChild(h.node.get(), h.z);
        }
    }
}

void FramedSelectModalLayer::hold(Node* node, float x, float y, int tag, int z) {
    // The RefPtr keeps the node alive until the window takes it. A null node, such as a picture
    // that failed to load, is skipped and leaves a gap.
    if (node) m_held.push_back({RefPtr<Node>(node), Vec2(x, y), tag, z});
}

CustomMenu* FramedSelectModalLayer::holdMenu(CustomMenu* button, float x, float y, int itemTag) {
    if (!button) return nullptr;
    // This tag goes on the menu item, where a press handler can read it from the sender; the menu
    // itself is held without one.
    if (itemTag != NO_TAG) button->setIndexTag(itemTag);
    hold(button->getMenu(), x, y);
    return button;
}

CustomMenu* FramedSelectModalLayer::holdButton(const std::string& picture, float x, float y,
                                               const MenuCallback& handler, int itemTag) {
    return holdMenu(CustomMenu::create(picture.c_str(), this, handler), x, y, itemTag);
}

CustomMenu* FramedSelectModalLayer::holdButton(const std::string& picture, float x, float y,
                                               const MenuCallback& handler, const Color4B& veil, int itemTag) {
    return holdMenu(CustomMenu::create(picture.c_str(), this, handler, veil), x, y, itemTag);
}

void FramedSelectModalLayer::holdCloseButton() {
    // The cross sits at x 554 and 6 below the window's top edge, so a height of 716 gives y 710.
    holdButton("Common/btn_x_close.png", 282 + 272, m_windowHeight - 6.0f, menuSelector(this, &FramedSelectModalLayer::onCloseCallback));
}

void FramedSelectModalLayer::onCloseCallback(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    close();
}

void FramedSelectModalLayer::close() {
    setTouchEnabled(false);
    // Removal can release the last reference to this layer, so it comes last and no member is used
    // after it.
    removeFromParentAndCleanup(true);
}

bool FramedSelectModalLayer::addToParent(Node* popup) {
    Node* parent = getParent();
    // The new popup becomes a sibling of this one, so it stays when this one closes. Without a
    // parent there is nowhere to put it, and the caller gets false.
    if (!popup || !parent) return false;
    parent->addChild(popup, 1000);
    return true;
}
