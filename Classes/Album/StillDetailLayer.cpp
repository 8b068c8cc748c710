/*
 * Shows one opened still with back, game and save buttons, and splits each press from its effect.
 * The back and save handlers only leave a mark, m_isBack or the slot behind pendingResult(), and
 * update() turns it into a scene change or a message on a later frame. initViewer() builds the
 * parts common to the viewers, while onEnter() is the first to ask for the still's picture, so
 * whatever stillPicture() depends on must be set before the layer enters the tree.
 */
#include "Classes/Album/StillDetailLayer.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

StillDetailLayer::~StillDetailLayer() = default;

bool StillDetailLayer::initViewer(int chara) {
    // The check comes first because chara indexes g_character_base_color below.
    if (chara < E_CHARA_TEPPEI || chara > E_CHARA_NAOMI) return false;
    if (!Layer::init()) return false;
    m_charaId = chara;
    m_isBack = false;
    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    // The factor and k are reciprocals: at a window width of 320 the factor is 2 and k is 0.5, so
    // the button height of 251 design units becomes 125.5 points.
    director->setContentScaleFactor(640 / m_winSize.width);
    m_scale = m_winSize.width / 640;
    const float k = m_scale;

    if (LayerColor* background = LayerColor::create(g_character_base_color[chara], m_winSize.width, m_winSize.height))
        addChild(background, 1);
    if (CustomMenu* back = CustomMenu::create("Common/btn_back.png", this, menuSelector(this, &StillDetailLayer::onBtnBack),
                                              Color4B(134, 144, 253, 77))) {
        back->setPosition(m_winSize.width / 2, 147 * k);
        addChild(back->getMenu(), 10);
    }
    const float bar = 100 * k;
    // The bottom bar lies under the still (z 2) and the top bar over it, but the scaled still
    // spans only 326 to 846 design units and stays clear of the bottom bar's 100.
    if (LayerColor* bottom = LayerColor::create(Color4B(0, 0, 0, 255), m_winSize.width, bar)) addChild(bottom, 1);
    if (LayerColor* top = LayerColor::create(Color4B(0, 0, 0, 255), m_winSize.width, bar)) {
        top->setPosition(0, m_winSize.height - bar);
        addChild(top, 10);
    }

    setKeypadEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    AdManager::getInstance()->setVisibleImobileTextPopup(true);
    m_textAdvert = true;
    return true;
}

void StillDetailLayer::onEnter() {
    Layer::onEnter();
    const float k = m_scale;
    if (CustomMenu* game = CustomMenu::create("Album/btn_game.png", this, menuSelector(this, &StillDetailLayer::onBtnGame))) {
        game->setPosition(m_winSize.width / 4, 251 * k);
        addChild(game->getMenu(), 10);
    }
    if (CustomMenu* save = CustomMenu::create("Album/btn_save.png", this, menuSelector(this, &StillDetailLayer::onBtnSave))) {
        save->setPosition(m_winSize.width * 3 / 4, 251 * k);
        addChild(save->getMenu(), 10);
    }
    Sprite* still = Sprite::create(stillPicture());
    // A missing picture counts as height 0, which also keeps the division below from dividing by
    // zero. With k 0.5, a picture 1040 points high gets the scale 260 / 1040 = 0.25.
    const float height = still ? still->getContentSize().height : 0;
    if (height > 0) {
        still->setScale(520 * k / height);
        still->setPosition(m_winSize.width / 2, 586 * k);
        addChild(still, 2);
    } else {
        log("%s::onEnter no still %s", logName(), stillPicture().c_str());
    }
    AdManager::getInstance()->showAdmobHeader();
    AdManager::getInstance()->showAdmobFooter();
}

void StillDetailLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // A back press made during the enter transition is not lost: m_isBack stays set until the
    // first update.
    scheduleUpdate();
}

void StillDetailLayer::onExit() {
    unscheduleUpdate();
    if (m_textAdvert) AdManager::getInstance()->setVisibleImobileTextPopup(false);
    // Clearing the flag makes the withdrawal happen once for the one request made in initViewer().
    m_textAdvert = false;
    Layer::onExit();
}

bool StillDetailLayer::onTouchBegan(Touch*) { return true; }

void StillDetailLayer::update(float) {
    StillSaver::Result& pending = pendingResult();
    if (pending != StillSaver::NONE) {
        // pending is a reference to the slot, so the value is copied before the slot is cleared;
        // an uncleared slot would open a new message every frame.
        const StillSaver::Result result = pending;
        pending = StillSaver::NONE;
        showSavePopup(result);
    }
    if (m_isBack) {
        m_isBack = false;
        // With updates stopped, another back press during the fade only sets the flag and cannot
        // start a second fade.
        unscheduleUpdate();
        SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 1);
        home_popup::fadeTo(albumScene());
    }
}

void StillDetailLayer::keyBackClicked() {
    log("Backキーを押しました");
    onBtnBack(nullptr);
}

void StillDetailLayer::onBtnBack(Ref*) {
    log("%s::onBtnBack", logName());
    m_isBack = true;
}

void StillDetailLayer::onBtnGame(Ref*) {
    log("%s::onBtnGame", logName());
    AudioManager::getInstance()->playSE(E_SE_OK);
    AdManager::getInstance()->showAdWall();
}

void StillDetailLayer::onBtnSave(Ref*) {
    log("%s::onBtnSave", logName());
    AudioManager::getInstance()->playSE(E_SE_OK);
    pendingResult() = StillSaver::save(savedSource(), savedFileName());
}

void StillDetailLayer::showSavePopup(StillSaver::Result result) {
    PopupModalLayer* popup = PopupModalLayer::create();
    if (!popup) return;
    popup->setType(E_POPUP_TYPE_OK);
    popup->setText(StillSaver::message(result));
    addChild(popup, 11);
    popup->exec();
}
