// The side-story album screens: the chapter list (its rows, advert cells and rebuild), the
// album screen (tabs, title, buttons, the way back), the still grid, the still viewer and the
// episode tiles.
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryAlbumStillDetailScene.h"
#include "Classes/SideStory/SideStoryAlbumStillTableView.h"
#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/SideStory/SideStoryAlbumStorySelectTableView.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/SideStoryScene.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/KeypadDispatcher.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryMovieAdPopupBase.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "tests/game/sidestory/SideStoryAlbumScreensFixture.h"

using namespace zorvi;
using sidestory_test::side;

namespace {

// Builds the chapter list without the album around it, so that its rows, touches and rebuild can
// be checked apart from the tabs and buttons. The fixture supplies the scene, the frame stepping
// and the picture helpers.
class SideStoryChapterListTest : public sidestory_test::SideStoryAlbumScreensFixture {
protected:
    // Passes on the null that create returns when it refuses a side story, so each caller asserts
    // the result before using it. Otherwise the list is put on the fixture's scene, which matters
    // to the touch checks: a non-null getParent() there means that the list has not closed itself.
    SideStoryAlbumStoryTableView* makeList(int id, int hero) {
        SideStoryAlbumStoryTableView* list =
            SideStoryAlbumStoryTableView::create(side(id), hero, 612, E_SIDE_STORY_COMEFROM_CHARA_SELECT);
        if (list) scene()->addChild(list);
        return list;
    }
};

// Lock rule handed to setSideStoryChapterOpenForTest. It ignores the first two arguments and
// returns false just for chapter 2, so chapters 1 and 3 stay open on either side of the locked
// one.
bool lockChapterTwo(int, _e_side_story_id, int chapter) { return chapter != 2; }

TEST_F(SideStoryChapterListTest, RowsArePrologueThenChapters) {
    struct Case {
        int id, hero, rows;
        bool prologue;
    };
    // The row count includes the prologue. Case 7 has 5 rows, the prologue and four chapters,
    // while case 3 has 3 rows and no prologue, so its row 0 is chapter 1.
    for (const Case& c : {Case{7, 0, 5, true}, Case{11, 2, 4, true}, Case{3, 2, 3, false}, Case{12, 2, 1, false}}) {
        SCOPED_TRACE(c.id);
        SideStoryAlbumStoryTableView* list = makeList(c.id, c.hero);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), c.rows);
        EXPECT_EQ(list->hasPrologue(), c.prologue);
        const std::string base = std::string("Album/Story/scenario_title_base_") + g_character_names[c.hero] + ".png";
        // The whole picture list is compared, in order, so an additional or swapped sprite in row
        // 0 fails too. The prologue flag changes just the middle picture; the base follows the
        // hero's name.
        const std::vector<std::string> first = rowPictures(list->getTableView(), 0);
        const std::vector<std::string> expected = {
            base, c.prologue ? "Album/Story/zorviforeign_chapter_prologue.png" : "Album/Story/zorviforeign_chapter_1.png",
            "Album/Story/zorviforeign_sidestory_icon_unnecessary.png"};
        EXPECT_EQ(first, expected);
        for (int row = 0; row < c.rows; ++row) EXPECT_TRUE(list->isRowEnabled(row));
        // Takes the list off the shared scene so that the next case does not run with two lists on
        // it.
        list->removeFromParent();
    }
    // For this side story create gives null, not a list with zero rows.
    EXPECT_EQ(SideStoryAlbumStoryTableView::create(side(13), 0, 612, E_SIDE_STORY_COMEFROM_SIDE_SELECT), nullptr);
}

TEST_F(SideStoryChapterListTest, TouchedRowsOpenTheirTiles) {
    struct Case {
        int row;
        int chapter;
        bool prologue;
    };
    // With the prologue in row 0, a row's index equals its chapter: row 3 opens chapter 3. Row 0
    // has no chapter number of its own and is passed on as chapter 1 with the prologue flag set,
    // so the flag is what tells it from the real chapter 1.
    for (const Case& c : {Case{0, 1, true}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.row);
        // A touch fades to another scene, so each case gets its own running scene in place of the
        // fixture's. The frame lets the replacement take effect before the list is added.
        Scene* running = Scene::create();
        director()->replaceScene(running);
        frame();
        SideStoryAlbumStoryTableView* list =
            SideStoryAlbumStoryTableView::create(side(7), 0, 612, E_SIDE_STORY_COMEFROM_CHARA_SELECT);
        ASSERT_NE(list, nullptr);
        running->addChild(list);
        list->tableCellTouched(list->getTableView(), list->getTableView()->cellAtIndex(c.row));
        // The list leaves its parent inside the touch call itself; no frame has run since.
        EXPECT_EQ(list->getParent(), nullptr);
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        auto* tiles = dynamic_cast<SideStoryAlbumStorySelectScene*>(fade.layer);
        ASSERT_NE(tiles, nullptr);
        EXPECT_EQ(tiles->getChapter(), c.chapter);
        EXPECT_EQ(tiles->isPrologue(), c.prologue);
        EXPECT_EQ(tiles->getComeFromMode(), E_SIDE_STORY_COMEFROM_CHARA_SELECT);
        // Lets the half-second fade run out before the next case replaces the scene again.
        frames(60);
    }
}

// Chapter 2 of rei's three in side story 3 locked, with today's views used up: the advert cell
// follows chapter 2, shows the missing pieces on the disabled and finished pictures, and
// neither it nor the locked row reacts.
TEST_F(SideStoryChapterListTest, LockedChapterGetsAnAdvertCellAtTheLimit) {
    // Must come before makeList, because the list takes its lock state when it is built and does
    // not notice a later change by itself.
    setSideStoryChapterOpenForTest(&lockChapterTwo);
    SideStoryMovieAdController* movies = SideStoryMovieAdController::getInstance();
    // Setting the count to the day's maximum is what turns isEnableMovieView() false. The
    // controller is a shared instance, so the count is reset at the end of the test to keep it
    // from reaching later ones.
    movies->setMoviePlayCount(AppConfigUtils::getSideStoryMaxMoviePlayCount());
    ASSERT_FALSE(movies->isEnableMovieView());
    SideStoryAlbumStoryTableView* list = makeList(3, 2);
    ASSERT_NE(list, nullptr);
    TableView* table = list->getTableView();
    // Three chapters plus one advert cell make four. getScenarioCellNum does the same sum from the
    // chapter count, turning 3 into 4.
    ASSERT_EQ(list->numberOfCellsInTableView(table), 4);
    EXPECT_EQ(list->getScenarioCellNum(3), 4);
    // Pairs of chapter number and advert flag. getScenarioNo and isMovieAdCell count cells from 1,
    // while the table counts from 0: cell 3, the pair {2, true}, is the advert at table index 2.
    // The advert carries the number of the chapter it unlocks, and chapter 3 moves down to cell 4.
    const std::vector<std::pair<int, bool>> rows = {{1, false}, {2, false}, {2, true}, {3, false}};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(list->getScenarioNo(r), rows[r - 1].first) << r;
        EXPECT_EQ(list->isMovieAdCell(r), rows[r - 1].second) << r;
    }
    // The locked row shows two pictures, the base and the chapter's off title, without the icon
    // that ends an open row's list.
    EXPECT_EQ(rowPictures(table, 1), (std::vector<std::string>{"Album/Story/scenario_title_base_rei.png",
                                                               "Album/Story/zorviforeign_sidestory_chapter_2_off.png"}));
    const std::vector<std::string> advert = rowPictures(table, 2);
    // Asserted before the indexing below. The size is a minimum because just the first three
    // pictures matter here; the filter's own picture is checked separately.
    ASSERT_GE(advert.size(), 3u);
    EXPECT_EQ(advert[0], "Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_base.jpg");
    EXPECT_EQ(advert[1], "Album/Story/zorviforeign_sidestory_chapter_2_off.png");
    EXPECT_EQ(advert[2], "Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_disable.png");

    // Tag 100 is the cell's container and 101 the base inside it. The label, the filter and the
    // state marker are direct children of that base, which is why the lookups below start from it.
    Node* base = table->cellAtIndex(2)->getChildByTag(100)->getChildByTag(101);
    auto* label = dynamic_cast<Label*>(base->getChildByTag(SideStoryAlbumStoryTableView::LABEL_TAG));
    ASSERT_NE(label, nullptr);
    // The expected number is asked of the piece manager, not written as a constant, so the test
    // checks that the label agrees with the manager. If 3 pieces are missing, the %d of the
    // localised text becomes 3.
    const int missing = SideStoryTicketPieceManager::getInstance()->getNeetToUnlockPieceNum(2, side(3), 2);
    EXPECT_EQ(label->getString(),
              fillNumbersInOrder(LanguageManager::LocalizedString("%d回視聴で解放", "none"), {missing}));
    Node* filter = base->getChildByTag(SideStoryAlbumStoryTableView::FILTER_TAG);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(spritePictures(filter),
              (std::vector<std::string>{"Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_finished.png"}));
    // No state marker or refresh when no view is left.
    for (int tag : {9999, 10000, 10001}) EXPECT_EQ(base->getChildByTag(tag), nullptr);

    // isRowEnabled takes the table's index from 0, unlike isMovieAdCell above, so 2 is the advert
    // here.
    EXPECT_FALSE(list->isRowEnabled(2));
    // Row 1 is the locked chapter and row 2 its advert. A row that reacts removes the list from
    // its parent during the touch, so a parent that is still there shows that nothing was opened.
    for (int row : {1, 2}) {
        list->tableCellTouched(table, table->cellAtIndex(row));
        EXPECT_NE(list->getParent(), nullptr);
    }
    movies->resetMoviePlayCount();
}

TEST_F(SideStoryChapterListTest, ForcedReloadRebuildsFromTheLockState) {
    // The flag is static, so a request can be pending before a list exists. Creating the list
    // clears it, since the fresh rows already match the lock state.
    SideStoryAlbumStoryTableView::reqForceReload = true;
    SideStoryAlbumStoryTableView* list = makeList(3, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(SideStoryAlbumStoryTableView::reqForceReload);
    frame();
    // Nothing is locked yet, so the three chapters fill indices 0 to 2 and there is no cell at 3.
    EXPECT_EQ(list->getTableView()->cellAtIndex(3), nullptr);
    // Changing the lock rule alone must not alter the table, even after a frame. The rebuild waits
    // for the flag, so code that unlocks or locks a chapter has to raise it.
    setSideStoryChapterOpenForTest(&lockChapterTwo);
    frame();
    EXPECT_EQ(list->getTableView()->cellAtIndex(3), nullptr);
    // The next frame sees the flag, clears it and rebuilds. Chapter 2 is now locked, so its advert
    // takes index 2 and chapter 3 moves to index 3, the cell that was missing before.
    SideStoryAlbumStoryTableView::reqForceReload = true;
    frame();
    EXPECT_FALSE(SideStoryAlbumStoryTableView::reqForceReload);
    EXPECT_NE(list->getTableView()->cellAtIndex(3), nullptr);
    EXPECT_EQ(rowPictures(list->getTableView(), 2).at(0),
              "Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_base.jpg");
}

}  // namespace

// --- the album screen, its still grid and the still viewer ------------------------------------------

namespace {

class SideStoryAlbumTest : public sidestory_test::SideStoryAlbumScreensFixture {
protected:
    // One test switches to event mode, which is set through a static call and would outlast it.
    // Main mode is restored before the fixture's own clean-up.
    void TearDown() override {
        EventUtils::setModeEvent(E_MODE_MAIN);
        SideStoryAlbumScreensFixture::TearDown();
    }
    // Goes through a real scene change and two frames, so the returned album is the one on the
    // running scene. Tests that tap buttons or send keys need this; those that look just at a new
    // album's state call create directly.
    SideStoryAlbumScene* runAlbum(int id, int hero, _e_side_story_comefrom_mode mode) {
        director()->replaceScene(SideStoryAlbumScene::scene(side(id), hero, mode));
        frames(2);
        return running<SideStoryAlbumScene>(SideStoryAlbumScene::TAG);
    }
    // A missing header gives a readable text, so the comparison fails with a clear message where a
    // null would crash.
    static std::string headerOf(SideStoryAlbumScene* album) {
        Node* header = album->getChildByTag(SideStoryAlbumScene::HEADER_TAG);
        return header ? header->getPictureName() : "(none)";
    }
};

TEST_F(SideStoryAlbumTest, OpensOnTheStoredTabAndMarksTheSideStoryViewed) {
    struct Case {
        int oldTab;
        bool still;
    };
    // Stored tab 0 is the story list and 1 the still grid. Exactly one of the two lists may exist
    // at a time, so each case checks for one and against the other.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.oldTab);
        // Cleared in each case, so the viewed mark read after create can come just from that call.
        setViewSideStoryStatus(side(7), false);
        settings()->setIntegerForKey("album_old_tab", c.oldTab);
        SideStoryAlbumScene* album = SideStoryAlbumScene::create(side(7), 2, E_SIDE_STORY_COMEFROM_SIDE_SELECT);
        ASSERT_NE(album, nullptr);
        EXPECT_TRUE(isViewSideStoryStatus(side(7)));
        Node* story = album->getChildByTag(SideStoryAlbumScene::STORY_LIST_TAG);
        Node* still = album->getChildByTag(SideStoryAlbumScene::STILL_LIST_TAG);
        EXPECT_EQ(dynamic_cast<SideStoryAlbumStoryTableView*>(story) != nullptr, !c.still);
        EXPECT_EQ(dynamic_cast<SideStoryAlbumStillTableView*>(still) != nullptr, c.still);
        // The open tab's toggle is at index 1 and the other at 0. With stored tab 1, the still
        // toggle reads 1 and the story toggle 0.
        EXPECT_EQ(album->getStoryToggle()->getSelectedIndex(), c.still ? 1u : 0u);
        EXPECT_EQ(album->getStillToggle()->getSelectedIndex(), c.still ? 0u : 1u);
        EXPECT_EQ(headerOf(album), std::string("Album/Side/zorviforeign_album_header_") + (c.still ? "still" : "story") +
                                       "_rei.jpg");
        Label* title = album->getTitleLabel();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "Lovers Night in Winter");
        EXPECT_FLOAT_EQ(title->getFontSize(), 22);
        EXPECT_EQ(title->getColor(), Color3B(13, 0, 45));
        // The label's position is its centre, so adding half the width gives its right edge, which
        // must stay at 620 whatever the text's length. A title 200 wide would be centred at 520.
        EXPECT_FLOAT_EQ(title->getPosition().x + title->getContentSize().width / 2, 640 - 20);
        EXPECT_FALSE(album->isTouchEnabled());
    }
    EXPECT_EQ(SideStoryAlbumScene::create(side(13), 0, E_SIDE_STORY_COMEFROM_SIDE_SELECT), nullptr);
}

TEST_F(SideStoryAlbumTest, ASwitchRedrawsTheTitleLargerAndWritesNoTab) {
    settings()->setIntegerForKey("album_old_tab", 0);
    SideStoryAlbumScene* album = runAlbum(7, 0, E_SIDE_STORY_COMEFROM_SIDE_SELECT);
    ASSERT_NE(album, nullptr);
    Node* list = album->getChildByTag(SideStoryAlbumScene::STORY_LIST_TAG);
    // Tapping the tab that is already open must keep the very same list; a rebuilt one would have
    // another address.
    tapNode(album->getStoryToggle());
    frame();
    EXPECT_EQ(album->getChildByTag(SideStoryAlbumScene::STORY_LIST_TAG), list);
    tapNode(album->getStillToggle());
    frame();
    EXPECT_EQ(album->getChildByTag(SideStoryAlbumScene::STORY_LIST_TAG), nullptr);
    EXPECT_NE(album->getChildByTag(SideStoryAlbumScene::STILL_LIST_TAG), nullptr);
    EXPECT_EQ(headerOf(album), "Album/Side/zorviforeign_album_header_still_teppei.jpg");
    ASSERT_NE(album->getTitleLabel(), nullptr);
    EXPECT_FLOAT_EQ(album->getTitleLabel()->getFontSize(), 24);
    // The still tab is showing, yet the stored tab is still 0: a switch alone is not remembered.
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);
}

TEST_F(SideStoryAlbumTest, ButtonsFollowTheComeFromMode) {
    struct Case {
        _e_side_story_comefrom_mode mode;
        const char* toList;
        float listX;
        bool toChara;
    };
    for (const Case& c : {Case{E_SIDE_STORY_COMEFROM_SIDE_SELECT, "zorviforeign_btn_to_side2.png", 480, false},
                          Case{E_SIDE_STORY_COMEFROM_CHARA_SELECT, "zorviforeign_btn_to_side1.png", 326, true}}) {
        SCOPED_TRACE(c.mode);
        SideStoryAlbumScene* album = SideStoryAlbumScene::create(side(9), 1, c.mode);
        ASSERT_NE(album, nullptr);
        EXPECT_NE(buttonShowing(album, "Common/btn_to_top.png"), nullptr);
        CustomMenuItem* toList = buttonShowing(album, std::string("Common/") + c.toList);
        ASSERT_NE(toList, nullptr);
        // A menu item's position is relative to its menu, so both are added to get the place on
        // the album.
        EXPECT_FLOAT_EQ(toList->getParent()->getPosition().x + toList->getPosition().x, c.listX);
        EXPECT_EQ(buttonShowing(album, "Common/zorviforeign_btn_to_chara1.png") != nullptr, c.toChara);
        // The name is a fragment here, standing for the to-list picture of the other mode, which
        // must not appear beside this mode's own.
        EXPECT_EQ(buttonShowing(album, c.toChara ? "_to_side2" : "_to_side1"), nullptr);
    }
}

// The title music and the main title also in event mode; one fade for button, key and notice
// in one frame; the balloon off.
TEST_F(SideStoryAlbumTest, AllWaysBackMakeOneFadeToTheMainTitle) {
    EventUtils::setModeEvent(E_MODE_EVENT);
    // Turned on first, so that finding it off afterwards shows that opening the album did it.
    SideStoryMovieAdController::getInstance()->setSideAdMovieFukidashiShow(true);
    SideStoryAlbumScene* album = runAlbum(9, 1, E_SIDE_STORY_COMEFROM_SIDE_SELECT);
    ASSERT_NE(album, nullptr);
    EXPECT_FALSE(SideStoryMovieAdController::getInstance()->isSideAdMovieFukidashiShow());
    EXPECT_EQ(AudioManager::getInstance()->getBGM(), E_BGM_TOP_SCENE);
    // Cleared once the album is running, so the count at the end covers just the ways back.
    log_.clear();
    // Button, key and notice arrive with no frame between them. The album has to fold them into
    // one request, or the title scene would be built more than once.
    album->onBtnBack(nullptr);
    director()->getKeypadDispatcher()->dispatchBackKey();
    NotificationCenter::getInstance()->postNotification(KeypadDispatcher::BACK_KEY_NOTIFICATION);
    frame();
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    auto* title = dynamic_cast<TitleScene*>(fade.layer);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getEventId(), -1);
    finishFade();
    // Counted after the fade has finished, so a second title scene made late would show up as
    // well.
    EXPECT_EQ(log_.count("TitleScene::scene("), 1);
}

TEST_F(SideStoryAlbumTest, StillGridWithoutStillsSaysSo) {
    SideStoryAlbumStillTableView* grid =
        SideStoryAlbumStillTableView::create(side(1), 0, 612, E_SIDE_STORY_COMEFROM_SIDE_SELECT);
    // A side story without stills is not refused: create still returns a grid, with zero cells and
    // a message in their place.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getStillNum(), 0);
    EXPECT_EQ(grid->numberOfCellsInTableView(grid->getTableView()), 0);
    const std::string text = LanguageManager::LocalizedString("この外伝ストーリーに\nスチルはありません", "none");
    bool shown = false;
    // The message label is a grandchild of the grid, so the search goes one level below its
    // children.
    for (Node* child : grid->getChildren()) {
        for (Node* inner : child->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(inner)) shown = shown || label->getString() == text;
        }
    }
    EXPECT_TRUE(shown);
}

// Still 1 of teppei's side story 7: the grid opens it, the viewer shows and names it, and back
// returns to the album's still tab in the same mode.
TEST_F(SideStoryAlbumTest, StillOpensTheViewerWhichGoesBackToTheStillTab) {
    settings()->setIntegerForKey("album_old_tab", 0);
    SideStoryAlbumScene* album = runAlbum(7, 0, E_SIDE_STORY_COMEFROM_CHARA_SELECT);
    ASSERT_NE(album, nullptr);
    tapNode(album->getStillToggle());
    frame();
    auto* grid = dynamic_cast<SideStoryAlbumStillTableView*>(album->getChildByTag(SideStoryAlbumScene::STILL_LIST_TAG));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isStillOpened(1));
    // Unlike a tab switch, opening a still writes tab 1. It takes the still's number, which the
    // viewer must then report as its own.
    grid->onActionStill(1);
    EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 1);
    Fade fade = startedFade();
    auto* viewer = dynamic_cast<SideStoryAlbumStillDetailScene*>(fade.layer);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getStillNo(), 1);
    finishFade();
    // Looked up again on the running scene, to show that the layer the fade brought in is the one
    // that stayed.
    viewer = running<SideStoryAlbumStillDetailScene>(SideStoryAlbumStillDetailScene::TAG);
    ASSERT_NE(viewer, nullptr);
    bool shown = false;
    for (Node* child : viewer->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            // The number in the file name is one above the side story's: 8 for side story 7,
            // followed by still 1.
            shown = shown || sprite->getPictureName() == "Album/Side/Still/zorviforeign_teppei_8_1.jpg";
        }
    }
    EXPECT_TRUE(shown);
    // Overwrites the 1 that the grid stored. The still list found after going back must therefore
    // come from the viewer's own way back, not from that earlier value.
    settings()->setIntegerForKey("album_old_tab", 0);
    director()->getKeypadDispatcher()->dispatchBackKey();
    EXPECT_EQ(log_.count("SideStoryAlbumStillDetailScene::onBtnBack"), 1);
    frame();
    fade = startedFade();
    auto* back = dynamic_cast<SideStoryAlbumScene*>(fade.layer);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getSideStoryId(), side(7));
    EXPECT_EQ(back->getCharaId(), 0);
    EXPECT_EQ(back->getComeFromMode(), E_SIDE_STORY_COMEFROM_CHARA_SELECT);
    EXPECT_NE(back->getChildByTag(SideStoryAlbumScene::STILL_LIST_TAG), nullptr);
    finishFade();
}

}  // namespace

// --- the episode tiles ------------------------------------------------------------------------------

namespace {

// Covers the screen between the chapter list and the story itself. Its tile table is reached
// through the screen's list tag, and the tiles through the tags inside the table's first cell.
class SideStoryTilesTest : public sidestory_test::SideStoryAlbumScreensFixture {
protected:
    SideStoryAlbumStorySelectScene* runTiles(int id, int hero, int chapter, bool prologue,
                                             _e_side_story_comefrom_mode mode) {
        director()->replaceScene(SideStoryAlbumStorySelectScene::scene(side(id), hero, chapter, prologue, mode));
        frames(2);
        return running<SideStoryAlbumStorySelectScene>(SideStoryAlbumStorySelectScene::TAG);
    }
    static SideStoryAlbumStorySelectTableView* tilesOf(SideStoryAlbumStorySelectScene* screen) {
        return dynamic_cast<SideStoryAlbumStorySelectTableView*>(
            screen->getChildByTag(SideStoryAlbumStorySelectScene::LIST_TAG));
    }
    // The tags of row 0's tiles.
    static std::vector<int> tileTags(SideStoryAlbumStorySelectTableView* list) {
        std::vector<int> tags;
        TableViewCell* cell = list->getTableView()->cellAtIndex(0);
        Node* container = cell ? cell->getChildByTag(100) : nullptr;
        Node* menu = container ? container->getChildByTag(101) : nullptr;
        // A break anywhere on the path from cell to container to menu gives an empty list, so the
        // comparison fails without a crash.
        if (!menu) return tags;
        for (Node* item : menu->getChildren()) tags.push_back(item->getTag());
        return tags;
    }
};

TEST_F(SideStoryTilesTest, TileCountsAndHeaderFollowChapterOrPrologue) {
    struct Case {
        int id, hero, chapter;
        bool prologue;
        std::vector<int> tiles;
        const char* title;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, true, {0, 1, 2, 3}, "Album/Story/Detail/zorviforeign_album_story_header_chapter_prologue.png"},
        {7, 2, 1, true, {0, 1}, "Album/Story/Detail/zorviforeign_album_story_header_chapter_prologue.png"},
        {7, 2, 3, false, {0, 1}, "Album/Story/Detail/zorviforeign_album_story_header_chapter_3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts from the other tab, so the 0 read below proves that opening this screen stores
        // the story tab. Its way back relies on that to land on the chapter list.
        settings()->setIntegerForKey("album_old_tab", 1);
        SideStoryAlbumStorySelectScene* screen = runTiles(c.id, c.hero, c.chapter, c.prologue,
                                                          E_SIDE_STORY_COMEFROM_SIDE_SELECT);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);
        SideStoryAlbumStorySelectTableView* list = tilesOf(screen);
        ASSERT_NE(list, nullptr);
        // The table takes what is left of 1136 after 454, so 682.
        EXPECT_EQ(list->getTableHeight(), 1136 - 454);
        // The tiles share a single cell, even the four of the first case, which is why tileTags
        // looks no further than row 0.
        EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), 1);
        EXPECT_EQ(tileTags(list), c.tiles);
        bool titled = false;
        for (Node* child : screen->getChildren()) {
            // The prologue flag decides the header picture, not the chapter: both prologue cases
            // pass chapter 1 and still expect the prologue picture.
            for (const std::string& name : spritePictures(child)) titled = titled || name == c.title;
        }
        EXPECT_TRUE(titled);
        EXPECT_EQ(AudioManager::getInstance()->getBGM(), E_BGM_TOP_SCENE);
    }
}

TEST_F(SideStoryTilesTest, AnEpisodePlaysInTheSideStorySceneAndTileZeroDoesNot) {
    SideStoryAlbumStorySelectScene* screen = runTiles(0, 0, 1, true, E_SIDE_STORY_COMEFROM_SIDE_SELECT);
    ASSERT_NE(screen, nullptr);
    SideStoryAlbumStorySelectTableView* list = tilesOf(screen);
    ASSERT_NE(list, nullptr);
    // Stored first, so that the check after onActionStory shows that the call itself replaced it.
    settings()->setStringForKey("album_story_flag", "flag1");
    // Takes the tile's number, the same as its tag. Like the chapter list on a touch, the table
    // removes itself within the call and the fade has already started when it returns.
    list->onActionStory(2);
    EXPECT_EQ(settings()->getStringForKey("album_story_flag", "?"), "");
    EXPECT_EQ(list->getParent(), nullptr);
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    auto* story = dynamic_cast<SideStoryScene*>(fade.layer);
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->isPrologue());
    EXPECT_EQ(story->getSideStoryId(), side(0));
    finishFade();
}

TEST_F(SideStoryTilesTest, BackOpensTheAlbumOnItsStoryTabInTheSameMode) {
    SideStoryAlbumStorySelectScene* screen = runTiles(9, 1, 1, false, E_SIDE_STORY_COMEFROM_CHARA_SELECT);
    ASSERT_NE(screen, nullptr);
    // Uses the real button, so the menu wiring is tested along with the handler. Side story,
    // character and mode must all come through unchanged, or the album would open with the wrong
    // bottom buttons.
    tapNode(buttonShowing(screen, "Common/btn_back.png"));
    frame();
    const Fade fade = startedFade();
    auto* album = dynamic_cast<SideStoryAlbumScene*>(fade.layer);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getSideStoryId(), side(9));
    EXPECT_EQ(album->getCharaId(), 1);
    EXPECT_EQ(album->getComeFromMode(), E_SIDE_STORY_COMEFROM_CHARA_SELECT);
    EXPECT_NE(album->getChildByTag(SideStoryAlbumScene::STORY_LIST_TAG), nullptr);
    finishFade();
}

}  // namespace

namespace {

// The table reports the highlight before the layer's touch-began has the point: the tile under
// the new point takes the light-green veil, which goes when the touch ends.
TEST_F(SideStoryTilesTest, AnEarlyHighlightIsLightGreen) {
    SideStoryAlbumStorySelectScene* screen = runTiles(0, 0, 1, true, E_SIDE_STORY_COMEFROM_SIDE_SELECT);
    ASSERT_NE(screen, nullptr);
    SideStoryAlbumStorySelectTableView* list = tilesOf(screen);
    ASSERT_NE(list, nullptr);
    Node* menu = list->getTableView()->cellAtIndex(0)->getChildByTag(100)->getChildByTag(101);
    Node* tile = menu->getChildByTag(2);
    ASSERT_NE(tile, nullptr);
    const Vec2 at = centreOf(tile);
    // Sent through the dispatcher, not to the list directly, because the order in which table and
    // layer receive the touch decides the veil's colour.
    director()->getTouchDispatcher()->touchBegan(1, at);
    auto* veil = dynamic_cast<LayerColor*>(tile->getChildByTag(102));
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getColor(), Color3B(128, 255, 128));
    // A cancel ends the touch without counting as a tap. The veil, found under tag 102, must be
    // gone at once, before another frame.
    director()->getTouchDispatcher()->touchCancelled(1, at);
    EXPECT_EQ(tile->getChildByTag(102), nullptr);
}

}  // namespace
