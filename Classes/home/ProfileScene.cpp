/*
 * Shows one hero's profile picture with a button back to the title. scene() wraps the layer that
 * create() makes through init(), and the scene is registered under "profile" so that the host can
 * start it directly.
 */
#include "Classes/home/ProfileScene.h"

#include "Classes/foundation/StoryTables.h"
#include "Classes/story/StorySceneArgs.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

namespace {

// The host's `--start-scene profile CHARA`.
[[maybe_unused]] const bool kRegistered =
    StorySceneArgs::registerScene("profile", "CHARA", [](StorySceneArgs& in) -> Scene* {
        const int chara = in.nextInt(E_CHARA_TEPPEI, E_CHARA_NAOMI);
        // ok() is asked after nextInt(), so an unusable argument yields null and no scene is
        // built.
        return in.ok() ? ProfileScene::scene(chara) : nullptr;
    });

}  // namespace

Scene* ProfileScene::scene(int chara) {
    Scene* scene = Scene::create();
    ProfileScene* layer = ProfileScene::create(chara);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

ProfileScene* ProfileScene::create(int chara) { return createAutoreleased<ProfileScene>(chara); }

bool ProfileScene::init(int chara) {
    // Only the four heroes have a profile.
    if (chara < E_CHARA_TEPPEI || chara > E_CHARA_NAOMI) return false;
    if (!BackToTitleLayer::init("ProfileScene")) return false;
    m_charaId = chara;
    // The bottom strip lies under the back button, the top one over everything.
    addBackgroundAndBars(10);
    const Size win = Director::getInstance()->getWinSize();


    // The range check above also protects this table index.
    const std::string picture = std::string("Profile/profile_") + g_character_names[chara] + ".jpg";
    // Without the picture the screen still opens, with its back button.
    if (Sprite* profile = Sprite::create(picture)) {
        profile->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Adding half the height puts the picture's lower edge 194 design units above the bottom:
        // at scale 2 and height 1000 the centre is at 888 and the edge at 388.
        profile->setPosition(win.width / 2, 194 * m_scale + profile->getContentSize().height / 2);
        addChild(profile, 1);
    }

    addBackButton();

    return true;
}
