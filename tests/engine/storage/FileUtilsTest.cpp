/*
 * Checks where file names are looked up, what gets written or removed, and which names are
 * refused, in a temporary tree with a writable folder and an asset folder side by side. Lookups
 * try the writable folder before the assets, except for scripts and strings files, which come from
 * the assets alone. Changes may land only inside the writable folder, even when a name climbs with
 * ".." or passes through a link. Tests prepare files, call the shared FileUtils object, and then
 * look at the disk and the captured log to see both the result and what stayed untouched.
 */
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
#include "engine/storage/PlistValue.h"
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

// The length test keeps size() - 4 from wrapping below zero and turns down a name that is nothing
// but ".ttf". The file must also exist, so a path that merely looks like a font is not enough.
bool isTtf(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".ttf") == 0 && pathExists(path);
}

}  // namespace

TEST_F(FileUtilsTest, RootsAreAbsoluteFoldersEndingInSlash) {
    const std::string cwd = std::filesystem::current_path().string();
    // The relative roots below are resolved against the working folder, so the test moves into the
    // temporary folder first.
    ASSERT_EQ(::chdir(root.c_str()), 0);
    files()->setWritablePath("./data/sub");
    files()->setAssetRoot("assets");
    // The leading "./" is gone, the path is absolute and the slash has been added, so callers can
    // append a file name directly.
    EXPECT_EQ(files()->getWritablePath(), data + "sub/");
    EXPECT_TRUE(files()->isDirectoryExist(data + "sub"));  // made when missing
    EXPECT_EQ(files()->getAssetRoot(), assets);
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
}

TEST_F(FileUtilsTest, LookupOrder) {
    // Search paths and resolution order as the game sets them for French.
    files()->setSearchPaths({"fr/hd", "en/hd/"});
    // The folders are given with and without a closing slash; both forms have to work.
    files()->setSearchResolutionsOrder({"fr/hd", "en/hd"});
    for (const char* file : {"assets/en/hd/a.png", "data/en/hd/a.png", "assets/fr/hd/b.png", "data/en/hd/b.png",
                             "assets/en/hd/c.png", "assets/fr/hd/d.png", "assets/en/hd/d.png",
                             "assets/en/hd/Album/e.png", "data/local_resourcedata.plist", "assets/root.txt",
                             "assets/lua/story_setup.lua", "data/lua/story_setup.lua",
                             "assets/en/Localizable.strings", "data/en/Localizable.strings",
                             "data/fr/hd/pack.lua", "data/fr/hd/fr/hd/res.png", "assets/fr/hd/res.png"}) {
        // Each file holds its own path below the temporary folder, so reading it tells which of
        // several files with the same name was opened.
        writeRaw(root + file, file);
    }
    struct Case {
        const char* name;
        const char* found;  // relative to the temporary folder; "" = not found
        const char* asset;  // what fullPathForAsset finds
        // An unfound name normally comes back unchanged. pack.lua exists in the writable folder
        // only, where scripts are not looked up, and gives an empty string instead.
        const char* unfound = nullptr;  // what an unfound name gives when not the name itself
    };
    // The order shows in b.png: French comes first in the search paths, and the assets have a
    // French copy, yet the English copy in the writable folder wins. All search paths are tried in
    // the writable folder before any in the assets. d.png exists in the assets only, and there the
    // French copy wins.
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
        {"pack.lua", "", "", ""},  // never a name to open relative to the working folder
        {"missing.png", "", ""},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three outcomes: a path below the temporary folder, the special answer of the row, or the
        // name itself.
        const std::string found = *c.found ? root + c.found : c.unfound ? c.unfound : c.name;
        EXPECT_EQ(files()->fullPathForFilename(c.name), found);
        EXPECT_EQ(files()->isFileExist(c.name), *c.found != '\0');
        // Unlike fullPathForFilename, this lookup gives an empty string for an unfound name, and
        // it skips the writable folder.
        EXPECT_EQ(files()->fullPathForAsset(c.name), *c.asset ? root + c.asset : "");
        EXPECT_EQ(files()->getStringFromFile(c.name), c.found);  // each file holds its own name
    }
    EXPECT_TRUE(log.lines().empty());  // probing for missing files is silent
}

TEST_F(FileUtilsTest, FontNamesGiveAFontFileOnlyWhenNoFileHasTheName) {
    // The name has no extension, so without this file it would be taken for a font name.
    writeRaw(assets + "custom", "a file named like a font");
    struct Case {
        const char* name;
        bool font;
    };
    // In this table the plain names give a font file, even the unknown face, while names with a
    // folder or an extension do not. A missing picture is therefore never answered with a font.
    for (const Case& c : std::vector<Case>{{"arial", true}, {"Helvetica", true}, {"Unknown Face", true},
                                           {"missing.png", false}, {"Album/missing.png", false},
                                           {"fonts/missing.ttf", false}}) {
        SCOPED_TRACE(c.name);
        const std::string path = files()->fullPathForFilename(c.name);
        EXPECT_EQ(isTtf(path), c.font) << path;
        if (c.font) {
            EXPECT_EQ(path, fonts::primaryFontFile(c.name));
        }
        // The font file is an answer to the name, not a file of that name, so the name still does
        // not count as existing.
        EXPECT_FALSE(files()->isFileExist(c.name));
    }
    EXPECT_EQ(files()->fullPathForFilename("custom"), assets + "custom");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
    const std::string absolute = data + "x.png";
    // The file does not exist, and its path still comes back unchanged.
    EXPECT_EQ(files()->fullPathForFilename(absolute), absolute);  // absolute names as they are
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    // The length is spelled out because a string made from the bare literal would end at the NUL
    // after the first letter. The line ending and the 0xff byte would reveal any conversion of
    // text.
    const std::string bytes("a\0b\r\n\xff", 6);
    ASSERT_TRUE(files()->writeToFile("bin.dat", bytes));
    EXPECT_EQ(files()->getStringFromFile("bin.dat"), bytes);
    EXPECT_EQ(files()->getDataFromFile(data + "bin.dat"), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const std::string big(100000, 'z');
    // Written by its absolute name and read by its relative one: both must reach the same file.
    ASSERT_TRUE(files()->writeToFile(data + "big.txt", std::vector<std::uint8_t>(big.begin(), big.end())));
    EXPECT_EQ(files()->getStringFromFile("big.txt"), big);
    // A missing file reads as empty, just like a file without content. Callers that need the
    // difference have to ask isFileExist.
    EXPECT_EQ(files()->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files()->getDataFromFile("missing.txt").empty());
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesAndLeaveNoTemporaryFiles) {
    // The names are sorted because a directory is listed in no fixed order.
    const auto entries = [&](const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_TRUE(files()->createDirectory("lists"));
    ASSERT_TRUE(files()->writeToFile("lists/a.plist", std::string(5000, 'o')));
    // Three bytes replace 5000. Writing over the old file without cutting it would leave its tail
    // behind the new text.
    ASSERT_TRUE(files()->writeToFile("lists/a.plist", "new"));
    EXPECT_EQ(readRaw(data + "lists/a.plist"), "new");
    EXPECT_EQ(entries(data + "lists"), std::vector<std::string>{"a.plist"});

    LogCapture log;
    EXPECT_FALSE(files()->writeToFile("no-folder/a.plist", "x"));  // folders are not made by writes
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_FALSE(files()->isDirectoryExist("no-folder"));
    // This name and the next aim at an existing folder, with and without the slash. Both must
    // fail, keep the folder and leave no temporary file in it.
    EXPECT_FALSE(files()->writeToFile("lists", "x"));  // a folder is in the way
    EXPECT_FALSE(files()->writeToFile("lists/", "x"));
    EXPECT_TRUE(files()->isDirectoryExist("lists"));
    EXPECT_EQ(entries(data + "lists"), std::vector<std::string>{"a.plist"});
}

TEST_F(FileUtilsTest, StreamedWritesTakeEveryPieceOrLeaveTheTargetAsItWas) {
    // Pieces of uneven sizes, more than one buffer in all, then the end.
    std::string expected;
    // The source returns how many bytes it put into the buffer, 0 at the end and a negative number
    // on failure. These pieces add up to one chunk plus 4 bytes, so the data does not fit in a
    // single buffer.
    std::vector<std::size_t> pieces = {1, FileUtils::kStreamChunk, 3, 0};
    std::size_t next = 0;
    std::vector<std::size_t> capacities;
    ASSERT_TRUE(files()->writeStreamToFile("stream.bin", [&](char* buffer, std::size_t capacity) -> long {
        capacities.push_back(capacity);
        // There are four entries, the last one 0, so the source must not be asked again once it
        // has reported the end.
        const std::size_t n = pieces[next++];
        for (std::size_t i = 0; i < n; ++i) {
            // The letter depends on the position in the whole stream, so a lost, doubled or
            // swapped piece changes the content.
            buffer[i] = static_cast<char>('a' + expected.size() % 26);
            expected += buffer[i];
        }
        return static_cast<long>(n);
    }));
    EXPECT_EQ(readRaw(data + "stream.bin"), expected);
    // Each of the four calls is offered a whole chunk, even after a piece of one byte, so a source
    // may count on that much room.
    EXPECT_EQ(capacities, std::vector<std::size_t>(4, FileUtils::kStreamChunk));

    // A source that fails part-way leaves the old file and no temporary beside it.
    int calls = 0;
    LogCapture log;
    EXPECT_FALSE(files()->writeStreamToFile("stream.bin", [&](char* buffer, std::size_t) -> long {
        buffer[0] = 'x';
        // The first two calls deliver one byte each and the third fails. Exactly three calls show
        // that the source is not asked again after a failure, and the two bytes already taken must
        // not reach the target.
        return ++calls < 3 ? 1 : -1;
    }));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(log.contains("abandoned writing"));
    EXPECT_EQ(readRaw(data + "stream.bin"), expected);
    for (const auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

    // No folder to hold it: the source is never asked.
    EXPECT_FALSE(files()->writeStreamToFile("no-folder/a.png", [](char*, std::size_t) -> long {
        ADD_FAILURE() << "asked for data without a file to put it in";
        return 0;
    }));
}

TEST_F(FileUtilsTest, WritesAndRemovalsStayInsideTheWritableFolder) {
    // Something outside that every refused name aims at.
    writeRaw(root + "outside/keep.txt", "keep");
    writeRaw(assets + "keep.png", "keep");
    // The names climb out with "..", give absolute paths outside, or spell the writable folder
    // itself. In "packs/../../outside/keep.txt" the first ".." only returns to the writable folder
    // and the second one leaves it, so looking for ".." at the start is not enough.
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
    // removeDirectory also turns down names without a closing slash, with another message. Adding
    // the slash makes sure that the refusal seen here is about the place. The empty name stays
    // empty, because a slash alone would mean the root of the file system.
    const auto asFolder = [](std::string p) { return p.empty() || p.back() == '/' ? p : p + "/"; };
    const std::vector<Operation> operations = {
        {"write", [&](const std::string& n) { return files()->writeToFile(n, "overwritten"); }},
        {"streamed write",
         [&](const std::string& n) {
             // A refused name has to be turned down before the source is asked for anything.
             return files()->writeStreamToFile(n, [](char*, std::size_t) -> long {
                 ADD_FAILURE() << "a refused name asked for data";
                 return -1;
             });
         }},
        {"remove", [&](const std::string& n) { return files()->removeFile(n); }},
        {"create folder", [&](const std::string& n) { return files()->createDirectory(n); }},
        {"remove folder", [&](const std::string& n) { return files()->removeDirectory(asFolder(n)); }},
    };
    for (const Operation& op : operations) {
        for (const std::string& name : refused) {
            SCOPED_TRACE(std::string(op.name) + " \"" + name + "\"");
            // A new capture for each pair of operation and name, so that an earlier message cannot
            // satisfy this check.
            LogCapture log;
            EXPECT_FALSE(op.run(name));
            EXPECT_TRUE(log.contains("FileUtils: refused to")) << (log.lines().empty() ? "" : log.lines()[0]);
            EXPECT_EQ(readRaw(root + "outside/keep.txt"), "keep");
            EXPECT_EQ(readRaw(assets + "keep.png"), "keep");
            // This file lies in the writable folder. It would be gone if a name for the folder
            // itself had been accepted by a removal.
            EXPECT_TRUE(pathExists(data + "settings.sqlite3"));
        }
    }
    EXPECT_FALSE(pathExists(root + "outside/overwritten"));
    EXPECT_FALSE(pathExists(data + "outside"));

    // Accepted: names relative to the writable folder, and absolute names inside it.
    EXPECT_TRUE(files()->createDirectory("packs/1/img"));
    // A single call has made all three levels, although none of them existed before.
    EXPECT_TRUE(files()->isDirectoryExist("packs/1/img"));
    EXPECT_TRUE(files()->writeToFile("packs/1/img/a.png", "a"));
    // An absolute name is accepted when it lies inside the writable folder and means the same as
    // its relative form.
    EXPECT_TRUE(files()->writeToFile(data + "packs/1/b.png", "b"));
    EXPECT_EQ(readRaw(data + "packs/1/img/a.png"), "a");
    EXPECT_TRUE(files()->removeFile(data + "packs/1/b.png"));
    EXPECT_FALSE(files()->removeFile("packs/1/b.png"));  // already gone
    EXPECT_TRUE(files()->removeDirectory(data + "packs/"));
    EXPECT_FALSE(files()->isDirectoryExist(data + "packs"));
    // Removing a folder that is not there counts as success, while removeFile gives false for a
    // file already gone.
    EXPECT_TRUE(files()->removeDirectory("packs/"));  // nothing left to remove
}

TEST_F(FileUtilsTest, RemoveDirectoryNeedsTheTrailingSlashAndDoesNotFollowLinks) {
    ASSERT_TRUE(files()->createDirectory("pack"));
    ASSERT_TRUE(files()->writeToFile("pack/a.png", "a"));
    {
        // The inner block ends this capture before the rest of the test runs.
        LogCapture log;
        EXPECT_FALSE(files()->removeDirectory(data + "pack"));
        EXPECT_TRUE(log.contains("Fail to remove directory, path must termniate with '/': " + data + "pack"));
        // The refusal comes before anything is deleted: the folder still has its file.
        EXPECT_TRUE(files()->isFileExist(data + "pack/a.png"));
    }
    // A link inside the writable folder to a folder outside: the link goes, the target stays.
    writeRaw(root + "outside/keep.txt", "keep");
    // Two ways to meet a link: this one is named directly as "link/", and the next is found inside
    // a folder while that folder is being removed. Following either would delete the outside file.
    std::filesystem::create_directory_symlink(root + "outside", data + "link");
    std::filesystem::create_directory_symlink(root + "outside", data + "pack/link");
    EXPECT_TRUE(files()->removeDirectory("link/"));
    EXPECT_TRUE(files()->removeDirectory("pack/"));
    EXPECT_FALSE(pathExists(data + "link"));
    EXPECT_FALSE(pathExists(data + "pack"));
    EXPECT_EQ(readRaw(root + "outside/keep.txt"), "keep");
    // A file is not a folder.
    ASSERT_TRUE(files()->writeToFile("file", "f"));
    // The closing slash satisfies the rule for names, so it is the kind of entry that makes this
    // fail.
    EXPECT_FALSE(files()->removeDirectory("file/"));
    EXPECT_TRUE(files()->isFileExist("file"));
}

TEST_F(FileUtilsTest, ANameHoldingANulIsRefusedByEveryOperation) {
    // A std::string carries the NUL and the text after it, while system calls that take a C string
    // stop at the NUL. The name that is checked and the name that is used could then differ.
    const auto nul = [](const std::string& before, const std::string& after) { return before + '\0' + after; };
    // Cut at the NUL, each name would reach an existing file or folder.
    writeRaw(data + "keep.txt", "keep");
    writeRaw(data + "list.plist", "<plist><string>kept</string></plist>");
    writeRaw(assets + "lua/story_setup.lua", "-- setup");
    std::filesystem::create_directories(data + "sub");
    // A known starting value shows later that a refused read left its output argument alone.
    PlistValue read("untouched");
    const PlistValue written("written");
    struct Case {
        const char* name;
        std::function<bool()> succeeds;  // true when the operation did something
    };
    // The names are built to do harm if they were cut. "sub/", NUL, "x/" ends in a slash as
    // removeDirectory demands, and cut at the NUL it names the existing folder "sub/". In the
    // first row nothing comes before the NUL, which would leave the writable folder itself.
    const std::vector<Case> cases = {
        {"remove the writable folder", [&] { return files()->removeDirectory(nul("", "/")); }},
        {"remove the writable folder by its path", [&] { return files()->removeDirectory(nul(data, "/")); }},
        {"remove a folder", [&] { return files()->removeDirectory(nul("sub/", "x/")); }},
        {"write", [&] { return files()->writeToFile(nul("keep.txt", ".new"), "overwritten"); }},
        {"remove", [&] { return files()->removeFile(nul(data + "keep.txt", "x")); }},
        {"create a folder", [&] { return files()->createDirectory(nul("made", "/x")); }},
        {"write a list", [&] { return files()->writePlist(written, nul("list.plist", "x")); }},
        {"read a list", [&] { return files()->readPlist(nul("list.plist", "x"), read); }},
        {"exists", [&] { return files()->isFileExist(nul("keep.txt", ".png")); }},
        {"folder exists", [&] { return files()->isDirectoryExist(nul("sub", "/x")); }},
        {"read", [&] { return !files()->getStringFromFile(nul("keep.txt", ".png")).empty(); }},
        {"read bytes", [&] { return !files()->getDataFromFile(nul(data + "keep.txt", "")).empty(); }},
        {"full path", [&] { return !files()->fullPathForFilename(nul("lua/story_setup.lua", ".png")).empty(); }},
        {"asset path", [&] { return !files()->fullPathForAsset(nul("lua/story_setup.lua", ".png")).empty(); }},
        {"installed asset", [&] { return files()->isInstalledAsset(nul(assets + "lua/story_setup.lua", "")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(c.succeeds());
        EXPECT_TRUE(log.contains("the name holds a NUL byte"));
        // Checked after each operation, so that a change is reported under the name of the case
        // that made it.
        EXPECT_EQ(readRaw(data + "keep.txt"), "keep");
        EXPECT_EQ(readRaw(data + "list.plist"), "<plist><string>kept</string></plist>");
        EXPECT_TRUE(pathExists(data + "settings.sqlite3"));
        EXPECT_TRUE(files()->isDirectoryExist("sub"));
        EXPECT_FALSE(pathExists(data + "made"));
    }
    EXPECT_EQ(read, PlistValue("untouched"));

    // Roots and search folders with a NUL are not taken either.
    LogCapture log;
    files()->setWritablePath(nul(root, "elsewhere"));
    files()->setAssetRoot(nul(root, "elsewhere"));
    // Only the entry with the NUL is dropped. The good one is kept and gets its closing slash.
    files()->setSearchPaths({nul("en", "/hd"), "fr/hd"});
    EXPECT_EQ(files()->getWritablePath(), data);
    EXPECT_EQ(files()->getAssetRoot(), assets);
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"fr/hd/"});
    // One line for each root and one for the dropped search folder.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(FileUtilsTest, LinksCannotLeadWritesOrRemovalsOutOfTheWritableFolder) {
    namespace fs = std::filesystem;
    const std::string outside = root + "outside/";
    writeRaw(outside + "keep.txt", "keep");
    writeRaw(outside + "folder/inner.txt", "inner");
    // Every file and folder outside, with its contents.
    const auto snapshot = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(outside))
            all.push_back(e.path().string() + "=" + readRaw(e.path().string()));
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> before = snapshot();
    fs::create_directory_symlink(outside, data + "linkdir");
    fs::create_directories(data + "packs");
    // Here the link sits below a real folder, so checking the first part of a name alone would not
    // find it.
    fs::create_directory_symlink(outside + "folder", data + "packs/deep");
    // The target does not exist yet. Such a link cannot be resolved to a real folder, but making a
    // folder through it could create something outside.
    fs::create_directory_symlink(outside + "not-yet", data + "dangling");

    struct Case {
        const char* name;
        std::function<bool()> run;
    };
    // By their text all these names lie inside the writable folder; only following the links shows
    // where they lead. In each of them the link is a folder on the way to the last part of the
    // name, which is the case that must be refused.
    const std::vector<Case> cases = {
        {"write", [&] { return files()->writeToFile("linkdir/new.txt", "x"); }},
        {"replace", [&] { return files()->writeToFile("linkdir/keep.txt", "replaced"); }},
        {"replace by the full name", [&] { return files()->writeToFile(data + "linkdir/keep.txt", "replaced"); }},
        {"writePlist", [&] { return files()->writePlist(PlistValue("x"), "linkdir/list.plist"); }},
        {"removeFile", [&] { return files()->removeFile("linkdir/keep.txt"); }},
        {"createDirectory", [&] { return files()->createDirectory("linkdir/made"); }},
        {"createDirectory below a missing folder", [&] { return files()->createDirectory("linkdir/a/b"); }},
        {"removeDirectory", [&] { return files()->removeDirectory("linkdir/folder/"); }},
        {"a link deeper down", [&] { return files()->writeToFile("packs/deep/inner.txt", "replaced"); }},
        {"a link to a folder not made yet", [&] { return files()->createDirectory("dangling/made"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(c.run());
        EXPECT_TRUE(log.contains("the name leads out of the writable folder through a link"));
        // Nothing outside may differ after any of the cases, not even by a file that was made and
        // left behind.
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_FALSE(pathExists(outside + "not-yet"));

    // What held before still holds. A link to a file outside is replaced, not followed.
    fs::create_symlink(outside + "keep.txt", data + "filelink");
    EXPECT_TRUE(files()->writeToFile("filelink", "mine"));
    // is_symlink looks at the entry itself, so this proves that a regular file has taken the place
    // of the link.
    EXPECT_FALSE(fs::is_symlink(data + "filelink"));
    // A hard link to a file outside: the write makes a new file, the outside one stays.
    ASSERT_EQ(::link((outside + "keep.txt").c_str(), (data + "hardlink").c_str()), 0);
    // Both names stand for one file on disk, so writing into it would change the outside copy too.
    // Putting a new file in place of the entry keeps them apart.
    EXPECT_TRUE(files()->writeToFile("hardlink", "mine"));
    fs::create_symlink(outside + "keep.txt", data + "filelink2");
    EXPECT_TRUE(files()->removeFile("filelink2"));  // the link goes
    // Here the link is the last part of the name, so the link itself is removed. "linkdir/folder/"
    // was refused above because it passes through the link.
    EXPECT_TRUE(files()->removeDirectory("linkdir/"));
    EXPECT_FALSE(pathExists(data + "linkdir"));
    // Covers the outside files after the symbolic links, the hard link and the removals together.
    EXPECT_EQ(snapshot(), before);
    // A link that stays inside the writable folder works as a folder.
    fs::create_directory_symlink(data + "packs", data + "inner");
    // Links as such are not forbidden. What counts is where the name ends up, and this one ends up
    // in "packs" within the writable folder.
    EXPECT_TRUE(files()->writeToFile("inner/a.png", "a"));
    EXPECT_EQ(readRaw(data + "packs/a.png"), "a");
    EXPECT_TRUE(files()->createDirectory("inner/img"));
    EXPECT_TRUE(files()->isDirectoryExist("packs/img"));
}

TEST_F(FileUtilsTest, ScriptsAndStringsComeFromTheAssetsForEverySpelling) {
    // Each name is in the writable folder only: none of them may be found there.
    for (const char* name : {"pack.lua", "pack.LUA", "pack.Lua", "en/Localizable.Strings", "en/x.STRINGS"})
        writeRaw(data + name, "from a download");
    // An upper-case ending does not keep a script in the assets from being found.
    writeRaw(assets + "lua/Setup.LUA", "from the assets");
    // The counterpart to the scripts: a picture in the same folder is still found there, so it is
    // the ending that decides.
    writeRaw(data + "pack.png", "a picture may come from a download");
    struct Case {
        std::string name;
        std::string full;  // fullPathForFilename
    };
    // The ending is compared without regard to case. A refused script gives an empty string and
    // not its own name, so that a caller cannot open that name relative to the working folder.
    const std::vector<Case> cases = {
        {"pack.lua", ""},
        {"pack.LUA", ""},
        {"pack.Lua", ""},
        {"en/Localizable.Strings", ""},
        {"en/x.STRINGS", ""},
        {std::string("pack.lua\0.png", 12), ""},
        {"lua/Setup.LUA", assets + "lua/Setup.LUA"},
        {"pack.png", data + "pack.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files()->fullPathForFilename(c.name), c.full);
        // The three calls must agree: a name without a full path does not exist and reads as
        // empty.
        EXPECT_EQ(files()->isFileExist(c.name), !c.full.empty());
        EXPECT_EQ(files()->getStringFromFile(c.name), c.full.empty() ? "" : readRaw(c.full));
    }
}

TEST_F(FileUtilsTest, InstalledAssetsAreRealFilesInsideTheAssetFolder) {
    namespace fs = std::filesystem;
    writeRaw(assets + "lua/scene.lua", "-- scene");
    // This copy exists, so the answer false for it comes from its place and not from a missing
    // file.
    writeRaw(data + "lua/scene.lua", "-- download");
    // Two links with opposite results: the first leads to the writable folder, the second to a
    // script within the assets.
    fs::create_symlink(data + "lua/scene.lua", assets + "lua/link.lua");
    fs::create_symlink(assets + "lua/scene.lua", assets + "lua/alias.lua");
    struct Case {
        std::string path;
        bool installed;
    };
    // A path is judged by where it really leads. "lua/../lua/scene.lua" and the alias end inside
    // the assets and count as installed, while the other link and "../data/lua/scene.lua" start in
    // the assets but end outside. A folder, a missing file, a relative name and an empty one give
    // false as well, so true means an existing file.
    for (const Case& c : std::vector<Case>{{assets + "lua/scene.lua", true},
                                           {assets + "lua/alias.lua", true},
                                           {assets + "lua/../lua/scene.lua", true},
                                           {data + "lua/scene.lua", false},
                                           {assets + "lua/link.lua", false},  // leads out of the assets
                                           {assets + "../data/lua/scene.lua", false},
                                           {"lua/scene.lua", false},  // relative: never against the working folder
                                           {assets + "lua/missing.lua", false},
                                           {assets + "lua", false},
                                           {"", false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(files()->isInstalledAsset(c.path), c.installed);
    }
}
