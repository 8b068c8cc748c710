// The side-story album screens: the chapter list, its advert cells and its rebuild.
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryMovieAdPopupBase.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "engine/scene/Label.h"
#include "tests/game/sidestory/SideStoryAlbumScreensFixture.h"

using namespace zorvi;
using sidestory_test::side;

namespace {

class SideStoryChapterListTest : public sidestory_test::SideStoryAlbumScreensFixture {
protected:
    SideStoryAlbumStoryTableView* makeList(int id, int hero) {
        SideStoryAlbumStoryTableView* list =
            SideStoryAlbumStoryTableView::create(side(id), hero, 612, E_SIDE_STORY_COMEFROM_CHARA_SELECT);
        if (list) scene()->addChild(list);
        return list;
    }
};

bool lockChapterTwo(int, _e_side_story_id, int chapter) { return chapter != 2; }

TEST_F(SideStoryChapterListTest, RowsArePrologueThenChapters) {
    struct Case {
        int id, hero, rows;
        bool prologue;
    };
    for (const Case& c : {Case{7, 0, 5, true}, Case{11, 2, 4, true}, Case{3, 2, 3, false}, Case{12, 2, 1, false}}) {
        SCOPED_TRACE(c.id);
        SideStoryAlbumStoryTableView* list = makeList(c.id, c.hero);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), c.rows);
        EXPECT_EQ(list->hasPrologue(), c.prologue);
        const std::string base = std::string("Album/Story/scenario_title_base_") + g_character_names[c.hero] + ".png";
        const std::vector<std::string> first = rowPictures(list->getTableView(), 0);
        const std::vector<std::string> expected = {
            base, c.prologue ? "Album/Story/zorviforeign_chapter_prologue.png" : "Album/Story/zorviforeign_chapter_1.png",
            "Album/Story/zorviforeign_sidestory_icon_unnecessary.png"};
        EXPECT_EQ(first, expected);
        for (int row = 0; row < c.rows; ++row) EXPECT_TRUE(list->isRowEnabled(row));
        list->removeFromParent();
    }
    EXPECT_EQ(SideStoryAlbumStoryTableView::create(side(13), 0, 612, E_SIDE_STORY_COMEFROM_SIDE_SELECT), nullptr);
}

TEST_F(SideStoryChapterListTest, TouchedRowsOpenTheirTiles) {
    struct Case {
        int row;
        int chapter;
        bool prologue;
    };
    for (const Case& c : {Case{0, 1, true}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.row);
        Scene* running = Scene::create();
        director()->replaceScene(running);
        frame();
        SideStoryAlbumStoryTableView* list =
            SideStoryAlbumStoryTableView::create(side(7), 0, 612, E_SIDE_STORY_COMEFROM_CHARA_SELECT);
        ASSERT_NE(list, nullptr);
        running->addChild(list);
        list->tableCellTouched(list->getTableView(), list->getTableView()->cellAtIndex(c.row));
        EXPECT_EQ(list->getParent(), nullptr);
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        auto* tiles = dynamic_cast<SideStoryAlbumStorySelectScene*>(fade.layer);
        ASSERT_NE(tiles, nullptr);
        EXPECT_EQ(tiles->getChapter(), c.chapter);
        EXPECT_EQ(tiles->isPrologue(), c.prologue);
        EXPECT_EQ(tiles->getComeFromMode(), E_SIDE_STORY_COMEFROM_CHARA_SELECT);
        frames(60);
    }
}

// Chapter 2 of rei's three in side story 3 locked, with today's views used up: the advert cell
// follows chapter 2, shows the missing pieces on the disabled and finished pictures, and
// neither it nor the locked row reacts.
TEST_F(SideStoryChapterListTest, LockedChapterGetsAnAdvertCellAtTheLimit) {
    setSideStoryChapterOpenForTest(&lockChapterTwo);
    SideStoryMovieAdController* movies = SideStoryMovieAdController::getInstance();
    movies->setMoviePlayCount(AppConfigUtils::getSideStoryMaxMoviePlayCount());
    ASSERT_FALSE(movies->isEnableMovieView());
    SideStoryAlbumStoryTableView* list = makeList(3, 2);
    ASSERT_NE(list, nullptr);
    TableView* table = list->getTableView();
    ASSERT_EQ(list->numberOfCellsInTableView(table), 4);
    EXPECT_EQ(list->getScenarioCellNum(3), 4);
    const std::vector<std::pair<int, bool>> rows = {{1, false}, {2, false}, {2, true}, {3, false}};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(list->getScenarioNo(r), rows[r - 1].first) << r;
        EXPECT_EQ(list->isMovieAdCell(r), rows[r - 1].second) << r;
    }
    EXPECT_EQ(rowPictures(table, 1), (std::vector<std::string>{"Album/Story/scenario_title_base_rei.png",
                                                               "Album/Story/zorviforeign_sidestory_chapter_2_off.png"}));
    const std::vector<std::string> advert = rowPictures(table, 2);
    ASSERT_GE(advert.size(), 3u);
    EXPECT_EQ(advert[0], "Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_base.jpg");
    EXPECT_EQ(advert[1], "Album/Story/zorviforeign_sidestory_chapter_2_off.png");
    EXPECT_EQ(advert[2], "Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_disable.png");

    Node* base = table->cellAtIndex(2)->getChildByTag(100)->getChildByTag(101);
    auto* label = dynamic_cast<Label*>(base->getChildByTag(SideStoryAlbumStoryTableView::LABEL_TAG));
    ASSERT_NE(label, nullptr);
    const int missing = SideStoryTicketPieceManager::getInstance()->getNeetToUnlockPieceNum(2, side(3), 2);
    EXPECT_EQ(label->getString(),
              fillNumbersInOrder(LanguageManager::LocalizedString("%d回視聴で解放", "none"), {missing}));
    Node* filter = base->getChildByTag(SideStoryAlbumStoryTableView::FILTER_TAG);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(spritePictures(filter),
              (std::vector<std::string>{"Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_finished.png"}));
    // No state marker or refresh when no view is left.
    for (int tag : {9999, 10000, 10001}) EXPECT_EQ(base->getChildByTag(tag), nullptr);

    EXPECT_FALSE(list->isRowEnabled(2));
    for (int row : {1, 2}) {
        list->tableCellTouched(table, table->cellAtIndex(row));
        EXPECT_NE(list->getParent(), nullptr);
    }
    movies->resetMoviePlayCount();
}

TEST_F(SideStoryChapterListTest, ForcedReloadRebuildsFromTheLockState) {
    SideStoryAlbumStoryTableView::reqForceReload = true;
    SideStoryAlbumStoryTableView* list = makeList(3, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(SideStoryAlbumStoryTableView::reqForceReload);
    frame();
    EXPECT_EQ(list->getTableView()->cellAtIndex(3), nullptr);
    setSideStoryChapterOpenForTest(&lockChapterTwo);
    frame();
    EXPECT_EQ(list->getTableView()->cellAtIndex(3), nullptr);
    SideStoryAlbumStoryTableView::reqForceReload = true;
    frame();
    EXPECT_FALSE(SideStoryAlbumStoryTableView::reqForceReload);
    EXPECT_NE(list->getTableView()->cellAtIndex(3), nullptr);
    EXPECT_EQ(rowPictures(list->getTableView(), 2).at(0),
              "Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_base.jpg");
}

}  // namespace
