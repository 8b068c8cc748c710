/*
 * Gives a scene the window size the director reports at that moment, then initialises the node.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace zorvi {

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

}  // namespace zorvi
