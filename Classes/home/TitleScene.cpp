/*
 * Builds and runs the title screen in one of two modes: the main story when the event id is -1,
 * otherwise the event with that id. init() reads the settings into members and lays out the nodes,
 * the transition callbacks start and stop the frame update, and update() refreshes the hearts, the
 * reward-movie button and the side-story balloon at an interval. These refreshed parts are found
 * again by tag, so building and refreshing must use the same tags. A change of mode or character
 * writes the settings first and then fades to a new title, whose init() reads them.
 */
#include "Classes/home/TitleScene.h"

#include <cstdlib>
#include <ctime>

#include "Classes/Album/AlbumModeSelectModalLayer.h"
#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/Album/BonusStorySelectModalLayer.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryNumberCreater.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/DrawUtils.h"
#include "Classes/foundation/EventManager.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/NumberCreater.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/home/CharaSelectPopup.h"
#include "Classes/home/MenuPopup.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "Classes/transfer/NewAppTitleManager.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/EnoughTicketPopup.h"
#include "Classes/story/EventStoryScene.h"
#include "Classes/story/HeartRefreshSelectModalLayer.h"
#include "Classes/story/LocalPush.h"
#include "Classes/story/MovieAdConfirmPopup.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/StoryScene.h"
#include "Classes/story/StorySelectModalLayer.h"
#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPieceManager.h"
#include "Classes/story/TicketPopup.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

// Raised by createHeartView() when the shop button gets its flashing hint; updateHeartView() takes
// the hint away once this is false. It is static and outlives one title, so each new heart view
// sets it afresh.
bool TitleScene::isShopBtnFlash = false;
// A request to rebuild: update() sees it and fades to a new main title. init() clears it, so a
// request raised before this title was built does not reload it.
bool TitleScene::is_reload_page = false;

namespace {

SettingsStore* settings() { return SettingsStore::getInstance(); }

const Color4B kNoVeil(0, 0, 0, 0);
const Color3B kWhite(255, 255, 255);
constexpr const char* kForegroundNotice = "EVENT_WINDOW_FOREGROUND";
// Name of the scheduled face change; onExit() must use the same one to stop it.
constexpr const char* kFaceKey = "TitleScene::onChangeBGImage";

// The sender of a button handler as the menu item it is.
MenuItem* itemOf(Ref* sender) { return dynamic_cast<MenuItem*>(sender); }

}  // namespace

// When the layer cannot be created the scene is returned empty rather than null; null means the
// scene itself failed.
Scene* TitleScene::scene(int event_id) {
    log("TitleScene::scene(%d)", event_id);
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    if (TitleScene* layer = create(event_id)) scene->addChild(layer, 0, TAG);
    return scene;
}

// init() can fail, and then the one reference held by the new object is released here. On success
// autorelease() hands that reference on, so the caller must add the layer to a parent or retain
// it.
TitleScene* TitleScene::create(int event_id) {
    auto* layer = new TitleScene();
    if (!layer->init(event_id)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TitleScene* TitleScene::getTitle(Node* scene) {
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        if (auto* title = dynamic_cast<TitleScene*>(child)) return title;
    }
    return nullptr;
}

// Picks the picture folder by mode, so a name shared by both modes needs a file in each folder:
// "zorviforeign_menu_bg.png" becomes "Title/Event/zorviforeign_menu_bg.png" for an event.
std::string TitleScene::modePath(const std::string& name) const {
    return std::string("Title/") + (m_mode == E_MODE_MAIN ? "Normal/" : "Event/") + name;
}

// A scene that could not be created arrives here as null and leaves the current one running.
void TitleScene::fadeTo(Scene* next) {
    if (next) Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
}

void TitleScene::removeChildTagged(Node* parent, int tag) {
    if (!parent) return;
    if (Node* child = parent->getChildByTag(tag)) child->removeFromParentAndCleanup(true);
}

// Lays a flashing copy of the picture over the middle of the button. A null item is accepted, so
// callers may pass on a button whose creation failed. The tag is what later finds the hint for
// removal.
void TitleScene::addHint(Node* item, const std::string& picture, int tag, int z) {
    if (!item) return;
    Sprite* hint = createFillSpriteWithFlashing(picture, kWhite);
    if (!hint) return;
    const Size size = item->getContentSize();
    hint->setPosition(size.width / 2, size.height / 2);
    item->addChild(hint, z, tag);
}

// --- creation ---------------------------------------------------------------------------------

bool TitleScene::init(int event_id) {
    if (!Layer::init()) return false;
    is_reload_page = false;
    m_sinceRefresh = 0;
    m_backPressed = false;
    m_textAdRequested = false;
    m_moviePlayCountShown = 0;
    // -1 stands for no state seen yet, so a state of 0 counts as a change on the first refresh and
    // gets the movie button built.
    m_movieStateShown = -1;
    m_movieEnabledShown = false;
    m_eventId = event_id;

    m_ticketNumShown = TicketManager::getInstance()->getTicketNum();
    m_heartStockShown = settings()->getIntegerForKey("heart_stock_num", 0);
    // The count picture is chosen by this number, so it is capped at 5 on screen and in storage: a
    // stored 8 becomes 5 here and is written back.
    if (m_heartStockShown > 5) {
        m_heartStockShown = 5;
        RecoveryTimeManager::updateHeartStockNum(5);
    }

    const bool hasNewEvent = EventManager::getInstance()->isHasNewEvent();
    log("TitleScene::init() event_id=%d isHasNewEvent=%d", event_id, hasNewEvent ? 1 : 0);
    // A new event overrides the one asked for, and the title falls back to the main story. This
    // has to come before m_mode is derived from m_eventId, because the character, the progress key
    // and the pictures all follow the mode.
    if (m_eventId != -1 && hasNewEvent) {
        EventUtils::setModeEvent(E_MODE_MAIN);
        m_eventId = -1;
    }
    m_mode = m_eventId == -1 ? E_MODE_MAIN : E_MODE_EVENT;
    m_charaId = settings()->getIntegerForKey(m_mode == E_MODE_MAIN ? "select_character_id" : "select_event_character_id", 0);
    // Each mode remembers its own character. An id outside 0 to STORY_CHARA_NUM - 1 falls back to
    // 0, because it later indexes g_character_names and becomes part of picture names and keys.
    if (m_charaId < 0 || m_charaId >= STORY_CHARA_NUM) m_charaId = 0;
    settings()->setIntegerForKey("album_old_tab", 0);

    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    // The two scales are reciprocal. Positions below are written for a window 640 wide and
    // multiplied by m_scale: a width of 1280 gives a factor of 0.5 and an m_scale of 2, so x = 320
    // lands at 640, the middle.
    director->setContentScaleFactor(640 / win.width);
    m_scale = win.width / 640;
    m_width = win.width;
    m_height = win.height;

    m_loginDays = settings()->getIntegerForKey("continue_login_days", 0);
    // The temp keys hold a login that is not counted yet. The flag is cleared as the day is added,
    // so coming back to the title does not count the same login twice: 4 days with the flag set
    // become 5, and stay 5 on the next visit.
    if (settings()->getIntegerForKey("temp_continue_login_days_update", 0) != 0) {
        settings()->setIntegerForKey("temp_continue_login_days_update", 0);
        log(" *** login count: %d => %d", m_loginDays, m_loginDays + 1);
        ++m_loginDays;
        settings()->setIntegerForKey("continue_login_days", m_loginDays);
        settings()->setStringForKey("last_login_update_time",
                                    settings()->getStringForKey("temp_last_login_update_time", ""));
    }

    // Main-story progress is kept per character, event progress per event and character: character
    // 2 reads "story_progress_2", and in event 7 "event_story_progress_7_2".
    const std::string progressKey =
        m_mode == E_MODE_MAIN ? "story_progress_" + std::to_string(m_charaId)
                              : "event_story_progress_" + std::to_string(m_eventId) + "_" + std::to_string(m_charaId);
    const std::string progress = settings()->getStringForKey(progressKey, "1,1,1");
    const std::vector<std::string> items = split(progress, ',');
    // Missing parts count as 1: "5,2" gives scenario 5, sub-number 2 and story 1, and an absent
    // key gives 1 for all three. A part that is present but not a number becomes 0 through atoi.
    int* fields[] = {&m_scenarioNo, &m_scenarioSubNo, &m_storyNo};
    for (std::size_t i = 0; i < 3; ++i) *fields[i] = i < items.size() ? std::atoi(items[i].c_str()) : 1;
    log("*********** progress_scenario_no = %d [%s]", m_scenarioNo, progress.c_str());

    buildLayout();

    if (m_scenarioNo >= 2) {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        // The task captures this title, so onExit() has to unschedule it. Below scenario 2 it is
        // not started and the first face stays.
        schedule([this](float dt) { onChangeBGImage(dt); }, kFaceKey, FACE_INTERVAL, Scheduler::REPEAT_FOREVER,
                 FACE_INTERVAL);
    }
    // createHeartView() builds no recovery-time balloon; this call adds it when the setting asks
    // for it, without waiting for the first refresh.
    updateHeartView();
    return true;
}

void TitleScene::buildLayout() {
    const float s = m_scale;
    // Lower edge of the background and character pictures. A tall window leaves its spare height
    // below them: at scale 1 a height of 1136 gives 76. A height of 960 would give -100 and is
    // held at 0.
    const float y0 = std::max(0.0f, static_cast<float>(static_cast<int>(m_height - 1060 * s)));
    addChild(LayerColor::create(Color4B(0, 2, 27, 255), m_width, m_height), 0);

    std::string topBg = "zorviforeign_top_character_bg.png";
    if (m_mode == E_MODE_EVENT) {
        // tm_mon counts from 0, so January uses picture 1 and December picture 12.
        topBg = "zorviforeign_top_character_bg_" + std::to_string(TimeManager::getInstance()->getTime().tm_mon + 1) + ".png";
    }
    if (Sprite* bg = Sprite::create(modePath(topBg))) {
        bg->setAnchorPoint(Vec2(0, 0));
        bg->setPosition(0, y0);
        addChild(bg, 0);
    }
    m_charaSprite = Sprite::create(modePath("zorviforeign_bg_character_" + std::to_string(m_charaId + 1) + "_1.png"));
    if (m_charaSprite) {
        m_charaSprite->setAnchorPoint(Vec2(0, 0));
        m_charaSprite->setPosition(0, y0);
        addChild(m_charaSprite, 0);
    }

    // Recommend button with its label, sliding in from below.
    const bool newApp = NewAppTitleManager::getInstance()->isExistNewAppTitle();
    if (CustomMenu* recommend =
            CustomMenu::create(newApp ? "Title/Common/zorviforeign_recommend_new_btn.png" : "Title/Common/zorviforeign_recommend_btn.png",
                               this, menuSelector(this, &TitleScene::onBtnRecommendGame))) {
        recommend->setAnchorPoint(Vec2(0, 0));
        recommend->setPosition(0, 230 * s);
        const std::string name = settings()->getStringForKey("first_name", "--");
        const std::string line = LanguageManager::LocalizedString(newApp ? "新作で恋する？" : "もっと恋する？", "none");
        Label* label = Label::create(name + "\n" + line, "Helvetica", 16 * s, Size(130 * s, 80 * s),
                                     TextHAlignment::CENTER, TextVAlignment::CENTER);
        label->setColor(newApp ? Color3B(255, 255, 255) : Color3B(255, 40, 40));
        label->setAnchorPoint(Vec2(0, 1));
        CustomMenuItem* item = recommend->getItem();
        // The label is a child of the item, so its position is relative to the button and it
        // slides and hops along. It hangs from its upper edge, 4 units above the button's top.
        label->setPosition(0, item->getContentSize().height + 4 * s);
        item->addChild(label);
        Menu* menu = recommend->getMenu();
        addChild(menu, 3, RECOMMEND_TAG);
        // The moves add up to zero: 200 down at once, 208 up after half a second, then 8 back, so
        // the button settles at the place set above. The hop has no end of its own, so it is
        // started by the last step instead of being a part of the sequence.
        item->runAction(Sequence::create(
            MoveBy::create(0, Vec2(0, -200 * s)), DelayTime::create(0.5f),
            EaseOut::create(MoveBy::create(0.3f, Vec2(0, 208 * s)), 1.2f), MoveBy::create(0.1f, Vec2(0, -8 * s)),
            CallFuncN::create([](Node* node) {
                node->runAction(RepeatForever::create(
                    Sequence::create(DelayTime::create(2.0f), JumpBy::create(0.75f, Vec2(0, 0), 10, 3))));
            })));
    }

    // Menu bar with album, side-story, shop and start buttons.
    Sprite* bar = Sprite::create(modePath("zorviforeign_menu_bg.png"));
    if (bar) {
        bar->setAnchorPoint(Vec2(0, 0));
        bar->setPosition(0, 100 * s);
        addChild(bar, 4, MENU_BAR_TAG);
        // Takes design units in the bar's own space. The button's menu, not the CustomMenu, is
        // what joins the scene graph. A null button is skipped and the rest of the bar is still
        // built.
        auto place = [bar, s](CustomMenu* button, float x, float y) {
            if (!button) return;
            button->setPosition(x * s, y * s);
            bar->addChild(button->getMenu(), 0);
        };
        place(CustomMenu::create(modePath("zorviforeign_album_btn.png").c_str(), this,
                                 menuSelector(this, &TitleScene::onBtnAlbum)),
              83, 81);
        CustomMenu* side = CustomMenu::create(modePath("zorviforeign_side_btn.png").c_str(), this,
                                              menuSelector(this, &TitleScene::onBtnSideAdMovieFukidasi));
        // getImageRect() gives window units; dividing by s turns them into the design units
        // place() expects. This button and the shop button meet at y = 81: with a height of 60
        // each, they are centred on 111 and 51.
        if (side) place(side, 558, 81 + side->getImageRect().size.height / s / 2);
        CustomMenu* shop = CustomMenu::create(modePath("zorviforeign_shop_btn.png").c_str(), this,
                                              menuSelector(this, &TitleScene::onBtnShop));
        if (shop) place(shop, 558, 81 - shop->getImageRect().size.height / s / 2);
        place(createGameStartBtn(), 320, 108);
    }

    if (CustomMenu* menu = CustomMenu::create("Title/Common/zorviforeign_menu_btn.png", this,
                                              menuSelector(this, &TitleScene::onBtnMenu))) {
        menu->setAnchorPoint(Vec2(0.5f, 1));
        menu->setPosition(60 * s, m_height - 120 * s);
        addChild(menu->getMenu(), 1);
    }

    // Also the reference for the reward-movie button, whose top edge updateAdMovieBtn() puts 24
    // units below this height.
    m_charaBtnTop = static_cast<int>(m_height - 250 * s);
    if (CustomMenu* chara = CustomMenu::create("Title/Common/zorviforeign_btn_chara_select.png", this,
                                               menuSelector(this, &TitleScene::onBtnChangeCharacter))) {
        const Size size = chara->getImageRect().size;
        chara->setAnchorPoint(Vec2(0, 1));
        chara->setPosition(m_width - size.width, static_cast<float>(m_charaBtnTop));
        chara->setIndexTag(0);
        addChild(chara->getMenu(), 0);
        // Kept for the icon advert, which onEnterTransitionDidFinish() places by its distance from
        // the top of the window. At scale 1, with a height of 1136 and a button 90 high, this is
        // 886 - 90 - 4 = 792, and the advert gets 1136 - 792 = 344.
        m_charaBtnBottom = m_charaBtnTop - size.height - 4 * s;
        // The hint flashes until the button is first tapped; onBtnChangeCharacter() sets the key
        // and removes the hint.
        if (settings()->getIntegerForKey("is_tap_chara_select", 0) == 0) {
            addHint(chara->getItem(), "Title/Common/zorviforeign_btn_chara_select.png", CHARA_HINT_TAG);
        }
    }

    // Has to follow the menu bar, because createBadge() finds the bar by its tag and does nothing
    // without it.
    if (SideStoryAdConfig::isShowDescPopup()) createBadge();

    if (Node* hearts = createHeartView()) {
        hearts->setPosition(m_width / 2, 430 * s);
        addChild(hearts, 2, HEART_VIEW_TAG);
    }

    // Height of the black strips along the top and bottom edges. At z 10 they cover the parts
    // added above, and the menu bar, placed at y = 100, starts exactly where the lower strip ends.
    const float barHeight = 100 * s;
    LayerColor* top = LayerColor::create(Color4B(0, 0, 0, 255), m_width, barHeight);
    top->setPosition(0, m_height - barHeight);
    addChild(top, 10);
    addChild(LayerColor::create(Color4B(0, 0, 0, 255), m_width, barHeight), 10);
}

// Takes the old badge away before adding one, so calling it again replaces the number instead of
// stacking a second badge. A count of 0 or less leaves the bar without one.
void TitleScene::createBadge() {
    Node* bar = getChildByTag(MENU_BAR_TAG);
    if (!bar) return;
    removeChildTagged(bar, BADGE_TAG);
    const int n = getNewSideStoryStatusNo();
    if (n <= 0) return;
    if (Layer* badge = SideStoryNumberCreater::createBadge(n)) {
        badge->setAnchorPoint(Vec2(0.5f, 0.5f));
        badge->setPosition(596 * m_scale, 134 * m_scale);
        badge->setScale(0.6f);
        bar->addChild(badge, 0, BADGE_TAG);
    }
}

// --- faces ------------------------------------------------------------------------------------

void TitleScene::onChangeBGImage(float) {
    if (!m_charaSprite) return;
    // Gives 1 to 4, and may draw the face already shown. Picture 0 comes in between for 0.2
    // seconds, so a change is visible even then. Both callbacks are run by the sprite, which is a
    // child of this title.
    const int face = std::rand() % 4 + 1;
    m_charaSprite->runAction(Sequence::create(CallFunc::create([this] { changeFace(0); }), DelayTime::create(0.2f),
                                              CallFunc::create([this, face] { changeFace(face); })));
}

void TitleScene::changeFace(int face) {
    if (!m_charaSprite) return;
    m_charaSprite->setPicture(
        modePath("zorviforeign_bg_character_" + std::to_string(m_charaId + 1) + "_" + std::to_string(face) + ".png"));
}

// --- entering and leaving ---------------------------------------------------------------------

void TitleScene::onEnter() {
    Layer::onEnter();
    // Each observer added here has its removal in onExit(). The back-key handler captures this
    // title, so it must not stay registered after the title has left.
    NotificationCenter* notices = NotificationCenter::getInstance();
    notices->addObserver(this, [](Ref*) { log("TitleScene::onWindowForeground"); }, kForegroundNotice);
    notices->addObserver(this, [this](Ref*) { keyBackClicked(); }, KeypadDispatcher::BACK_KEY_NOTIFICATION);
    AudioManager::getInstance()->playBGM(m_mode == E_MODE_MAIN ? E_BGM_TOP_SCENE : E_BGM_EVENT_SCENE);
    setKeypadEnabled(true);
    AdManager::getInstance()->showAdmobHeader();
    AdManager::getInstance()->showAdmobFooter();
}

// Holds what waits for the end of the fade-in: popups, some of the adverts and the frame update.
// The two login keys are reset as they are used, so the next title does not show the same message
// or advert again.
void TitleScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    updateLocalPushEventNotJoin();
    if (settings()->getBoolForKey("login_firsttime_inday", false)) {
        showRecoveryPopup();
        settings()->setBoolForKey("login_firsttime_inday", false);
    }
    if (settings()->getIntegerForKey("login_time_count", 0) == 1) {
        settings()->setIntegerForKey("login_time_count", 0);
        AdManager::getInstance()->showADGInterstatial();
    }
    // One of the three is shown at most: the review popup first, then the story-end advert, then
    // the text advert. m_textAdRequested lets onExit() hide the text advert only when this title
    // asked for it.
    if (ReviewManager::isShowReviewPopup()) {
        ReviewManager::showReviewPopup(this);
    } else if (AdInterstitalViewController::getInstance()->isShowMainStoryEnd()) {
        AdInterstitalViewController::getInstance()->showMainStoryEnd();
    } else {
        AdManager::getInstance()->setVisibleImobileTextPopup(true);
        m_textAdRequested = true;
    }
    AdManager::getInstance()->setVisibleAmoadIcon(true, static_cast<int>(520 * m_scale),
                                                  static_cast<int>(m_height - m_charaBtnBottom));
    scheduleUpdate();
}

void TitleScene::showRecoveryPopup() {
    Node* parent = getParent();
    if (!parent) return;
    PopupModalLayer* message = PopupModalLayer::create();
    message->setType(E_POPUP_TYPE_OK);
    message->setText(LanguageManager::LocalizedString("ストーリー残数が全回復しました！", "none"));
    message->setFontSize(24);
    // The title is an engine object: the message keeps it alive and never deletes it.
    message->setCallBack(this);
    parent->addChild(message, MESSAGE_Z, TAG);
    message->exec();
}

// Stops the update as the fade-out begins, so a reload request cannot start a second scene change
// while one is running.
void TitleScene::onExitTransitionDidStart() {
    unscheduleUpdate();
    AdManager::getInstance()->setVisibleAmoadIcon(false, -1, -1);
    Layer::onExitTransitionDidStart();
}

void TitleScene::onExit() {
    setKeypadEnabled(false);
    NotificationCenter* notices = NotificationCenter::getInstance();
    notices->removeObserver(this, kForegroundNotice);
    notices->removeObserver(this, KeypadDispatcher::BACK_KEY_NOTIFICATION);
    if (m_textAdRequested) AdManager::getInstance()->setVisibleImobileTextPopup(false);
    unschedule(kFaceKey);
    unscheduleUpdate();
    Layer::onExit();
}

void TitleScene::update(float dt) {
    m_sinceRefresh += dt;
    // Hearts, movie state and the side-story balloon are polled, so a change made elsewhere can
    // take about REFRESH_INTERVAL seconds to appear. The counter restarts from 0 and drops the
    // excess, so the interval is approximate.
    if (m_sinceRefresh > REFRESH_INTERVAL) {
        m_sinceRefresh = 0;
        updateHeartView();
        updateAdMovieBtn();
        updateSideAdMovieFukidashi();
    }
    if (m_backPressed) {
        CommonBridge::showAidExit();
        m_backPressed = false;
    }
    // The flag is cleared and the update stopped before the fade, so one request leads to one new
    // title.
    if (is_reload_page) {
        is_reload_page = false;
        settings()->setIntegerForKey("select_typeof_story", 1);
        unscheduleUpdate();
        fadeTo(TitleScene::scene(-1));
    }
}

// Notes the key and leaves the action to update(). Several presses between two frames therefore
// count as one, and a press during the fade-in waits until the update has started.
void TitleScene::keyBackClicked() { m_backPressed = true; }

// --- listeners --------------------------------------------------------------------------------

void TitleScene::onClickButton(PopupModalLayer* popup, _e_onclick_event_) {
    if (!popup) return;
    // The popup keeps the title alive as long as the title is its callback, so the link is cut
    // before closing.
    popup->setCallBack(nullptr);
    popup->close();
}

// No button was pressed here; onBtnChangeMode() does not use its sender, so null will do.
void TitleScene::onBtnClickToEvent() { onBtnChangeMode(nullptr); }

void TitleScene::onBtnCloseEvent() {}

// The current character and ids out of range are ignored. The choice is stored before the new
// title is created, because its init() reads the character from the settings.
void TitleScene::onCharaSelect(int chara) {
    if (chara < 0 || chara >= STORY_CHARA_NUM || chara == m_charaId) return;
    settings()->setIntegerForKey(m_mode == E_MODE_MAIN ? "select_character_id" : "select_event_character_id", chara);
    setKeypadEnabled(false);
    unscheduleUpdate();
    fadeTo(TitleScene::scene(m_mode == E_MODE_MAIN ? -1 : m_eventId));
}

void TitleScene::onMoviePlay() { AdManager::getInstance()->showMovieAd(); }

// --- buttons ----------------------------------------------------------------------------------

void TitleScene::onBtnRecommendGame(Ref*) {
    log("TitleScene::onBtnRecommendGame");
    AudioManager::getInstance()->playSE(E_SE_OK);
    BrowserLauncher::launchUrl(game_hosts::kGameListPage);
}

void TitleScene::onBtnAlbum(Ref*) {
    log("TitleScene::onBtnAlbum");
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (AlbumModeSelectModalLayer* album = AlbumModeSelectModalLayer::create()) {
        addChild(album, 1000);
        album->exec();
    }
}

void TitleScene::onBtnSideAdMovieFukidasi(Ref*) {
    log("TitleScene::onBtnSideAdMovieFukidasi");
    AudioManager::getInstance()->playSE(E_SE_OK);
}

void TitleScene::onBtnMenu(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (MenuPopup* menu = MenuPopup::create()) menu->show();
}

void TitleScene::onBtnChangeCharacter(Ref* sender) {
    log("TitleScene::onBtnChangeCharacter");
    AudioManager::getInstance()->playSE(E_SE_OK);
    settings()->setIntegerForKey("is_tap_chara_select", 1);
    if (MenuItem* item = itemOf(sender)) removeChildTagged(item, CHARA_HINT_TAG);
    if (CharaSelectPopup* popup = CharaSelectPopup::create()) {
        popup->setSelectedChara(m_charaId);
        popup->setListener(this);
        popup->show();
    }
}

// From an event the button leads back to the main story. From the main story a new event leads to
// another main title, as init() would drop the event id anyway; otherwise the prologue is tried
// first and the event title comes after it.
void TitleScene::onBtnChangeMode(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (m_mode == E_MODE_EVENT) {
        settings()->setIntegerForKey("select_typeof_story", 1);
        settings()->setBoolForKey("is_tap_event_to_main", true);
        fadeTo(TitleScene::scene(-1));
        return;
    }
    if (EventManager::getInstance()->isHasNewEvent()) {
        settings()->setIntegerForKey("select_typeof_story", 1);
        fadeTo(TitleScene::scene(-1));
        return;
    }
    const int event = EventUtils::getEventId();
    // The prologue is tried while its state is 0. If the event has no prologue stories,
    // onPlayPrologueEvent() returns false and the flow goes straight on to the event title.
    if (settings()->getIntegerForKey("prologue_state_event" + std::to_string(event), 0) == 0 && onPlayPrologueEvent()) {
        return;
    }
    // The value goes with the title opened next: 2 for an event title, 1 for a main title.
    settings()->setIntegerForKey("select_typeof_story", 2);
    EventUtils::setEnterEvent(event);
    fadeTo(TitleScene::scene(event));
}

bool TitleScene::onPlayPrologueEvent() {
    const int event = EventUtils::getEventId();
    // The event takes over the character chosen in the main story. This is stored before the check
    // for stories, so the event title opened without a prologue uses that character too.
    settings()->setIntegerForKey("select_event_character_id", settings()->getIntegerForKey("select_character_id", 0));
    if (getEventStoryNum(event, 4, 1) == 0) return false;
    AdManager::getInstance()->showAdmobHeader();
    setKeypadEnabled(false);
    fadeTo(EventStoryScene::scene(event, 4, 1, 1, 1, 1, g_love_point[0], false, 0));
    return true;
}

// --- story start ------------------------------------------------------------------------------

CustomMenu* TitleScene::createGameStartBtn() {
    std::string picture = "zorviforeign_story_btn.png";
    MenuCallback handler = menuSelector(this, &TitleScene::onBtnGameStart);
    if (m_mode == E_MODE_MAIN) {
        // At scenario 20, story 1 the clear status picks the picture; a code outside 0 to 7 keeps
        // the ordinary one. Code 7 also swaps the handler, so the button opens the album instead
        // of the ending choice. For events a status of 8 has the same effect.
        if (m_scenarioNo == 20 && m_storyNo == 1) {
            static const char* const byCode[] = {
                "zorviforeign_story_btn.png",    "zorviforeign_story_shappy_btn.png", "zorviforeign_story_happy_btn.png",
                "zorviforeign_story_normal_btn.png", "zorviforeign_story_hs_btn.png", "zorviforeign_story_ns_btn.png",
                "zorviforeign_story_nh_btn.png", "zorviforeign_storyend_btn.png"};
            const int code = getClearStatus(m_charaId);
            if (code >= 0 && code <= 7) picture = byCode[code];
            if (code == 7) handler = menuSelector(this, &TitleScene::onBtnAllCleared);
        }
    } else if (getEventClearStatus(static_cast<_e_event_id>(m_eventId), m_charaId) == 8) {
        picture = "zorviforeign_storyend_btn.png";
        handler = menuSelector(this, &TitleScene::onBtnAllCleared);
    } else {
        handler = menuSelector(this, &TitleScene::onBtnEventGameStart);
    }
    const std::string path = modePath(picture);
    CustomMenu* button = CustomMenu::create(path.c_str(), this, handler);
    if (!button) return nullptr;
    const bool started = settings()->getBoolForKey(m_mode == E_MODE_MAIN ? "is_main_story_started" : "is_event_story_started", false);
    // The hint returns with each new title until the story has been started once in this mode; the
    // start handlers set the key.
    if (!started) addHint(button->getItem(), path, 0);
    return button;
}

// Decides whether an episode may start, charging one heart the first time. A non-zero status means
// it is paid for, so playing it again is free. With 3 hearts the status becomes 1, the stock 2 and
// the answer true. With none the answer is false, and the player is led to the refill choice when
// a ticket is owned, otherwise to the shop. Callers must stop on false.
bool TitleScene::payEpisode(const std::string& statusKey) {
    if (settings()->getIntegerForKey(statusKey, 0) != 0) return true;
    const int count = settings()->getIntegerForKey("heart_stock_num", 0);
    if (count >= 1) {
        // The status is stored together with the charge and before the story scene is built, so a
        // player who leaves early does not pay a second heart for the same episode.
        settings()->setIntegerForKey(statusKey, 1);
        RecoveryTimeManager::updateHeartStockNum(count - 1);
        updateLocalPushForRecovery();
        return true;
    }
    if (TicketManager::getInstance()->getTicketNum() >= 1) {
        if (HeartRefreshSelectModalLayer* refill = HeartRefreshSelectModalLayer::create()) refill->show();
    } else {
        onBtnShop(nullptr);
    }
    return false;
}

void TitleScene::onBtnGameStart(Ref*) {
    log("TitleScene::onBtnGameStart");
    settings()->setBoolForKey("is_main_story_started", true);
    // The ending choice here and the bonus choice below return before payEpisode(), so opening
    // either costs no heart in this handler.
    if (m_scenarioNo == 20 && m_storyNo == 1) {
        if (StorySelectModalLayer* ending = StorySelectModalLayer::create(m_charaId)) {
            ending->setRecollection(false);
            addChild(ending, 1000);
            ending->exec();
        }
        return;
    }
    if (BonusStoryConfig::getInstance()->isBonusStory(m_charaId, m_scenarioNo, m_storyNo)) {
        if (BonusStorySelectModalLayer* bonus =
                BonusStorySelectModalLayer::create(E_BONUS_SELECT_MODE_STORY, m_charaId, m_scenarioNo, m_storyNo)) {
            addChild(bonus, 1000);
            bonus->exec();
        }
        return;
    }
    // The key names one episode of one character, so each is paid for separately: scenario 3,
    // sub-number 1, story 2 ends in "_3_1_2".
    const std::string key = "story_" + std::string(g_character_names[m_charaId]) + "_" + std::to_string(m_scenarioNo) +
                            "_" + std::to_string(m_scenarioSubNo) + "_" + std::to_string(m_storyNo);
    if (!payEpisode(key)) return;
    // g_love_point is indexed from 0 while the sub-number counts from 1. A sub-number outside 1 to
    // STORY_ENDING_NUM uses the first entry instead of reading outside the table, and is itself
    // passed on unchanged.
    const int route = m_scenarioSubNo >= 1 && m_scenarioSubNo <= STORY_ENDING_NUM ? m_scenarioSubNo : 1;
    setKeypadEnabled(false);
    unscheduleUpdate();
    fadeTo(StoryScene::scene(m_charaId, "main", m_scenarioNo, m_scenarioSubNo, m_storyNo, 1, g_love_point[route - 1],
                             false, 0));
}

void TitleScene::onBtnEventGameStart(Ref*) {
    log("TitleScene::onBtnEventGameStart");
    settings()->setBoolForKey("is_event_story_started", true);
    // The event id leads the key, so an episode paid for here is separate from the main story's
    // and from other events'.
    const std::string key = "story_" + std::to_string(m_eventId) + "_" + g_character_names[m_charaId] + "_" +
                            std::to_string(m_scenarioNo) + "_1_" + std::to_string(m_storyNo);
    if (!payEpisode(key)) return;
    setKeypadEnabled(false);
    unscheduleUpdate();
    Scene* story = EventStoryScene::scene(m_eventId, m_charaId, m_scenarioNo, m_scenarioSubNo, m_storyNo, 1,
                                          g_love_point[0], false, 0);
    // This call runs inside the title's own button: keep the title alive to its end.
    RefPtr<TitleScene> keep(this);
    removeFromParentAndCleanup(true);
    fadeTo(story);
}

void TitleScene::onBtnAllCleared(Ref*) {
    log("TitleScene::onBtnAllCleared");
    Scene* album = m_mode == E_MODE_MAIN ? AlbumScene::scene(m_charaId)
                                         : EventAlbumScene::scene(static_cast<_e_event_id>(m_eventId), m_charaId);
    // As in onBtnEventGameStart(), this runs inside a button that the removal takes away, so the
    // title is held until the handler ends.
    RefPtr<TitleScene> keep(this);
    setTouchEnabled(false);
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
    fadeTo(album);
}

// Also called by payEpisode() with a null sender. Enough tickets bring a notice. Otherwise the
// shortage decides: 101 goes straight to the purchase, while 100 or less shows the ticket popup
// first.
void TitleScene::onBtnShop(Ref*) {
    log("TitleScene::onBtnShop");
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (TicketPopup::isEnoughTicket()) {
        if (EnoughTicketPopup* enough = EnoughTicketPopup::create()) addChild(enough, 1000);
    } else if (TicketManager::calcShortTicketNum() > 100) {
        TicketManager::getInstance()->callPurchase();
    } else if (TicketPopup* warning = TicketPopup::create(E_POPUP_TYPE_OK_CANCEL, "")) {
        addChild(warning, 1000);
    }
}

// --- hearts view ------------------------------------------------------------------------------

Node* TitleScene::createFukidashi(const char* format) {
    // "%d" in the name is replaced by 1 and 2, the two pictures the balloon swaps every half
    // second. If the first cannot be loaded there is no balloon, and callers have to expect null.
    auto frame = [this, format](int n) { return modePath(replace(format, "%d", std::to_string(n))); };
    Sprite* picture = Sprite::create(frame(1));
    if (!picture) return nullptr;
    const Size size = picture->getContentSize();
    LayerColor* holder = LayerColor::create(Color4B(255, 0, 0, 0), size.width, size.height);
    picture->setPosition(size.width / 2, size.height / 2);
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFileName(frame(1));
    animation->addSpriteFrameWithFileName(frame(2));
    animation->setDelayPerUnit(0.5f);
    animation->setRestoreOriginalFrame(true);
    picture->runAction(RepeatForever::create(Animate::create(animation)));
    holder->addChild(picture);
    // The holder is placed by its lower left corner, so half its size is taken off to centre the
    // balloon on (197, 148) in the heart view.
    holder->setPosition(197 * m_scale - size.width / 2, 148 * m_scale - size.height / 2);
    return holder;
}

Node* TitleScene::createHeartView() {
    Sprite* view = Sprite::create("Title/Common/zorviforeign_heart_bg.png");
    if (!view) return nullptr;
    const float s = m_scale;
    // The tag goes on the menu, but the item is returned, because hints are attached to the item.
    // updateHeartView() therefore steps from the tagged menu to its first child to find them. A
    // failed button gives null, which addHint() accepts.
    auto button = [&](const char* picture, float x, float y, const MenuCallback& handler, int tag) {
        CustomMenu* b = CustomMenu::create(picture, this, handler, kNoVeil);
        if (!b) return static_cast<CustomMenuItem*>(nullptr);
        b->setAnchorPoint(Vec2(0, 0));
        b->setPosition(x * s, y * s);
        view->addChild(b->getMenu(), 0, tag);
        return b->getItem();
    };
    auto sprite = [&](const std::string& picture, float x, float y, int tag) {
        Sprite* part = Sprite::create(picture);
        if (!part) return static_cast<Sprite*>(nullptr);
        part->setAnchorPoint(Vec2(0, 0));
        part->setPosition(x * s, y * s);
        view->addChild(part, 0, tag);
        return part;
    };
    CustomMenuItem* recovery = button("Title/Common/zorviforeign_heart_recovery.png", 197, 70,
                                      menuSelector(this, &TitleScene::onBtnRefresh), RECOVERY_BTN_TAG);
    CustomMenuItem* shop =
        button("Title/Common/zorviforeign_heart_shop.png", 298, 70, menuSelector(this, &TitleScene::onBtnShop), SHOP_BTN_TAG);
    sprite("Title/Common/zorviforeign_heart_text.png", 11, 76, Node::INVALID_TAG);
    sprite("Title/Common/zorviforeign_heart_" + std::to_string(m_heartStockShown) + ".png", 22, 10, HEART_COUNT_TAG);
    sprite("Title/Common/zorviforeign_heart_plus.png", 262, 18, Node::INVALID_TAG);
    Sprite* icon = sprite("Title/Common/zorviforeign_heart_icon.png", 288, 10, HEART_ICON_TAG);

    bool balloon = false;
    // No heart but a ticket in hand makes the recovery button flash. The balloon is switched on by
    // itself once, which the "already" key remembers; later titles show it only while
    // "is_recovery_btn_notify" is still non-zero.
    if (m_heartStockShown == 0 && m_ticketNumShown >= 1) {
        addHint(recovery, "Title/Common/zorviforeign_heart_recovery.png", RECOVERY_HINT_TAG);
        if (settings()->getIntegerForKey("is_recovery_btn_notify", 0) != 0) {
            balloon = true;
        } else if (settings()->getIntegerForKey("is_already_recovery_btn_notify_view", 0) == 0) {
            settings()->setIntegerForKey("is_recovery_btn_notify", 1);
            settings()->setIntegerForKey("is_already_recovery_btn_notify_view", 1);
            balloon = true;
        }
        if (balloon) {
            if (Node* fukidashi = createFukidashi("zorviforeign_fukidashi_recovery_action_%d.png")) {
                view->addChild(fukidashi, 10, RECOVERY_FUKIDASHI_TAG);
            }
        }
    }
    isShopBtnFlash = false;
    // The shop hint and the recovery hint exclude each other: this one needs zero tickets, the
    // other at least one. Having seen the shop page ends it for good, as far as that key stays
    // set.
    if (settings()->getIntegerForKey("is_already_shop_page_view", 0) == 0 && m_heartStockShown == 0 &&
        m_ticketNumShown == 0) {
        isShopBtnFlash = true;
        addHint(shop, "Title/Common/zorviforeign_heart_shop.png", SHOP_HINT_TAG);
    }
    if (balloon) addHint(icon, "Title/Common/zorviforeign_heart_icon.png", ICON_HINT_TAG);
    NumberCreater numbers;
    if (Layer* owned = numbers.createNum(m_ticketNumShown, balloon)) {
        owned->setPosition(340 * s, 18 * s);
        view->addChild(owned, 0, HEART_OWNED_TAG);
    }
    return view;
}

// Updates the heart view in place, finding its parts by tag and comparing with m_heartStockShown
// and m_ticketNumShown. It runs from init() and at each refresh, so every step has to bear
// repetition without adding a part twice.
void TitleScene::updateHeartView() {
    Node* view = getChildByTag(HEART_VIEW_TAG);
    if (!view) return;
    const float s = m_scale;
    const int owned = TicketManager::getInstance()->getTicketNum();
    int count = settings()->getIntegerForKey("heart_stock_num", 0);
    // Held to 0 to 5 for the picture name; unlike in init(), the stored value is not corrected.
    if (count < 0 || count > 5) count = count < 0 ? 0 : 5;
    const int notify = settings()->getIntegerForKey("is_recovery_btn_notify", 0);

    if (count != m_heartStockShown) {
        m_heartStockShown = count;
        removeChildTagged(view, HEART_COUNT_TAG);
        if (Sprite* picture = Sprite::create("Title/Common/zorviforeign_heart_" + std::to_string(count) + ".png")) {
            picture->setAnchorPoint(Vec2(0, 0));
            picture->setPosition(22 * s, 10 * s);
            view->addChild(picture, 0, HEART_COUNT_TAG);
        }
    }
    // createHeartView() may have drawn the number with its second argument true, to go with the
    // balloon. Once the notice is off it is redrawn with false even though the count is the same.
    if (notify == 0 || owned != m_ticketNumShown) {
        m_ticketNumShown = owned;
        removeChildTagged(view, HEART_OWNED_TAG);
        NumberCreater numbers;
        if (Layer* number = numbers.createNum(owned, false)) {
            number->setPosition(340 * s, 18 * s);
            view->addChild(number, 0, HEART_OWNED_TAG);
        }
    }
    if (notify == 0) {
        removeChildTagged(view, RECOVERY_FUKIDASHI_TAG);
        removeChildTagged(view->getChildByTag(HEART_ICON_TAG), ICON_HINT_TAG);
    }
    Node* recoveryMenu = view->getChildByTag(RECOVERY_BTN_TAG);
    Node* recovery = recoveryMenu && !recoveryMenu->getChildren().empty() ? recoveryMenu->getChildren().front() : nullptr;
    // With a heart in stock the hint goes. Without one, and with a ticket, it is added unless it
    // is already there, so repeated refreshes do not stack hints.
    if (count >= 1) {
        removeChildTagged(recovery, RECOVERY_HINT_TAG);
    } else if (owned >= 1 && recovery && !recovery->getChildByTag(RECOVERY_HINT_TAG)) {
        addHint(recovery, "Title/Common/zorviforeign_heart_recovery.png", RECOVERY_HINT_TAG);
    }
    // The hint goes as soon as a ticket is owned or the flag is down. It is not put back here; the
    // next title decides again.
    if (!isShopBtnFlash || owned >= 1) {
        Node* shopMenu = view->getChildByTag(SHOP_BTN_TAG);
        if (shopMenu && !shopMenu->getChildren().empty()) removeChildTagged(shopMenu->getChildren().front(), SHOP_HINT_TAG);
    }

    // The balloon follows the setting in both directions. It is built only when absent, so a
    // refresh does not restart its animation.
    Node* timeBalloon = view->getChildByTag(TIME_FUKIDASHI_TAG);
    const bool wanted = settings()->getIntegerForKey("is_recovery_time_notify", 0) == 1;
    if (wanted && !timeBalloon) {
        Node* balloon = createFukidashi("zorviforeign_fukidashi_notify_recovery_time_%d.png");
        if (!balloon) return;
        const Size size = balloon->getContentSize();
        if (Sprite* mark = Sprite::create(modePath("zorviforeign_fukidashi_close_btn.png"))) {
            mark->setAnchorPoint(Vec2(1, 1));
            mark->setPosition(size.width - 3 * s, size.height - 3 * s);
            mark->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0, Vec2(0, 3 * s)), DelayTime::create(0.5f),
                                                                   MoveBy::create(0, Vec2(0, -3 * s)),
                                                                   DelayTime::create(0.5f))));
            balloon->addChild(mark);
        }
        // The mark above is just a picture; this separate area of 56 by 56 takes the touch. Index
        // tag 2 is the value closeNotifyRecoveryFukidashi() checks before it clears the setting.
        if (CustomMenu* close = CustomMenu::create(Size(56 * s, 56 * s), Color3B(255, 255, 255), 0, this,
                                                   menuSelector(this, &TitleScene::closeNotifyRecoveryFukidashi), kNoVeil,
                                                   true)) {
            close->setPosition(size.width - 14 * s, size.height - 14 * s);
            close->setIndexTag(2);
            close->getMenu()->setTouchPriority(REFRESH_TOUCH_PRIORITY);
            balloon->addChild(close->getMenu(), 1);
        }
        view->addChild(balloon, 10, TIME_FUKIDASHI_TAG);
    } else if (!wanted && timeBalloon) {
        timeBalloon->removeFromParentAndCleanup(true);
    }
}

void TitleScene::closeNotifyRecoveryFukidashi(Ref* sender) {
    MenuItem* item = itemOf(sender);
    if (!item) return;
    // Read before the menu is removed, as the item leaves together with it.
    const int tag = item->getTag();
    // The menu goes inside its own item's call: kept alive until this handler returns.
    RefPtr<Node> menu(item->getParent());
    if (menu) menu->removeFromParentAndCleanup(true);
    // So far only the close menu is gone. The next updateHeartView() finds the setting at 0 and
    // removes the balloon itself.
    if (tag == 2) settings()->setIntegerForKey("is_recovery_time_notify", 0);
}

void TitleScene::onBtnRefresh(Ref*) {
    log("TitleScene::onBtnRefresh");
    AudioManager::getInstance()->playSE(E_SE_OK);
    // A stock other than 5 opens the refill choice, even when some hearts are left; the message
    // below is for a full stock.
    if (settings()->getIntegerForKey("heart_stock_num", 0) != 5) {
        if (HeartRefreshSelectModalLayer* refill = HeartRefreshSelectModalLayer::create()) refill->show();
        return;
    }
    Node* parent = getParent();
    if (!parent) return;
    PopupModalLayer* message = PopupModalLayer::create();
    message->setType(E_POPUP_TYPE_OK);
    message->setText(LanguageManager::LocalizedString("ストーリー残数は満タンです", "none"));
    parent->addChild(message, 10000);
    message->exec();
}

// --- reward-movie button ----------------------------------------------------------------------

Node* TitleScene::createAdMovieBtn() {
    AdManager* ads = AdManager::getInstance();
    const bool enabled = ads->isEnableMovieView();
    const int state = ads->getMovieAdState();
    const char* part1 = "off";
    const char* part2 = "off";
    const char* balloonWord = "off";
    bool three = false;
    // Chooses the words that complete the picture names. When disabled, "off" is used whatever the
    // state. When enabled, state 0 gives the animated "on" version, state 1 gives "now_loading",
    // and another state gives no button at all.
    if (enabled) {
        if (state == 1) {
            part2 = "now_loading";
            balloonWord = "now_loading";
        } else if (state == 0) {
            part1 = part2 = balloonWord = "on";
            three = true;
        } else {
            return nullptr;
        }
    }
    auto part = [](int n, const char* word) {
        return "Title/Ad/Top/zorviforeign_ad_movie_base_" + std::to_string(n) + "_" + word + ".png";
    };
    // The size comes from the "on" pictures in all states, so the button keeps its place and touch
    // area when the state changes. The 14 units are the overlap of button and balloon: heights of
    // 100 and 60 at scale 1 give 146.
    Sprite* sizeRef = Sprite::create(part(1, "on"));
    Sprite* balloonRef = Sprite::create("Title/Ad/Top/zorviforeign_ad_movie_fukidashi_on.png");
    if (!sizeRef || !balloonRef) return nullptr;
    const float width = sizeRef->getContentSize().width;
    const float height = sizeRef->getContentSize().height + balloonRef->getContentSize().height - 14 * m_scale;
    LayerColor* container = LayerColor::create(Color4B(0, 255, 0, 0), width, height);

    auto addPart = [&](int n, const char* word, float dx) {
        Sprite* sprite = Sprite::create(part(n, word));
        if (!sprite) return static_cast<Sprite*>(nullptr);
        // y is measured down from the container's top, so parts of different heights share their
        // upper edge, while the balloon stands on the bottom.
        sprite->setPosition(width / 2 + dx, height - sprite->getContentSize().height / 2);
        container->addChild(sprite, 0, n);
        return sprite;
    };
    Sprite* first = addPart(1, part1, 10);
    Sprite* second = addPart(2, part2, -15);
    if (three) addPart(3, "on", -15);

    if (Sprite* balloon =
            Sprite::create(std::string("Title/Ad/Top/zorviforeign_ad_movie_fukidashi_") + balloonWord + ".png")) {
        balloon->setAnchorPoint(Vec2(0.5f, 0));
        balloon->setPosition(width / 2 - 15, 0);
        if (enabled) {
            balloon->runAction(RepeatForever::create(
                Sequence::create(DelayTime::create(1.0f), JumpBy::create(1.0f, Vec2(0, 0), -10, 2))));
        }
        container->addChild(balloon, 15);
    }
    if (three && second) {
        // The turns add up to zero (15 - 30 + 30 - 30 + 30 - 15), so the picture is upright again
        // after each round of 3 seconds and does not drift as it repeats.
        second->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(2.0f), RotateBy::create(0.1f, 15), RotateBy::create(0.2f, -30), RotateBy::create(0.2f, 30),
            RotateBy::create(0.2f, -30), RotateBy::create(0.2f, 30), RotateBy::create(0.1f, -15))));
    }
    // The hint is for a player with neither hearts nor tickets who has not used this button yet;
    // onAdMovieBtn() sets the key that ends it.
    if (three && first && settings()->getIntegerForKey("is_already_movie_ad_btn_tap", 0) == 0 &&
        settings()->getIntegerForKey("heart_stock_num", 0) == 0 && TicketManager::getInstance()->getTicketNum() == 0 &&
        !container->getChildByTag(MOVIE_HINT_TAG)) {
        if (Sprite* hint = createFillSpriteWithFlashing(part(1, "on"), kWhite)) {
            hint->setPosition(width / 2, height - first->getContentSize().height / 2);
            container->addChild(hint, 10, MOVIE_HINT_TAG);
        }
    }
    return container;
}

void TitleScene::updateAdMovieBtn() {
    AdManager* ads = AdManager::getInstance();
    const bool enabled = ads->isEnableMovieView();
    const int state = ads->getMovieAdState();
    const int count = ads->getNowMoviePlayCount();
    // Outside state 0, and while isGetWaitMovie() is false, the button is taken away. The values
    // are stored all the same, so a return to state 0 counts as a change below and builds it
    // again.
    if (state != 0 && !AdManager::isGetWaitMovie()) {
        m_movieStateShown = state;
        m_movieEnabledShown = enabled;
        m_moviePlayCountShown = count;
        removeChildTagged(this, MOVIE_BTN_TAG);
        return;
    }
    // With nothing changed the nodes are left alone; rebuilding at each refresh would start the
    // animations over.
    if (state == m_movieStateShown && enabled == m_movieEnabledShown && count == m_moviePlayCountShown) return;
    m_movieStateShown = state;
    m_movieEnabledShown = enabled;
    m_moviePlayCountShown = count;
    removeChildTagged(this, MOVIE_BTN_TAG);
    Node* container = createAdMovieBtn();
    if (!container) return;
    const Size size = container->getContentSize();
    container->setPosition(10 * m_scale, m_charaBtnTop - size.height - 24 * m_scale);
    addChild(container, 1, MOVIE_BTN_TAG);
    // A disabled button is a picture only, without touch area or badge.
    if (!enabled) return;
    if (CustomMenu* hit = CustomMenu::create(size, Color3B(255, 255, 255), 0, this,
                                             menuSelector(this, &TitleScene::onAdMovieBtn), kNoVeil, false)) {
        hit->setPosition(size.width / 2, size.height / 2);
        hit->getMenu()->setTouchPriority(REFRESH_TOUCH_PRIORITY);
        container->addChild(hit->getMenu(), 1);
    }
    // The badge shows the plays left: a maximum of 5 with 2 played gives 3. The count is among the
    // values compared above, so each further play rebuilds the button with a new number.
    if (Layer* badge = SideStoryNumberCreater::createBadge(AppConfigUtils::getMaxMoviePlayCount() - count)) {
        const Size badgeSize = badge->getContentSize();
        badge->setAnchorPoint(Vec2(0.5f, 0.5f));
        badge->setPosition(size.width - badgeSize.width / 2 - 45, size.height - badgeSize.height / 2);
        badge->setScale(0.6f);
        container->addChild(badge, 20, BADGE_TAG);
    }
}

void TitleScene::onAdMovieBtn(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Asked again at the tap, because the state may have changed since the last refresh drew the
    // button. Outside state 0 the tap makes its sound, and the key and the hint stay as they are.
    if (AdManager::getInstance()->getMovieAdState() != 0) return;
    settings()->setIntegerForKey("is_already_movie_ad_btn_tap", 1);
    removeChildTagged(getChildByTag(MOVIE_BTN_TAG), MOVIE_HINT_TAG);
    if (MovieAdConfirmPopup* offer = MovieAdConfirmPopup::create()) {
        offer->setPieceNum(TicketPieceManager::getInstance()->getPieceNum());
        offer->setListener(this);
        offer->show();
    }
}

void TitleScene::updateSideAdMovieFukidashi() {
    if (!SideStoryAdConfig::isShowDescPopup()) return;
    Node* existing = getChildByTag(SIDE_FUKIDASHI_TAG);
    const bool wanted = SideStoryMovieAdController::getInstance()->isSideAdMovieFukidashiShow();
    // Acts only when the wanted and the present state differ, so the balloon is not doubled and
    // its hopping is not restarted by a refresh.
    if (wanted && !existing) {
        CustomMenu* balloon = CustomMenu::create("Title/Ad/Top/zorviforeign_ad_movie_side_fukidashi.png", this,
                                                 menuSelector(this, &TitleScene::onBtnSideAdMovieFukidasi), kNoVeil);
        if (!balloon) return;
        const Size size = balloon->getImageRect().size;
        Node* bar = getChildByTag(MENU_BAR_TAG);
        const float barHeight = bar ? bar->getContentSize().height : 0;
        balloon->setPosition(m_width - 5 * m_scale - size.width / 2, barHeight + 120 * m_scale - size.height / 2);
        Menu* menu = balloon->getMenu();
        menu->setTouchPriority(REFRESH_TOUCH_PRIORITY);
        balloon->getItem()->runAction(RepeatForever::create(Sequence::create(
            JumpBy::create(1.0f, Vec2(0, 0), 5, 1), JumpBy::create(1.0f, Vec2(0, 0), -5, 1))));
        // The tag is on the menu, so removing the tagged node later takes the balloon and its
        // running action with it.
        addChild(menu, 5, SIDE_FUKIDASHI_TAG);
    } else if (!wanted && existing) {
        existing->removeFromParentAndCleanup(true);
    }
}
