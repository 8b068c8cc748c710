// The main still grid with the Java stand-in: the storage permission is asked for only when the
// device has not granted it, and the grid is the same either way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Album/AlbumStillTableView.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "game/foundation/bridge/BridgeFixture.h"
#include "support/TempInstall.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
using bridge_test::BridgeScene;

// Creates the still grid with a Java side that reports the storage permission as granted or not,
// and checks the log and the recorded Java calls. The fixture sets up a temporary install, a
// running scene and the window size before the grid is made. Each pass loads a profile, clears the
// old records, builds the grid and then reads what was called.
class AlbumStillJvmTest : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("album-still-jvm", false);
        ASSERT_TRUE(install_->ok());
        scene_.start();
        Director::getInstance()->setWinSize(Size(640, 1136));
    }
    // Undoes SetUp in reverse: the scene stops while the install still exists, and the Java side
    // goes last.
    void TearDown() override {
        scene_.stop();
        install_.reset();
        JvmTest::TearDown();
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
    BridgeScene scene_;
};

TEST_F(AlbumStillJvmTest, ThePermissionIsAskedForOnlyWhenNotGranted) {
    SettingsStore::getInstance()->setIntegerForKey("story_naomi_1_1_1", 2);  // opens still 1
    for (bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        std::string error;
        ASSERT_TRUE(loadProfileText(std::string("{\"storage_permission\": ") + (granted ? "true" : "false") + "}",
                                    &error))
            << error;
        // Cleared after the profile is loaded and before the grid is created, so the calls taken
        // below belong to the creation.
        zorvi::testing::clearJavaRecords(env);
        // Made anew in each pass, so the counts do not add up over the two.
        LogCapture log;
        RefPtr<AlbumStillTableView> grid(AlbumStillTableView::create(3, 612));
        ASSERT_NE(grid.get(), nullptr);
        EXPECT_EQ(log.count("権限なし"), granted ? 0 : 1);
        EXPECT_EQ(log.count("権限あり"), granted ? 1 : 0);
        const std::vector<std::string> calls = zorvi::testing::takeJavaCalls(env);
        EXPECT_EQ(calls, granted ? std::vector<std::string>{} : std::vector<std::string>{"showStoragePermissionDiarog"});
        // Still 1 is open in both passes, so a refused permission does not lock the grid.
        EXPECT_TRUE(grid->isStillOpened(1));
        EXPECT_EQ(grid->getTableView()->getNumberOfCells(), 2);
    }
}
