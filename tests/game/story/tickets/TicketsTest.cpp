// Owned hearts, heart pieces and the hearts still needed to read every story, as the
// settings store holds them.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/StoryTables.h"
#include "Classes/story/InAppPurchaseModalLayer.h"
#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPieceManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/story/tickets/TicketsFixture.h"

using namespace zorvi;
using tickets_test::TicketsTest;

namespace {

TicketManager* tickets() { return TicketManager::getInstance(); }
TicketPieceManager* pieces() { return TicketPieceManager::getInstance(); }

// The exact text a save writes to the log for a count of n. Tests search for it to tell whether a
// save ran and with which count.
std::string saveLine(int n) { return "#### TicketManager::save() m_ticket_num=" + std::to_string(n); }

// Every episode count of the four heroes plus, per hero, what the first episodes of the
// three endings cost above 1 (4 + 2 + 0).
int everyEpisodeOfTheHeroes() {
    // Sums whole table rows, so the three ending routes of the last chapter are in the total. Each
    // episode counts 1 here. The 6 added per hero lifts the first episodes of the endings to 5, 3
    // and 1.
    int total = 0;
    for (int hero = 0; hero < STORY_HERO_NUM; ++hero)
        for (int row = 0; row < STORY_ROW_NUM; ++row) total += g_character_story_num[hero][row];
    return total + STORY_HERO_NUM * 6;
}

TEST_F(TicketsTest, AFreshInstallHasNothing) {
    EXPECT_EQ(tickets()->getTicketNum(), 0);
    EXPECT_EQ(pieces()->getPieceNum(), 0);
    EXPECT_FALSE(tickets()->isEnoughTicket(1));
    // The boundary: owning 0 covers a need of 0 but not of 1.
    EXPECT_TRUE(tickets()->isEnoughTicket(0));
    EXPECT_EQ(TicketManager::calcNeedTicketNum(), everyEpisodeOfTheHeroes());
    // With nothing owned, the shortfall is the whole need.
    EXPECT_EQ(TicketManager::calcShortTicketNum(), everyEpisodeOfTheHeroes());
}

// One change to the owned count: start is stored and loaded, change runs, and expected must then
// be both on disk and in the manager.
struct CounterCase {
    const char* name;
    int start;
    std::function<void()> change;
    int expected;
    // Whether the save line with the expected count is logged. False does not mean unsaved: add(3)
    // on 2 still puts 5 on disk.
    bool logsSave;
};

TEST_F(TicketsTest, ChangesAreWrittenWithinTheBounds) {
    // Counts stay within 0 and INT_MAX. Deleting INT_MIN from 3 would give a sum past INT_MAX, so
    // it stops there. The limited add fills up to 5 only: 4 + 3 is cut to 5, while a count already
    // at 5 or above is neither lowered nor saved.
    const std::vector<CounterCase> cases = {
        {"add", 3, [] { tickets()->addTicket(5, true); }, 8, true},
        {"add a negative count stops at 0", 3, [] { tickets()->addTicket(-5, true); }, 0, true},
        {"add past INT_MAX stops there", INT_MAX - 1, [] { tickets()->addTicket(5, true); }, INT_MAX, true},
        {"delete", 5, [] { tickets()->deleteTicket(2, true); }, 3, true},
        {"delete more than owned leaves 0", 3, [] { tickets()->deleteTicket(4, true); }, 0, true},
        {"delete a negative count stops at INT_MAX", 3, [] { tickets()->deleteTicket(INT_MIN, true); }, INT_MAX, true},
        {"limited add", 2, [] { tickets()->addTicketWithLimit(2, true); }, 4, true},
        {"limited add stops at 5", 4, [] { tickets()->addTicketWithLimit(3, true); }, 5, true},
        {"limited add leaves 5 alone", 5, [] { tickets()->addTicketWithLimit(1, true); }, 5, false},
        {"limited add leaves more than 5 alone", 7, [] { tickets()->addTicketWithLimit(1, true); }, 7, false},
        {"add without the save line", 2, [] { tickets()->add(3); }, 5, false},
        {"reset for a new game", 40, [] { tickets()->reset(); }, 5, true},
        {"set", 1, [] { tickets()->setTicketNum(12, true); }, 12, true},
        {"set below 0 stores 0", 1, [] { tickets()->setTicketNum(-3, true); }, 0, true},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        storeInt("ticket_num", c.start);
        tickets()->load();
        // Starts after the load, so only what the change itself logs is judged.
        LogCapture log;
        c.change();
        // Read through a second database connection, so a value held only in memory would not
        // pass.
        EXPECT_EQ(onDisk("ticket_num"), std::to_string(c.expected));
        EXPECT_EQ(tickets()->getTicketNum(), c.expected);
        EXPECT_EQ(log.contains(saveLine(c.expected)), c.logsSave);
    }
}

TEST_F(TicketsTest, UnsavedChangesWaitForSave) {
    storeInt("ticket_num", 3);
    tickets()->load();
    // With false the change stays in memory: 3 + 2 gives 5, and the next line makes it 4, while
    // the disk keeps 3 until save().
    tickets()->addTicket(2, false);
    tickets()->deleteTicket(1, false);  // from the unsaved 5
    EXPECT_EQ(onDisk("ticket_num"), "3");

    LogCapture log;
    tickets()->save();
    EXPECT_EQ(onDisk("ticket_num"), "4");
    EXPECT_TRUE(log.contains(saveLine(4)));
}

TEST_F(TicketsTest, AValueWrittenByAnotherPathIsSeenAtOnce) {
    storeInt("ticket_num", 3);
    tickets()->load();
    // Written straight to the store with no load() after it, so the manager must take the stored 9
    // and not the 3 it loaded.
    storeInt("ticket_num", 9);
    EXPECT_TRUE(tickets()->isEnoughTicket(9));
    EXPECT_FALSE(tickets()->isEnoughTicket(10));
    storeInt("ticket_num", 20);
    // The addition must start from the stored 20. Starting from a count seen earlier, 3 or 9,
    // would write 4 or 10.
    tickets()->addTicket(1, true);
    EXPECT_EQ(onDisk("ticket_num"), "21");
}

TEST_F(TicketsTest, TheJavaThreadsAdditionsInterleaveWithTheRenderingThread) {
    // Well above the 300 deletions, so even if they all ran first the count would only fall to
    // 700. Reaching the floor of 0 would swallow deletions and spoil the sum.
    storeInt("ticket_num", 1000);
    tickets()->load();
    constexpr int kRounds = 300;
    std::thread java([] {
        for (int i = 0; i < kRounds; ++i) tickets()->addTicket(1, true);
    });
    for (int i = 0; i < kRounds; ++i) {
        tickets()->deleteTicket(1, true);
        tickets()->getTicketNum();
    }
    java.join();
    // 300 additions and 300 deletions cancel out. Any update lost between the two threads would
    // leave another number.
    EXPECT_EQ(onDisk("ticket_num"), "1000");
}

// One addition of pieces: stored + added is split by setSize into heartsMade, which addPiece
// returns, and piecesLeft, which stays stored. For 4 + 1 with sets of 3 that is 1 heart and 2
// pieces.
struct PieceCase {
    const char* name;
    int setSize;
    int stored;
    int added;
    int heartsMade;
    int piecesLeft;
};

TEST_F(TicketsTest, FullSetsOfPiecesBecomeOwnedHearts) {
    const std::vector<PieceCase> cases = {
        {"set of 3: 8 + 1 makes 3 hearts", 3, 8, 1, 3, 0},
        {"set of 3: 1 + 1 makes none", 3, 1, 1, 0, 2},
        {"set of 3: 4 + 1 keeps the rest", 3, 4, 1, 1, 2},
        {"set of 1", 1, 0, 2, 2, 0},
        {"no configuration: pieces pile up", 0, 7, 1, 0, 8},
        {"a set size below 1 never converts", -2, 4, 1, 0, 5},
        {"a negative total is stored as 0", 3, 1, -5, 0, 0},
        {"past INT_MAX without a set size stops there", 0, INT_MAX, 1, 0, INT_MAX},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        useSetSize(c.setSize);
        storeInt("ticket_num", 2);
        tickets()->load();
        storeInt("ticket_piece_num", c.stored);
        LogCapture log;
        EXPECT_EQ(pieces()->addPiece(c.added), c.heartsMade);
        EXPECT_EQ(onDisk("ticket_piece_num"), std::to_string(c.piecesLeft));
        EXPECT_EQ(pieces()->getPieceNum(), c.piecesLeft);
        // Each case starts with 2 owned hearts, so the new ones must be added to them and not
        // replace them.
        EXPECT_EQ(onDisk("ticket_num"), std::to_string(2 + c.heartsMade));
        // The piece manager's save line also says m_ticket_num, but the number in it is the pieces
        // left.
        EXPECT_TRUE(log.contains("#### TicketPieceManager::save() m_ticket_num=" + std::to_string(c.piecesLeft)));
    }
}

TEST_F(TicketsTest, PieceCountsAreSetAndResetNeverBelowZero) {
    pieces()->setPieceNum(6);
    EXPECT_EQ(onDisk("ticket_piece_num"), "6");
    LogCapture log;
    pieces()->setPieceNum(-4);
    EXPECT_EQ(onDisk("ticket_piece_num"), "0");
    EXPECT_TRUE(log.contains("TicketPieceManager::setPieceNum"));
    // A count above 0 again, so that the reset has something to clear.
    pieces()->setPieceNum(2);
    pieces()->reset();
    EXPECT_EQ(onDisk("ticket_piece_num"), "0");
}

// One stored episode status and how far it lowers the need. Status 1 and 2 both count as started,
// 0 does not.
struct StartedCase {
    const char* key;
    int status;
    int saved;
};

TEST_F(TicketsTest, StartedEpisodesLowerTheNeedByTheirPrice) {
    const int need = TicketManager::calcNeedTicketNum();
    ASSERT_EQ(need, everyEpisodeOfTheHeroes());
    const std::vector<StartedCase> cases = {
        {"story_teppei_20_1_1", 1, 5},   // first episode of the super-happy ending
        {"story_teppei_20_2_1", 2, 3},   // happy
        {"story_teppei_20_3_1", 1, 1},   // normal
        {"story_teppei_20_1_2", 1, 1},
        {"story_teppei_20_1_16", 1, 1},  // last of the route
        {"story_teppei_20_1_17", 1, 0},  // past it
        {"story_takeru_1_1_1", 2, 1},
        {"story_naomi_19_1_9", 1, 1},
        {"story_rei_1_1_11", 1, 0},      // chapter 1 has 10
        {"story_prologue_1_1_1", 2, 0},  // the prologue is free
        {"story_teppei_5_2_1", 1, 0},    // routes 2 and 3 are chapter 20's only
        {"story_0_teppei_1_1_1", 1, 0},  // event stories are not counted
        {"story_teppei_1_1_1", 0, 0},    // unread
    };
    for (const StartedCase& c : cases) {
        SCOPED_TRACE(c.key);
        storeInt(c.key, c.status);
        EXPECT_EQ(TicketManager::calcNeedTicketNum(), need - c.saved);
        // Removed so that each case is measured against the full need; otherwise the savings would
        // add up.
        store()->deleteValueForKey(c.key);
    }
}

TEST_F(TicketsTest, NothingIsNeededOnceEveryEpisodeIsStarted) {
    {
        // Groups the many writes; the enclosing block ends it before the need is calculated.
        auto batch = store()->batch();
        for (int hero = 0; hero < STORY_HERO_NUM; ++hero)
            for (int chapter = 1; chapter <= STORY_CHAPTER_MAX; ++chapter)
                for (int route = 1; route <= (chapter == STORY_CHAPTER_MAX ? 3 : 1); ++route) {
                    // Chapters before the last use rows 0 to 18, one each. The last chapter's
                    // routes 1 to 3 use rows 19 to 21.
                    int row = chapter < STORY_CHAPTER_MAX ? chapter - 1 : 18 + route;
                    for (int episode = 1; episode <= g_character_story_num[hero][row]; ++episode) {
                        storeInt("story_" + std::string(g_character_names[hero]) + "_" +
                                     std::to_string(chapter) + "_" + std::to_string(route) + "_" +
                                     std::to_string(episode),
                                 1 + episode % 2);
                    }
                }
    }
    EXPECT_EQ(TicketManager::calcNeedTicketNum(), 0);
}

TEST_F(TicketsTest, TheShortfallCountsOwnedHeartsAndTheDailyCount) {
    const int need = TicketManager::calcNeedTicketNum();
    storeInt("ticket_num", 4);
    storeInt("heart_stock_num", 3);
    // 4 owned hearts and 3 of the daily count together cover 7.
    EXPECT_EQ(TicketManager::calcShortTicketNum(), need - 7);
    storeInt("ticket_num", need);
    // The result is not cut at 0: a surplus comes out negative, here by the 3 of the daily count.
    EXPECT_EQ(TicketManager::calcShortTicketNum(), -3);
    // INT_MAX + 3 does not fit an int. A sum that wrapped round to a negative number would turn
    // this surplus into a huge shortfall.
    storeInt("ticket_num", INT_MAX);
    EXPECT_LT(TicketManager::calcShortTicketNum(), 0);
}

TEST_F(TicketsTest, TheShopOpensOverTheRunningScene) {
    Director* director = Director::getInstance();
    // Leaves no running scene, so the first call has nothing to open the shop over and is only
    // expected to log.
    director->reset();
    {
        LogCapture log;
        tickets()->callPurchase();
        EXPECT_TRUE(log.contains("TicketManager::callPurchase"));
    }
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    tickets()->callPurchase();
    // Stops the test here if the shop was not added, since the next line reads the first child.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* shop = dynamic_cast<InAppPurchaseModalLayer*>(scene->getChildren()[0]);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), 1000);
    EXPECT_EQ(shop->getTab(), E_PURCHASE_TABLEVIEW_HEART);
    // The director is shared, so the scene and its shop must not remain for a later test.
    director->reset();
}

}  // namespace
