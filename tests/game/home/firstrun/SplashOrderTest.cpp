// The managers the splash brings into being, in a process of its own: each is created once.
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "Classes/home/SplashScene.h"
#include "tests/game/home/firstrun/FirstRunFixture.h"

using namespace zorvi;
using firstrun_test::FirstRunFixture;

// Follows the log from building the splash to entering it, to show that the managers come into
// being on entering and in a fixed order. The stored ticket pieces are written first, because the
// manager reads them as it is created.
class SplashOrderTest : public FirstRunFixture {};

TEST_F(SplashOrderTest, EnteringCreatesTheManagersInOrderAndLoadsTheTicketPieces) {
    settings()->setIntegerForKey("side_story_ticket_piece_num_rei_7_1", 2);
    settings()->setIntegerForKey("side_story_ticket_piece_num_naomi_12_4", 9);
    Scene* scene = SplashScene::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SideStoryTicketPieceManager::m_instance, nullptr);  // entering makes it, not building
    // The lines of the building step are kept apart, to check later that no recovery manager was
    // started there.
    const std::vector<std::string> built = log_.lines();
    log_.clear();
    runScene(scene);

    const std::vector<std::string> lines = log_.lines();
    const char* const order[] = {"SplashScene::onEnter", "RecoveryTimeManager::init()", "load: _isHasNewEvent",
                                 "SideStoryTicketPieceManager::load"};
    // The position only moves forward, so a name logged before its predecessor is not found and
    // fails; other lines in between are allowed.
    std::size_t at = 0;
    for (const char* expected : order) {
        while (at < lines.size() && lines[at].find(expected) == std::string::npos) ++at;
        EXPECT_LT(at, lines.size()) << expected << " missing or out of order";
    }
    for (const std::string& line : built) EXPECT_EQ(line.find("RecoveryTimeManager::init()"), std::string::npos);

    SideStoryTicketPieceManager* pieces = SideStoryTicketPieceManager::m_instance;
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->getPieceNum(2, static_cast<_e_side_story_id>(7), 1), 2);
    EXPECT_EQ(pieces->getPieceNum(3, static_cast<_e_side_story_id>(12), 4), 9);
    // Nothing was stored for this hero, so the count is 0.
    EXPECT_EQ(pieces->getPieceNum(0, static_cast<_e_side_story_id>(7), 1), 0);
}
