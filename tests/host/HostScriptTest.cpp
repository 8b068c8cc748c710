#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "host/HostOptions.h"
#include "host/HostScript.h"

using namespace zorvi::host;
using K = ScriptCommand::Kind;

TEST(HostScript, ParsesEveryCommandForm) {
    const char* text =
        "# a comment\n"
        "wait 3\n"
        "tap 10.5 20\n"
        "\n"
        "back\n"
        "tap-picture Common/btn ok.png\n"
        "tap-picture-under 50 Common/close.png\n"
        "tap-until-picture 320 100 Story/still_001.png 40\n"
        "wait-picture Title/logo.png 120\n"
        "wait-scene 10000 300\n"
        "type-tag 7 hello world\n"
        "dump\n"
        "shot title screen\n";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseHostScript(text, cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 11u);
    EXPECT_EQ(cmds[0].kind, K::Wait);
    EXPECT_EQ(cmds[0].count, 3);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_FLOAT_EQ(cmds[1].x, 10.5f);
    EXPECT_EQ(cmds[3].text, "Common/btn ok.png");  // names may hold spaces
    EXPECT_EQ(cmds[4].tag, 50);
    EXPECT_EQ(cmds[5].text, "Story/still_001.png");
    EXPECT_EQ(cmds[5].count, 40);
    EXPECT_FLOAT_EQ(cmds[5].y, 100);
    EXPECT_EQ(cmds[6].count, 120);
    EXPECT_EQ(cmds[7].tag, 10000);
    EXPECT_EQ(cmds[7].count, 300);
    EXPECT_EQ(cmds[8].text, "hello world");
    EXPECT_EQ(cmds[9].kind, K::Dump);
    EXPECT_EQ(cmds[10].kind, K::Shot);
    EXPECT_EQ(cmds[10].text, "title screen");
}

TEST(HostScript, MalformedLinesNameTheLine) {
    const char* bad[] = {"jump 3", "wait", "wait -1", "wait x", "tap 1", "tap a b",
                         "tap-picture", "wait-scene 5", "tap-until-picture 1 2 pic",
                         "back now", "tap nan 1", "shot", "shot ../up", "shot a/b", "shot .."};
    for (const char* line : bad) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(parseHostScript(std::string("wait 1\n") + line + "\n", cmds, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(HostOptions, ParsesAndRefuses) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--size", "1080x1920", "--frames", "5", "--dump", "--data", "d",
                                  "--start-scene", "story", "0", "main", "--servers"},
                                 o, error))
        << error;
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.frames, 5);
    EXPECT_TRUE(o.dump);
    EXPECT_EQ(o.dataDir, "d/");
    EXPECT_EQ(o.startScene, "story");
    EXPECT_EQ(o.startSceneArgs, (std::vector<std::string>{"0", "main"}));
    EXPECT_TRUE(o.servers);

    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--size", "0x5"}, {"--size", "12"}, {"--frames", "-2"},
          {"--frames"}, {"--nope"}, {"--screenshot"}, {"--screenshot", ""},
          {"--window", "--window-scale", "0"}, {"--window", "--window-scale", "-1"},
          {"--window", "--window-scale", "nan"}, {"--window", "--window-scale", "4.5"},
          {"--window", "--window-scale", "x"}, {"--window-scale", "0.5"}}) {
        HostOptions p;
        EXPECT_FALSE(parseHostOptions(bad, p, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

namespace {

// Removes the folders a set of options made under /tmp.
void removeFolders(const HostOptions& o) {
    if (o.deviceFile.rfind("/tmp/zorvi-", 0) == 0) ::unlink(o.deviceFile.c_str());
    for (const std::string& dir : {o.dataDir, o.screenshotDir})
        if (dir.rfind("/tmp/zorvi-", 0) == 0) ::rmdir(dir.c_str());
}

}  // namespace

TEST(HostOptions, WindowAndScreenshotOptions) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--window", "--window-scale", "0.5", "--screenshot", "shots",
                                  "--mute", "--frames", "120"},
                                 o, error))
        << error;
    EXPECT_TRUE(o.window);
    EXPECT_FLOAT_EQ(o.windowScale, 0.5f);
    EXPECT_EQ(o.screenshotDir, "shots/");
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.dataDir, "./zorvi-data/");  // not a plain window run: the usual defaults
    EXPECT_FALSE(o.servers);
}

TEST(HostOptions, DefaultRunAndPlainWindowRunAreFreshInstalls) {
    struct Case {
        std::vector<std::string> args;
        bool script, dump, screenshots, window, mute;
    };
    const Case cases[] = {
        {{}, true, true, true, false, false},
        {{"--window"}, false, false, false, true, false},
        {{"--mute", "--window", "--window-scale", "0.75"}, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.front());
        HostOptions o;
        std::string error;
        ASSERT_TRUE(parseHostOptions(c.args, o, error)) << error;
        EXPECT_EQ(o.dataDir.rfind("/tmp/zorvi-run-", 0), 0u) << o.dataDir;
        EXPECT_TRUE(o.servers);
        // The built-in profile, written into the data folder.
        EXPECT_EQ(o.deviceFile, o.dataDir + kBuiltInProfileFile);
        std::ifstream profile(o.deviceFile);
        std::stringstream text;
        text << profile.rdbuf();
        EXPECT_NE(text.str().find("\"language_answer\": 0"), std::string::npos) << text.str();
        EXPECT_EQ(o.realtime, c.script);
        EXPECT_EQ(!o.completionLine.empty(), c.script);
        EXPECT_EQ(o.frames, -1);
        EXPECT_EQ(!o.scriptText.empty(), c.script);
        EXPECT_EQ(o.dump, c.dump);
        EXPECT_EQ(o.screenshotDir.rfind("/tmp/zorvi-shots-", 0) == 0, c.screenshots) << o.screenshotDir;
        EXPECT_EQ(o.window, c.window);
        EXPECT_EQ(o.mute, c.mute);
        removeFolders(o);
    }
}
