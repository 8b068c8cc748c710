/*
 * Builds and places the framed popup window and switches the adverts as it comes and goes. init()
 * derives the pixel sizes from the screen width and the subclass's height; show() uses them to
 * assemble the frame, starts the pop-in that ends in setPopupContent, and attaches the popup last.
 * The enter and exit callbacks then change the adverts in pairs.
 */
#include "foundation/BasePopup.h"

#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include "foundation/PopupSupport.h"
#include "story/AdManager.h"

using namespace zorvi;

BasePopup::~BasePopup() = default;

bool BasePopup::init() {
    if (!Layer::init()) return false;
    parentNode = nullptr;
    keepRectAdOnExit = false;
    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    // Design units are 1/640 of the screen width. At a width of 1280 the scale is 2, so a
    // popupHeight() of 600 gives a height of 1200, a body of 1040 and two margins of 80. A
    // popupHeight() below 80 would make the body height negative.
    m_scale = m_winSize.width / 640;
    m_width = static_cast<int>(564 * m_scale);
    m_height = static_cast<int>(static_cast<float>(popupHeight()) * m_scale);
    m_bodyHeight = static_cast<int>(static_cast<float>(popupHeight() - 80) * m_scale);
    m_marginBottom = static_cast<int>(40 * m_scale);
    m_marginTop = static_cast<int>(40 * m_scale);
    popup_support::prepareModal(this, Color4B(0, 0, 0, 128));
    return true;
}

int BasePopup::popupHeight() { return 0; }
bool BasePopup::withRectangleAD() { return false; }
int BasePopup::popupHeightOffset() { return 0; }

void BasePopup::show() {
    if (m_frame) {
        log("BasePopup::show: already shown");
        return;
    }
    const float width = static_cast<float>(m_width);
    const float height = static_cast<float>(m_height);
    Node* frame = Node::create();
    frame->setContentSize(Size(width, height));
    frame->setScale(0);

    Sprite* top = Sprite::create("Common/popup_window_top.png");
    if (top) {
        top->setAnchorPoint(Vec2(0.5f, 0));
        // The top piece stands on the body's upper edge: with the sizes above, 1040 + 80 = 1120,
        // which is also where the body, centred at 600, ends.
        top->setPosition(Vec2(width / 2, static_cast<float>(m_bodyHeight + m_marginTop)));
        frame->addChild(top, 0);
    }
    Sprite* bottom = Sprite::create("Common/popup_window_bottom.png");
    if (bottom) {
        bottom->setAnchorPoint(Vec2(0.5f, 0));
        bottom->setPosition(Vec2(width / 2, 0));
        frame->addChild(bottom, 0);
    }
    const Rect slice(0, 0, width, 2 * m_scale);
    Scale9Sprite* body = Scale9Sprite::create("Common/popup_window_body.png", slice, slice);
    if (body) {
        body->setContentSize(Size(width, static_cast<float>(m_bodyHeight)));
        body->setAnchorPoint(Vec2(0.5f, 0.5f));
        body->setPosition(Vec2(width / 2, height / 2));
        frame->addChild(body, 0);
    }

    // The callback reads m_frame when the pop-in ends, and the guard at the top of show() relies
    // on it too.
    m_frame = frame;
    frame->runAction(Sequence::create(ScaleTo::create(POP_IN_DURATION, 1.0f),
                                      CallFunc::create([this] { setPopupContent(m_frame); })));
    addChild(frame, 100, FRAME_TAG);

    const float lift = withRectangleAD() ? 185.0f : static_cast<float>(popupHeightOffset());
    frame->setAnchorPoint(Vec2(0.5f, 0.5f));
    frame->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2 + lift * m_scale));

    // parentNode is read only here, so setting it after show() has no effect.
    popup_support::attach(this, parentNode, "BasePopup");
}

void BasePopup::dismiss() { removeFromParentAndCleanup(true); }

void BasePopup::onEnter() { Layer::onEnter(); }

void BasePopup::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    AdManager* ads = AdManager::getInstance();
    if (withRectangleAD()) {
        ads->showRectangle(true);
        ads->hideAdmobFooter();
    }
    ads->setVisibleAmoadIcon(false, -1, -1);
}

void BasePopup::onExit() {
    AdManager* ads = AdManager::getInstance();
    // withRectangleAD() must answer here as it did on entry, or the rectangle and footer are not
    // switched back.
    if (withRectangleAD() && !keepRectAdOnExit) {
        ads->showRectangle(false);
        ads->showAdmobFooter();
    }
    ads->setVisibleAmoadIcon(true, -1, -1);
    Layer::onExit();
}

bool BasePopup::onTouchBegan(Touch*) { return true; }
