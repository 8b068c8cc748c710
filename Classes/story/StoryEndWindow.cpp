/*
 * Provides the building steps of an end-of-story popup as free functions that keep no state
 * between calls. setUpModal returns the scale that addWindow and windowPoint take, and poppedIn
 * marks the moment when addPiece can attach the text and buttons. Since nothing is stored here,
 * the caller has to keep unattached pieces referenced until then. The advert functions form a pair
 * for entering and leaving.
 */
#include "Classes/story/StoryEndWindow.h"

#include "Classes/foundation/CustomMenu.h"
#include "Classes/story/AdManager.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

namespace story_end {

float setUpModal(Layer* layer, int priority) {
    layer->setTouchPriority(priority);
    layer->setSwallowsTouches(true);
    layer->setTouchEnabled(true);

    Director* director = Director::getInstance();
    const Size winSize = director->getWinSize();
    // The content scale factor and the returned scale are reciprocals: a window width of 320 gives
    // 2 and 0.5.
    director->setContentScaleFactor(640 / winSize.width);
    const float scale = winSize.width / 640;

    LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 128), winSize.width, winSize.height);
    dark->setPosition(Vec2(0, 0));
    // The dark layer sits at z 0, so a window added with a lower zOrder would be drawn beneath it.
    layer->addChild(dark, 0);
    return scale;
}

// Of the shape only the height counts here. With height 494 and scale 1, the offset (272, 242)
// becomes (554, 489), near the upper right corner at (564, 494).
Vec2 windowPoint(const StoryEndWindowShape& shape, float scale, float x, float y) {
    return Vec2((WINDOW_WIDTH / 2 + x) * scale, (static_cast<float>(shape.height) / 2 + y) * scale);
}

LayerColor* addWindow(Layer* layer, const StoryEndWindowShape& shape, float scale, int zOrder,
                      int tag, std::function<void()> poppedIn) {
    const Size winSize = Director::getInstance()->getWinSize();
    const float height = static_cast<float>(shape.height);
    LayerColor* window = LayerColor::create(Color4B(0, 0, 0, 0), WINDOW_WIDTH * scale, height * scale);
    // Places the lower left corner so that the window is centred: on a 640 x 960 screen a height
    // of 494 gives (38, 233).
    window->setPosition(Vec2(winSize.width / 2 - WINDOW_WIDTH / 2 * scale, winSize.height / 2 - height / 2 * scale));
    // Set before the window is added, so it isn't seen at full size before it grows.
    window->setScale(0);

    const float offset = static_cast<float>(shape.frameOffset);
    // A frame or body picture that can't be loaded is left out; the window still pops in and
    // poppedIn still runs.
    if (Sprite* top = Sprite::create("Common/popup_window_top.png")) {
        top->setPosition(windowPoint(shape, scale, 0, offset));
        window->addChild(top);
    }
    if (Sprite* bottom = Sprite::create("Common/popup_window_bottom.png")) {
        bottom->setPosition(windowPoint(shape, scale, 0, -offset));
        window->addChild(bottom);
    }
    // The body picture is cut at the body's height and shown at that size: nothing stretches.
    const Rect bodyRect(0, 0, WINDOW_WIDTH, static_cast<float>(shape.bodyHeight));
    if (Scale9Sprite* body = Scale9Sprite::create("Common/popup_window_body.png", bodyRect, bodyRect)) {
        body->setContentSize(Size(WINDOW_WIDTH * scale, static_cast<float>(shape.bodyHeight) * scale));
        // windowPoint gives the window's centre for (0, 0), so the body has to be placed by its
        // middle.
        body->setAnchorPoint(Vec2(0.5f, 0.5f));
        body->setPosition(windowPoint(shape, scale, 0, 0));
        window->addChild(body);
    }

    // The pop-in takes 0.2 s, so the caller already has the returned window by the time poppedIn
    // runs and may use it there. The function is moved into the action and is empty for later use
    // here.
    window->runAction(Sequence::create(ScaleTo::create(POP_IN_DURATION, 1.0f),
                                       CallFunc::create(std::move(poppedIn))));
    layer->addChild(window, zOrder, tag);
    // The layer owns the window as its child; the caller gets a plain pointer without a reference
    // of its own.
    return window;
}

// target and selector go to CustomMenu unchanged. The position is used as given, so the scale must
// already be in it, as in a result of windowPoint.
CustomMenu* createButton(const char* image, Ref* target, const MenuCallback& selector,
                         const Vec2& position) {
    CustomMenu* button = CustomMenu::create(image, target, selector);
    if (!button) {
        log("story_end::createButton: no button from [%s]", image);
        return nullptr;
    }
    button->setPosition(position);
    return button;
}

void addPiece(Node* window, Node* piece) {
    if (window && piece) window->addChild(piece, 1);
}

// Attaches the menu inside the button, not the button object; a null window is caught by the other
// overload.
void addPiece(Node* window, CustomMenu* button) {
    if (button) addPiece(window, button->getMenu());
}

void advertsOnEnter() {
    AdManager* ads = AdManager::getInstance();
    ads->showAdmobFooter();
    ads->setVisibleAmoadIcon(false, -1, -1);
}

void advertsOnExit() {
    AdManager* ads = AdManager::getInstance();
    ads->showAdmobFooter();
    ads->setVisibleAmoadIcon(true, -1, -1);
}

void fadeTo(Scene* next, float duration, const char* caller) {
    // Checked before the transition is made, so the current scene keeps running and the log names
    // the caller.
    if (!next) {
        log("%s: no scene to go to", caller);
        return;
    }
    Director::getInstance()->replaceScene(TransitionFade::create(duration, next));
}

}  // namespace story_end
