// The album lists: the shared hit test, highlights, cell reuse and leaving; the main chapter
// list; the episode tiles and their screen; the still grid.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/AlbumStorySelectScene.h"
#include "Classes/Album/AlbumStorySelectTableView.h"
#include "Classes/Album/AlbumStoryTableView.h"
#include "Classes/Album/BonusStorySelectModalLayer.h"
#include "Classes/story/StoryScene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "tests/game/album/AlbumListFixture.h"

using namespace zorvi;
using album_test::AlbumListFixture;

namespace {

// Teppei's chapter 1 has 10 episodes; 2 and 4 are read.
constexpr int kHeight = 1136 - 454;

}  // namespace

// Checks the album lists from the stored story records through touches to the scene or layer they
// lead to. A test writes its records before it creates the list, shows the list on the running
// scene, finds rows and tiles by tag and taps them. It then reads the outcome from the started
// fade, the settings, the journal or the log lines. The base shared by the lists is tried mostly
// on the episode tiles, the rest on the list that adds it. Where a tap makes the list leave its
// parent, a test that looks at it afterwards needs the list still alive.
class AlbumListsTest : public AlbumListFixture {
protected:
    // The defaults give ten episodes and tile 0, so eleven tiles in rows of five, five and one.
    // The height is 1136 - 454 = 682 points.
    AlbumStorySelectTableView* showTiles(int chara = 0, int chapter = 1, int route = 1) {
        return show(AlbumStorySelectTableView::create(chara, chapter, route, kHeight));
    }
    // Null both when no fade has started and when it leads to another kind of layer, so a test
    // asserts on the result before using it.
    static StoryScene* storyOf(const Fade& fade) { return dynamic_cast<StoryScene*>(fade.layer); }
};

// --- the shared base, on the episode tiles -------------------------------------------------------

TEST_F(AlbumListsTest, ATileActsOnlyWhereTheTouchBegan) {
    struct Case {
        const char* what;
        float fromDx;  // from tile 2's left edge
        float toDx;
        bool replays;
    };
    // Tiles are 108 wide and 128 apart, which leaves a gap of 20. Offsets of -6, -9 and -10 from
    // the left edge of tile 2 therefore lie in the gap before it, and 2 lies on the tile. The last
    // case replays although it ends in the gap, because the starting point decides.
    for (const Case& c : {Case{"begins in the gap, ends on the tile", -6, 2, false},
                          Case{"begins and ends in the gap", -10, -9, false},
                          Case{"begins on the tile, ends in the gap", 2, -6, true}}) {
        SCOPED_TRACE(c.what);
        // A replaying case leaves the list through a fade, so each case starts on a restarted
        // screen with a new list.
        restartScreen();
        setRecord(0, 1, 1, 2, 2);
        AlbumStorySelectTableView* list = showTiles();
        const Rect tile = AlbumTableView::windowRectOf(tileOf(list, 0, 2));
        ASSERT_EQ(tile.size, Size(108, 108));
        const float y = tile.getMidY();
        drag({Vec2(tile.getMinX() + c.fromDx, y), Vec2(tile.getMinX() + c.toDx, y)});
        const Fade fade = startedFade();
        if (!c.replays) {
            EXPECT_EQ(fade.layer, nullptr);
            continue;
        }
        ASSERT_NE(storyOf(fade), nullptr);
        EXPECT_EQ(storyOf(fade)->getStoryNum(), 2);
        // Runs the fade to its end, so that it is not still pending when the next case restarts
        // the screen.
        finishFade();
    }
}

TEST_F(AlbumListsTest, ACellWithoutItsHolderEndsTheTouchQuietly) {
    setRecord(0, 1, 1, 1, 2);
    AlbumStorySelectTableView* list = showTiles();
    TableViewCell* cell = cellOf(list, 0);
    // The point is worked out while the tile exists; once the holder is removed there is no tile
    // left to ask.
    const Vec2 onTile1 = centreOf(tileOf(list, 0, 1));
    touches()->touchBegan(1, onTile1);
    // The holder goes between the two halves of one touch, so the end of the touch finds a cell
    // without tiles. Episode 1 is read and its tile would otherwise replay, so the missing holder
    // is what keeps the story from starting.
    cell->getChildByTag(AlbumTableView::CONTAINER_TAG)->removeChildByTag(AlbumTableView::HOLDER_TAG);
    touches()->touchEnded(1, onTile1);
    EXPECT_EQ(startedFade().layer, nullptr);
    EXPECT_EQ(countLines("AlbumStorySelectTableView::onActionStory"), 0);
    EXPECT_EQ(list->getParent(), director()->getRunningScene());
}

// The table reports the highlight from its own touch-began, before the list has the point
// ("before"); a highlight after the list's touch-began uses the point at once ("after").
TEST_F(AlbumListsTest, TheTouchVeilGoesOnTileZeroAndReadTilesOnly) {
    struct Case {
        const char* what;
        int tag;        // the tile under the touch; -1 a point between tiles 1 and 2
        bool veiled;
    };
    const std::vector<Case> cases = {{"advert tile", 0, true}, {"read tile", 2, true},
                                     {"unread tile", 3, false}, {"no tile", -1, false}};
    setRecord(0, 1, 1, 2, 2);
    AlbumStorySelectTableView* list = showTiles();
    TableViewCell* cell = cellOf(list, 0);
    for (bool before : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (before ? ", before touch-began" : ", after touch-began"));
            const Rect tile1 = AlbumTableView::windowRectOf(tileOf(list, 0, 1));
            // The gap is 20 wide, so 10 past the right edge of tile 1 is its middle and belongs to
            // no tile.
            const Vec2 at = c.tag >= 0 ? centreOf(tileOf(list, 0, c.tag)) : Vec2(tile1.getMaxX() + 10, tile1.getMidY());
            if (before) {
                touches()->touchBegan(1, at);
            } else {
                // The list is called directly to get the order the table does not produce: the
                // point first, the highlight second. The dispatcher knows nothing of this touch,
                // so the veil is taken off by a direct unhighlight below and not by a cancelled
                // touch.
                Touch touch(1, at, 1136);
                list->onTouchBegan(&touch);
                list->tableCellHighlight(list->getTableView(), cell);
            }
            // All items of the row are searched, so a veil on a neighbouring tile or a second veil
            // fails the test as well.
            int veils = 0;
            for (Node* item : holderOf(list, 0)->getChildren()) {
                if (Node* veil = veilOn(item)) {
                    ++veils;
                    EXPECT_EQ(item->getTag(), c.tag);
                    EXPECT_EQ(veil->getContentSize(), Size(108, 108));
                    EXPECT_EQ(veil->getZOrder(), 2);
                }
            }
            EXPECT_EQ(veils, c.veiled ? 1 : 0);
            if (before) {
                touches()->touchCancelled(1, at);
            } else {
                list->tableCellUnhighlight(list->getTableView(), cell);
            }
            for (Node* item : holderOf(list, 0)->getChildren()) EXPECT_EQ(veilOn(item), nullptr);
        }
    }
}

TEST_F(AlbumListsTest, AReusedCellShowsItsNewRowOnly) {
    // Three rows in view of the 23; scrolling to the end reuses the cells.
    AlbumStoryTableView* list = show(AlbumStoryTableView::create(0, 200));
    TableView* table = list->getTableView();
    std::vector<TableViewCell*> before;
    for (int row = 0; row < 3; ++row) before.push_back(cellOf(list, row));
    // Offset 0 brings the end of the table into view. The loop looks at rows 19 to 22 and skips
    // those that have no cell because they are out of view.
    table->setContentOffset(Vec2(0, 0));
    frame();
    bool reused = false;
    for (int row = 19; row < AlbumStoryTableView::ROW_NUM; ++row) {
        TableViewCell* cell = cellOf(list, row);
        if (!cell) continue;
        // At least one cell must be one of the first three; with new cells alone the checks below
        // would say nothing about clearing an old row.
        reused = reused || std::find(before.begin(), before.end(), cell) != before.end();
        Node* container = cell->getChildByTag(AlbumTableView::CONTAINER_TAG);
        ASSERT_NE(container, nullptr);
        int holders = 0;
        // A reused cell that kept its former holder would count two here.
        for (Node* child : container->getChildren()) holders += child->getTag() == AlbumTableView::HOLDER_TAG;
        EXPECT_EQ(holders, 1) << "row " << row;
        const std::string title = "Album/Story/scenario_title_enable_" +
                                  std::to_string(AlbumStoryTableView::chapterOfRow(row)) + "_" +
                                  std::to_string(AlbumStoryTableView::routeOfRow(row)) + ".png";
        // Entry 0 is the row's base picture and entry 1 its title. The title carries chapter and
        // route, so row 22 must show the one ending in 20_3 and not that of the row the cell had
        // before.
        EXPECT_EQ(picturesOn(container->getChildByTag(AlbumTableView::HOLDER_TAG))[1], title) << "row " << row;
    }
    EXPECT_TRUE(reused);
}

TEST_F(AlbumListsTest, LeavingSwitchesOffTheTableAndTheListTouches) {
    AlbumStorySelectTableView* list = showTiles();
    // Keeps the list alive once it is off the scene, because its touch flags and its table are
    // read after that.
    RefPtr<AlbumStorySelectTableView> held(list);
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_TRUE(list->getTableView()->isTouchEnabled());
    EXPECT_EQ(list->getTouchPriority(), -127);
    EXPECT_EQ(list->getTableView()->getTouchPriority(), -127);
    // The point lies on the list, which spans y 194 to 876. The same tap is repeated after the
    // list has left, and then it reaches the screen below.
    tap(Vec2(320, 800));
    EXPECT_EQ(journal_.take(), "");  // the list claims every touch
    list->removeFromParentAndCleanup(true);
    EXPECT_FALSE(list->isTouchEnabled());
    EXPECT_FALSE(list->getTableView()->isTouchEnabled());
    tap(Vec2(320, 800));
    EXPECT_NE(journal_.take().find("screen.began"), std::string::npos);
}

TEST_F(AlbumListsTest, OpenedStillListsMarkOnlyNumbersOfTheGrid) {
    struct Case {
        std::vector<std::string> lists;
        std::vector<int> opened;
    };
    // Numbers are separated by commas and count from 1, so number n sets entry n - 1: "3" sets
    // entry 2. In "0,7,-1,x,,1" only the 1 names a place in a grid of six; 0, 7 and -1 would index
    // outside the vector and must be passed over, like the text that is no number.
    for (const Case& c : {Case{{""}, {0, 0, 0, 0, 0, 0}},
                          Case{{"3"}, {0, 0, 1, 0, 0, 0}},
                          Case{{"2,6", "6"}, {0, 1, 0, 0, 0, 1}},
                          Case{{"0,7,-1,x,,1"}, {1, 0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.lists.front());
        std::vector<int> opened(6, 0);
        // The lists of one case share the vector, so marks add up: "6" after "2,6" leaves the mark
        // of 2 in place.
        for (const std::string& list : c.lists) AlbumTableView::markOpenedStills(list, opened);
        EXPECT_EQ(opened, c.opened);
    }
}

// --- the chapter list -----------------------------------------------------------------------------

TEST_F(AlbumListsTest, AChapterRowIsEnabledByOneReadEpisode) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> records;  // {chapter, route, episode, record}
        std::vector<int> enabled;               // rows besides the prologue
    };
    // A record of 2 means read; 1 and 0 do not enable a row. Chapter 3 is row 3 and chapter 7 is
    // row 7, while the three routes of chapter 20 take rows 20, 21 and 22, so its route 2 enables
    // row 21 alone.
    const std::vector<Case> cases = {
        {"nothing read", {}, {}},
        {"opened only", {{3, 1, 1, 1}}, {}},
        {"record 0", {{3, 1, 1, 0}}, {}},
        {"read", {{3, 1, 1, 2}}, {3}},
        {"one episode of chapter 7", {{7, 1, 5, 2}, {7, 1, 6, 1}}, {7}},
        {"route 2 of chapter 20", {{20, 2, 1, 2}}, {21}},
        {"routes 1 and 3", {{20, 1, 16, 2}, {20, 3, 7, 2}}, {20, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartScreen();
        for (const auto& r : c.records) setRecord(1, r[0], r[1], r[2], r[3]);
        // 23 rows of 94 points need 2162, so at a height of 3000 the whole table is in view and
        // each row has a cell to look at.
        AlbumStoryTableView* list = show(AlbumStoryTableView::create(1, 3000));
        std::vector<int> enabled;
        for (int row = 1; row < AlbumStoryTableView::ROW_NUM; ++row) {
            Node* base = holderOf(list, row);
            ASSERT_NE(base, nullptr);
            const bool on = list->isRowEnabled(row);
            if (on) enabled.push_back(row);
            // The look of a row and its answer must agree: the grey layer is there exactly when
            // the row is disabled.
            EXPECT_EQ(greyOn(base) == nullptr, on) << "row " << row;
        }
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_TRUE(list->isRowEnabled(0));
        EXPECT_EQ(greyOn(holderOf(list, 0)), nullptr);
        // Set back to 0, which does not enable a row, so that the rows of this case are not
        // counted in the next one.
        for (const auto& r : c.records) setRecord(1, r[0], r[1], r[2], 0);
    }
}

TEST_F(AlbumListsTest, ChapterRowsShowTheirTitlesAndOddChaptersTheBonusMark) {
    AlbumStoryTableView* list = show(AlbumStoryTableView::create(2, 3000));
    EXPECT_EQ(picturesOn(holderOf(list, 0)),
              (std::vector<std::string>{"Album/Story/scenario_title_base_rei.png",
                                        "Album/Story/zorviforeign_chapter_prologue.png"}));
    for (int row = 1; row < AlbumStoryTableView::ROW_NUM; ++row) {
        SCOPED_TRACE(row);
        const std::vector<std::string> pictures = picturesOn(holderOf(list, row));
        ASSERT_GE(pictures.size(), 2u);
        // The upper limit matters: row 21 is odd too, but it is route 2 of chapter 20 and has no
        // mark.
        const bool bonus = row <= 19 && row % 2 == 1;
        EXPECT_EQ(pictures.size(), bonus ? 3u : 2u);
        if (bonus) {
            EXPECT_EQ(pictures[2], "Bonus/zorviforeign_icon_bonus_scenario_select_1.png");
        }
    }
}

TEST_F(AlbumListsTest, TheVeilCoversTheWholeRowOfThePrologueAndEnabledRowsOnly) {
    setRecord(0, 2, 1, 1, 2);
    AlbumStoryTableView* list = show(AlbumStoryTableView::create(0, 3000));
    // Row 0 is the prologue and needs no record, row 1 has nothing read, and row 2 is enabled by
    // the record above. So row 1 is the one that stays without a veil.
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        TableViewCell* cell = cellOf(list, row);
        // No touch comes before this highlight. The veil of a chapter row hangs on the container
        // and covers the row, so unlike the veil of a tile it does not depend on a point.
        list->tableCellHighlight(list->getTableView(), cell);
        Node* veil = veilOn(cell->getChildByTag(AlbumTableView::CONTAINER_TAG));
        EXPECT_EQ(veil != nullptr, row != 1);
        if (veil) {
            EXPECT_EQ(veil->getContentSize(), Size(640, 94));
        }
        list->tableCellUnhighlight(list->getTableView(), cell);
        EXPECT_EQ(veilOn(cell->getChildByTag(AlbumTableView::CONTAINER_TAG)), nullptr);
    }
}

TEST_F(AlbumListsTest, ThePrologueRowReplaysThePrologueIntoThisAlbum) {
    AlbumStoryTableView* list = show(AlbumStoryTableView::create(3, kHeight - 70));
    tapNode(holderOf(list, 0));
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    StoryScene* story = storyOf(fade);
    ASSERT_NE(story, nullptr);
    // The prologue row passes the list's character plus one, 3 + 1 = 4, and hands on the 3 itself
    // as the album character.
    EXPECT_EQ(story->getCharaId(), 4);
    EXPECT_EQ(story->getStoryType(), "main");
    EXPECT_EQ(story->getScenarioNum(), 1);
    EXPECT_EQ(story->getScenarioSubNum(), 1);
    EXPECT_EQ(story->getStoryNum(), 1);
    EXPECT_EQ(story->getSceneNum(), 1);
    EXPECT_EQ(story->getLovePoint(), 100);
    EXPECT_TRUE(story->isAlbum());
    EXPECT_EQ(story->getAlbumChara(), 3);
    finishFade();
}

TEST_F(AlbumListsTest, AnEnabledRowLeavesForItsTilesAndADisabledOneDoesNothing) {
    // Route 3 of chapter 20 is row 22, so row 21, which is route 2 of the same chapter, stays
    // disabled.
    setRecord(2, 20, 3, 2, 2);
    AlbumStoryTableView* list = show(AlbumStoryTableView::create(2, 3000));
    // The disabled row has to be tapped first, because the tap on the enabled one takes the list
    // off the scene.
    tapNode(holderOf(list, 21));
    EXPECT_EQ(startedFade().layer, nullptr);
    // The list removes itself while it handles the tap; without this reference its parent could
    // not be read afterwards.
    RefPtr<AlbumStoryTableView> held(list);
    tapNode(holderOf(list, 22));
    EXPECT_EQ(list->getParent(), nullptr);
    const Fade fade = startedFade();
    auto* tiles = dynamic_cast<AlbumStorySelectScene*>(fade.layer);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->getCharaId(), 2);
    EXPECT_EQ(tiles->getChapter(), 20);
    EXPECT_EQ(tiles->getRoute(), 3);
    finishFade();
}

// --- the episode tiles ------------------------------------------------------------------------------

TEST_F(AlbumListsTest, SevenEpisodesMakeTwoRowsOfTiles) {
    // Teppei's chapter 20, route 3, has 7 episodes.
    setRecord(0, 20, 3, 6, 2);
    AlbumStorySelectTableView* list = showTiles(0, 20, 3);
    EXPECT_EQ(list->getEpisodeNum(), 7);
    // Tile 0 comes before the episodes, so seven episodes make eight tiles, five to a row: 0 to 4,
    // then 5 to 7.
    EXPECT_EQ(tagsOf(list, 0), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(tagsOf(list, 1), (std::vector<int>{5, 6, 7}));
    // The helper also returns an empty vector when the row has no cell or no holder, so this holds
    // whether or not the table has such a row.
    EXPECT_TRUE(tagsOf(list, 2).empty());
    EXPECT_TRUE(tagsOf(list, 3).empty());
    for (int t = 0; t <= 7; ++t) {
        SCOPED_TRACE(t);
        Node* tile = tileOf(list, t / 5, t);
        // Tile t is in row t / 5 and column t % 5, with the middle column at x 0 of the holder.
        // Tile 7 is in row 1, column 2, at -256 + 128 * 2 = 0.
        EXPECT_EQ(tile->getPosition(), Vec2(-256 + 128 * (t % 5), 0));
        EXPECT_EQ(picturesOn(tile), (std::vector<std::string>{"Album/Story/Detail/album_story_select_base_teppei.png",
                                                              "Album/Story/Detail/album_story_select_" +
                                                                  std::to_string(t) + ".png"}));
        // The grey layer lies on the item's normal image and not on the item, hence the cast. Tile
        // 0 is no episode and is not greyed, and 6 is the one episode read here.
        EXPECT_EQ(greyOn(static_cast<MenuItemSprite*>(tile)->getNormalImage()) != nullptr, t != 0 && t != 6);
    }
    EXPECT_EQ(holderOf(list, 0)->getPosition(), Vec2(320, 59));
}

TEST_F(AlbumListsTest, TileZeroShowsTheAdvertWallAndUnreadTilesDoNothing) {
    AlbumStorySelectTableView* list = showTiles();
    tapNode(tileOf(list, 0, 0));
    // The handler and the advert wall it calls are observed through the lines they log, one each
    // for a single tap.
    EXPECT_EQ(countLines("AlbumStorySelectTableView::onActionAd"), 1);
    EXPECT_EQ(countLines("AdManager::showAdWall()"), 1);
    // The advert tile leaves the list where it is, so the same list can take this second tap.
    // Episode 3 has no record and its handler must not even be entered.
    tapNode(tileOf(list, 0, 3));
    EXPECT_EQ(startedFade().layer, nullptr);
    EXPECT_EQ(countLines("AlbumStorySelectTableView::onActionStory"), 0);
}

TEST_F(AlbumListsTest, AReplayStoresTheEndingsFlagsAndPassesItsLovePoint) {
    struct Case {
        int chapter;
        int route;
        const char* flag;
        int lovePoint;
    };
    // The love point follows the ending: route 1 of chapter 20 gives 100 and route 2 gives 90,
    // each with a flag of its own. Route 3 and the ordinary chapter 4 pass 0.
    for (const Case& c : {Case{20, 1, "flag1", 100}, Case{20, 2, "flag2", 90}, Case{20, 3, "", 0},
                          Case{4, 1, "", 0}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.route));
        restartScreen();
        // An old value is put in first, so that a replay which left the flag untouched would show
        // up.
        settings()->setStringForKey("album_story_flag", "old");
        setRecord(1, c.chapter, c.route, 2, 2);
        AlbumStorySelectTableView* list = showTiles(1, c.chapter, c.route);
        tapNode(tileOf(list, 0, 2));
        EXPECT_EQ(list->getParent(), nullptr);
        EXPECT_EQ(settings()->getStringForKey("album_story_flag", "?"), c.flag);
        StoryScene* story = storyOf(startedFade());
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->getCharaId(), 1);
        EXPECT_EQ(story->getStoryType(), "main");
        EXPECT_EQ(story->getScenarioNum(), c.chapter);
        EXPECT_EQ(story->getScenarioSubNum(), c.route);
        EXPECT_EQ(story->getStoryNum(), 2);
        EXPECT_EQ(story->getSceneNum(), 1);
        EXPECT_EQ(story->getLovePoint(), c.lovePoint);
        EXPECT_TRUE(story->isAlbum());
        EXPECT_EQ(story->getAlbumChara(), 0);
        finishFade();
    }
}

TEST_F(AlbumListsTest, AReadBonusPointOpensTheChoiceOverTheTiles) {
    // Teppei's bonus point of chapter 9 is episode 4.
    setRecord(0, 9, 1, 4, 2);
    AlbumStorySelectTableView* list = showTiles(0, 9, 1);
    Node* tile = tileOf(list, 0, 4);
    // Pictures are listed from the bottom up, so the bonus mark comes last, above the base and the
    // number. The tiles before it have just those two.
    EXPECT_EQ(picturesOn(tile).back(), "Bonus/zorviforeign_icon_bonus_story_select_1.png");
    for (int t : {0, 1, 2, 3}) EXPECT_EQ(picturesOn(tileOf(list, 0, t)).size(), 2u) << t;
    tapNode(tile);
    // A read bonus tile does not replay at once as other read tiles do: no fade starts, the list
    // stays, and the choice is added to the scene above it.
    EXPECT_EQ(startedFade().layer, nullptr);
    EXPECT_EQ(list->getParent(), director()->getRunningScene());
    const auto choices = onScene<BonusStorySelectModalLayer>();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0]->getZOrder(), 1000);
    // Opening the choice alone must not change the record, which is still 2.
    EXPECT_EQ(settings()->getIntegerForKey(makeStoryStatusKey("teppei", 9, 1, 4), 0), 2);
}

TEST_F(AlbumListsTest, TheTileScreenComposesItsHeaderAndStoresTheStoryTab) {
    struct Case {
        int chara;
        int chapter;
        int route;
        std::vector<std::string> header;
    };
    // Chapter 20 has one finished header picture for each route and character. Chapter 5 is put
    // together from the character's base and a picture for chapter and route on top of it, so two
    // names are expected.
    for (const Case& c :
         {Case{2, 20, 2, {"Album/Story/Detail/album_story_header_20_2_rei.jpg"}},
          Case{3, 5, 1,
               {"Album/Story/Detail/album_story_header_base_naomi.jpg", "Album/Story/Detail/album_story_header_5_1.png"}}}) {
        SCOPED_TRACE(c.chapter);
        // Another tab is stored first, so the 0 read below must have been written by creating the
        // screen.
        settings()->setIntegerForKey("album_old_tab", 1);
        AlbumStorySelectScene* screen = AlbumStorySelectScene::create(c.chara, c.chapter, c.route);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);
        Node* header = nullptr;
        for (Node* child : screen->getChildren()) {
            if (child->getPictureName() == c.header.front()) header = child;
        }
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(picturesOn(header), c.header);
        EXPECT_EQ(header->getPosition(), Vec2(0, 1136 - 220));
        auto* list = dynamic_cast<AlbumStorySelectTableView*>(screen->getChildByTag(AlbumStorySelectScene::LIST_TAG));
        ASSERT_NE(list, nullptr);
        // The screen makes its list one point taller than the other tests do, 682 + 1 = 683, at
        // the same height of 194 above the bottom.
        EXPECT_EQ(list->getTableHeight(), kHeight + 1);
        EXPECT_EQ(list->getPosition(), Vec2(0, 194));
    }
}

TEST_F(AlbumListsTest, TheTileScreenGoesBackToTheAlbumOnItsStoryTab) {
    // Tab 1 would be remembered if the tile screen did not overwrite it with 0; that is why the
    // album below comes up with its story list.
    settings()->setIntegerForKey("album_old_tab", 1);
    director()->replaceScene(AlbumStorySelectScene::scene(3, 5, 1));
    frames(2);
    Scene* running = director()->getRunningScene();
    ASSERT_NE(dynamic_cast<AlbumStorySelectScene*>(running->getChildByTag(AlbumStorySelectScene::TAG)), nullptr);
    EXPECT_EQ(AudioManager::getInstance()->getBGM(), E_BGM_TOP_SCENE);
    // The back key goes through the dispatcher, as a real key press would, and the fade is looked
    // up one frame later.
    director()->getKeypadDispatcher()->dispatchBackKey();
    frame();
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    auto* album = dynamic_cast<AlbumScene*>(fade.layer);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getCharaId(), 3);
    EXPECT_NE(album->getChildByTag(AlbumScene::STORY_LIST_TAG), nullptr);
    finishFade();
}
