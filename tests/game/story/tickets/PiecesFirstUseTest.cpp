// The first use of the heart pieces turns a stored count that already makes full sets into
// owned hearts (after the configured set size has become smaller).
#include <gtest/gtest.h>

#include "Classes/story/TicketPieceManager.h"
#include "tests/game/story/tickets/TicketsFixture.h"

using tickets_test::TicketsTest;

namespace {

TEST_F(TicketsTest, FirstUseConvertsWhatIsStored) {
    useSetSize(3);
    storeInt("ticket_num", 1);
    storeInt("ticket_piece_num", 7);
    TicketPieceManager::getInstance();
    EXPECT_EQ(onDisk("ticket_piece_num"), "1");
    EXPECT_EQ(onDisk("ticket_num"), "3");
}

}  // namespace
