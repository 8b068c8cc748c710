#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"

using namespace zorvi;

SideStoryAlbumCharacterSelectModalLayer* SideStoryAlbumCharacterSelectModalLayer::create(
    _e_side_story_id side_story_id) {
    auto* layer = new SideStoryAlbumCharacterSelectModalLayer;
    if (!layer->init(side_story_id)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SideStoryAlbumCharacterSelectModalLayer::init(_e_side_story_id side_story_id) {
    if (!Layer::init()) return false;
    m_sideStoryId = side_story_id;
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 128), win.width, win.height);
    if (!shade) return false;
    addChild(shade, 0);
    setTouchPriority(TOUCH_PRIORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void SideStoryAlbumCharacterSelectModalLayer::exec() {
    log("SideStoryAlbumCharacterSelectModalLayer::exec() side_story_id=%d", m_sideStoryId);
}

bool SideStoryAlbumCharacterSelectModalLayer::onTouchBegan(Touch*) { return true; }
