// Script files run only from the installed assets (the fixture's folder stands in for them).
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/script/ScriptFixture.h"

using namespace zorvi;
using zorvi::test::ScriptTest;

TEST_F(ScriptTest, OnlyFilesOfTheInstalledAssetsRun) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/zorvi-script-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string data = std::string(pattern) + "/";
    std::ofstream(data + "scene.lua") << "ran = 'data'";
    fs::create_symlink(data + "scene.lua", dir_ + "/link.lua");
    const std::string cwd = fs::current_path().string();
    ASSERT_EQ(::chdir(data.c_str()), 0);  // as with the writable folder as the working folder

    struct Case {
        std::string path;
        bool runs;
    };
    const std::vector<Case> cases = {
        {writeScript("scene.lua", "ran = 'assets'"), true},
        {"scene.lua", false},  // relative: would open the working folder's file
        {data + "scene.lua", false},
        {dir_ + "/link.lua", false},
        {dir_ + "/../" + fs::path(pattern).filename().string() + "/scene.lua", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        run("ran = nil");
        log_.clear();
        EXPECT_EQ(engine()->executeScriptFile(c.path), c.runs ? 0 : LUA_ERRFILE);
        EXPECT_EQ(global("ran").toString(), c.runs ? "assets" : "");
        EXPECT_EQ(log_.contains("not a file of the installed assets"), !c.runs);
    }
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
    fs::remove_all(data);
}
