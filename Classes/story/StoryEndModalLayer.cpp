/*
 * Builds a modal popup window from a layout and handlers supplied by a subclass. initWithLayout
 * sets the touch rule and scale, then calls exec, which starts the window's pop-in and makes the
 * text and buttons without attaching them. initAnimationEndCallback attaches them when the pop-in
 * ends; until then the RefPtr members keep them alive. Entering and leaving the scene graph
 * switches the adverts.
 */
#include "Classes/story/StoryEndModalLayer.h"

#include "Classes/story/AdManager.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "Classes/foundation/PopupSupport.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

StoryEndModalLayer::~StoryEndModalLayer() = default;

bool StoryEndModalLayer::initWithLayout(int chara_id, int event_id, const Layout& layout,
                                        const Handlers& handlers) {
    if (!Layer::init()) return false;
    m_eventId = event_id;
    m_charaId = chara_id;
    // exec takes no arguments and reads the layout and handlers from these fields, so they have to
    // be stored before it runs.
    m_layout = layout;
    m_handlers = handlers;

    setTouchPriority(TOUCH_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    // The two factors are reciprocals: a window width of 960 gives a content scale factor of about
    // 0.67 and an m_scale of 1.5.
    director->setContentScaleFactor(640 / m_winSize.width);
    m_scale = m_winSize.width / 640;

    LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 128), m_winSize.width, m_winSize.height);
    dark->setPosition(Vec2(0, 0));
    addChild(dark, 0);

    exec();
    return true;
}

// Turns an offset from the window's centre into a window position. With height 494 and scale 1,
// the offset (0, -36) becomes (282, 211). The height is made a float before halving, so an odd
// height keeps its half unit.
Vec2 StoryEndModalLayer::windowPoint(float x, float y) const {
    return Vec2((WINDOW_WIDTH / 2 + x) * m_scale, (static_cast<float>(m_layout.height) / 2 + y) * m_scale);
}

// A picture that gives no button is logged and yields null; the popup then appears without that
// button.
CustomMenu* StoryEndModalLayer::createButton(const Piece& piece, const MenuCallback& handler) {
    CustomMenu* button = CustomMenu::create(piece.picture, this, handler);
    if (!button) {
        log("StoryEndModalLayer::exec: no button from [%s]", piece.picture);
        return nullptr;
    }
    button->setPosition(windowPoint(piece.x, piece.y));
    return button;
}

void StoryEndModalLayer::exec() {
    const float height = static_cast<float>(m_layout.height);
    m_windowSize = Size(WINDOW_WIDTH * m_scale, height * m_scale);
    LayerColor* window = popup_support::makeFramedWindow(height, static_cast<float>(m_layout.frameOffset),
                                                         static_cast<float>(m_layout.bodyHeight), m_scale);
    if (!window) return;
    // The position is the window's lower left corner, hence half its size is taken off the screen
    // centre: at width 640 that is 320 - 282 = 38.
    window->setPosition(Vec2(m_winSize.width / 2 - m_windowSize.width / 2, m_winSize.height / 2 - m_windowSize.height / 2));
    window->runAction(Sequence::create(ScaleTo::create(POP_IN_DURATION, 1.0f),
                                       CallFunc::create([this] { initAnimationEndCallback(); })));
    addChild(window, WINDOW_Z, WINDOW_TAG);
    m_window = window;

    m_text = Sprite::create(m_layout.text.picture);
    if (m_text) m_text->setPosition(windowPoint(m_layout.text.x, m_layout.text.y));
    m_btnUpper = createButton(m_layout.upper, m_handlers.upper);
    m_btnLower = createButton(m_layout.lower, m_handlers.lower);
    m_btnClose = createButton(m_layout.close, m_handlers.close);
}

void StoryEndModalLayer::initAnimationEndCallback() {
    if (m_text) m_window->addChild(m_text.get(), 1);
    // A CustomMenu is not added itself; the menu it wraps is the node that joins the window.
    for (CustomMenu* button : {m_btnUpper.get(), m_btnLower.get(), m_btnClose.get()}) {
        if (button) m_window->addChild(button->getMenu(), 1);
    }
}

// The base call comes first here and last in onExit, so the advert calls are made while the layer
// is entered.
void StoryEndModalLayer::onEnter() {
    Layer::onEnter();
    AdManager* ads = AdManager::getInstance();
    ads->showAdmobFooter();
    ads->setVisibleAmoadIcon(false, -1, -1);
}

void StoryEndModalLayer::onExit() {
    AdManager* ads = AdManager::getInstance();
    ads->showAdmobFooter();
    ads->setVisibleAmoadIcon(true, -1, -1);
    Layer::onExit();
}

bool StoryEndModalLayer::onTouchBegan(Touch*) { return true; }

void StoryEndModalLayer::stopInput() {
    setKeypadEnabled(false);
    setTouchEnabled(false);
}

// Static and free of popup fields, so it doesn't depend on the popup still being in the scene. A
// null scene leaves the current one running.
void StoryEndModalLayer::fadeTo(Scene* next, float duration, const char* caller) {
    if (!next) {
        log("%s: no scene to go to", caller);
        return;
    }
    Director::getInstance()->replaceScene(TransitionFade::create(duration, next));
}
