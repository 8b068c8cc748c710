// The host's screenshots and window set-up, run in the test process on small software frames.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/scene/Image.h"
#include "host/HostRunner.h"
#include "tests/host/HostTestScenes.h"

using namespace zorvi;
using namespace zorvi::host;
using namespace zorvi::testing;

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 120;

class HostScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        registerTapScene();
        registerColourScene();
        char pattern[] = "/tmp/zorvi-host-shots-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        work_ = std::string(pattern) + "/";
        shots_ = work_ + "shots/";
    }
    void TearDown() override {
        Director::getInstance()->reset();
        std::error_code ignored;
        std::filesystem::remove_all(work_, ignored);
    }

    HostOptions options(const std::string& scene, const std::vector<std::string>& args = {}) {
        HostOptions o;
        o.java = false;
        o.width = kWidth;
        o.height = kHeight;
        o.dataDir = work_ + "data/";
        o.startScene = scene;
        o.startSceneArgs = args;
        o.screenshotDir = shots_;
        return o;
    }

    int run(HostOptions o, const std::string& script, std::string& output) {
        o.scriptFile = work_ + "script.txt";
        std::ofstream(o.scriptFile) << script;
        std::ostringstream out;
        HostRunner runner(o, out);
        const int status = runner.start() ? runner.run() : runner.startFailure();
        output = out.str();
        return status;
    }

    std::set<std::string> shotFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(shots_))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string work_;
    std::string shots_;
};

}  // namespace

TEST_F(HostScreenshotTest, EachSceneOnceItsFadeHasEndedTheShotsAndTheLastFrame) {
    std::string out;
    ASSERT_EQ(run(options("colours"), "wait 2\nshot before\ntap 1 1\nwait 40\n", out), kExitOk) << out;
    EXPECT_NE(out.find("data: " + work_ + "data/\nscreenshots: " + shots_ + "\n"), std::string::npos)
        << out;
    EXPECT_EQ(shotFiles(), (std::set<std::string>{"0001-ColourLayer.png", "0002-GreenLayer.png",
                                                  "0003-end.png", "before.png"}));

    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), black(0, 0, 0, 255);
    struct Case {
        const char* file;
        int x, y;  // picture pixels, rows from the top
        Color4B colour;
    };
    const Case cases[] = {
        {"0001-ColourLayer.png", 5, kHeight - 5, red},       // the red quarter is bottom-left
        {"0001-ColourLayer.png", kWidth - 5, 5, black},
        {"0001-ColourLayer.png", kWidth / 2 + 1, kHeight - 5, black},
        {"before.png", 5, kHeight - 5, red},
        {"0002-GreenLayer.png", kWidth / 2, kHeight / 2, green},  // the fade is over
        {"0002-GreenLayer.png", 0, 0, green},
        {"0003-end.png", kWidth - 1, kHeight - 1, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        RefPtr<Image> picture(Image::createWithFile(shots_ + c.file));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->getWidth(), kWidth);
        EXPECT_EQ(picture->getHeight(), kHeight);
        EXPECT_EQ(picture->getPixel(c.x, c.y), c.colour);
    }
}

TEST_F(HostScreenshotTest, ShotWithoutAFolderFailsItsLine) {
    HostOptions o = options("taps", {"7"});
    o.screenshotDir.clear();
    std::string out;
    EXPECT_EQ(run(o, "wait 1\nshot title\n", out), kExitScriptStep);
    EXPECT_NE(out.find("script line 2: no --screenshot folder was given: shot title"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("screenshots:"), std::string::npos) << out;
}

TEST_F(HostScreenshotTest, FolderThatCannotBeMadeStopsTheStart) {
    std::filesystem::create_directories(work_);
    std::ofstream(work_ + "file") << "not a folder";
    HostOptions o = options("taps", {"7"});
    o.screenshotDir = work_ + "file/shots/";
    std::string out;
    EXPECT_EQ(run(o, "wait 1\n", out), kExitStart);
    EXPECT_NE(out.find("start: cannot make the screenshot folder " + o.screenshotDir), std::string::npos)
        << out;
}

TEST_F(HostScreenshotTest, ScreenshotThatCannotBeWrittenFailsTheRunAndKeepsTheOthers) {
    // A folder where the last frame's picture would go: the rename onto it fails.
    std::filesystem::create_directories(shots_ + "0002-end.png/taken");
    std::string out;
    EXPECT_EQ(run(options("taps", {"7"}), "wait 1\n", out), kExitScreenshot);
    EXPECT_NE(out.find("screenshot: cannot write " + shots_ + "0002-end.png"), std::string::npos) << out;
    EXPECT_EQ(shotFiles(), (std::set<std::string>{"0001-TapLayer.png", "0002-end.png"}));
}

TEST_F(HostScreenshotTest, WindowThatCannotOpenIsAUsageError) {
    // No display to open: X11 without a DISPLAY.
    const char* display = ::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    HostOptions o = options("taps", {"7"});
    o.window = true;
    std::string out;
    const int status = run(o, "wait 1\n", out);
    ::unsetenv("SDL_VIDEODRIVER");
    if (display) ::setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(status, kExitUsage);
    EXPECT_NE(out.find("start: cannot open a window: "), std::string::npos) << out;
}
