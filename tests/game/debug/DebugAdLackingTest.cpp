// The advert debug screen against classes that lack the Chartboost methods: every state
// reads as an error, and the buttons fail quietly.
#include <gtest/gtest.h>

#include "Classes/Debug/DebugAdScene.h"
#include "tests/game/debug/DebugFixture.h"

ZORVI_TEST_JVM_CLASS_PATH(ZORVI_LACKING_JAR);

using namespace zorvi;

namespace debug_test {
namespace {

class DebugAdLackingTest : public DebugFixture {};

TEST_F(DebugAdLackingTest, EveryStateIsAnError) {
    DebugAdScene* screen = run<DebugAdScene>(DebugAdScene::scene());
    ASSERT_NE(screen, nullptr);
    for (int tag : {DebugAdScene::MOVIE_STATE_TAG, DebugAdScene::INTERSTITIAL_STATE_TAG, DebugAdScene::STORY_END_STATE_TAG})
        EXPECT_EQ(labelText(screen, tag), "エラー") << tag;
    for (int tag = 1; tag <= 6; ++tag) {
        RefPtr<Node> item(Node::create());
        item->setTag(tag);
        screen->onBtnChartboost(item.get());
    }
    screen->showRect(nullptr);
    screen->hideRect(nullptr);
    // The missing show method leaves the game awake.
    EXPECT_TRUE(Director::getInstance()->isAnimationRunning());
}

}  // namespace
}  // namespace debug_test
