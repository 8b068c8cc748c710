// The event album's screens: the album screen (its tab, toggles, header and event title, the
// buttons' place, the selectors, the entry advert, the music and the way back), the still
// viewer's way back, and the event selector popup (its order, locks, rows and choice).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Album/AlbumCharacterSelectModalLayer.h"
#include "Classes/AlbumEvent/AlbumEventSelectModalLayer.h"
#include "Classes/AlbumEvent/AlbumEventSelectTableView.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumStillDetailScene.h"
#include "Classes/AlbumEvent/EventAlbumStillTableView.h"
#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"
#include "Classes/AlbumEvent/EventAlbumStorySelectTableView.h"
#include "Classes/AlbumEvent/EventAlbumStoryTableView.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/TableViewCell.h"
#include "tests/game/albumevent/EventAlbumFixture.h"

using namespace zorvi;
using album_event_test::EventAlbumFixture;
namespace fs = std::filesystem;

namespace {

// Drives the event album's screens as a player would and reads the outcome from child tags, stored
// settings, log lines, sound effects and fades. Layout tests build a screen with create and
// inspect it unrun; tests that tap or press the back key run the scene first and let frames pass,
// since taps and transitions need a running director. The stored tab "album_old_tab" ties the
// screens together: the album opens on it, and the selectors, the tile screen and the still viewer
// write it. Story mode, current event and advert counter are shared state too, so a test sets what
// it needs before it builds a screen.
const char* const kAprilTitle = "“What If He Were ○○?!”";

}  // namespace

// The lookup helpers give null or "(none)" for a missing part, so an absent node fails the test's
// own check and does not crash the run.
class EventAlbumScreensTest : public EventAlbumFixture {
protected:
    // The advert counter and the story mode live outside the fixture's objects, so a value left by
    // one test would change the next one's advert, music or way back. They are put back before the
    // base class tears down.
    void TearDown() override {
        AdInterstitalViewController::getInstance()->resetAlbumStoryEndCounter();
        EventUtils::setModeEvent(E_MODE_MAIN);
        EventAlbumFixture::TearDown();
    }
    // Gives null in three cases: no scene is running, no child carries the tag, or the child is of
    // another type. A caller therefore asserts the result before using it.
    template <class T>
    static T* running(int tag) {
        Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByTag(tag)) : nullptr;
    }
    // The album of (event, hero) as the running scene, its enter transition done.
    EventAlbumScene* runAlbum(int event, int hero) {
        // The lookup goes through the running scene, so the two frames must pass first; right
        // after replaceScene the old scene may still be the running one.
        director()->replaceScene(EventAlbumScene::scene(static_cast<_e_event_id>(event), hero));
        frames(2);
        return running<EventAlbumScene>(EventAlbumScene::TAG);
    }
    // "(none)" is no picture path, so a header that is absent cannot match an expected name.
    static std::string headerOf(EventAlbumScene* scene) {
        Node* header = scene->getChildByTag(EventAlbumScene::HEADER_TAG);
        return header ? header->getPictureName() : "(none)";
    }
    static std::string titleOf(EventAlbumScene* scene) {
        Label* label = scene->getTitleLabel();
        return label ? label->getString() : "(none)";
    }
    // The album's back lines, not those of its selector buttons.
    int backLines() const {
        // Lines are counted by the text they contain, and the selector handlers' names begin with
        // the back handler's name. One back press and one tap on the event selector give 2 - 1 - 0
        // = 1.
        return countLines("EventAlbumScene::onBtnBack") - countLines("EventAlbumScene::onBtnBackEvent") -
               countLines("EventAlbumScene::onBtnBackChara");
    }
    static void tapToggle(MenuItemToggle* toggle) {
        tapNode(toggle);
        frame();
    }
    // An event selector over the running album, shown and scaled in.
    AlbumEventSelectModalLayer* openSelector(EventAlbumScene* album) {
        // The popup is returned straight after the tap. Its header and close cross appear some
        // frames later, so a test that uses them runs frames first. A wrong number of popups is
        // recorded as a failure, but the test goes on with the first one, or with null if there is
        // none.
        tapNode(buttonShowing(album, "Common/zorviforeign_btn_to_event.png"));
        const auto popups = onScene<AlbumEventSelectModalLayer>();
        EXPECT_EQ(popups.size(), 1u);
        return popups.empty() ? nullptr : popups.front();
    }
    // Null when the row has no holder at the moment or the holder has no banner.
    static Node* bannerOf(AlbumEventSelectTableView* list, int row) {
        Node* holder = holderOf(list, row);
        return holder ? holder->getChildByTag(AlbumEventSelectTableView::BANNER_TAG) : nullptr;
    }
    // The cast also turns a child of another type under the title tag into null.
    static Label* eventTitleOf(AlbumEventSelectTableView* list, int row) {
        Node* holder = holderOf(list, row);
        return holder ? dynamic_cast<Label*>(holder->getChildByTag(AlbumEventSelectTableView::TITLE_TAG)) : nullptr;
    }
};

// --- the album screen -------------------------------------------------------------------------------

TEST_F(EventAlbumScreensTest, OpensOnTheStoredTabWithItsHeaderAndTheEventsTitle) {
    struct Case {
        int oldTab;
        bool still;
    };
    // Both stored values are tried: 0 opens the story list, 1 the still list.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.oldTab);
        settings()->setIntegerForKey("album_old_tab", c.oldTab);
        // The scene is created but never run, so the list, header and title must all be in place
        // when create returns.
        EventAlbumScene* scene = EventAlbumScene::create(E_EVENT_ID_APRIL, 2);
        ASSERT_NE(scene, nullptr);
        auto* story = dynamic_cast<EventAlbumStoryTableView*>(scene->getChildByTag(EventAlbumScene::STORY_LIST_TAG));
        auto* still = dynamic_cast<EventAlbumStillTableView*>(scene->getChildByTag(EventAlbumScene::STILL_LIST_TAG));
        // Just one of the two lists exists at a time; the other is absent, not hidden.
        EXPECT_EQ(story != nullptr, !c.still);
        EXPECT_EQ(still != nullptr, c.still);
        // The two list types are siblings, so one side is cast to the shared base to give the
        // conditional a common type.
        AlbumTableView* list = c.still ? static_cast<AlbumTableView*>(still) : story;
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getPosition(), Vec2(0, 194));
        // The list gets what the 1136 point height leaves after 524 points, plus one: 613.
        EXPECT_EQ(list->getTableHeight(), 1136 - 524 + 1);
        // Index 0 marks the tab on view and index 1 the other one, so the two toggles always hold
        // opposite values here.
        EXPECT_EQ(scene->getStoryToggle()->getSelectedIndex(), c.still ? 1u : 0u);
        EXPECT_EQ(scene->getStillToggle()->getSelectedIndex(), c.still ? 0u : 1u);
        // The picture name depends on the tab and the hero: hero 2 on the still tab gives
        // event_album_header_still_rei.jpg.
        EXPECT_EQ(headerOf(scene), std::string("Album/Event/event_album_header_") + (c.still ? "still" : "story") +
                                       "_rei.jpg");
        Node* header = scene->getChildByTag(EventAlbumScene::HEADER_TAG);
        EXPECT_EQ(header->getPosition(), Vec2(0, 1136 - 330));
        Label* title = scene->getTitleLabel();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), kAprilTitle);
        EXPECT_EQ(title->getColor(), Color3B(13, 0, 45));
        // The title is aligned by its right edge, so its centre moves with the text's width.
        // Centre plus half the width must come to 620, which leaves 20 points to the screen's
        // edge.
        EXPECT_FLOAT_EQ(title->getPosition().x + title->getContentSize().width / 2, 640 - 20);
        EXPECT_FLOAT_EQ(title->getPosition().y, 230 - 90);
    }
}

TEST_F(EventAlbumScreensTest, TheTabOnViewStaysAndASwitchBuildsListHeaderAndTitleAnew) {
    settings()->setIntegerForKey("album_old_tab", 0);
    EventAlbumScene* scene = runAlbum(0, 0);
    ASSERT_NE(scene, nullptr);
    auto* parts = dynamic_cast<EventAlbumStoryTableView*>(scene->getChildByTag(EventAlbumScene::STORY_LIST_TAG));
    ASSERT_NE(parts, nullptr);
    // The scroll offset and the node pointers are kept to tell an untouched list from one rebuilt
    // with the same content.
    const Vec2 offset = parts->getTableView()->getContentOffset();
    Node* header = scene->getChildByTag(EventAlbumScene::HEADER_TAG);
    tapToggle(scene->getStoryToggle());
    EXPECT_EQ(scene->getChildByTag(EventAlbumScene::STORY_LIST_TAG), parts);
    EXPECT_EQ(scene->getChildByTag(EventAlbumScene::HEADER_TAG), header);
    EXPECT_EQ(parts->getTableView()->getContentOffset(), offset);
    // A tap flips a toggle by itself, so the screen has to set the toggle of the tab on view back
    // to 0.
    EXPECT_EQ(scene->getStoryToggle()->getSelectedIndex(), 0u);

    // The record changes after the album was built. The still grid can show it as opened only if
    // it is built at the switch and reads the records then.
    setEventRecord(0, 0, 5, 6, 2);  // opens Teppei's January still
    tapToggle(scene->getStillToggle());
    EXPECT_EQ(scene->getChildByTag(EventAlbumScene::STORY_LIST_TAG), nullptr);
    auto* grid = dynamic_cast<EventAlbumStillTableView*>(scene->getChildByTag(EventAlbumScene::STILL_LIST_TAG));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isStillOpened(1));
    EXPECT_EQ(headerOf(scene), "Album/Event/event_album_header_still_teppei.jpg");
    EXPECT_NE(scene->getTitleLabel(), nullptr);
    EXPECT_EQ(scene->getStoryToggle()->getSelectedIndex(), 1u);
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);  // switching writes nothing
}

TEST_F(EventAlbumScreensTest, AnEventTitleMissingFromTheStringsFileShowsNone) {
    // Installed assets of the header alone and a strings file without the event titles.
    FileUtils* files = FileUtils::getInstance();
    // The build's asset root is kept so that it can be put back once the scene exists.
    const std::string buildAssets = files->getAssetRoot();
    const fs::path root = fs::path(files->getWritablePath()) / "assets";
    const std::string header = "Album/Event/event_album_header_story_teppei.jpg";
    fs::create_directories(root / "Album/Event");
    fs::create_directories(root / "en");
    fs::copy_file(fs::path(buildAssets) / header, root / header);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(root / "en/Localizable.strings") << "\"x\" = \"y\";\n";
    files->setAssetRoot(root.string() + "/");
    // The search path is updated after each change of the root, here and on the way back, so that
    // lookups follow the new root.
    LanguageManager::updateSearchPath();
    EventAlbumScene* scene = EventAlbumScene::create(E_EVENT_ID_APRIL, 0);
    // The root is restored before the first assertion, because a failed ASSERT leaves the test at
    // once and would keep the small asset folder in use.
    files->setAssetRoot(buildAssets);
    LanguageManager::updateSearchPath();
    ASSERT_NE(scene, nullptr);
    // "none" is the text the label itself shows; a missing label would read "(none)".
    EXPECT_EQ(titleOf(scene), "none");
    // With the full assets back, a new scene finds the title again, so the earlier miss is not
    // remembered.
    EXPECT_EQ(titleOf(EventAlbumScene::create(E_EVENT_ID_APRIL, 0)), kAprilTitle);
}

TEST_F(EventAlbumScreensTest, TheEventButtonSitsRightOfTheToTitleButtonAndAbove) {
    EventAlbumScene* scene = runAlbum(4, 1);
    ASSERT_NE(scene, nullptr);
    CustomMenuItem* toTitle = buttonShowing(scene, "Common/btn_to_top.png");
    CustomMenuItem* event = buttonShowing(scene, "Common/zorviforeign_btn_to_event.png");
    CustomMenuItem* chara = buttonShowing(scene, "Common/zorviforeign_btn_to_chara1.png");
    ASSERT_TRUE(toTitle && event && chara);
    // The first two centres are 6 points apart on the same height, so the buttons overlap and
    // their order decides which one gets the tap.
    EXPECT_EQ(centreOf(toTitle), Vec2(320, 147));
    EXPECT_EQ(centreOf(event), Vec2(326, 147));
    EXPECT_EQ(centreOf(chara), Vec2(640 * 5 / 6.0f + 2, 147));
    // The order is compared on the parents, since the buttons sit in menus of their own and a
    // button's z order counts only among its siblings.
    EXPECT_GT(event->getParent()->getZOrder(), toTitle->getParent()->getZOrder());
    // A tap on the to-title button's centre reaches the event button.
    tapNode(toTitle);
    EXPECT_EQ(onScene<AlbumEventSelectModalLayer>().size(), 1u);
    // The to-title button's handler must not have run as well.
    EXPECT_EQ(backLines(), 0);
}

TEST_F(EventAlbumScreensTest, BothSelectorsStoreTheStoryTab) {
    struct Case {
        const char* button;
        bool eventSelector;
    };
    for (const Case& c : {Case{"Common/zorviforeign_btn_to_event.png", true},
                          Case{"Common/zorviforeign_btn_to_chara1.png", false}}) {
        SCOPED_TRACE(c.button);
        // The tab starts at 1, so the 0 read after the tap can only come from the selector button.
        settings()->setIntegerForKey("album_old_tab", 1);
        EventAlbumScene* scene = runAlbum(7, 3);
        ASSERT_NE(scene, nullptr);
        // Reading the effects also clears them, so the next read holds just what the tap played.
        takeEffects();
        tapNode(buttonShowing(scene, c.button));
        EXPECT_TRUE(takeEffects().empty());
        EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);
        EXPECT_EQ(onScene<AlbumEventSelectModalLayer>().size(), c.eventSelector ? 1u : 0u);
        const auto chara = onScene<AlbumCharacterSelectModalLayer>();
        ASSERT_EQ(chara.size(), c.eventSelector ? 0u : 1u);
        if (!chara.empty()) {
            // Event ids count from zero: the album was opened with 7, which is August.
            EXPECT_EQ(chara.front()->getEventId(), E_EVENT_ID_AUGUST);
            EXPECT_EQ(chara.front()->getZOrder(), 1000);
        }
        // The stored tab is now 0 while the still list stays on view: the new value matters to the
        // next album, not to this one.
        EXPECT_NE(scene->getChildByTag(EventAlbumScene::STILL_LIST_TAG), nullptr) << "the album stays as it is";
    }
}

TEST_F(EventAlbumScreensTest, ADueInterstitialTakesThePlaceOfTheTextAdvert) {
    // These two settings and the counter of 2 together make the interstitial due when the album
    // opens.
    settings()->setIntegerForKey("install_state", 1);
    settings()->setIntegerForKey("continue_login_days", 3);
    AdInterstitalViewController::getInstance()->setAlbumStoryEndCounter(2);
    EventAlbumScene* scene = runAlbum(1, 0);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->hasTextAdvert());
    // Showing the interstitial starts the count again from 0.
    EXPECT_EQ(AdInterstitalViewController::getInstance()->getAlbumStoryEndCounter(), 0);
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(1)"), 0);
    director()->replaceScene(Scene::create());
    frames(2);
    // No text advert was shown on entry, so leaving must not send the call that hides it.
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(0)"), 0);
}

TEST_F(EventAlbumScreensTest, MusicAndTheWayBackFollowTheStoryMode) {
    struct Case {
        _e_mode_type mode;
        _e_bgm_ music;
        int title;
    };
    // In main mode the title gets no event, -1. In event mode it gets October, id 9, which comes
    // from the current event and not from the album's own event, 2.
    for (const Case& c : {Case{E_MODE_MAIN, E_BGM_TOP_SCENE, -1}, Case{E_MODE_EVENT, E_BGM_EVENT_SCENE, 9}}) {
        SCOPED_TRACE(c.mode);
        EventUtils::setModeEvent(c.mode);
        EventUtils::setEventId(E_EVENT_ID_OCTOBER);
        EventAlbumScene* scene = runAlbum(2, 1);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(AudioManager::getInstance()->getBGM(), c.music);
        // Cleared so that the counts below cover this case alone and not the pass before it.
        log_.clear();
        // The button, the key and the notice in one frame make one fade.
        scene->onBtnBack(nullptr);
        director()->getKeypadDispatcher()->dispatchBackKey();
        NotificationCenter::getInstance()->postNotification(KeypadDispatcher::BACK_KEY_NOTIFICATION);
        // The key press and the notice both arrive, yet just one of them may be logged.
        EXPECT_EQ(countLines("Backキーを押しました"), 1);
        frame();
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        auto* title = dynamic_cast<TitleScene*>(fade.layer);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getEventId(), c.title);
        finishFade();
        // Three requests to go back must build one title scene.
        EXPECT_EQ(countLines("TitleScene::scene("), 1);
    }
}

// --- the episode tiles' screen and the viewer's way back ----------------------------------------------

TEST_F(EventAlbumScreensTest, TheTileScreenShowsThePartsHeaderAndGoesBackToTheStoryTab) {
    // Starting from 1 shows that opening the tile screen is enough to store the story tab; the
    // check below comes before any tap.
    settings()->setIntegerForKey("album_old_tab", 1);
    director()->replaceScene(EventAlbumStorySelectScene::scene(E_EVENT_ID_MAY, 2, 3, 1));
    frames(2);
    auto* tiles = running<EventAlbumStorySelectScene>(EventAlbumStorySelectScene::TAG);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);
    // Hero 2 picks the "rei" base and frame, while the last two arguments, 3 and 1, pick
    // album_story_header_3_1.png.
    EXPECT_EQ(spritesShowing(tiles, "Album/Story/Detail/album_story_header_base_rei.jpg").size(), 1u);
    EXPECT_EQ(spritesShowing(tiles, "Album/Story/Detail/album_story_header_3_1.png").size(), 1u);
    EXPECT_EQ(spritesShowing(tiles, "Album/Story/Detail/album_story_frame_rei.png").size(), 1u);
    auto* list = dynamic_cast<EventAlbumStorySelectTableView*>(tiles->getChildByTag(EventAlbumStorySelectScene::LIST_TAG));
    ASSERT_NE(list, nullptr);
    // 1136 - 454 + 1 = 683 points.
    EXPECT_EQ(list->getTableHeight(), 1136 - 454 + 1);
    tapNode(buttonShowing(tiles, "Common/btn_back.png"));
    frame();
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    auto* album = dynamic_cast<EventAlbumScene*>(fade.layer);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getEventId(), E_EVENT_ID_MAY);
    EXPECT_EQ(album->getCharaId(), 2);
    // The album opens on its story list because the tile screen stored 0 over the 1 set at the
    // start.
    EXPECT_NE(album->getChildByTag(EventAlbumScene::STORY_LIST_TAG), nullptr);
    finishFade();
}

TEST_F(EventAlbumScreensTest, TheViewersBackButtonAndKeyReturnToTheStillTab) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        // The story tab is stored first, so an album that opens on its stills proves that the
        // viewer wrote the tab.
        settings()->setIntegerForKey("album_old_tab", 0);
        director()->replaceScene(EventAlbumStillDetailScene::scene(E_EVENT_ID_DECEMBER, 3, 1));
        frames(2);
        auto* viewer = running<EventAlbumStillDetailScene>(EventAlbumStillDetailScene::TAG);
        ASSERT_NE(viewer, nullptr);
        // The picture name carries the zero-based id: December is 11, hero 3 is naomi and still 1
        // becomes 01.
        EXPECT_EQ(spritesShowing(viewer, "Album/Event/Still/event_still_11_naomi_01.jpg").size(), 1u);
        log_.clear();
        if (key) {
            director()->getKeypadDispatcher()->dispatchBackKey();
            EXPECT_EQ(countLines("Backキーを押しました"), 1);
        } else {
            tapNode(buttonShowing(viewer, "Common/btn_back.png"));
        }
        // Button and key end in the same handler, which runs once.
        EXPECT_EQ(countLines("EventAlbumStillDetailScene::onBtnBack"), 1);
        frame();
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        auto* album = dynamic_cast<EventAlbumScene*>(fade.layer);
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(album->getEventId(), E_EVENT_ID_DECEMBER);
        EXPECT_EQ(album->getCharaId(), 3);
        EXPECT_NE(album->getChildByTag(EventAlbumScene::STILL_LIST_TAG), nullptr);
        finishFade();
    }
    // Ids run from 0 to 11, so 12 is the first one out of range and gives no scene.
    EXPECT_EQ(EventAlbumStillDetailScene::create(static_cast<_e_event_id>(12), 0), nullptr);
}

// --- the event selector -----------------------------------------------------------------------------

TEST_F(EventAlbumScreensTest, TheCurrentEventComesFirstThenTheOthersInOrder) {
    struct Case {
        int current;
        std::vector<int> order;
    };
    for (const Case& c : {Case{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          Case{5, {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}}}) {
        SCOPED_TRACE(c.current);
        // The current event must be set before the list is created, since the order is read from
        // the finished list straight away.
        EventUtils::setEventId(static_cast<_e_event_id>(c.current));
        AlbumEventSelectTableView* list = AlbumEventSelectTableView::create(564, 452);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getEventList(), c.order);
        // Still 12 rows: the current event is not repeated at its usual place.
        EXPECT_EQ(list->getTableView()->getNumberOfCells(), 12);
    }
}

TEST_F(EventAlbumScreensTest, RowsShowBannerAndTitleAndGreyTheEventsNotEntered) {
    // The current event first even though it is not entered.
    EventUtils::setEventId(E_EVENT_ID_APRIL);
    // January alone is entered, so row 0 (April, the current event) and row 2 (February) are
    // locked and row 1 is open.
    EventUtils::setEnterEvent(E_EVENT_ID_JANUARY);
    AlbumEventSelectTableView* list = show(AlbumEventSelectTableView::create(564, 452));
    // The table is one point higher than the 452 asked for.
    EXPECT_EQ(list->getTableHeight(), 453);
    EXPECT_EQ(list->cellSizeForTable(list->getTableView()), Size(564, 177));
    struct Case {
        int row;
        const char* banner;
        bool locked;
    };
    // The banner numbers count from one, the ids from zero: April has id 3 and shows
    // zorviforeign_event_4.png.
    for (const Case& c : {Case{0, "Album/EventSelect/zorviforeign_event_4.png", true},
                          Case{1, "Album/EventSelect/zorviforeign_event_1.png", false},
                          Case{2, "Album/EventSelect/zorviforeign_event_2.png", true}}) {
        SCOPED_TRACE(c.row);
        Node* banner = bannerOf(list, c.row);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getPictureName(), c.banner);
        EXPECT_FLOAT_EQ(banner->getScale(), 0.9f);
        EXPECT_EQ(banner->getPosition(), Vec2(282, 108));
        // The lock is looked for as the banner's first child; a banner without children counts as
        // open.
        LayerColor* lock = banner->getChildren().empty() ? nullptr : dynamic_cast<LayerColor*>(banner->getChildren().front());
        ASSERT_EQ(lock != nullptr, c.locked);
        if (lock) {
            EXPECT_EQ(lock->getOpacity(), 136);
            // The lock is as large as the banner before scaling. As the banner's child it shrinks
            // with it by 0.9 and so still covers it.
            EXPECT_EQ(lock->getContentSize(), banner->getContentSize());
        }
        Label* title = eventTitleOf(list, c.row);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getPosition(), Vec2(282, 20));
        EXPECT_EQ(title->getColor(), c.locked ? Color3B(136, 136, 136) : Color3B(255, 255, 255));
    }
    EXPECT_EQ(eventTitleOf(list, 0)->getString(), kAprilTitle);
}

// Every size inside the window is design units times k, the list's cut to whole points.
TEST_F(EventAlbumScreensTest, TheListScalesWithTheWindowAtTwiceTheDesignWidth) {
    // Twice the design width of 640 gives k = 2. The size must be set before the popup is created,
    // because the layout is worked out from it.
    director()->setWinSize(Size(1280, 2272));
    AlbumEventSelectModalLayer* popup = AlbumEventSelectModalLayer::create();
    ASSERT_NE(popup, nullptr);
    screen_->addChild(popup, 1000);
    popup->exec();
    AlbumEventSelectTableView* list = popup->getList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getPosition(), Vec2(0, 100));
    // The width is 564 * 2 = 1128 and the height 452 * 2 + 1 = 905: the extra point is added after
    // scaling and is not doubled.
    EXPECT_EQ(list->getTableView()->getViewSize(), Size(1128, (640 - 108 - 80) * 2 + 1));
    EXPECT_EQ(list->cellSizeForTable(list->getTableView()), Size(1128, 354));
    // The banner's place doubles from (282, 108) at design size.
    EXPECT_EQ(bannerOf(list, 0)->getPosition(), Vec2(564, 216));
    // The popup laid out for the large window leaves before the design size and scale factor are
    // restored for the tests that follow.
    screen_->removeAllChildren();
    director()->setWinSize(Size(640, 1136));
    director()->setContentScaleFactor(1);
}

// A fresh profile has no entered event, so the rows on view are locked and must swallow a tap
// without sound or change.
TEST_F(EventAlbumScreensTest, WithNoEventEnteredOnlyTheCloseCrossActs) {
    EventAlbumScene* album = runAlbum(0, 0);
    ASSERT_NE(album, nullptr);
    AlbumEventSelectModalLayer* popup = openSelector(album);
    ASSERT_NE(popup, nullptr);
    Node* window = popup->getWindow();
    AlbumEventSelectTableView* list = popup->getList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), window);
    EXPECT_EQ(list->getPosition(), Vec2(0, 50));
    EXPECT_EQ(list->getTableHeight(), 640 - 108 - 80 + 1);
    // At 60 frames a second 11 frames are about 0.18 s and the two below make it about 0.22 s, so
    // the scale-in must end between these two checks.
    frames(11);  // 0.18 s: the header and the close cross wait for the scale-in
    EXPECT_TRUE(spritesShowing(window, "zorviforeign_header_ev_select.png").empty());
    EXPECT_TRUE(buttonsIn(window).empty());
    frames(2);
    ASSERT_EQ(spritesShowing(window, "zorviforeign_header_ev_select.png").size(), 1u);
    // The window's lower left corner (38, 248) plus the place inside it (282, 578) gives (320,
    // 826) on the screen.
    EXPECT_EQ(centreOf(spritesShowing(window, "zorviforeign_header_ev_select.png").front()),
              Vec2(38, 248) + Vec2(282, 578));
    takeEffects();
    // Row 0 is the current event and row 1 another one: being current does not open an event.
    for (int row = 0; row < 2; ++row) {
        ASSERT_NE(bannerOf(list, row), nullptr);
        tapNode(bannerOf(list, row));
    }
    EXPECT_EQ(popup->getParent(), director()->getRunningScene());
    // The list must still hang in the window after the taps, not just the popup on the scene.
    EXPECT_EQ(list->getParent(), window);
    EXPECT_TRUE(onScene<AlbumCharacterSelectModalLayer>().empty());
    EXPECT_TRUE(takeEffects().empty());
    tapNode(buttonShowing(window, "Common/btn_x_close.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_TRUE(onScene<AlbumEventSelectModalLayer>().empty());
    // The popup gives up its touch delegate once on the way out, and the log names the handler
    // that did it.
    EXPECT_EQ(countLines("removeDelegate : onCloseCallback() Line(170) )"), 1);
}

// An entered event: the character selector for it replaces the popup; closing that leaves the
// album below as it was. Shown under the address sanitizer: the list and the popup leave inside
// their own handlers.
TEST_F(EventAlbumScreensTest, AnEnteredEventOpensItsCharacterSelectorInPlaceOfThePopup) {
    // March is both entered and current, which puts it in row 0 as an open row.
    EventUtils::setEnterEvent(E_EVENT_ID_MARCH);
    EventUtils::setEventId(E_EVENT_ID_MARCH);
    settings()->setIntegerForKey("album_old_tab", 1);
    // The album shows another event, 6, so a character selector for March proves that the tapped
    // row decides and not the album.
    EventAlbumScene* album = runAlbum(6, 1);
    ASSERT_NE(album, nullptr);
    // The pointer is kept to show later that the same grid is still there, not an equal one built
    // anew.
    Node* grid = album->getChildByTag(EventAlbumScene::STILL_LIST_TAG);
    ASSERT_NE(grid, nullptr);
    AlbumEventSelectModalLayer* popup = openSelector(album);
    ASSERT_NE(popup, nullptr);
    // 15 frames take the popup past its scale-in before the row is tapped.
    frames(15);
    AlbumEventSelectTableView* list = popup->getList();
    ASSERT_NE(list, nullptr);
    takeEffects();
    ASSERT_NE(bannerOf(list, 0), nullptr);
    tapNode(bannerOf(list, 0));
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    // The popup is gone within the tap itself; no frame runs between the tap and this check.
    EXPECT_TRUE(onScene<AlbumEventSelectModalLayer>().empty());
    EXPECT_EQ(countLines("removeDelegate : onBtnEventSelect() Line(187) )"), 1);
    const auto chara = onScene<AlbumCharacterSelectModalLayer>();
    ASSERT_EQ(chara.size(), 1u);
    EXPECT_EQ(chara.front()->getEventId(), E_EVENT_ID_MARCH);
    EXPECT_EQ(chara.front()->getZOrder(), 1000);
    // The character selector needs its frames too before its close cross can be tapped.
    frames(15);
    tapNode(buttonShowing(chara.front()->getWindow(), "Common/btn_x_close.png"));
    frame();
    EXPECT_TRUE(onScene<AlbumCharacterSelectModalLayer>().empty());
    EXPECT_EQ(running<EventAlbumScene>(EventAlbumScene::TAG), album);
    // Opening the selector stored the story tab, yet the album below keeps its still grid.
    EXPECT_EQ(album->getChildByTag(EventAlbumScene::STILL_LIST_TAG), grid);
}

// The back key under an open event selector: the album leads to the title, which takes the
// next tap, and nothing keeps the selector alive.
TEST_F(EventAlbumScreensTest, TheBackKeyUnderTheEventSelectorLeavesNothingBehind) {
    EventAlbumScene* album = runAlbum(3, 0);
    ASSERT_NE(album, nullptr);
    AlbumEventSelectModalLayer* popup = openSelector(album);
    ASSERT_NE(popup, nullptr);
    // The extra reference keeps the popup readable after its scene is gone and lets its count be
    // checked.
    RefPtr<AlbumEventSelectModalLayer> held(popup);
    frames(20);
    // The key goes to the album under the popup, so the popup leaves with the scene and not
    // through its own close button.
    director()->getKeypadDispatcher()->dispatchBackKey();
    finishFade();
    TitleScene* title = TitleScene::getTitle(director()->getRunningScene());
    ASSERT_NE(title, nullptr);
    // Two frames give the old scene time to be released before the references are counted.
    frames(2);
    // The one reference left is the test's own.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    // A delegate left behind would go on receiving touches for a popup that is no longer on the
    // screen.
    EXPECT_FALSE(touches()->hasDelegate(held.get()));
    log_.clear();
    // The title's button gets this tap only if nothing from the old scene catches it first.
    tapNode(buttonShowing(title, "Title/Normal/zorviforeign_album_btn.png"));
    EXPECT_EQ(countLines("TitleScene::onBtnAlbum"), 1);
}
