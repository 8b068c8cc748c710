// The title's reward-movie button with a movie ready at the Java stand-in: its pictures, the
// remaining plays, the tap hint while count and hearts are spent, and the tap that opens the
// offer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/foundation/AppConfig.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/MovieAdConfirmPopup.h"
#include "Classes/story/TicketManager.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "game/foundation/bridge/BridgeFixture.h"
#include "support/TempInstall.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
using bridge_test::BridgeScene;

class TitleMovieJvmTest : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("title-jvm", false);
        ASSERT_TRUE(install_->ok());
        scene_.start();
        Director::getInstance()->setWinSize(Size(640, 1136));
        AdManager::getInstance()->init();
        AdManager::m_get_movie_wait_counter = 0;
        TicketManager::getInstance()->setTicketNum(0, true);
    }
    void TearDown() override {
        AppConfig::getInstance()->loadText("");
        scene_.stop();
        install_.reset();
        JvmTest::TearDown();
    }
    static Node* childOf(Node* node, int tag) { return node ? node->getChildByTag(tag) : nullptr; }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
    BridgeScene scene_;
};

TEST_F(TitleMovieJvmTest, ReadyMovieButtonCarriesTheRemainingPlaysAndTheHintUntilTapped) {
    std::string error;
    ASSERT_TRUE(loadProfileText(R"({"adverts": {"smaad": {"ready": true}}})", &error)) << error;
    AppConfig::getInstance()->loadText(
        R"({"ad": {"movie": {"movie_mode": 0, "max_play_movie_count": 5, "ecpm_piece": {"smaad": 1.0}}}})");
    SettingsStore::getInstance()->setIntegerForKey("heart_stock_num", 0);
    AdManager::getInstance()->setMoviePlayCount(1);
    ASSERT_EQ(AdManager::getInstance()->getMovieAdState(), 0);

    Director::getInstance()->replaceScene(TitleScene::scene(-1));
    for (int i = 0; i < 40; ++i) BridgeScene::frame();
    TitleScene* title = TitleScene::getTitle(Director::getInstance()->getRunningScene());
    ASSERT_NE(title, nullptr);
    Node* button = title->getChildByTag(TitleScene::MOVIE_BTN_TAG);
    ASSERT_NE(button, nullptr);
    for (int part = 1; part <= 3; ++part) {
        EXPECT_EQ(childOf(button, part) ? childOf(button, part)->getPictureName() : "",
                  "Title/Ad/Top/zorviforeign_ad_movie_base_" + std::to_string(part) + "_on.png");
    }
    Node* badge = childOf(button, TitleScene::BADGE_TAG);
    ASSERT_NE(badge, nullptr);
    bool four = false;
    badge->visitInDrawOrder([&](Node* n) { four = four || n->getPictureName() == "Numbers/Badge/zorviforeign_badge_number_4.png"; });
    EXPECT_TRUE(four) << "five plays a day, one watched";
    EXPECT_NE(childOf(button, TitleScene::MOVIE_HINT_TAG), nullptr);

    title->onAdMovieBtn(nullptr);
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("is_already_movie_ad_btn_tap", 0), 1);
    EXPECT_EQ(childOf(button, TitleScene::MOVIE_HINT_TAG), nullptr);
    for (int i = 0; i < 20; ++i) BridgeScene::frame();
    int offers = 0;
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
        offers += dynamic_cast<MovieAdConfirmPopup*>(child) != nullptr;
    EXPECT_EQ(offers, 1);
    AdManager::getInstance()->setMoviePlayCount(0);
}
