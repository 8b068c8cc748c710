/*
 * Gives the album screens their common life cycle and building blocks. initScreen() sets the size,
 * scale and hero that the add functions rely on. onEnter() attaches the back inputs and onExit()
 * detaches them. In between, a back press only sets a flag, and update() is the one place that
 * reads it, clears it and changes the scene.
 */
#include "Classes/Album/AlbumScreenLayer.h"

#include <cstdio>
#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

// Must succeed before any add function is called. Only the pointer `name` is kept, so the text has
// to outlive the layer, as a string literal does.
bool AlbumScreenLayer::initScreen(const char* name, int chara) {
    if (!Layer::init()) return false;
    m_name = name;
    m_chara = chara;
    m_backPressed = false;
    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    // The design is 640 units wide. For a window 320 points wide the content scale factor becomes
    // 2 and m_scale 0.5, so 100 design units take 50 points.
    director->setContentScaleFactor(640 / m_winSize.width);
    m_scale = m_winSize.width / 640;
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void AlbumScreenLayer::onEnter() {
    Layer::onEnter();
    AudioManager::getInstance()->playBGM(static_cast<_e_bgm_>(enterBgm()));
    NotificationCenter::getInstance()->addObserver(this, &AlbumScreenLayer::onBtnBack,
                                                   KeypadDispatcher::BACK_KEY_NOTIFICATION);
    setKeypadEnabled(true);
    AdManager::getInstance()->showAdmobHeader();
    AdManager::getInstance()->showAdmobFooter();
}

int AlbumScreenLayer::enterBgm() const {
    return EventUtils::getModeEvent() == E_MODE_MAIN ? E_BGM_TOP_SCENE : E_BGM_EVENT_SCENE;
}

// Updating starts only here, so a back press during the enter transition stays in the flag and is
// acted on by the first update after it.
void AlbumScreenLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    scheduleUpdate();
}

// Undoes onEnter() in reverse order. The text popup is hidden only if this screen asked for it,
// and the flag is cleared so that a later entry can ask again.
void AlbumScreenLayer::onExit() {
    unscheduleUpdate();
    setKeypadEnabled(false);
    NotificationCenter::getInstance()->removeObserver(this, KeypadDispatcher::BACK_KEY_NOTIFICATION);
    if (m_textAdvert) {
        m_textAdvert = false;
        AdManager::getInstance()->setVisibleImobileTextPopup(false);
    }
    Layer::onExit();
}

void AlbumScreenLayer::keyBackClicked() {
    log("Backキーを押しました");
    onBtnBack(nullptr);
}

// The sender is ignored, which is why keyBackClicked() can pass nullptr.
void AlbumScreenLayer::onBtnBack(Ref*) {
    log("%s::onBtnBack", m_name);
    m_backPressed = true;
}

void AlbumScreenLayer::update(float) {
    if (!m_backPressed) return;
    m_backPressed = false;
    // Stopped before the scene changes, so the step runs once.
    unscheduleUpdate();
    if (Scene* next = backScene()) Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
    onLeaveBack();
}

void AlbumScreenLayer::applyEntryAdvert() {
    AdInterstitalViewController* interstitial = AdInterstitalViewController::getInstance();
    // This path returns without setting m_textAdvert, so onExit() then has no text popup to
    // withdraw.
    if (interstitial->isShowAlbumStoryEnd()) {
        interstitial->showAlbumStoryEnd();
        return;
    }
    requestTextAdvert();
}

void AlbumScreenLayer::requestTextAdvert() {
    if (m_textAdvert) return;
    m_textAdvert = true;
    AdManager::getInstance()->setVisibleImobileTextPopup(true);
}

void AlbumScreenLayer::addBackground() {
    // A hero outside the table takes the colour of entry 0.
    const Color4B colour = g_character_base_color[m_chara >= 0 && m_chara < STORY_HERO_NUM ? m_chara : 0];
    if (LayerColor* background = LayerColor::create(colour, m_winSize.width, m_winSize.height)) addChild(background, 0);
}

void AlbumScreenLayer::addBlackBars(int topZ) {
    // In a window of 640 x 960 each bar is 100 high and the top one starts at y 860.
    const float bar = 100 * m_scale;
    if (LayerColor* bottom = LayerColor::create(Color4B(0, 0, 0, 255), m_winSize.width, bar)) addChild(bottom, 1);
    if (LayerColor* top = LayerColor::create(Color4B(0, 0, 0, 255), m_winSize.width, bar)) {
        top->setPosition(0, m_winSize.height - bar);
        addChild(top, topZ);
    }
}

void AlbumScreenLayer::addButton(const char* image, void (AlbumScreenLayer::*handler)(Ref*), float x, float y, int z) {
    CustomMenu* button = CustomMenu::create(image, this, menuSelector(this, handler), Color4B(134, 144, 253, 77));
    if (!button) return;
    button->setPosition(x, y);
    // The button's menu is what joins the layer, so z orders the menu among the layer's children.
    addChild(button->getMenu(), z);
}

// With the anchor at (0, 0), positions give the lower left corner. At 640 x 960 the list starts at
// y 194, the header at 740 and the frame at 700.
void AlbumScreenLayer::addTileScreen(Node* list, Node* header, EntryAdvert advert) {
    if (list) {
        list->setPosition(0, 194 * m_scale);
        addChild(list, 2, TILE_LIST_TAG);
    }
    if (header) {
        header->setAnchorPoint(Vec2(0, 0));
        header->setPosition(0, m_winSize.height - 220 * m_scale);
        addChild(header, 1);
    }
    const std::string frame = std::string("Album/Story/Detail/album_story_frame_") + g_character_names[m_chara] + ".png";
    if (Sprite* picture = Sprite::create(frame)) {
        picture->setAnchorPoint(Vec2(0, 0));
        picture->setPosition(0, m_winSize.height - 260 * m_scale);
        addChild(picture, 1);
    }
    addButton("Common/btn_back.png", &AlbumScreenLayer::onBtnBack, m_winSize.width / 2, 147 * m_scale, 10);
    addBlackBars(10);
    if (advert == EntryAdvert::TextOnly) {
        requestTextAdvert();
    } else {
        applyEntryAdvert();
    }
}

Sprite* AlbumScreenLayer::createChapterHeader(int chapter, int route) const {
    Sprite* header =
        Sprite::create(std::string("Album/Story/Detail/album_story_header_base_") + g_character_names[m_chara] + ".jpg");
    if (!header) return nullptr;
    char picture[96];
    std::snprintf(picture, sizeof picture, "Album/Story/Detail/album_story_header_%d_%d.png", chapter, route);
    if (Sprite* title = Sprite::create(picture)) {
        title->setAnchorPoint(Vec2(0, 0));
        title->setPosition(0, 0);
        // As a child of the base, the title moves with it. When the title picture is missing, the
        // bare base is still returned.
        header->addChild(title);
    }
    return header;
}
