/*
 * Builds a screen of buttons and text boxes whose handlers overwrite saved progress, counters and
 * flags, then report by popup, by the login-day label or by changing scene. init fixes the scale
 * first, since the widget helpers multiply by it. The three progress presets and the chapter jump
 * share the small writers at the top, which turn a hero, chapter, route and episode into settings
 * keys. Typed input goes through leadingNumber and is checked before the first write, so a refused
 * number leaves the store as it was. Handlers that open another scene store the chosen hero before
 * building that scene.
 */
#include "Classes/Debug/DebugScene.h"

#include <cstdio>
#include <ctime>

#include "Classes/Debug/DebugAdScene.h"
#include "Classes/Debug/DebugPopup.h"
#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/DebugUtil.h"
#include "Classes/foundation/DrawUtils.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/home/SplashScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/StoryScene.h"
#include "Classes/story/TicketManager.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/EditBox.h"

using namespace zorvi;

namespace {

constexpr const char* kIconPicture = "Title/Common/zorviforeign_ad_icon.png";
constexpr const char* kBoxPicture = "Intro/name_form.png";
constexpr const char* kLoginDaysFormat = "ログイン日数: %d";
constexpr const char* kHeroIdRefused = "キャラIDは0-3です";
constexpr const char* kChapterRefused = "章は0-20です";
constexpr int kEventEpisodes = 8;
constexpr int kNumberMax = 999999999;  // a typed number beyond is read as this + 1  // episodes walked in every event part

SettingsStore* settings() { return SettingsStore::getInstance(); }

// The arguments go straight through C varargs, so a string has to be passed as const char*, not
// std::string. Text beyond 95 bytes is cut off by snprintf, which would shorten a settings key
// without any error; keep new key patterns well below that.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// A popup that cannot be made is skipped silently. The handlers call this after their writes or on
// a refusal, so the outcome in the store does not depend on it.
void showPopup(const std::string& message) {
    if (DebugPopup* popup = DebugPopup::create(message)) popup->show();
}

// The routes of a main-story chapter: 1 below chapter 20, 1-3 in it.
int routesOf(int chapter) { return chapter == STORY_CHAPTER_MAX ? STORY_ROUTE_MAX : 1; }

// A chapter and route without a row in the table count as zero episodes, so the loops over
// episodes simply do nothing for them. The hero index is not checked here: callers pass 0 to
// STORY_HERO_NUM - 1.
int episodesOf(int chara, int chapter, int route) {
    const int row = getStoryRow(chapter, route);
    return row < 0 ? 0 : g_character_story_num[chara][row];
}

// Every main-story record of the hero's chapters `first` to `last`, all routes, := value.
void setMainRecords(int chara, int first, int last, int value) {
    // Both ends are included, so first == last handles a single chapter. For 1 to 20 this walks
    // route 1 of chapters 1-19 and then routes 1, 2 and 3 of chapter 20, each with its own episode
    // count.
    for (int chapter = first; chapter <= last; ++chapter) {
        for (int route = 1; route <= routesOf(chapter); ++route) {
            for (int episode = 1; episode <= episodesOf(chara, chapter, route); ++episode)
                settings()->setIntegerForKey(makeStoryStatusKey(g_character_names[chara], chapter, route, episode), value);
        }
    }
}

// Each hero has three separate ending flags, and all of them take the same value: a preset cannot
// leave one ending open through this helper.
void setClearFlags(int chara, int value) {
    for (const char* ending : {"super_happy", "happy", "normal"})
        settings()->setIntegerForKey(format("story_cleared_flag_%s_%d", ending, chara), value);
}

// One flag per event, with no hero in the key, which is why the presets call this once outside
// their hero loops.
void setProloguesEntered(int value) {
    for (int event = 0; event < EVENT_NUM; ++event) settings()->setIntegerForKey(format("prologue_state_event%d", event), value);
}

// The hero's event progress, cleared flag and records: part p's records take valueOf(p).
template <class PartValue>
void setEventProgress(int chara, int event, const char* progress, int cleared, PartValue valueOf) {
    settings()->setStringForKey(format("event_story_progress_%d_%d", event, chara), progress);
    settings()->setIntegerForKey(format("event_story_cleared_flag_%d_%d", event, chara), cleared);
    // Eight episodes are written for every part without asking how many the event has. The number
    // before the episode in the key stays 1, as event records here use a single route. valueOf is
    // asked with the part number, so a preset can treat one part differently from the others.
    for (int part = 1; part <= EVENT_PART_NUM; ++part) {
        for (int episode = 1; episode <= kEventEpisodes; ++episode)
            settings()->setIntegerForKey(
                format("story_%d_%s_%d_%d_%d", event, g_character_names[chara], part, 1, episode), valueOf(part));
    }
}

// The position is saved as one comma-separated string in the order chapter, route, episode:
// chapter 20, route 1, episode 1 becomes "20,1,1". It is separate from the per-episode records, so
// a preset has to write both to keep them in step.
void setStoryProgress(int chara, int chapter, int route, int episode) {
    settings()->setStringForKey(format("story_progress_%d", chara), format("%d,%d,%d", chapter, route, episode));
}

// The title's reward-movie count and its advert-shown flag.
void resetTitleMovie() {
    AdManager::getInstance()->resetMoviePlayCount();
    AdManager::getInstance()->setAdMovieShow(false);
}

}  // namespace

Scene* DebugScene::scene() {
    Scene* scene = Scene::create();
    DebugScene* layer = DebugScene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

DebugScene::~DebugScene() = default;

int DebugScene::leadingNumber(const std::string& text, int limit) {
    long long value = 0;
    for (char c : text) {
        // Reading stops at the first character that is not a digit, so "12a" gives 12 while "-3"
        // and "abc" give 0. A sign is not understood.
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // The check runs after every digit, so value never grows far past limit and cannot
        // overflow. With limit 20, "257" becomes 2, then 25, and returns 21 without reading the 7.
        // Callers detect a refusal by comparing the result with limit, so limit itself must be
        // below the largest int.
        if (value > limit) return limit + 1;
    }
    return static_cast<int>(value);
}

bool DebugScene::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    // Both members must be set before any helper below runs. In a window of 1280 by 1920 pixels
    // the scale is 2 and the height 960 units, so a text button at H - 50 is placed at 910 units,
    // or 1820 pixels.
    m_scale = win.width / 640;
    m_height = win.height / m_scale;
    const float k = m_scale;
    const float H = m_height;

    addBackdrop(this, "でばっぐ画面！！");
    addTextButton("広告デバッグへ", 100, 100, 590, H - 50, 1, &DebugScene::onBtnGoDebugAd, 0);

    // The three progress presets: the label above, its icon below.
    addLabel("All reset", 320, 200, Vec2(0, 0));
    // addIconButton takes pixels, so the scale is applied here, unlike addLabel and addTextButton,
    // which take design units and scale them themselves. Mixing the two up scales a position twice
    // or not at all.
    addIconButton(320 * k, 260 * k, &DebugScene::onBtnReset, true);
    addLabel("All Cleared", 0, 200, Vec2(0, 0));
    addIconButton(60, 260 * k, &DebugScene::onBtnReset2, true);
    addLabel("最終話", 640, 200, Vec2(1, 0));
    // The position depends on the picture's width, known only once the button exists, so it is
    // created at x 0 and then moved to one width left of the right edge.
    if (CustomMenu* last = addIconButton(0, 260 * k, &DebugScene::onBtnReset3, false))
        last->setPosition(640 * k - last->getItem()->getContentSize().width, 260 * k);

    if (CustomMenu* start = CustomMenu::create("Intro/btn_start.png", this, menuSelector(this, &DebugScene::onBtnStart))) {
        start->setPosition(320 * k, (H - 130) * k);
        addChild(start->getMenu(), 10);
    }
    addTextButton("Prologue\nStart", 100, 50, 50, H - 400, 10, &DebugScene::onBtnPrologueStart, 0);
    addTextBoxes();

    addIconButton(560 * k, H / 2 * k, &DebugScene::onBtnHeartMax, true);
    addLabel("HeartMax", 560, H / 2 - 50, Vec2(0.5f, 0));
    addIconButton(460 * k, H / 2 * k, &DebugScene::onBtnHeartEmpty, true);
    addLabel("HeartEmpty", 460, H / 2 - 50, Vec2(0.5f, 0));

    // Picture buttons with a dark veil; the two movie ones sit by their own size.
    const Color4B veil(0, 0, 0, 136);
    // Each picture is paired with its handler, and the loop index also selects the placement, so
    // the order of the rows matters: row 0 has a fixed place, rows 1 and 2 are placed from the
    // right edge.
    const std::pair<const char*, void (DebugScene::*)(Ref*)> pictures[] = {
        {"wOther/zorviforeign_other_changeevent_up.jpg", &DebugScene::onBtnBonusJump},
        {"wOther/zorviforeign_other_story_skip_off.jpg", &DebugScene::onBtnPlayMaio},
        {"wOther/zorviforeign_other_story_skip_on.jpg", &DebugScene::onBtnPlayAdColony},
    };
    for (int i = 0; i < 3; ++i) {
        CustomMenu* button = CustomMenu::create(pictures[i].first, this, menuSelector(this, pictures[i].second), veil);
        if (!button) continue;
        button->setIndexTag(PICTURE_BUTTON_TAG);
        const Size size = button->getItem()->getContentSize();
        if (i == 0)
            button->setPosition(100 * k, (H - 650) * k);
        else
            button->setPosition(640 * k - (i == 1 ? 1 : 3) * size.width, 2 * size.height);
        addChild(button->getMenu(), 10);
    }

    addTextButton("新規施策系リセット", 80, 80, 50, 50, 1, &DebugScene::onBtnNewUserPolicy, 0);
    // Both login buttons share one handler and differ only by item tag, which onBtnLoginCount
    // reads to choose the direction.
    addTextButton(format("ログイン\n日数%s", "+"), 80, 50, 150, 35, 1, &DebugScene::onBtnLoginCount, LOGIN_PLUS_TAG);
    addTextButton(format("ログイン\n日数%s", "-"), 80, 50, 250, 35, 1, &DebugScene::onBtnLoginCount, LOGIN_MINUS_TAG);
    addTextButton("+ハート5\n残数を1", 80, 50, 350, 35, 1, &DebugScene::onBtnHeartSet, 0);
    addTextButton("Show\nReview", 80, 50, 450, 35, 1, &DebugScene::onShowReviewPopup, 0);
    addTextButton("SetStack\nLoginDay", 100, 50, 550, 35, 1, &DebugScene::onSetStackLoginDay, 0);
    addLoginDays();
    return true;
}

void DebugScene::addBackdrop(Node* layer, const std::string& text) {
    const Size win = Director::getInstance()->getWinSize();
    const float k = win.width / 640;
    LayerColor* black = LayerColor::create(Color4B(0, 0, 0, 255), win.width, win.height);
    black->setPosition(win.width / 2, win.height / 2);
    layer->addChild(black, 0);
    if (Label* title = Label::create(text, "arial", 48 * k)) {
        title->setColor(Color3B::WHITE);
        title->setAnchorPoint(Vec2(0.5f, 0.5f));
        title->setPosition(320 * k, win.height - 50 * k);
        layer->addChild(title, 2);
    }
}

void DebugScene::addLabel(const std::string& text, float x, float y, const Vec2& anchor) {
    // The exact comparison with 0.5f is sound because callers pass that literal and it has an
    // exact binary form. The alignment matters only for text of several lines; the anchor places
    // the label as a whole.
    Label* label = Label::create(text, "arial", 16 * m_scale, Size(),
                                 anchor.x == 0.5f ? TextHAlignment::CENTER : TextHAlignment::LEFT);
    if (!label) return;
    label->setColor(Color3B::WHITE);
    label->setAnchorPoint(anchor);
    label->setPosition(x * m_scale, y * m_scale);
    addChild(label, 1);
}

CustomMenu* DebugScene::addIconButton(float x, float y, void (DebugScene::*handler)(Ref*), bool veil) {
    CustomMenu* icon = veil ? CustomMenu::create(kIconPicture, this, menuSelector(this, handler), Color4B(255, 255, 255, 128))
                            : CustomMenu::create(kIconPicture, this, menuSelector(this, handler));
    if (!icon) return nullptr;
    icon->setPosition(x, y);
    addChild(icon->getMenu(), 10);
    // The button is returned so that the caller can move it after its size is known; it is already
    // attached to the layer by then.
    return icon;
}

void DebugScene::addTextButton(const std::string& text, float width, float height, float x, float y, int z,
                               void (DebugScene::*handler)(Ref*), int itemTag) {
    const float k = m_scale;
    CustomMenu* button = createBtn(text, Size(width * k, height * k), this, menuSelector(this, handler));
    if (!button) return;
    // Zero stands for "no tag wanted" and leaves the button's own tag untouched, so a handler that
    // tells senders apart needs tags other than 0.
    if (itemTag != 0) button->setIndexTag(itemTag);
    button->setPosition(x * k, y * k);
    addChild(button->getMenu(), z);
}

EditBox* DebugScene::addNumberBox(int maxLength, const Vec2& centre) {
    const float k = m_scale;
    // The box comes back without a parent: addTextBoxes adds it with the depth and tag it needs.
    // Until then the layer does not hold it.
    EditBox* box = EditBox::create(Size(100 * k, 50 * k), Scale9Sprite::create(kBoxPicture));
    box->setFontColor(Color3B::BLACK);
    box->setMaxLength(maxLength);
    box->setPosition(centre.x * k, centre.y * k);
    return box;
}

void DebugScene::addTextBoxes() {
    const float k = m_scale;
    const float H = m_height;
    // The id box's lower-left corner at (0, H - 200); boxes are placed by their centre.
    EditBox* id = addNumberBox(16, Vec2(50, H - 200 + 25));
    id->setPlaceHolder("キャラID");
    id->setPlaceholderFontName("arial");
    id->setPlaceholderFontSize(static_cast<int>(24 * k));
    id->setInputMode(EditBox::InputMode::Decimal);
    // The box starts with the saved hero, so Start can be pressed without typing. This box is
    // found again by its tag, while the chapter and episode boxes are kept in members.
    id->setText(format("%d", settings()->getIntegerForKey("select_character_id", 0)));
    addChild(id, 1, CHARA_ID_BOX_TAG);
    const char* heroes[] = {"0:teppei", "1:takeru", "2:rei", "3:naomi"};
    for (int i = 0; i < 4; ++i) addLabel(heroes[i], 0, H - 235 - 20 * i, Vec2(0, 0));

    // The loop goes over the addresses of the two members so that each new box is stored in its
    // field, and the address also picks the x position: 100 for the chapter, 250 for the episode.
    for (EditBox** box : {&m_chapterBox, &m_episodeBox}) {
        *box = addNumberBox(2, Vec2(box == &m_chapterBox ? 100 : 250, H - 520));
        (*box)->setInputMode(EditBox::InputMode::Numeric);
        (*box)->setReturnType(EditBox::KeyboardReturnType::Done);
        addChild(*box, 10);
    }
}

void DebugScene::addLoginDays() {
    const float k = m_scale;
    Label* label = Label::create(format(kLoginDaysFormat, settings()->getIntegerForKey("continue_login_days", 0)),
                                 "Helvetica", 16 * k, Size(), TextHAlignment::LEFT);
    if (!label) return;
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(20 * k, 100 * k);
    addChild(label, 1, LOGIN_DAYS_LABEL_TAG);
    // The white backing takes the measured size of the label, so the text has to exist first. It
    // lies at depth 0 under the label at depth 1, which keeps the black text readable.
    const Size size = label->getContentSize();
    LayerColor* backing = LayerColor::create(Color4B(255, 255, 255, 255), size.width, size.height);
    backing->setPosition(20 * k, 100 * k);
    addChild(backing, 0);
}

void DebugScene::showLoginDays(int days) {
    // Only the text on screen changes. Handlers that write continue_login_days call this with the
    // same number so that the label and the store agree.
    if (auto* label = dynamic_cast<Label*>(getChildByTag(LOGIN_DAYS_LABEL_TAG))) label->setString(format(kLoginDaysFormat, days));
}

void DebugScene::onEnter() {
    Layer::onEnter();
    log("DebugScene::onEnter");
}

bool DebugScene::onTouchBegan(Touch*) { return true; }

EditBox* DebugScene::getCharaIdBox() const { return dynamic_cast<EditBox*>(getChildByTag(CHARA_ID_BOX_TAG)); }

void DebugScene::replaceWithFade(Scene* next) {
    if (next) Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
}

bool DebugScene::readHeroId(int& id) {
    EditBox* box = getCharaIdBox();
    // An empty box ends the press without a message. Text without leading digits is not empty and
    // reads as hero 0, while "7" comes back as 4, one above HERO_ID_MAX, and brings up the
    // refusal.
    if (!box || box->getText().empty()) return false;
    id = leadingNumber(box->getText(), HERO_ID_MAX);
    if (id > HERO_ID_MAX) {
        showPopup(kHeroIdRefused);
        return false;
    }
    return true;
}

void DebugScene::onBtnGoDebugAd(Ref*) { replaceWithFade(DebugAdScene::scene()); }

void DebugScene::onBtnReset(Ref*) {
    // The batch is a local variable, so it stays alive until the handler returns and spans all the
    // writes below. A preset touches every episode of every hero, far more keys than the other
    // buttons.
    SettingsStore::Batch batch = settings()->batch();
    settings()->setIntegerForKey("is_tap_chara_select", 0);
    settings()->setBoolForKey("side_story_first_install", true);
    setStoryPlayCountToday(0);
    resetTitleMovie();
    setStoryPlayCountToday(0);

    TakeoverUtils::setTransferId("");
    TakeoverUtils::setTransferState(0);
    TakeoverUtils::setRegistStatus(false);
    TakeoverUtils::setTransferResult(-1);
    TakeoverUtils::setPayloadData("");
    TakeoverUtils::updateUUID();

    settings()->setBoolForKey("login_firsttime_inday", true);
    settings()->setBoolForKey("side_story_first_install", true);
    settings()->setStringForKey("last_name", "");
    settings()->setStringForKey("first_name", "");
    settings()->setIntegerForKey("album_old_tab", 0);
    settings()->setIntegerForKey("story_no_progress", 0);
    settings()->setStringForKey("last_get_time", "");
    settings()->setIntegerForKey("sns_posted", 0);
    settings()->setIntegerForKey("install_state", 0);

    for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
        settings()->setStringForKey(format("story_progress_%d", chara), "1,1,1");
        setClearFlags(chara, 0);
        setMainRecords(chara, 1, STORY_CHAPTER_MAX, 0);
    }
    setProloguesEntered(0);
    // Events are saved per hero, so every pairing of hero and event is written. The callback
    // ignores its part number, since a full reset treats all parts alike.
    for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
        for (int event = 0; event < EVENT_NUM; ++event) setEventProgress(chara, event, "1,1,1", 0, [](int) { return 0; });
    }
    showPopup("初期状態にしました");
}

void DebugScene::onBtnReset2(Ref*) {
    SettingsStore::Batch batch = settings()->batch();
    settings()->setStringForKey("last_get_time", "Wed Jan 14 3:20:46 2015 JST");
    for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
        // The position is put at the first episode of chapter 20 although that chapter is marked
        // too: the string says where the hero stands, the value 2 in the records says what has
        // been read. Names, movie counts and transfer data keep their values.
        setStoryProgress(chara, STORY_CHAPTER_MAX, 1, 1);
        setClearFlags(chara, 1);
        setMainRecords(chara, 1, STORY_CHAPTER_MAX, 2);
    }
    setProloguesEntered(1);
    for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
        for (int event = 0; event < EVENT_NUM; ++event) setEventProgress(chara, event, "3,1,1", 1, [](int) { return 2; });
    }
    showPopup("全クリア状態にしました");
}

void DebugScene::onBtnReset3(Ref*) {
    SettingsStore::Batch batch = settings()->batch();
    settings()->setIntegerForKey("story_no_progress", STORY_CHAPTER_MAX);
    for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
        setStoryProgress(chara, STORY_CHAPTER_MAX, 1, 1);
        setClearFlags(chara, 0);
        // Chapters 1 to 19 are marked with 2, and chapter 20 is then set to 0 on all three routes.
        // The second call is needed because records left by an earlier "All Cleared" would
        // otherwise survive.
        setMainRecords(chara, 1, STORY_CHAPTER_MAX - 1, 2);
        setMainRecords(chara, STORY_CHAPTER_MAX, STORY_CHAPTER_MAX, 0);
    }
    setProloguesEntered(1);
    for (int event = 0; event < EVENT_NUM; ++event) {
        const int* row = getEventMap(event);
        // The event's row is looked up once and serves all heroes. An event without a row counts
        // as having no sub-events.
        const bool subEvents = row && row[1] == 1;
        for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
            setEventProgress(chara, event, "5,1,1", 0,
                             [subEvents](int part) { return part < EVENT_PART_NUM || subEvents ? 2 : 0; });
        }
    }
    showPopup("最終話手前に設定しました");
}

void DebugScene::onBtnStart(Ref*) {
    int id = 0;
    if (!readHeroId(id)) return;
    // Stored before SplashScene::scene() is called, so the new scene is built with the chosen hero
    // already in the settings.
    settings()->setIntegerForKey("select_character_id", id);
    replaceWithFade(SplashScene::scene());
}

void DebugScene::onBtnPrologueStart(Ref*) {
    int id = 0;
    if (!readHeroId(id)) return;
    settings()->setIntegerForKey("select_character_id", id);
    settings()->setStringForKey("last_name", "猫山");
    settings()->setStringForKey("first_name", "犬子");
    // The prologue is opened directly with fixed names, which replace any saved ones, so no name
    // has to be typed first.
    replaceWithFade(StoryScene::scene(E_CHARA_PROLOGUE, "main", 1, 1, 1, 1, 100, false, 0));
}

void DebugScene::onBtnHeartMax(Ref*) {
    RecoveryTimeManager::updateHeartStockNum(5);
    TicketManager::getInstance()->setTicketNum(100, true);
}

void DebugScene::onBtnHeartEmpty(Ref*) {
    settings()->setIntegerForKey("heart_recover_time_min", 1);
    settings()->setIntegerForKey("heart_recover_time_sec", 0);
    RecoveryTimeManager::updateHeartStockNum(4);
    TicketManager::getInstance()->setTicketNum(0, true);
}

void DebugScene::onBtnBonusJump(Ref*) {
    const int chapter = leadingNumber(m_chapterBox ? m_chapterBox->getText() : "", JUMP_CHAPTER_MAX);
    if (chapter > JUMP_CHAPTER_MAX) {
        showPopup(kChapterRefused);
        return;
    }
    // An empty or non-numeric box gives 0, and a huge number is capped at 1000000000; neither is
    // refused. Both lie outside 1 to count, so the walk below marks the whole target chapter.
    const int episode = leadingNumber(m_episodeBox ? m_episodeBox->getText() : "", kNumberMax);
    SettingsStore::Batch batch = settings()->batch();
    settings()->setIntegerForKey("install_state", 1);
    for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
        // The typed episode is stored as it was read, without a check against the chapter's
        // length.
        setStoryProgress(chara, chapter, 1, episode);
        for (int j = 1; j <= chapter; ++j) {
            for (int route = 1; route <= routesOf(j); ++route) {
                const int count = episodesOf(chara, j, route);
                // In the target chapter the walk stops before the episode, unless that is
                // 0 or past the chapter's end.
                const int last = j == chapter && episode >= 1 && episode <= count ? episode - 1 : count;
                // Chapter 5 with episode 3 marks chapters 1-4 completely and episodes 1 and 2 of
                // chapter 5. In chapter 20 each route is compared with its own count, so a route
                // shorter than the typed episode is marked in full. Records beyond the target are
                // not cleared.
                for (int e = 1; e <= last; ++e)
                    settings()->setIntegerForKey(makeStoryStatusKey(g_character_names[chara], j, route, e), 2);
            }
        }
    }
}

void DebugScene::onBtnPlayMaio(Ref*) {
    // No movie is played by this handler: it sets the stored movie and story counts back to their
    // starting values.
    resetTitleMovie();
    SideStoryMovieAdController::setVungleMoviePlayCount(0);
    SideStoryMovieAdController::getInstance()->resetMoviePlayCount();
    setStoryPlayCountToday(0);
}

void DebugScene::onBtnPlayAdColony(Ref*) {
    // Each press flips the saved mode, and the popup names the mode that is now in force.
    const bool on = !DebugUtil::isAdColonyPlayMode();
    DebugUtil::setAdColonyPlayMode(on);
    showPopup(on ? "AdColony動画再生にしました" : "通常動画再生にしました");
}

void DebugScene::onBtnNewUserPolicy(Ref*) {
    for (const char* key : {"is_tap_chara_select", "is_recovery_btn_notify", "is_already_recovery_btn_notify_view",
                            "is_already_shop_page_view", "is_already_movie_ad_btn_tap"})
        settings()->setIntegerForKey(key, 0);
    setShowSideStoryNotifyPopupAfterCount(0);
    EventUtils::setShowOpenPopup(false);
    EventUtils::setShowEventStoryNotifyPopupAfterCount(0);
    // Only the current event's prologue flag is cleared; the flags of other events keep their
    // values, unlike in the three presets.
    settings()->setIntegerForKey(format("prologue_state_event%d", EventUtils::getEventId()), 0);
    settings()->setIntegerForKey("continue_login_days", 0);
    settings()->setStringForKey("last_login_update_time", "");
    showLoginDays(0);
    settings()->setBoolForKey("is_main_story_started", false);
    settings()->setBoolForKey("is_event_story_started", false);
    SideStoryAdConfig::setShowDescPopup(false);
    settings()->setIntegerForKey("is_recovery_time_notify", 0);
    settings()->setIntegerForKey("is_already_recovery_time_notify_view", 0);
    ReviewManager::resetReview();
    settings()->setBoolForKey("is_tap_event_to_main", false);
    settings()->setIntegerForKey("is_already_recovery_time_notify_view", 0);
    settings()->setIntegerForKey("temp_continue_login_days_update", 0);
    settings()->setStringForKey("temp_last_login_update_time", "");
    RecoveryTimeManager::getInstance()->syncNtp();
}

void DebugScene::onBtnLoginCount(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    // A sender that is not a Node falls to the minus side as well, since only the plus tag is
    // tested. The result is held at 0 below, so pressing minus at 0 writes 0 again.
    const int step = item && item->getTag() == LOGIN_PLUS_TAG ? 1 : -1;
    int days = settings()->getIntegerForKey("continue_login_days", 0) + step;
    if (days < 0) days = 0;
    settings()->setIntegerForKey("continue_login_days", days);
    log("DebugScene::onBtnLoginCount: continue_login_days=%d", days);
    showLoginDays(days);

    // A launch one day earlier by the synced clock, read back as local time.
    std::tm yesterday = TimeManager::getInstance()->getTime();
    // On the first of a month this gives day 0, which mktime turns into the last day of the month
    // before. Setting tm_isdst to -1 lets mktime work out whether summer time applied on that day,
    // instead of using today's answer.
    yesterday.tm_mday -= 1;
    yesterday.tm_isdst = -1;
    const long long seconds = static_cast<long long>(std::mktime(&yesterday));
    settings()->setStringForKey("prev_launch_time", std::to_string(seconds));
    settings()->setIntegerForKey("temp_continue_login_days_update", 0);
    settings()->setStringForKey("temp_last_login_update_time", "");
    // Called last, when the new count, the launch time and the two cleared temporary values are
    // all in the store.
    RecoveryTimeManager::getInstance()->syncNtp();
}

void DebugScene::onBtnHeartSet(Ref*) {
    // The stock and the owned tickets are two separate numbers: this sets 1 in stock and 5 owned,
    // as the button's text says.
    RecoveryTimeManager::updateHeartStockNum(1);
    TicketManager::getInstance()->setTicketNum(5, true);
}

void DebugScene::onShowReviewPopup(Ref*) { ReviewManager::showReviewPopup(this); }

void DebugScene::onSetStackLoginDay(Ref*) {
    // Writes 1 where the login-day buttons write 0, so the sync below runs with that value set and
    // with no stored update time.
    settings()->setIntegerForKey("temp_continue_login_days_update", 1);
    settings()->setStringForKey("temp_last_login_update_time", "");
    RecoveryTimeManager::getInstance()->syncNtp();
}
