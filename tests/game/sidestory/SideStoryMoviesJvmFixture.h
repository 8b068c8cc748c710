#pragma once
// Shared set-up of the side-story reward-movie tests against the Java stand-in: a throwaway
// data folder over the build's assets, the game application with an empty scene running, the
// movie controller scheduled anew with today's count from this store, the pieces loaded, and
// helpers for the stand-in's advert answers and the calls the game made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/DebugUtil.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "game/foundation/bridge/BridgeFixture.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

namespace sidestory_test {

using Texts = std::vector<std::string>;

inline zorvi::SettingsStore* store() { return zorvi::SettingsStore::getInstance(); }

constexpr auto kWinter = E_SIDE_STORY_LOVERS_NIGHT_IN_WINTER;

// Side-story movies on with the given eCPMs ("ecpm_side"), three a day, the post-movie wait
// 5 s; `more` goes into the "movie" object.
inline std::string sideConfig(const std::string& ecpm,
                              const std::string& more = R"("side_setting": {"vungle_limit": 2},)") {
    return R"({"ad": {"movie": {"movie_mode": 0, "side_max_play_movie_count": 3, "get_wait_time": 5.0, )" + more +
           R"("ecpm_side": {)" + ecpm + "}}}}";
}

class SideStoryMoviesJvmFixture : public zorvi::test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        ASSERT_TRUE(install_.use());
        scene_.start();
        controller_ = SideStoryMovieAdController::getInstance();
        controller_->init();  // its schedule, after the director's reset; today's count from this store
        SideStoryTicketPieceManager::getInstance()->load();
        SideStoryAlbumStoryTableView::reqForceReload = false;
        zorvi::testing::clearJavaRecords(env);
    }
    void TearDown() override {
        // What the stand-in has due lands in this test. A return it would send later, from an
        // outside screen left open, would land in the next one: each test waits for its returns.
        zorvi::testing::waitForJavaThread(env);
        bridge_test::BridgeScene::frame();
        EXPECT_FALSE(CommonBridge::isBackground) << "the test left an outside screen open";
        DebugUtil::setAdColonyPlayMode(false);
        scene_.stop();
        zorvi::SettingsStore::getInstance()->close();
        JvmTest::TearDown();
    }

    void useProfile(const std::string& adverts, int outsideScreenMs = -1) {
        std::string error;
        ASSERT_TRUE(loadProfileText(R"({"outside_screen_ms": )" + std::to_string(outsideScreenMs) +
                                        R"(, "adverts": )" + adverts + "}",
                                    &error))
            << error;
        zorvi::testing::clearJavaRecords(env);
    }

    // The calls to the Java side since the last take, less its questions.
    Texts takeActions() {
        Texts out;
        for (const std::string& call : zorvi::testing::takeJavaCalls(env))
            if (call.rfind("is", 0) != 0 && call.rfind("get", 0) != 0) out.push_back(call);
        return out;
    }

    template <class T>
    static int popupsOnScene() {
        int n = 0;
        for (zorvi::Node* child : zorvi::Director::getInstance()->getRunningScene()->getChildren())
            n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }

    launch_test::InstallFolder install_;
    bridge_test::BridgeScene scene_;
    SideStoryMovieAdController* controller_ = nullptr;
};

}  // namespace sidestory_test
