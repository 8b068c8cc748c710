// The side-story chapter list's advert cell against the Java stand-in: with no network ready
// it reads "no video" and neither highlights nor reacts; once a network is ready its next
// two-second refresh shows the pieces still missing without the disabled veil, and a touch
// opens the movie offer for that chapter.
#include <string>

#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"
#include "Classes/SideStory/SideStoryMovieAdConfirmPopup.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/story/AdManager.h"
#include "engine/scene/Label.h"
#include "tests/game/sidestory/SideStoryMoviesJvmFixture.h"

using namespace zorvi;
using namespace sidestory_test;

namespace {

// Answers true for each chapter except 2, whatever the hero or story, so the list has a closed
// chapter with an advert cell. Chapters 1 and 2 take cells 0 and 1, and the advert cell lands at
// index 2.
bool lockChapterTwo(int, _e_side_story_id, int chapter) { return chapter != 2; }

class SideStoryChapterListJvmTest : public SideStoryMoviesJvmFixture {
protected:
    void TearDown() override {
        // The chapter seam is process-wide, so it is cleared here or later tests would still see
        // chapter 2 closed.
        setSideStoryChapterOpenForTest(nullptr);
        SideStoryMoviesJvmFixture::TearDown();
    }
};

TEST_F(SideStoryChapterListJvmTest, TheAdvertCellTurnsIntoAnOfferWhenANetworkGetsReady) {
    AppConfig::getInstance()->loadText(sideConfig(R"("maio": 1.0)"));
    useProfile("{}");
    // Wait times, play counts and ticket pieces outlive a test. The 5 missing pieces expected
    // below hold only if none are left over from an earlier one.
    AdManager::resetAllMovieWaitTime();
    AdManager::m_get_movie_wait_counter = 0;
    controller_->resetMoviePlayCount();
    SideStoryTicketPieceManager::getInstance()->reset();
    setSideStoryChapterOpenForTest(&lockChapterTwo);

    // Rei's chapter 2 of side story 3: chapter 1, chapter 2, its advert cell, chapter 3.
    SideStoryAlbumStoryTableView* list =
        SideStoryAlbumStoryTableView::create(E_SIDE_STORY_REI_BIRTHDAY, 2, 612, E_SIDE_STORY_COMEFROM_SIDE_SELECT);
    ASSERT_NE(list, nullptr);
    Director::getInstance()->getRunningScene()->addChild(list);
    TableView* table = list->getTableView();
    // This pointer is kept across the refresh, so the later checks also need the cell to be
    // updated in place under the same node.
    Node* base = table->cellAtIndex(2)->getChildByTag(100)->getChildByTag(101);
    ASSERT_NE(base, nullptr);
    // Looks the label up on each call, because a refresh may replace it. A missing label gives a
    // text that matches no expected one instead of a null access.
    auto labelText = [&] {
        auto* label = dynamic_cast<Label*>(base->getChildByTag(SideStoryAlbumStoryTableView::LABEL_TAG));
        return label ? label->getString() : std::string("(no label)");
    };
    // The mark's tag is this base plus the advert state: state 1 shows mark + 1 here, state 0
    // shows mark itself after the refresh.
    const int mark = SideStoryAlbumStoryTableView::STATE_MARK_TAG;

    ASSERT_EQ(controller_->getMovieAdState(), 1);
    EXPECT_EQ(labelText(), LanguageManager::LocalizedString("広告動画なし", "none"));
    EXPECT_NE(base->getChildByTag(SideStoryAlbumStoryTableView::FILTER_TAG), nullptr);
    EXPECT_NE(base->getChildByTag(mark + 1), nullptr);
    EXPECT_FALSE(list->isRowEnabled(2));
    // The handler is called directly, past the row's enabled check, so the touch itself must also
    // be refused.
    list->tableCellTouched(table, table->cellAtIndex(2));
    EXPECT_EQ(popupsOnScene<SideStoryMovieAdConfirmPopup>(), 0);

    useProfile(R"({"maio": {"ready": true, "result": "none"}})");
    ASSERT_EQ(controller_->getMovieAdState(), 0);
    // The controller already reports state 0, but the cell keeps its old look until its own
    // refresh, which these frames reach.
    for (int i = 0; i < 130; ++i) bridge_test::BridgeScene::frame();
    const std::string missing = fillNumbersInOrder(LanguageManager::LocalizedString("%d回視聴で解放", "none"), {5});
    EXPECT_EQ(labelText(), missing);
    // Without this check, a text that had lost its number would pass the comparison above, since
    // both sides would lack it.
    EXPECT_NE(missing.find('5'), std::string::npos);
    EXPECT_EQ(base->getChildByTag(SideStoryAlbumStoryTableView::FILTER_TAG), nullptr);
    EXPECT_NE(base->getChildByTag(mark), nullptr);
    EXPECT_EQ(base->getChildByTag(mark + 1), nullptr);
    EXPECT_TRUE(list->isRowEnabled(2));

    list->tableCellTouched(table, table->cellAtIndex(2));
    ASSERT_EQ(popupsOnScene<SideStoryMovieAdConfirmPopup>(), 1);
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* offer = dynamic_cast<SideStoryMovieAdConfirmPopup*>(child)) {
            EXPECT_EQ(offer->getCharaId(), 2);
            EXPECT_EQ(offer->getSideStoryId(), E_SIDE_STORY_REI_BIRTHDAY);
            EXPECT_EQ(offer->getChapter(), 2);
            EXPECT_EQ(offer->getNeedPieceNum(), 5);
        }
    }
    // The offer opens over the list and does not replace it.
    EXPECT_EQ(list->getParent(), Director::getInstance()->getRunningScene());
}

}  // namespace
