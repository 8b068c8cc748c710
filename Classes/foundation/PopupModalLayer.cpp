/*
 * Builds a message window on exec(), pops it in and passes button presses to an observer. The
 * setters only store values, which exec() reads once, so later changes do not reach a window
 * already built. buildItems() creates labels and buttons into members, and
 * initAnimationEndCallback() attaches them when the pop-in ends. Entering and leaving the scene
 * graph switches the adverts and takes or drops the hold on an engine-object observer.
 */
#include "foundation/PopupModalLayer.h"

#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include "foundation/AudioManager.h"
#include "foundation/DrawUtils.h"
#include "story/AdManager.h"

using namespace zorvi;

namespace {

// Window geometry by type, in design units.
struct WindowGeometry {
    int height;
    int topOffset;
    int bodyHeight;
    bool lifted;       // raised while the rectangle advert shows
    float popInTime;
};

// The numbers of a row depend on each other: the body is 80 units shorter than the window, and the
// top and bottom pieces are centred 20 units inside its edges (548 / 2 - 20 = 254, 356 / 2 - 20 =
// 158). A new height needs all three changed.
WindowGeometry geometryFor(int type) {
    switch (type) {
    case E_POPUP_TYPE_OK_CANCEL:
        return {548, 254, 468, false, 0.2f};
    case E_POPUP_TYPE_NO_BUTTON:
        return {356, 158, 276, true, 0.0f};
    default:
        // Close, OK, and the types without a layout of their own (shown without buttons).
        return {356, 158, 276, true, 0.2f};
    }
}

bool isKnownType(int type) {
    return type == E_POPUP_TYPE_CLOSE || type == E_POPUP_TYPE_OK ||
           type == E_POPUP_TYPE_OK_CANCEL || type == E_POPUP_TYPE_NO_BUTTON;
}

Sprite* centredPiece(const char* file, float x, float y) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(Vec2(x, y));
    return sprite;
}

}  // namespace

PopupModalLayer* PopupModalLayer::create() { return createAutoreleased<PopupModalLayer>(); }

bool PopupModalLayer::init() {
    if (!Layer::init()) return false;
    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    // Layout is written for a screen 640 units wide: a width of 960 gives scale 1.5, and the
    // 564-unit window becomes 846 wide.
    m_scale = m_winSize.width / 640;
    director->setContentScaleFactor(640 / m_winSize.width);
    return true;
}

PopupModalLayer::~PopupModalLayer() {
    log("*** destructor:: PopupModalLayer");
    // Does nothing when onExit() has already let go, because the held flag is then false.
    holdObserver(false);
    m_messageLabel = nullptr;
    m_subLabel = nullptr;
    m_button1 = nullptr;
    m_button2 = nullptr;
    m_button3 = nullptr;
    // A null m_observerRef marks a plain observer, the only kind deleted here; an engine object
    // lives by its reference count.
    if (m_observer && !m_observerRef) delete m_observer;
}

void PopupModalLayer::setCallBack(PopupObserver* observer) {
    // Setting the same observer again must change nothing, or the hold would be dropped and taken
    // anew.
    if (observer == m_observer) return;
    // The observer let go of is not deleted: it goes back to whoever gave it.
    holdObserver(false);
    m_observer = observer;
    // PopupObserver is not itself a Ref, so this looks across to a Ref base in the observer's
    // actual class. The result is null for a plain observer and for a null one.
    m_observerRef = dynamic_cast<Ref*>(observer);
    // In a running popup onEnter() has already passed, so the new observer's hold must be taken
    // here; otherwise onEnter() takes it.
    if (isRunning()) holdObserver(true);
}

void PopupModalLayer::holdObserver(bool hold) {
    // The flag pairs each retain with one release, so onExit(), the destructor and setCallBack()
    // may all let go without counting twice.
    if (!m_observerRef || hold == m_observerHeld) return;
    m_observerHeld = hold;
    if (hold) {
        m_observerRef->retain();
    } else {
        // Let go at the end of the frame: the observer may be in the middle of a call (its
        // handler closing the popup) and must outlive it.
        m_observerRef->autorelease();
    }
}

bool PopupModalLayer::showsRectAd() const {
    return m_rectAdShow && (m_Type == E_POPUP_TYPE_CLOSE || m_Type == E_POPUP_TYPE_OK ||
                            m_Type == E_POPUP_TYPE_NO_BUTTON);
}

void PopupModalLayer::onEnter() {
    Layer::onEnter();
    holdObserver(true);
    AdManager* ads = AdManager::getInstance();
    // onExit() asks showsRectAd() again instead of remembering this answer, so type and flag must
    // stay unchanged in between, or the rectangle shown here would not be hidden there.
    if (showsRectAd()) {
        ads->showRectangle(true);
        ads->hideAdmobFooter();
    } else {
        ads->showAdmobFooter();
    }
    ads->setVisibleAmoadIcon(false, -1, -1);
}

void PopupModalLayer::onExit() {
    AdManager* ads = AdManager::getInstance();
    if (showsRectAd()) ads->showRectangle(false);
    ads->showAdmobFooter();
    ads->setVisibleAmoadIcon(true, -1, -1);
    holdObserver(false);
    Layer::onExit();
}

void PopupModalLayer::exec() {
    if (m_Type < 0) {
        log("Error!!! m_Type < 0");
        return;
    }
    // The tagged window doubles as the "already shown" mark, which keeps a second exec() from
    // stacking another window and dark screen.
    if (getChildByTag(WINDOW_TAG)) {
        log("PopupModalLayer::exec: already shown");
        return;
    }
    if (!isKnownType(m_Type)) log("PopupModalLayer::exec: type %d has no buttons", m_Type);
    addChild(LayerColor::create(Color4B(0, 0, 0, 128), m_winSize.width, m_winSize.height), 10);
    log("PopupModalLayer::exec()");

    const WindowGeometry geometry = geometryFor(m_Type);
    const float s = m_scale;
    const float windowWidth = 564 * s;
    const float windowHeight = static_cast<float>(geometry.height) * s;
    // The lift is cut to a whole number: at width 540 the scale is 0.84375, and 168.75 becomes
    // 168. The OK/Cancel window is never lifted.
    const float lift =
        (m_rectAdShow && geometry.lifted) ? static_cast<float>(static_cast<int>(200 * s)) : 0.0f;

    LayerColor* window = LayerColor::create(Color4B(0, 0, 0, 0), windowWidth, windowHeight);
    m_popupSize = window->getContentSize();
    // 282 is half of the 564-unit width, which centres the window horizontally.
    window->setPosition(Vec2(m_winSize.width / 2 - 282 * s,
                             m_winSize.height / 2 - static_cast<float>(static_cast<int>(windowHeight / 2)) + lift));
    window->setScale(0);

    const float centreX = windowWidth / 2;
    const float centreY = windowHeight / 2;
    const float pieceOffset = static_cast<float>(geometry.topOffset) * s;
    if (Sprite* top = centredPiece("Common/popup_window_top.png", centreX, centreY + pieceOffset)) {
        window->addChild(top, 0);
    }
    if (Sprite* bottom =
            centredPiece("Common/popup_window_bottom.png", centreX, centreY - pieceOffset)) {
        window->addChild(bottom, 0);
    }
    const Rect slice(0, 0, 564, static_cast<float>(geometry.bodyHeight));
    const Size bodySize(windowWidth, static_cast<float>(geometry.bodyHeight) * s);
    Node* body = Scale9Sprite::create("Common/popup_window_body.png", slice, slice);
    // Without its picture the body still holds the labels and buttons in place.
    if (!body) body = Node::create();
    body->setContentSize(bodySize);
    body->setAnchorPoint(Vec2(0.5f, 0.5f));
    body->setPosition(Vec2(centreX, centreY));
    window->addChild(body, 0, BODY_TAG);

    buildItems(bodySize.width, bodySize.height);

    // The sequence lives on the window and captures the popup without retaining it. Labels and
    // buttons join only after the scale reaches 1; the no-button type takes the same path with a
    // duration of 0.
    window->runAction(Sequence::create(ScaleTo::create(geometry.popInTime, 1.0f),
                                       CallFunc::create([this] { initAnimationEndCallback(); })));
    addChild(window, 100, WINDOW_TAG);
}

void PopupModalLayer::buildItems(float bw, float bh) {
    const float s = m_scale;
    const bool tall = m_Type == E_POPUP_TYPE_OK_CANCEL;
    const float x = bw / 2;

    const Size messageBox = tall ? Size(520 * s, 42 * s) : Size(520 * s, 130 * s);
    // The label has no parent until the pop-in ends, so the member's reference is what keeps it
    // alive meanwhile. The same goes for the second label and the buttons.
    m_messageLabel = Label::create(m_text, "arial", static_cast<float>(m_fontSize) * s, messageBox,
                                   TextHAlignment::CENTER, TextVAlignment::CENTER);
    m_messageLabel->setColor(m_fontColor);
    // Offsets count from the body's centre, in design units. In the tall body (468, centre 234)
    // the message sits at 432, the second text at 321, OK at 171 and Cancel at 58; in the short
    // one (276, centre 138) the message sits at 191 and the button at 58.
    m_messageLabel->setPosition(Vec2(x, bh / 2 + (tall ? 198 : 53) * s));

    if (!m_subText.empty()) {
        const Size subBox = tall ? Size(520 * s, 150 * s) : Size();
        m_subLabel = Label::create(m_subText, "arial", static_cast<float>(m_subFontSize) * s, subBox,
                                   TextHAlignment::CENTER, TextVAlignment::CENTER);
        m_subLabel->setColor(m_subFontColor);
        m_subLabel->setPosition(Vec2(x, bh / 2 + (tall ? 87 * s : 0)));
    }

    switch (m_Type) {
    case E_POPUP_TYPE_CLOSE:
        m_button1 = makeButton("Common/btn_close.png", 1, x, bh / 2 - 80 * s);
        break;
    case E_POPUP_TYPE_OK:
        m_button1 = makeButton("Common/btn_ok_simple.png", 1, x, bh / 2 - 80 * s);
        break;
    case E_POPUP_TYPE_OK_CANCEL:
        m_button1 = makeButton("Common/btn_ok.png", 1, x, bh / 2 - 63 * s);
        m_button2 = makeButton("Common/btn_cancel.png", 2, x, bh / 2 - 176 * s);
        break;
    default:
        break;
    }
}

CustomMenu* PopupModalLayer::makeButton(const char* image, int index, float x, float y) {
    // The index tells onButton() which button was pressed: 1 for the first or only one, 2 for
    // Cancel.
    CustomMenu* button = CustomMenu::create(image, this, [this, index](Ref*) { onButton(index); });
    if (!button) return nullptr;
    button->setPosition(x, y);
    if (m_btnFlash) {
        if (Sprite* flash = createFillSpriteWithFlashing(image, Color3B::WHITE)) {
            const Rect& rect = button->getImageRect();
            flash->setPosition(Vec2(rect.size.width / 2, rect.size.height / 2));
            button->getItem()->addChild(flash);
        }
    }
    return button;
}

void PopupModalLayer::initAnimationEndCallback() {
    log("PopupModalLayer::initAnimationEndCallback()");
    Node* window = getChildByTag(WINDOW_TAG);
    Node* body = window ? window->getChildByTag(BODY_TAG) : nullptr;
    // With no window or body there is nothing to attach to, and the items stay in their members.
    if (!body) return;
    if (m_messageLabel) body->addChild(m_messageLabel.get(), 2);
    if (m_subLabel) body->addChild(m_subLabel.get(), 2);
    for (CustomMenu* button : {m_button1.get(), m_button2.get(), m_button3.get()}) {
        // Slots the type does not use are null, and so is a button that could not be created.
        if (!button) continue;
        body->addChild(button->getMenu(), 12);
        button->getMenu()->setTouchPriority(BUTTON_TOUCH_PRIORITY);
    }
}

// Index 1 means OK unless the type is the close popup, so the plain OK popup and the OK/Cancel one
// report the same event for it.
void PopupModalLayer::onButton(int index) {
    _e_onclick_event_ event = E_ONCLICK_EVENT_OK;
    _e_se_ sound = E_SE_OK;
    if (index == 2) {
        event = E_ONCLICK_EVENT_CANCEL;
        sound = E_SE_CANCEL;
    } else if (m_Type == E_POPUP_TYPE_CLOSE) {
        event = E_ONCLICK_EVENT_CLOSE;
        sound = E_SE_CANCEL;
    }
    AudioManager::getInstance()->playSE(sound);
    if (m_observer) {
        // This must stay the last step: the observer normally closes the popup inside the call,
        // which may destroy it, so no member may be used afterwards.
        m_observer->onClickButton(this, event);
    } else {
        removeFromParentAndCleanup(true);
    }
}

void PopupModalLayer::close() { removeFromParentAndCleanup(true); }
