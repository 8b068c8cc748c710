/*
 * Runs a popup from show() to dismiss(): show() makes the frame, attaches the popup and lets the
 * subclass fill the frame, while the enter and exit handlers switch the adverts off and on.
 */
#include "foundation/FullScreenBasePopup.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

#include "foundation/PopupSupport.h"
#include "story/AdManager.h"

using namespace zorvi;

FullScreenBasePopup::~FullScreenBasePopup() = default;

bool FullScreenBasePopup::init() {
    if (!Layer::init()) return false;
    parentNode = nullptr;
    // init() resets this flag and parentNode, so both have to be set after it.
    enableAdControl = true;
    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    m_width = static_cast<int>(m_winSize.width);
    m_height = static_cast<int>(m_winSize.height);
    m_height2 = m_height;
    m_scale = m_winSize.width / 640;
    popup_support::prepareModal(this, Color4B(255, 255, 255, 0));
    return true;
}

void FullScreenBasePopup::show() {
    // Nothing here clears m_frame, so a second show() on the same object only logs, even after
    // dismiss().
    if (m_frame) {
        log("FullScreenBasePopup::show: already shown");
        return;
    }
    Node* frame = Node::create();
    frame->setContentSize(Size(static_cast<float>(m_width), static_cast<float>(m_height)));
    // Set before setPopupContent() runs, so getFrame() already works inside the subclass's
    // override.
    m_frame = frame;
    addChild(frame, 100, FRAME_TAG);
    popup_support::attach(this, parentNode, "FullScreenBasePopup");
    setPopupContent(frame);
}

void FullScreenBasePopup::dismiss() { removeFromParentAndCleanup(true); }

void FullScreenBasePopup::onInitAnimationEnd() {
    if (m_frame) setPopupContent(m_frame);
}

void FullScreenBasePopup::onEnter() { Layer::onEnter(); }

void FullScreenBasePopup::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (!enableAdControl) return;
    AdManager* ads = AdManager::getInstance();
    ads->hideAdmobHeader();
    ads->hideAdmobFooter();
    ads->setVisibleAmoadIcon(false, -1, -1);
}

void FullScreenBasePopup::onExit() {
    // The flag is read again here: switching it off while the popup is up would leave the adverts
    // hidden.
    if (enableAdControl) {
        AdManager* ads = AdManager::getInstance();
        ads->showAdmobHeader();
        ads->showAdmobFooter();
        ads->setVisibleAmoadIcon(true, -1, -1);
    }
    Layer::onExit();
}

bool FullScreenBasePopup::onTouchBegan(Touch*) { return true; }
