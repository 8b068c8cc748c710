// The event album's lists: the parts list (rows by event, the enabled rule, greying, the
// prologue replay and the way to the tiles), the episode tiles (rows, the advert wall, unread
// tiles, the replay and its return) and the still grid (which episodes open a still).
#include <string>
#include <vector>

#include "Classes/AlbumEvent/EventAlbumStillDetailScene.h"
#include "Classes/AlbumEvent/EventAlbumStillTableView.h"
#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"
#include "Classes/AlbumEvent/EventAlbumStorySelectTableView.h"
#include "Classes/AlbumEvent/EventAlbumStoryTableView.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/ui/TableViewCell.h"
#include "tests/game/albumevent/EventAlbumFixture.h"

using namespace zorvi;
using album_event_test::EventAlbumFixture;

namespace {

// These come to 612 for the parts list and the still grid, and 682 for the episode tiles.
constexpr int kListHeight = 1136 - 524;
constexpr int kTilesHeight = 1136 - 454;

// The grey of a disabled part row on its base; null when there is none.
LayerColor* partGreyOn(Node* base) {
    for (Node* child : base->getChildren()) {
        auto* layer = dynamic_cast<LayerColor*>(child);
        if (layer && layer->getZOrder() == 2) return layer;
    }
    return nullptr;
}

}  // namespace

// Records have to be written before a list is shown, because the lists take their read state when
// they are created. The tests then tap rows or tiles and look at the list's parent and the started
// fade to tell whether the tap led anywhere.
class EventAlbumListsTest : public EventAlbumFixture {
protected:
    EventAlbumStoryTableView* showParts(int event, int chara = 0) {
        return show(EventAlbumStoryTableView::create(static_cast<_e_event_id>(event), chara, kListHeight));
    }
    // The route is fixed at 1, the same value that setEventRecord puts into its keys.
    EventAlbumStorySelectTableView* showTiles(int event, int chara, int part) {
        return show(EventAlbumStorySelectTableView::create(static_cast<_e_event_id>(event), chara, part, 1, kTilesHeight));
    }
    // The title picture on a parts row's base.
    static std::string rowTitle(AlbumTableView* list, int row) {
        const std::vector<std::string> pictures = picturesOn(holderOf(list, row));
        return pictures.size() >= 2 ? pictures[1] : "(none)";
    }
};

// --- the parts list -------------------------------------------------------------------------------

TEST_F(EventAlbumListsTest, RowsFollowTheEventsPartsAndPrologue) {
    struct Case {
        int event;
        std::vector<std::string> titles;
    };
    const std::string prologue = "Album/Story/zorviforeign_chapter_prologue.png";
    auto part = [](int p) { return "Album/Story/scenario_title_enable_" + std::to_string(p) + "_1.png"; };
    // Event 0 has five parts and no prologue, so 5 rows. Event 2 puts a prologue before its five
    // parts, which makes 6 and moves part 1 to row 1. Event 3 lists its two sub-events, so 2 rows.
    const Case cases[] = {
        {0, {part(1), part(2), part(3), part(4), part(5)}},
        {2, {prologue, part(1), part(2), part(3), part(4), part(5)}},
        {3, {part(1), part(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        restartScreen();
        EventAlbumStoryTableView* list = showParts(c.event, 1);
        ASSERT_EQ(list->getTableView()->getNumberOfCells(), static_cast<int>(c.titles.size()));
        // The list reports one unit more than it was given: 613 for 612.
        EXPECT_EQ(list->getTableHeight(), kListHeight + 1);
        for (int row = 0; row < static_cast<int>(c.titles.size()); ++row) {
            // Character 1 shows in the base picture, while the titles depend on the part alone.
            EXPECT_EQ(picturesOn(holderOf(list, row)).front(), "Album/Story/scenario_title_base_takeru.png");
            EXPECT_EQ(rowTitle(list, row), c.titles[static_cast<std::size_t>(row)]) << row;
        }
    }
}

TEST_F(EventAlbumListsTest, APartRowIsEnabledByAReadEpisodeOfThePart) {
    struct Case {
        const char* what;
        // A record of 0 is unread, 1 opened and 2 read; just the last enables a row.
        int event, part, episode, record;
        int row;  // the row of the part
        bool enabled;
    };
    // Teppei's January parts have 5, 5, 6, 5 and 6 episodes; April's sub-events 5 and 6.
    const Case cases[] = {
        {"unread", 0, 3, 2, 0, 2, false},
        {"opened only", 0, 3, 2, 1, 2, false},
        {"read", 0, 3, 2, 2, 2, true},
        {"the last episode read", 0, 3, 6, 2, 2, true},
        {"beyond the part's count", 0, 1, 6, 2, 0, false},
        {"beyond, up to 8", 0, 1, 8, 2, 0, false},
        {"sub-event 2 by its own field", 3, 2, 6, 2, 1, true},
        {"sub-event 1 unread with part 3 read", 3, 3, 1, 2, 0, false},
        {"after the prologue row", 2, 5, 1, 2, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartScreen();
        setEventRecord(c.event, 0, c.part, c.episode, c.record);
        EventAlbumStoryTableView* list = showParts(c.event);
        // A tap on an enabled row takes the list off its parent, which could free it. This
        // reference keeps it alive for the getParent check.
        RefPtr<EventAlbumStoryTableView> held(list);
        // Clearing the record after creation shows that the list keeps the state it was built
        // with, and leaves nothing behind for the next case.
        setEventRecord(c.event, 0, c.part, c.episode, 0);
        EXPECT_EQ(list->isRowEnabled(c.row), c.enabled);
        Node* base = holderOf(list, c.row);
        ASSERT_NE(base, nullptr);
        LayerColor* grey = partGreyOn(base);
        // The grey must be there exactly when the row is disabled, so both a missing and a surplus
        // one fail.
        ASSERT_EQ(grey != nullptr, !c.enabled);
        if (grey) {
            EXPECT_EQ(grey->getColor(), Color3B(0, 0, 0));
            EXPECT_EQ(grey->getOpacity(), 156);
            EXPECT_EQ(grey->getContentSize(), Size(640, 94));
        }
        // A disabled row takes no veil and no touch.
        TableViewCell* cell = cellOf(list, c.row);
        // The highlight callback is called directly to test the veil apart from the tap, then
        // undone so that the tap starts from a plain row.
        list->tableCellHighlight(list->getTableView(), cell);
        EXPECT_EQ(veilOn(cell->getChildByTag(AlbumTableView::CONTAINER_TAG)) != nullptr, c.enabled);
        list->tableCellUnhighlight(list->getTableView(), cell);
        tapNode(base);
        // Leaving for another scene removes the list from its parent, so a null parent means the
        // tap was accepted.
        EXPECT_EQ(list->getParent() == nullptr, c.enabled);
        finishFade();
    }
}

TEST_F(EventAlbumListsTest, ThePrologueRowReplaysTheEventPrologueIntoThisAlbum) {
    EventAlbumStoryTableView* list = showParts(2, 3);
    ASSERT_TRUE(list->hasPrologue());
    // No record was set, so the prologue row does not depend on having been read.
    EXPECT_TRUE(list->isRowEnabled(0));
    EXPECT_EQ(partGreyOn(holderOf(list, 0)), nullptr);
    tapNode(holderOf(list, 0));
    EXPECT_EQ(countLines("EventAlbumStoryTableView::startPrologue()"), 1);
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    // The prologue plays with character 4, not with the album's character 3. That one travels as
    // the last value, which keeps the album to return to.
    EXPECT_EQ(argsOf(storyOf(fade)), "2 4 1 1 1 1 100 true 3");
    finishFade();
}

TEST_F(EventAlbumListsTest, AnEnabledPartRowLeavesForItsTiles) {
    // One read episode, the first of part 4, is enough to enable the row tapped below.
    setEventRecord(5, 2, 4, 1, 2);
    EventAlbumStoryTableView* list = showParts(5, 2);
    RefPtr<EventAlbumStoryTableView> held(list);
    tapNode(holderOf(list, 4));  // the prologue row first: part 4 is row 4
    // The list is already detached when the fade starts, so a second tap cannot reach it.
    EXPECT_EQ(list->getParent(), nullptr);
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    auto* tiles = dynamic_cast<EventAlbumStorySelectScene*>(fade.layer);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->getEventId(), E_EVENT_ID_JUNE);
    EXPECT_EQ(tiles->getCharaId(), 2);
    EXPECT_EQ(tiles->getPart(), 4);
    EXPECT_EQ(tiles->getRoute(), 1);
    finishFade();
}

// --- the episode tiles ------------------------------------------------------------------------------

TEST_F(EventAlbumListsTest, FourEpisodesFillTheFirstRowAndLeaveTheSecondEmpty) {
    // Teppei's July, part 2, has 4 episodes; 3 is read, 2 only opened.
    setEventRecord(6, 0, 2, 3, 2);
    setEventRecord(6, 0, 2, 2, 1);
    EventAlbumStorySelectTableView* list = showTiles(6, 0, 2);
    // A row holds five tiles, and the advert tile takes the first place. Four episodes therefore
    // fill row 0 with tiles 0 to 4, and the second row exists without any tile.
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 2);
    EXPECT_EQ(list->getEpisodeNum(), 4);
    EXPECT_EQ(tagsOf(list, 0), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(tagsOf(list, 1).empty());
    EXPECT_EQ(holderOf(list, 0)->getPosition(), Vec2(320, 59));
    for (int t = 0; t <= 4; ++t) {
        SCOPED_TRACE(t);
        Node* tile = tileOf(list, 0, t);
        // Positions are relative to the holder at x 320: tile 0 sits at -256, tile 2 at 0 and tile
        // 4 at 256, which puts their centres between 64 and 576.
        EXPECT_EQ(tile->getPosition(), Vec2(-256 + 128 * t, 0));
        EXPECT_EQ(picturesOn(tile), (std::vector<std::string>{"Album/Story/Detail/album_story_select_base_teppei.png",
                                                              "Album/Story/Detail/album_story_select_" +
                                                                  std::to_string(t) + ".png"}));
        // Tiles 1, 2 and 4 are grey: an episode that was just opened counts as unread, and the
        // advert tile is exempt. The grey lies on the button's normal image, not on the tile
        // itself.
        EXPECT_EQ(greyOn(static_cast<MenuItemSprite*>(tile)->getNormalImage()) != nullptr, t != 0 && t != 3);
    }
}

TEST_F(EventAlbumListsTest, TileZeroIsTheAdvertWallAndUnreadTilesAreInert) {
    EventAlbumStorySelectTableView* list = showTiles(0, 1, 1);
    struct Case {
        int tile;
        bool veiled;
    };
    // No record is set, so episode 2 is unread. The advert tile goes first, and the counts after
    // the loop cover both touches.
    for (const Case& c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.tile);
        Node* tile = tileOf(list, 0, c.tile);
        // The touch is split in two because the veil exists just between its beginning and its
        // end.
        touches()->touchBegan(1, centreOf(tile));
        EXPECT_EQ(veilOn(tile) != nullptr, c.veiled);
        touches()->touchEnded(1, centreOf(tile));
        EXPECT_EQ(veilOn(tile), nullptr);
    }
    EXPECT_EQ(countLines("EventAlbumStorySelectTableView::onActionAd"), 1);
    EXPECT_EQ(countLines("AdManager::showAdWall()"), 1);
    // The unread tile neither ran its action nor started a fade, so it dropped the touch
    // altogether.
    EXPECT_EQ(countLines("EventAlbumStorySelectTableView::onActionStory"), 0);
    EXPECT_EQ(startedFade().layer, nullptr);
}

TEST_F(EventAlbumListsTest, AReadTileReplaysWithTheFirstEndingsFlagsAndLovePoint) {
    // A leftover value is planted to show that the replay overwrites the flags instead of adding
    // to them.
    settings()->setStringForKey("album_story_flag", "old");
    setEventRecord(3, 1, 2, 6, 2);
    EventAlbumStorySelectTableView* list = showTiles(3, 1, 2);
    // With five tiles to a row, counted from the advert tile 0, row 1 begins at tile 5. Six
    // episodes therefore end at tile 6, the second in that row.
    EXPECT_EQ(tagsOf(list, 1), (std::vector<int>{5, 6}));
    RefPtr<EventAlbumStorySelectTableView> held(list);
    tapNode(tileOf(list, 1, 6));
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_EQ(settings()->getStringForKey("album_story_flag", "?"), "flag1");
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    // The third value is the sub-event, 2, and the fifth the episode, 6. The last stays 0 although
    // character 1 is played, unlike in the prologue replay.
    EXPECT_EQ(argsOf(storyOf(fade)), "3 1 2 1 6 1 100 true 0");
    finishFade();
}

// The replay of April's sub-event 2, episode 6, played to its end: back to the tiles of
// sub-event 2, with nothing recorded.
TEST_F(EventAlbumListsTest, AReplayOfTheSecondSubEventReturnsToItsTiles) {
    setEventRecord(3, 0, 2, 6, 2);
    // The real scene is used instead of a bare list, because the replay has to find its way back
    // to a scene of this kind.
    director()->replaceScene(EventAlbumStorySelectScene::scene(E_EVENT_ID_APRIL, 0, 2, 1));
    finishFade();
    auto* list = dynamic_cast<EventAlbumStorySelectTableView*>(
        director()->getRunningScene()->getChildByTag(EventAlbumStorySelectScene::TAG)->getChildByTag(
            EventAlbumStorySelectScene::LIST_TAG));
    ASSERT_NE(list, nullptr);
    tapNode(tileOf(list, 1, 6));
    finishFade();
    // Makes sure the replay has begun; otherwise the loop below would find the tiles that were
    // never left and pass at once.
    ASSERT_NE(dynamic_cast<EventStoryScene*>(director()->getRunningScene()->getChildByTag(10001)), nullptr);
    EventAlbumStorySelectScene* back = nullptr;
    // Taps move the story on, with three frames after each for it to react. The bound of 400 turns
    // a stuck replay into a failed check instead of an endless loop. While the story is on screen
    // the tag lookup finds no tiles scene, and the cast of null leaves back null.
    for (int i = 0; i < 400 && !back; ++i) {
        tap(Vec2(320, 560));
        frames(3);
        Node* layer = director()->getRunningScene()->getChildByTag(EventAlbumStorySelectScene::TAG);
        back = dynamic_cast<EventAlbumStorySelectScene*>(layer);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getEventId(), E_EVENT_ID_APRIL);
    EXPECT_EQ(back->getPart(), 2);
    // The record is still the 2 set at the start, and the default of -1 would expose a deleted
    // key.
    EXPECT_EQ(settings()->getIntegerForKey(makeEventStoryStatusKey(3, "teppei", 2, 1, 6).c_str(), -1), 2);
    // The flags lent to the replay are emptied once it has ended.
    EXPECT_EQ(settings()->getStringForKey("album_story_flag", "?"), "");
}

// --- the still grid ---------------------------------------------------------------------------------

TEST_F(EventAlbumListsTest, OnlyAReadOpeningEpisodeOpensTheStill) {
    struct Case {
        const char* what;
        int event, part, episode, record;
        bool opened;
    };
    // Takeru's April still opens with sub-event 1, episode 5; his January still with part 5's
    // last episode (6).
    const Case cases[] = {
        {"April sub-event 1 episode 5 read", 3, 1, 5, 2, true},
        {"April sub-event 2 read through", 3, 2, 6, 2, false},
        {"April episode 5 only opened", 3, 1, 5, 1, false},
        {"January part 5 episode 7 read", 0, 5, 7, 2, true},
        {"January another episode read", 0, 5, 6, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartScreen();
        setEventRecord(c.event, 1, c.part, c.episode, c.record);
        // Cleared before the grid is created, so the checks for permission lines cover its
        // creation as well.
        log_.clear();
        EventAlbumStillTableView* grid =
            show(EventAlbumStillTableView::create(static_cast<_e_event_id>(c.event), 1, kListHeight));
        // As with the parts list, the grid must have taken its state on creation: the checks below
        // run with the record back at 0.
        setEventRecord(c.event, 1, c.part, c.episode, 0);
        ASSERT_EQ(grid->getStillNum(), 1);
        EXPECT_EQ(grid->getTableView()->getNumberOfCells(), 1);
        EXPECT_EQ(grid->isStillOpened(1), c.opened);
        Node* still = tileOf(grid, 0, 1);
        ASSERT_NE(still, nullptr);
        EXPECT_EQ(still->getPosition(), Vec2(0, 0));
        // For event 3 this gives event_still_icon_3_takeru_01.jpg. A closed still shows the shared
        // unknown icon, which gives nothing away.
        const std::string thumbnail =
            "Album/Event/Thumbnail/event_still_icon_" + std::to_string(c.event) + "_takeru_01.jpg";
        EXPECT_EQ(picturesOn(still), std::vector<std::string>{c.opened ? thumbnail : "Album/still_icon_unknown.jpg"});
        EXPECT_EQ(countLines("権限"), 0);  // no storage permission asked
        EXPECT_EQ(countLines("StoragePermission"), 0);
        // Opening the still detaches the grid, and the parent check after the tap needs it alive.
        RefPtr<EventAlbumStillTableView> held(grid);
        tapNode(still);
        EXPECT_EQ(grid->getParent() == nullptr, c.opened);
        const Fade fade = startedFade();
        auto* viewer = dynamic_cast<EventAlbumStillDetailScene*>(fade.layer);
        // A closed still starts no fade to a viewer, so the cast gives null and the block below is
        // skipped.
        ASSERT_EQ(viewer != nullptr, c.opened);
        if (viewer) {
            EXPECT_FLOAT_EQ(fade.duration, 0.5f);
            EXPECT_EQ(viewer->getEventId(), c.event);
            EXPECT_EQ(viewer->getCharaId(), 1);
            EXPECT_EQ(viewer->getStillNo(), 1);
            // The still tab is stored on the way out, so the album can come back to it.
            EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 1);
        }
        finishFade();
    }
}
