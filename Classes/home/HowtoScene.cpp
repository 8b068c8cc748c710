/*
 * Assembles the how-to screen and turns the text view's scroll reports into the flashing of the
 * back button. init registers this layer as the view's listener and creates the flashing copy
 * hidden; the first report from the bottom makes it visible, and nothing here hides it again.
 * Without afterPrologue the copy stays null, and that alone keeps the button from flashing.
 */
#include "Classes/home/HowtoScene.h"

#include "Classes/foundation/DrawUtils.h"
#include "Classes/home/HowtoTextTableView.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

using namespace zorvi;

Scene* HowtoScene::scene(bool afterPrologue) {
    log("HowtoScene::scene(%d)", afterPrologue ? 1 : 0);
    Scene* scene = Scene::create();
    HowtoScene* layer = HowtoScene::create(afterPrologue);
    // If just the layer fails, the caller gets an empty scene; null means the scene itself could
    // not be made.
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

HowtoScene* HowtoScene::create(bool afterPrologue) { return createAutoreleased<HowtoScene>(afterPrologue); }

bool HowtoScene::init(bool afterPrologue) {
    if (!BackToTitleLayer::init("HowtoScene")) return false;
    m_afterPrologue = afterPrologue;
    const Size win = Director::getInstance()->getWinSize();
    const float s = m_scale;
    addBackgroundAndBars(2);

    if (Sprite* background = Sprite::create("Howto/howto_bg.png")) {
        background->setAnchorPoint(Vec2(0, 0));
        // Measured down from the window's top, so the picture keeps its distance from that edge on
        // taller screens. At scale 1 and a height of 1136, its lower edge is at 76.
        background->setPosition(0, win.height - 1060 * s);
        addChild(background, 1);
    }
    HowtoTextTableView* view = HowtoTextTableView::create();
    if (!view) return false;
    view->setHowtoTextTableViewScrollCB(this);
    // The view's table starts 320 units left of the view's origin, so this puts it at the window's
    // left edge. Its height of H - 326 above y = 194 places its top at H - 132.
    view->setPosition(win.width / 2, 194 * s);
    addChild(view, 10, VIEW_TAG);

    addBackButton();
    if (m_afterPrologue) {
        // Laid over the back button, which sits at (W/2, 147) on the same z.
        m_flashing = createFillSpriteWithFlashing("Common/btn_to_top.png", Color3B(255, 255, 255));
        if (m_flashing) {
            m_flashing->setPosition(win.width / 2, 147 * s);
            m_flashing->setVisible(false);
            addChild(m_flashing, 10);
        }
    }
    showTextAdvert();
    return true;
}

HowtoTextTableView* HowtoScene::getTextView() const {
    return dynamic_cast<HowtoTextTableView*>(getChildByTag(VIEW_TAG));
}

void HowtoScene::onBottomHowtoTextTableViewScroll(ScrollView*) {
    log("---------HowtoScene::onBottomHowtoTextTableViewScroll: is_first_boot = %d", m_afterPrologue ? 1 : 0);
    if (m_flashing) m_flashing->setVisible(true);
}

void HowtoScene::onTopHowtoTextTableViewScroll(ScrollView*) {
    log("---------HowtoScene::onTopHowtoTextTableViewScroll");
}
