/*
 * Fits the shared still viewer to a hero's main-story stills. The shown picture, the picture to
 * save and the saved file's name are all built from the one stem stillName() makes, so they stay
 * in step.
 */
#include "Classes/Album/AlbumStillDetailScene.h"

#include <cstdio>

#include "Classes/Album/AlbumScene.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"

using namespace zorvi;

// Static, so a result not yet shown when one viewer goes away is still there for the next.
StillSaver::Result AlbumStillDetailScene::isShowPopup = StillSaver::NONE;

Scene* AlbumStillDetailScene::scene(int chara, int still) {
    log("AlbumStillDetailScene::scene(%d, %d)", chara, still);
    Scene* scene = Scene::create();
    AlbumStillDetailScene* layer = create(chara);
    if (!scene || !layer) return scene;
    // create() takes only the hero, so the number is set here, before the layer joins the scene.
    layer->setStillNo(still);
    scene->addChild(layer, 0, TAG);
    return scene;
}

AlbumStillDetailScene* AlbumStillDetailScene::create(int chara) {
    return createAutoreleased<AlbumStillDetailScene>(chara);
}

void AlbumStillDetailScene::onBtnGoFaq(Ref*) { log("AlbumStillDetailScene::onBtnGoFaq"); }

std::string AlbumStillDetailScene::stillName() const {
    char number[16];
    // Pads to two digits: still 7 gives "<hero>_07", still 12 gives "<hero>_12".
    std::snprintf(number, sizeof number, "%02d", m_stillNo);
    return std::string(g_character_names[m_charaId]) + "_" + number;
}

std::string AlbumStillDetailScene::stillPicture() const { return "Album/Main/Still/still_" + stillName() + ".jpg"; }

std::string AlbumStillDetailScene::savedSource() const { return "en/hd/Album/Main/Still/still_" + stillName() + ".jpg"; }

std::string AlbumStillDetailScene::savedFileName() const { return "main_" + stillName() + ".jpg"; }

Scene* AlbumStillDetailScene::albumScene() const { return AlbumScene::scene(m_charaId); }
