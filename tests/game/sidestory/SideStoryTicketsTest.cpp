// Ticket pieces per chapter, the piece table and the ticket records.
#include <string>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "tests/game/sidestory/SideStoryFixture.h"

using namespace zorvi;
using namespace sidestory_test;

namespace {

// Pieces add up to a ticket separately for each hero, side story and chapter. The offer table says
// how many pieces a chapter needs, the piece manager counts them and saves the counts in the
// settings store, and the piece that reaches the offer writes a separate ticket record, which
// SideStoryAdConfig reads back. The tests compare the manager's answers with the raw store keys,
// so a count held only in memory would be noticed. Heroes are indexed in the order of this array.
const char* const kHeroes[4] = {"teppei", "takeru", "rei", "naomi"};

// The key carries the side-story id as it is, not the folder number: rei's chapter 1 of side story
// 7 gives side_story_ticket_rei_7_1.
std::string ticketKey(int chara, int id, int chapter) {
    return std::string("side_story_ticket_") + kHeroes[chara] + "_" + std::to_string(id) + "_" +
           std::to_string(chapter);
}

// The default of -1 stands for a missing key, so a saved 0 still counts as stored.
bool stored(const std::string& key) { return SettingsStore::getInstance()->getIntegerForKey(key, -1) != -1; }

}  // namespace

class SideStoryTickets : public SideStoryFixture {
protected:
    void SetUp() override {
        // The base class goes first because load() reads the store it prepares. The manager is a
        // singleton and could otherwise carry over counts from an earlier test.
        SideStoryFixture::SetUp();
        pieces_ = SideStoryTicketPieceManager::getInstance();
        pieces_->load();  // this test's empty store
    }
    SideStoryTicketPieceManager* pieces_ = nullptr;
};

TEST(SideStoryTicketTable, ThreeForAFirstOfSeveralChaptersFiveForTheRest) {
    for (int chara = 0; chara < 4; ++chara) {
        for (int id = 0; id < SIDE_STORY_NUM; ++id) {
            const int chapters = g_side_story_chapter_num[chara][id];
            for (int chapter = 1; chapter <= 4; ++chapter) {
                // Four chapters give 3, 5, 5, 5. A single chapter gives 5, 0, 0, 0, and a hero
                // with no chapters gets 0 throughout.
                const int expected = chapter > chapters ? 0 : (chapter == 1 && chapters > 1 ? 3 : 5);
                EXPECT_EQ(SideStoryAdConfig::getMaxPieceNum(chara, side(id), chapter), expected)
                    << kHeroes[chara] << " " << id << " " << chapter;
            }
            // Chapters 1 to 4 take up columns 0 to 3. The columns after them must stay zero.
            for (int unused = 4; unused < SIDE_STORY_NUM; ++unused) EXPECT_EQ(sideStoryMaxPieceTable[chara][id][unused], 0);
        }
    }
    // Outside the table: no offer rather than a read past it.
    EXPECT_EQ(SideStoryAdConfig::getMaxPieceNum(4, E_SIDE_STORY_TEPPEI_BIRTHDAY, 1), 0);
    // Chapters count from one, so 0 falls just before the table's range and 5 just after it.
    EXPECT_EQ(SideStoryAdConfig::getMaxPieceNum(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 0), 0);
    EXPECT_EQ(SideStoryAdConfig::getMaxPieceNum(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 5), 0);
}

TEST_F(SideStoryTickets, AChapterWithoutAnOfferNeverGainsPieces) {
    struct Case {
        int chara, id, chapter;
    };
    // By the table's rule, takeru has no chapter in side story 0 and one in side story 4, and
    // teppei has at most two in side story 6, so each address has an offer of 0.
    for (const Case& c : {Case{1, 0, 1}, Case{1, 4, 2}, Case{0, 6, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.chara << " " << c.id << " " << c.chapter);
        // A bare test of count against offer would pass at once when the offer is 0, so such a
        // chapter has to be turned away before anything is counted or saved.
        EXPECT_FALSE(pieces_->addPiece(c.chara, side(c.id), c.chapter, 1));
        EXPECT_EQ(pieces_->getPieceNum(c.chara, side(c.id), c.chapter), 0);
        EXPECT_FALSE(stored(SideStoryTicketPieceManager::pieceKey(c.chara, c.id, c.chapter)));
        EXPECT_FALSE(stored(ticketKey(c.chara, c.id, c.chapter)));
        EXPECT_EQ(pieces_->getNeetToUnlockPieceNum(c.chara, side(c.id), c.chapter), 0);
    }
}

TEST_F(SideStoryTickets, ThePiecesThatReachTheOfferWriteTheTicketRecord) {
    const auto winter = E_SIDE_STORY_LOVERS_NIGHT_IN_WINTER;
    const std::string pieceKey = "side_story_ticket_piece_num_rei_7_1";
    // The key is spelled out to pin its format, since a changed key would leave counts already
    // saved unread.
    ASSERT_EQ(SideStoryTicketPieceManager::pieceKey(2, 7, 1), pieceKey);
    EXPECT_EQ(pieces_->getNeetToUnlockPieceNum(2, winter, 1), 3);
    for (int piece = 1; piece <= 2; ++piece) {
        EXPECT_FALSE(pieces_->addPiece(2, winter, 1, 1));
        EXPECT_EQ(settings()->getIntegerForKey(pieceKey, -1), piece);
        EXPECT_FALSE(SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(2, winter, 1));
        // The offer is 3, so the first piece leaves 2 to go and the second leaves 1.
        EXPECT_EQ(pieces_->getNeetToUnlockPieceNum(2, winter, 1), 3 - piece);
    }
    EXPECT_TRUE(pieces_->addPiece(2, winter, 1, 1));
    EXPECT_EQ(settings()->getIntegerForKey(ticketKey(2, 7, 1), -1), 1);
    EXPECT_TRUE(SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(2, winter, 1));
    EXPECT_EQ(settings()->getIntegerForKey(pieceKey, -1), 3);
    EXPECT_EQ(pieces_->getNeetToUnlockPieceNum(2, winter, 1), 0);
    // One more still counts, uncapped, and still answers true.
    EXPECT_TRUE(pieces_->addPiece(2, winter, 1, 1));
    EXPECT_EQ(pieces_->getPieceNum(2, winter, 1), 4);
    // With 4 pieces against an offer of 3 the remainder stops at 0 and does not become -1.
    EXPECT_EQ(pieces_->getNeetToUnlockPieceNum(2, winter, 1), 0);
    // Other chapters and heroes are untouched; the counts come back from the store.
    EXPECT_FALSE(SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(2, winter, 2));
    EXPECT_FALSE(SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(3, winter, 1));
    pieces_->load();
    EXPECT_EQ(pieces_->getPieceNum(2, winter, 1), 4);
}

TEST_F(SideStoryTickets, ResetWritesZeroUnderEveryPieceKey) {
    pieces_->setPieceNum(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 2, 4);
    // Unlike addPiece, setPieceNum does not look at the offer, so reset has to clear chapters
    // without one as well.
    pieces_->setPieceNum(3, E_SIDE_STORY_BUSINESS_TRIP_ABROAD, 4, 9);  // a chapter with no offer
    EXPECT_EQ(settings()->getIntegerForKey("side_story_ticket_piece_num_naomi_12_4", 0), 9);
    pieces_->reset();
    int keys = 0;
    for (int chara = 0; chara < 4; ++chara) {
        for (int id = 0; id < SIDE_STORY_NUM; ++id) {
            for (int chapter = 1; chapter <= 4; ++chapter) {
                const std::string key = SideStoryTicketPieceManager::pieceKey(chara, id, chapter);
                // Reading with a default of -1 tells a written 0 from a key that was never
                // written.
                EXPECT_EQ(settings()->getIntegerForKey(key, -1), 0) << key;
                EXPECT_EQ(pieces_->getPieceNum(chara, side(id), chapter), 0);
                ++keys;
            }
        }
    }
    // 4 heroes by 13 side stories by 4 chapters.
    EXPECT_EQ(keys, 208);
    // Addresses outside the table write nothing.
    pieces_->setPieceNum(4, E_SIDE_STORY_TEPPEI_BIRTHDAY, 1, 3);
    pieces_->setPieceNum(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 5, 3);
    EXPECT_EQ(pieces_->getPieceNum(4, E_SIDE_STORY_TEPPEI_BIRTHDAY, 1), 0);
    SideStoryAdConfig::saveSideStoryTicketLockStatus(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 0, true);
    EXPECT_FALSE(SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 0));
}
