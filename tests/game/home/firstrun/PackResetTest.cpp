// Forgetting the picture packs of the previous language, in a process of its own: the manager
// reads the local pack list once, when it is first asked for.
#include <filesystem>
#include <fstream>

#include "tests/game/home/firstrun/FirstRunFixture.h"

using namespace zorvi;
using firstrun_test::FirstRunFixture;

class PackResetTest : public FirstRunFixture {};

TEST_F(PackResetTest, ResetRemovesTheListAndTheListedFoldersInsideTheWritableFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path data = FileUtils::getInstance()->getWritablePath();
    fs::create_directories(data / "packA" / "sub");
    std::ofstream(data / "packA" / "sub" / "a.png") << "x";
    fs::create_directories(data / "kept");
    const fs::path outside = data.parent_path().parent_path() / "outside";
    fs::create_directories(outside);
    PlistValue list = PlistValue::makeDictionary();
    const char* folders[][2] = {{"1", "packA"}, {"2", "../outside"}, {"3", ""}, {"4", outside.c_str()}};
    for (const auto& f : folders) {
        PlistValue entry = PlistValue::makeDictionary();
        entry.set("id", f[0]);
        entry.set("folder", f[1]);
        entry.set("state", "downloaded");
        list.set(f[0], entry);
    }
    ASSERT_TRUE(FileUtils::getInstance()->writePlist(list, "local_resourcedata.plist"));

    SImageDLManager* manager = SImageDLManager::getInstance();  // the first use reads the list
    ASSERT_EQ(manager->getLocalList().size(), 4u);
    manager->resetOldData();
    EXPECT_EQ(manager->getLocalList().size(), 0u);
    EXPECT_FALSE(fs::exists(data / "local_resourcedata.plist"));
    EXPECT_FALSE(fs::exists(data / "packA"));
    EXPECT_TRUE(fs::exists(data / "kept"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(countLines("全部素材のzipファイルを削除"), 1);
    fs::remove_all(outside);
}
