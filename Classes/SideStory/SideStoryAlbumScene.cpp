#include "Classes/SideStory/SideStoryAlbumScene.h"

using namespace zorvi;

Scene* SideStoryAlbumScene::scene(_e_side_story_id side, int chara_id,
                                  _e_side_story_comefrom_mode mode) {
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<SideStoryAlbumScene>();
    if (!scene || !layer) return scene;
    layer->m_side = side;
    layer->m_charaId = chara_id;
    layer->m_mode = mode;
    scene->addChild(layer, 0, TAG);
    return scene;
}
