/*
 * Holds three separate steps for putting a popup on screen: covering the screen and taking
 * touches, building the framed window, and attaching the popup to a node. They share no state. The
 * window comes back without a parent or a position, and both are left to the caller.
 */
#include "foundation/PopupSupport.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

namespace popup_support {

void prepareModal(Layer* popup, const Color4B& screenColor) {
    Director* director = Director::getInstance();
    const Size winSize = director->getWinSize();
    director->setContentScaleFactor(640 / winSize.width);
    popup->addChild(LayerColor::create(screenColor, winSize.width, winSize.height), 0);
    popup->setTouchPriority(-128);
    popup->setSwallowsTouches(true);
    popup->setTouchEnabled(true);
}

LayerColor* makeFramedWindow(float height, float frameOffset, float bodyHeight, float scale) {
    constexpr float kWidth = 564;
    LayerColor* window = LayerColor::create(Color4B(0, 0, 0, 0), kWidth * scale, height * scale);
    if (!window) return nullptr;
    window->setScale(0);
    // Pieces are placed from the window's centre: with height 356, offset 158 and scale 1 the
    // centre is at y 178, the top piece at 336 and the bottom piece at 20.
    const Vec2 centre(kWidth / 2 * scale, height / 2 * scale);
    // A piece whose picture is missing is left out, and the window is still returned.
    if (Sprite* top = Sprite::create("Common/popup_window_top.png")) {
        top->setPosition(centre + Vec2(0, frameOffset * scale));
        window->addChild(top);
    }
    if (Sprite* bottom = Sprite::create("Common/popup_window_bottom.png")) {
        bottom->setPosition(centre - Vec2(0, frameOffset * scale));
        window->addChild(bottom);
    }
    // The body picture is cut at the body's height and shown at that size.
    const Rect bodyRect(0, 0, kWidth, bodyHeight);
    if (Scale9Sprite* body = Scale9Sprite::create("Common/popup_window_body.png", bodyRect, bodyRect)) {
        body->setContentSize(Size(kWidth * scale, bodyHeight * scale));
        body->setAnchorPoint(Vec2(0.5f, 0.5f));
        body->setPosition(centre);
        window->addChild(body);
    }
    return window;
}

void attach(Layer* popup, Node* parentNode, const char* owner) {
    if (parentNode) {
        parentNode->addChild(popup, 10000000);
    } else if (Scene* scene = Director::getInstance()->getRunningScene()) {
        scene->addChild(popup, 100);
    } else {
        // The popup stays without a parent here, and the caller gets no result to tell it so.
        log("%s::show: no running scene to show on", owner);
    }
}

}  // namespace popup_support
