#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* SideStoryAlbumStorySelectScene::scene(_e_side_story_id side, int chara_id, int chapter,
                                             bool prologue, _e_side_story_comefrom_mode mode) {
    log("SideStoryAlbumStorySelectScene::scene(%d, %d, %d, %d, %d)", static_cast<int>(side), chara_id, chapter,
        prologue ? 1 : 0, static_cast<int>(mode));
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<SideStoryAlbumStorySelectScene>();
    if (!scene || !layer) return scene;
    layer->m_side = side;
    layer->m_charaId = chara_id;
    layer->m_chapter = chapter;
    layer->m_prologue = prologue;
    layer->m_mode = mode;
    scene->addChild(layer, 0, TAG);
    return scene;
}
