#include "Classes/SideStory/SideStoryAlbumScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* SideStoryAlbumScene::scene(_e_side_story_id side, int chara_id,
                                  _e_side_story_comefrom_mode mode) {
    log("SideStoryAlbumScene::scene(%d, %d, %d)", static_cast<int>(side), chara_id, static_cast<int>(mode));
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<SideStoryAlbumScene>();
    if (!scene || !layer) return scene;
    layer->m_side = side;
    layer->m_charaId = chara_id;
    layer->m_mode = mode;
    scene->addChild(layer, 0, TAG);
    return scene;
}
