#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/FontMapping.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace zorvi;
using zorvi::testing::pathExists;
using zorvi::testing::readRaw;
using zorvi::testing::StorageTest;
using zorvi::testing::writeRaw;

namespace {

class FileUtilsTest : public StorageTest {
protected:
    FileUtils* files() { return FileUtils::getInstance(); }
};

bool isTtf(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".ttf") == 0 && pathExists(path);
}

}  // namespace

TEST_F(FileUtilsTest, RootsAreAbsoluteFoldersEndingInSlash) {
    const std::string cwd = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(root.c_str()), 0);
    files()->setWritablePath("./data/sub");
    files()->setAssetRoot("assets");
    EXPECT_EQ(files()->getWritablePath(), data + "sub/");
    EXPECT_TRUE(files()->isDirectoryExist(data + "sub"));  // made when missing
    EXPECT_EQ(files()->getAssetRoot(), assets);
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
}

TEST_F(FileUtilsTest, LookupOrder) {
    // Search paths and resolution order as the game sets them for French.
    files()->setSearchPaths({"fr/hd", "en/hd/"});
    files()->setSearchResolutionsOrder({"fr/hd", "en/hd"});
    for (const char* file : {"assets/en/hd/a.png", "data/en/hd/a.png", "assets/fr/hd/b.png", "data/en/hd/b.png",
                             "assets/en/hd/c.png", "assets/fr/hd/d.png", "assets/en/hd/d.png",
                             "assets/en/hd/Album/e.png", "data/local_resourcedata.plist", "assets/root.txt",
                             "assets/lua/story_setup.lua", "data/lua/story_setup.lua",
                             "assets/en/Localizable.strings", "data/en/Localizable.strings",
                             "data/fr/hd/pack.lua", "data/fr/hd/fr/hd/res.png", "assets/fr/hd/res.png"}) {
        writeRaw(root + file, file);
    }
    struct Case {
        const char* name;
        const char* found;  // relative to the temporary folder; "" = not found
        const char* asset;  // what fullPathForAsset finds
    };
    const std::vector<Case> cases = {
        // The writable folder comes before the assets, whatever the search path.
        {"a.png", "data/en/hd/a.png", "assets/en/hd/a.png"},
        {"b.png", "data/en/hd/b.png", "assets/fr/hd/b.png"},
        {"c.png", "assets/en/hd/c.png", "assets/en/hd/c.png"},
        // Search paths in their order.
        {"d.png", "assets/fr/hd/d.png", "assets/fr/hd/d.png"},
        // Resolution folders inside a search path come before the search path itself.
        {"res.png", "data/fr/hd/fr/hd/res.png", "assets/fr/hd/res.png"},
        // Names that carry their folder resolve at the root itself.
        {"en/hd/Album/e.png", "assets/en/hd/Album/e.png", "assets/en/hd/Album/e.png"},
        {"local_resourcedata.plist", "data/local_resourcedata.plist", ""},
        {"root.txt", "assets/root.txt", "assets/root.txt"},
        // Scripts and strings files come from the installed assets only.
        {"lua/story_setup.lua", "assets/lua/story_setup.lua", "assets/lua/story_setup.lua"},
        {"en/Localizable.strings", "assets/en/Localizable.strings", "assets/en/Localizable.strings"},
        {"pack.lua", "", ""},
        {"missing.png", "", ""},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string found = *c.found ? root + c.found : c.name;
        EXPECT_EQ(files()->fullPathForFilename(c.name), found);
        EXPECT_EQ(files()->isFileExist(c.name), *c.found != '\0');
        EXPECT_EQ(files()->fullPathForAsset(c.name), *c.asset ? root + c.asset : "");
        EXPECT_EQ(files()->getStringFromFile(c.name), c.found);  // each file holds its own name
    }
    EXPECT_TRUE(log.lines().empty());  // probing for missing files is silent
}

TEST_F(FileUtilsTest, FontNamesGiveAFontFileOnlyWhenNoFileHasTheName) {
    writeRaw(assets + "custom", "a file named like a font");
    struct Case {
        const char* name;
        bool font;
    };
    for (const Case& c : std::vector<Case>{{"arial", true}, {"Helvetica", true}, {"Unknown Face", true},
                                           {"missing.png", false}, {"Album/missing.png", false},
                                           {"fonts/missing.ttf", false}}) {
        SCOPED_TRACE(c.name);
        const std::string path = files()->fullPathForFilename(c.name);
        EXPECT_EQ(isTtf(path), c.font) << path;
        if (c.font) {
            EXPECT_EQ(path, fonts::primaryFontFile(c.name));
        }
        EXPECT_FALSE(files()->isFileExist(c.name));
    }
    EXPECT_EQ(files()->fullPathForFilename("custom"), assets + "custom");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
    const std::string absolute = data + "x.png";
    EXPECT_EQ(files()->fullPathForFilename(absolute), absolute);  // absolute names as they are
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    const std::string bytes("a\0b\r\n\xff", 6);
    ASSERT_TRUE(files()->writeToFile("bin.dat", bytes));
    EXPECT_EQ(files()->getStringFromFile("bin.dat"), bytes);
    EXPECT_EQ(files()->getDataFromFile(data + "bin.dat"), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const std::string big(100000, 'z');
    ASSERT_TRUE(files()->writeToFile(data + "big.txt", std::vector<std::uint8_t>(big.begin(), big.end())));
    EXPECT_EQ(files()->getStringFromFile("big.txt"), big);
    EXPECT_EQ(files()->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files()->getDataFromFile("missing.txt").empty());
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndLeaveNoTemporaryFiles) {
    const auto entries = [&](const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_TRUE(files()->createDirectory("lists"));
    ASSERT_TRUE(files()->writeToFile("lists/a.plist", std::string(5000, 'o')));
    ASSERT_TRUE(files()->writeToFile("lists/a.plist", "new"));
    EXPECT_EQ(readRaw(data + "lists/a.plist"), "new");
    EXPECT_EQ(entries(data + "lists"), std::vector<std::string>{"a.plist"});

    LogCapture log;
    EXPECT_FALSE(files()->writeToFile("no-folder/a.plist", "x"));  // folders are not made by writes
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_FALSE(files()->isDirectoryExist("no-folder"));
    EXPECT_FALSE(files()->writeToFile("lists", "x"));  // a folder is in the way
    EXPECT_FALSE(files()->writeToFile("lists/", "x"));
    EXPECT_TRUE(files()->isDirectoryExist("lists"));
    EXPECT_EQ(entries(data + "lists"), std::vector<std::string>{"a.plist"});
}

TEST_F(FileUtilsTest, WritesAndRemovalsStayInsideTheWritableFolder) {
    // Something outside that every refused name aims at.
    writeRaw(root + "outside/keep.txt", "keep");
    writeRaw(assets + "keep.png", "keep");
    const std::vector<std::string> refused = {
        "",
        "../outside/keep.txt",
        "packs/../../outside/keep.txt",
        "..",
        root + "outside/keep.txt",
        assets + "keep.png",
        data + "../outside/keep.txt",
        data + "/outside",  // the writable path joined with an absolute name
        data,               // the writable folder itself
        data.substr(0, data.size() - 1),
        "./",
    };
    struct Operation {
        const char* name;
        std::function<bool(const std::string&)> run;
    };
    const auto asFolder = [](std::string p) { return p.empty() || p.back() == '/' ? p : p + "/"; };
    const std::vector<Operation> operations = {
        {"write", [&](const std::string& n) { return files()->writeToFile(n, "overwritten"); }},
        {"remove", [&](const std::string& n) { return files()->removeFile(n); }},
        {"create folder", [&](const std::string& n) { return files()->createDirectory(n); }},
        {"remove folder", [&](const std::string& n) { return files()->removeDirectory(asFolder(n)); }},
    };
    for (const Operation& op : operations) {
        for (const std::string& name : refused) {
            SCOPED_TRACE(std::string(op.name) + " \"" + name + "\"");
            LogCapture log;
            EXPECT_FALSE(op.run(name));
            EXPECT_TRUE(log.contains("FileUtils: refused to")) << (log.lines().empty() ? "" : log.lines()[0]);
            EXPECT_EQ(readRaw(root + "outside/keep.txt"), "keep");
            EXPECT_EQ(readRaw(assets + "keep.png"), "keep");
            EXPECT_TRUE(pathExists(data + "settings.sqlite3"));
        }
    }
    EXPECT_FALSE(pathExists(root + "outside/overwritten"));
    EXPECT_FALSE(pathExists(data + "outside"));

    // Accepted: names relative to the writable folder, and absolute names inside it.
    EXPECT_TRUE(files()->createDirectory("packs/1/img"));
    EXPECT_TRUE(files()->isDirectoryExist("packs/1/img"));
    EXPECT_TRUE(files()->writeToFile("packs/1/img/a.png", "a"));
    EXPECT_TRUE(files()->writeToFile(data + "packs/1/b.png", "b"));
    EXPECT_EQ(readRaw(data + "packs/1/img/a.png"), "a");
    EXPECT_TRUE(files()->removeFile(data + "packs/1/b.png"));
    EXPECT_FALSE(files()->removeFile("packs/1/b.png"));  // already gone
    EXPECT_TRUE(files()->removeDirectory(data + "packs/"));
    EXPECT_FALSE(files()->isDirectoryExist(data + "packs"));
    EXPECT_TRUE(files()->removeDirectory("packs/"));  // nothing left to remove
}

TEST_F(FileUtilsTest, RemoveDirectoryNeedsTheTrailingSlashAndDoesNotFollowLinks) {
    ASSERT_TRUE(files()->createDirectory("pack"));
    ASSERT_TRUE(files()->writeToFile("pack/a.png", "a"));
    {
        LogCapture log;
        EXPECT_FALSE(files()->removeDirectory(data + "pack"));
        EXPECT_TRUE(log.contains("Fail to remove directory, path must termniate with '/': " + data + "pack"));
        EXPECT_TRUE(files()->isFileExist(data + "pack/a.png"));
    }
    // A link inside the writable folder to a folder outside: the link goes, the target stays.
    writeRaw(root + "outside/keep.txt", "keep");
    std::filesystem::create_directory_symlink(root + "outside", data + "link");
    std::filesystem::create_directory_symlink(root + "outside", data + "pack/link");
    EXPECT_TRUE(files()->removeDirectory("link/"));
    EXPECT_TRUE(files()->removeDirectory("pack/"));
    EXPECT_FALSE(pathExists(data + "link"));
    EXPECT_FALSE(pathExists(data + "pack"));
    EXPECT_EQ(readRaw(root + "outside/keep.txt"), "keep");
    // A file is not a folder.
    ASSERT_TRUE(files()->writeToFile("file", "f"));
    EXPECT_FALSE(files()->removeDirectory("file/"));
    EXPECT_TRUE(files()->isFileExist("file"));
}
