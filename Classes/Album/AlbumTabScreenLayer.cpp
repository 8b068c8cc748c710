/*
 * Runs a screen with two exclusive tabs, of which one list and one header are on view at a time.
 * addTabs builds the toggles and calls showTab for the stored tab; later touches reach showTab
 * through menuAction. showTab swaps list and header by their child tags and gets the new ones from
 * the subclass. Hero number, window size and scale must be set before addTabs, since pictures and
 * positions depend on them.
 */
#include "Classes/Album/AlbumTabScreenLayer.h"

#include <cstdio>
#include <vector>

#include "Classes/Album/AlbumCharacterSelectModalLayer.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

// The order of the states matters: item 0 is the "on" picture and item 1 the "off" one, which
// showTab and menuAction rely on. The format takes the hero's name first, then the state.
MenuItemToggle* AlbumTabScreenLayer::createToggle(const char* format, void (AlbumTabScreenLayer::*handler)(Ref*)) {
    std::vector<MenuItem*> items;
    for (const char* state : {"on", "off"}) {
        char picture[128];
        std::snprintf(picture, sizeof picture, format, g_character_names[m_chara], state);
        Sprite* sprite = Sprite::create(picture);
        if (MenuItemSprite* item = sprite ? MenuItemSprite::create(sprite, nullptr) : nullptr) items.push_back(item);
    }
    return MenuItemToggle::create(menuSelector(this, handler), items, this);
}

void AlbumTabScreenLayer::addTabs() {
    m_storyToggle = createToggle("Album/album1_%s_%s.png", &AlbumTabScreenLayer::toggleActionMenu1);
    m_stillToggle = createToggle("Album/album2_%s_%s.png", &AlbumTabScreenLayer::toggleActionMenu2);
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
    showTab(oldTab != 0 ? STILL_TAB : STORY_TAB);
}

// Removes only the other tab's list, so it must not be called for the tab already on view, or two
// lists would carry the same tag; menuAction filters that case out. The header goes in either
// case, as both tabs share its tag.
void AlbumTabScreenLayer::showTab(int type) {
    const bool still = type == STILL_TAB;
    MenuItemToggle* shown = still ? m_stillToggle : m_storyToggle;
    MenuItemToggle* other = still ? m_storyToggle : m_stillToggle;
    if (shown) shown->setSelectedIndex(0);
    if (other) other->setSelectedIndex(1);
    removeChildByTag(still ? STORY_LIST_TAG : STILL_LIST_TAG);
    removeChildByTag(HEADER_TAG);

    // The list's top meets the header's bottom: 194 + (H - 524) = H - 330. At scale 1 and a window
    // height of 960 the list gets 436 and reaches from 194 to 630.
    if (Node* list = createTabList(still, static_cast<int>(m_winSize.height - 524 * m_scale))) {
        list->setPosition(0, 194 * m_scale);
        addChild(list, 2, still ? STILL_LIST_TAG : STORY_LIST_TAG);
    }
    if (Node* header = createTabHeader(still)) {
        header->setAnchorPoint(Vec2(0, 0));
        header->setPosition(0, m_winSize.height - 330 * m_scale);
        addChild(header, 1, HEADER_TAG);
    }
}

void AlbumTabScreenLayer::toggleActionMenu1(Ref* sender) { menuAction(sender, STORY_TAB); }

void AlbumTabScreenLayer::toggleActionMenu2(Ref* sender) { menuAction(sender, STILL_TAB); }

void AlbumTabScreenLayer::menuAction(Ref* sender, int type) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    // The toggle has already flipped when this runs, so item 1 means the tab that was "on" got
    // touched; selecting item 0 again undoes the flip.
    if (toggle && toggle->getSelectedIndex() == 1) {
        // The tab already on view: it stays as it is.
        log("menu %d: OnからOffになりました", type);
        toggle->setSelectedIndex(0);
        return;
    }
    if (type != STORY_TAB && type != STILL_TAB) return;
    log("menu %d: OffからOnになりました", type);
    showTab(type);
}

Scene* AlbumTabScreenLayer::backScene() {
    return TitleScene::scene(EventUtils::getModeEvent() == E_MODE_MAIN ? -1 : EventUtils::getEventId());
}

void AlbumTabScreenLayer::onLeaveBack() { AdManager::getInstance()->showTextPopup(false); }

void AlbumTabScreenLayer::openCharacterSelector(int event) {
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 0);
    AlbumCharacterSelectModalLayer* selector = AlbumCharacterSelectModalLayer::create(static_cast<_e_event_id>(event));
    // The selector becomes a sibling of this layer, so a parent is required; exec runs only after
    // it was added there.
    if (!selector || !getParent()) return;
    getParent()->addChild(selector, SELECTOR_Z);
    selector->exec();
}

namespace {

constexpr int kTitleLabelTag = 1;

}  // namespace

Node* AlbumTabScreenLayer::createTitledHeader(const std::string& picture, const char* titleKey, float fontSize) const {
    Sprite* header = Sprite::create(picture);
    if (!header) return nullptr;
    Label* title = Label::create(LanguageManager::LocalizedString(titleKey, "none"), "Helvetica", fontSize * m_scale);
    if (!title) return header;
    title->setColor(Color3B(13, 0, 45));
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size box = header->getContentSize();
    // The label is placed by its centre, so half its width is taken off too. At scale 1, a header
    // 640 wide and a title 100 wide give x = 640 - 50 - 20 = 570, and the title ends at 620.
    title->setPosition(box.width - title->getContentSize().width / 2 - 20 * m_scale, box.height - 90 * m_scale);
    header->addChild(title, 0, kTitleLabelTag);
    return header;
}

Label* AlbumTabScreenLayer::getTitleLabel() const {
    Node* header = getChildByTag(HEADER_TAG);
    return header ? dynamic_cast<Label*>(header->getChildByTag(kTitleLabelTag)) : nullptr;
}
