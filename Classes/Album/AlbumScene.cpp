#include "Classes/Album/AlbumScene.h"

#include <string>

#include "Classes/Album/AlbumCharacterSelectModalLayer.h"
#include "Classes/Album/AlbumStillTableView.h"
#include "Classes/Album/AlbumStoryTableView.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr int kStoryTab = 1;
constexpr int kStillTab = 2;

}  // namespace

Scene* AlbumScene::scene(int chara_id) {
    log("AlbumScene::scene(%d)", chara_id);
    Scene* scene = Scene::create();
    AlbumScene* layer = create(chara_id);
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

AlbumScene* AlbumScene::create(int chara_id) { return createAutoreleased<AlbumScene>(chara_id); }

MenuItemToggle* AlbumScene::createToggle(const char* format, void (AlbumScene::*handler)(Ref*)) {
    const std::string name = g_character_names[m_chara];
    std::vector<MenuItem*> items;
    for (const char* state : {"on", "off"}) {
        char picture[128];
        std::snprintf(picture, sizeof picture, format, name.c_str(), state);
        Sprite* sprite = Sprite::create(picture);
        if (MenuItemSprite* item = sprite ? MenuItemSprite::create(sprite, nullptr) : nullptr) items.push_back(item);
    }
    return MenuItemToggle::create(menuSelector(this, handler), items, this);
}

bool AlbumScene::init(int chara_id) {
    const int hero = chara_id >= 0 && chara_id < STORY_HERO_NUM ? chara_id : 0;
    if (!initScreen("AlbumScene", hero)) return false;
    addBackground();

    m_storyToggle = createToggle("Album/album1_%s_%s.png", &AlbumScene::toggleActionMenu1);
    m_stillToggle = createToggle("Album/album2_%s_%s.png", &AlbumScene::toggleActionMenu2);
    if (Menu* tabs = Menu::createWithItems({})) {
        tabs->setPosition(0, m_winSize.height - 285 * m_scale);
        for (MenuItemToggle* toggle : {m_storyToggle, m_stillToggle}) {
            if (!toggle) continue;
            const float dx = toggle == m_storyToggle ? -160 : 160;
            toggle->setPosition(m_winSize.width / 2 + dx * m_scale, 0);
            tabs->addChild(toggle);
        }
        addChild(tabs, 2);
    }

    const int oldTab = SettingsStore::getInstance()->getIntegerForKey("album_old_tab", 0);
    showTab(oldTab != 0 ? kStillTab : kStoryTab);

    addButton("Common/btn_to_top.png", &AlbumScreenLayer::onBtnBack, m_winSize.width / 2, 147 * m_scale, 10);
    addButton("Common/zorviforeign_btn_to_chara2.png", &AlbumScene::onBtnBackChara, m_winSize.width * 3 / 4,
              147 * m_scale, 12);
    addBlackBars(10);
    applyEntryAdvert();
    return true;
}

void AlbumScene::showTab(int type) {
    const bool still = type == kStillTab;
    MenuItemToggle* shown = still ? m_stillToggle : m_storyToggle;
    MenuItemToggle* other = still ? m_storyToggle : m_stillToggle;
    if (shown) shown->setSelectedIndex(0);
    if (other) other->setSelectedIndex(1);
    removeChildByTag(still ? STORY_LIST_TAG : STILL_LIST_TAG);
    removeChildByTag(HEADER_TAG);

    const int height = static_cast<int>(m_winSize.height - 524 * m_scale);
    Node* list = still ? static_cast<Node*>(AlbumStillTableView::create(m_chara, height))
                       : static_cast<Node*>(AlbumStoryTableView::create(m_chara, height));
    if (list) {
        list->setPosition(0, 194 * m_scale);
        addChild(list, 2, still ? STILL_LIST_TAG : STORY_LIST_TAG);
    }
    const std::string header = std::string("Album/Main/album_header_") + (still ? "still_" : "story_") +
                               g_character_names[m_chara] + ".jpg";
    if (Sprite* picture = Sprite::create(header)) {
        picture->setAnchorPoint(Vec2(0, 0));
        picture->setPosition(0, m_winSize.height - 330 * m_scale);
        addChild(picture, 1, HEADER_TAG);
    }
}

void AlbumScene::toggleActionMenu1(Ref* sender) { menuAction(sender, kStoryTab); }

void AlbumScene::toggleActionMenu2(Ref* sender) { menuAction(sender, kStillTab); }

void AlbumScene::menuAction(Ref* sender, int type) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    if (toggle && toggle->getSelectedIndex() == 1) {
        // The tab already on view: it stays as it is.
        toggle->setSelectedIndex(0);
        return;
    }
    if (type != kStoryTab && type != kStillTab) return;
    showTab(type);
}

void AlbumScene::onBtnBackChara(Ref*) {
    log("AlbumScene::onBtnBackChara");
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 0);
    AlbumCharacterSelectModalLayer* selector = AlbumCharacterSelectModalLayer::create(E_EVENT_ID_NONE);
    if (!selector || !getParent()) return;
    getParent()->addChild(selector, SELECTOR_Z);
    selector->exec();
}

Scene* AlbumScene::backScene() {
    return TitleScene::scene(EventUtils::getModeEvent() == E_MODE_MAIN ? -1 : EventUtils::getEventId());
}

void AlbumScene::onLeaveBack() { AdManager::getInstance()->showTextPopup(false); }
