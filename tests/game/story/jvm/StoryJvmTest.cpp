// A scene file that chains into itself, with the Java VM in the process: on the thread that
// made the VM (whose usable stack the VM cuts to about 1 MB, whatever `ulimit -s` says) and
// on a small thread attached to it, the chain stops with the script engine's error, and the
// message leads to the title screen. A long episode still plays there.
#include <gtest/gtest.h>

#include "engine/jni/JniHelper.h"
#include "support/jvm/TestJvm.h"
#include "tests/game/story/scenes/ScriptFailureFixture.h"
#include "tests/support/ThreadWithStack.h"

namespace {

class StoryJvmTest : public story_scenes_test::ScriptFailureFixture {
protected:
    void SetUp() override {
        ASSERT_NE(zorvi::test::TestJvm::env(), nullptr);
        ScriptFailureFixture::SetUp();
    }
};

TEST_F(StoryJvmTest, AFileChainingIntoItselfStopsOnThreadsWithTheJavaVm) {
    {
        SCOPED_TRACE("the thread that made the VM");
        playSelfChainingFile();
    }
    {
        SCOPED_TRACE("a 512 KB thread attached to the VM");
        director()->reset();
        zorvi::testing::runOnThreadWithStack(std::size_t{512} << 10, [&] {
            ASSERT_NE(zorvi::JniHelper::getEnv(), nullptr);
            playSelfChainingFile();
        });
    }
}

TEST_F(StoryJvmTest, AnEpisodeOf150FilesStillPlaysOnTheThreadThatMadeTheVm) {
    for (int scene = 1; scene <= 150; ++scene) {
        writeScene("teppei/main/3/1", scene, "label1",
                   runs(std::to_string(scene)) + "EndScript('label1', 0, 'f')\n");
    }
    log_.clear();
    play(StoryScene::scene(0, "main", 3, 1, 1, 1, 100, false, 0));
    EXPECT_EQ(countLines("error"), 0);
    EXPECT_EQ(settingInt("story_teppei_3_1_1"), 2);
}

}  // namespace
