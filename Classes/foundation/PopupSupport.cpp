#include "foundation/PopupSupport.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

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

void attach(Layer* popup, Node* parentNode, const char* owner) {
    if (parentNode) {
        parentNode->addChild(popup, 10000000);
    } else if (Scene* scene = Director::getInstance()->getRunningScene()) {
        scene->addChild(popup, 100);
    } else {
        log("%s::show: no running scene to show on", owner);
    }
}

}  // namespace popup_support
