// Saving a still with the Java stand-in: the copy in the gallery folder of the profile's
// external storage, the gallery scan, the message of the next frame, and every way a save can
// fail leaving no file and no scan.
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Album/AlbumStillDetailScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "support/StillViewerJvmFixture.h"

using namespace zorvi;
namespace fs = std::filesystem;

namespace {

// The path is relative: the tests look it up through FileUtils, and append it to data() to plant a
// file that is found ahead of the real picture.
const char* const kSource = "en/hd/Album/Main/Still/still_rei_03.jpg";

// The parent folders are made first because ofstream does not create them. The temporary stream
// closes at the end of its statement, so the bytes are in the file before the next call reads it.
// An empty content still creates the file, or cuts an existing one to nothing.
void putFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace

class StillViewerJvmTest : public zorvi::testing::StillViewerJvmFixture {
protected:
    // This name hides the fixture's template of the same name, so the call inside has to be
    // qualified.
    static AlbumStillDetailScene* openViewer(int chara, int still) {
        return StillViewerJvmFixture::openViewer<AlbumStillDetailScene>(AlbumStillDetailScene::scene(chara, still),
                                                                        AlbumStillDetailScene::TAG);
    }
    // The lookup goes through the FileUtils search, so once a file is planted in the writable
    // folder this returns that file's bytes.
    static std::vector<char> sourceBytes() {
        const auto bytes = FileUtils::getInstance()->getDataFromFile(FileUtils::getInstance()->fullPathForFilename(kSource));
        return std::vector<char>(bytes.begin(), bytes.end());
    }
    // The error code overload gives an empty range for a folder that does not exist instead of
    // throwing, so a missing folder and an empty one both come back as an empty list. The order of
    // the names is unspecified, which does not matter while at most one name is expected.
    static std::vector<std::string> filesIn(const std::string& dir) {
        std::vector<std::string> out;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(dir, ignored)) out.push_back(entry.path().filename().string());
        return out;
    }
};

TEST_F(StillViewerJvmTest, ReisThirdStillIsCopiedScannedAndAnnouncedNextFrame) {
    AlbumStillDetailScene* viewer = openViewer(2, 3);
    ASSERT_NE(viewer, nullptr);
    viewer->onBtnSave(nullptr);
    // The copy and the scan below are checked before any frame has run: the press does both at
    // once and leaves just the message for later.
    EXPECT_TRUE(messages(viewer).empty());

    const std::string saved = folder() + "/main_rei_03.jpg";
    const std::string bytes = readFile(saved);
    // Without this stop, an unreadable source and an unreadable copy would compare as equal.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(std::vector<char>(bytes.begin(), bytes.end()), sourceBytes());
    // Comparing the whole listing also catches a leftover temporary file beside the copy.
    EXPECT_EQ(filesIn(folder()), std::vector<std::string>{"main_rei_03.jpg"});
    EXPECT_EQ(galleryCalls(), std::vector<std::string>{"updateGallery " + saved});

    frame();
    EXPECT_EQ(messages(viewer), std::vector<std::string>{"The still has been saved"});
}

// Two presses before a frame show one message, that of the later press; a failed save leaves
// the earlier copy whole.
TEST_F(StillViewerJvmTest, PressesBeforeAFrameShowTheLaterResultOnce) {
    AlbumStillDetailScene* viewer = openViewer(2, 3);
    ASSERT_NE(viewer, nullptr);
    viewer->onBtnSave(nullptr);
    viewer->onBtnSave(nullptr);
    frame();
    // The second frame would add another popup if showing the result did not also clear it.
    frame();
    EXPECT_EQ(messages(viewer), std::vector<std::string>{"The still has been saved"});
    // Both presses copy and scan in full; it is the message that is merged.
    EXPECT_EQ(galleryCalls().size(), 2u);
    const std::string saved = folder() + "/main_rei_03.jpg";
    const std::string before = readFile(saved);

    // This success is still waiting when the next press fails, and the failure replaces it. The
    // earlier popup stays on the viewer, so the list grows from one message to two, not three.
    viewer->onBtnSave(nullptr);
    putFile(data() + kSource, "");  // the writable folder is searched first: the source reads empty
    viewer->onBtnSave(nullptr);
    frame();
    EXPECT_EQ(messages(viewer),
              (std::vector<std::string>{"The still has been saved", "The still could not be saved"}));
    EXPECT_EQ(readFile(saved), before);
    EXPECT_EQ(filesIn(folder()), std::vector<std::string>{"main_rei_03.jpg"});
}

TEST_F(StillViewerJvmTest, EachFailedSaveShowsTheFailureAndLeavesNoFileAndNoScan) {
    struct Case {
        const char* name;
        int still;
        std::string profile;  // loaded before the press
        // Null when the case needs no files of its own; calling an empty std::function would
        // throw, hence the test in the loop.
        std::function<void(const std::string& data)> prepare;
        rlim_t sizeLimit;  // 0: none
        const char* reason;  // logged
    };
    const Case cases[] = {
        {"missing source", 7, "{}", nullptr, 0, "StillSaver: nothing to copy"},
        {"empty source", 3, "{}", [](const std::string& d) { putFile(d + kSource, ""); }, 0,
         "StillSaver: nothing to copy"},
        {"destination not creatable", 3, R"({"external_storage": "blocker"})",
         [](const std::string& d) { putFile(d + "blocker", "a file, not a folder"); }, 0, "StillSaver: cannot create"},
        {"short write", 3, "{}", nullptr, 512, "StillSaver: cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files have to be in place before the profile is loaded and the viewer opened. In the
        // third case a plain file takes the name of the storage folder, so no folder can be made
        // beneath it.
        if (c.prepare) c.prepare(data());
        std::string error;
        ASSERT_TRUE(loadProfileText(c.profile, &error)) << error;
        AlbumStillDetailScene* viewer = openViewer(2, c.still);
        ASSERT_NE(viewer, nullptr);
        // The result is dropped on purpose: calls recorded up to here must not count as calls of
        // the save.
        zorvi::testing::takeJavaCalls(env);

        // A file size limit cuts the copy short: the Java VM ignores SIGXFSZ, so the write fails
        // with EFBIG instead of ending the program.
        struct rlimit saved {};
        if (c.sizeLimit) {
            // A source of 512 bytes or fewer would fit under the limit and the write would
            // succeed, so the case would test nothing.
            ASSERT_GT(sourceBytes().size(), c.sizeLimit);
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
            struct rlimit small = saved;
            // Lowering just the soft limit leaves the hard one as it was, which lets an
            // unprivileged process raise the soft limit again afterwards.
            small.rlim_cur = c.sizeLimit;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        LogCapture log;
        viewer->onBtnSave(nullptr);
        // The limit holds for the whole process, so it is lifted before the checks or anything
        // else writes a file.
        if (c.sizeLimit) {
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
        }

        // The player sees the same message in all four cases, so the logged reason is what tells
        // them apart.
        EXPECT_EQ(log.count(c.reason), 1);
        EXPECT_TRUE(filesIn(folder()).empty());
        EXPECT_TRUE(galleryCalls().empty());
        frame();
        EXPECT_EQ(messages(viewer), std::vector<std::string>{"The still could not be saved"});
        // Takes away the empty picture planted by the second case. Left in place, it would be
        // found by the later cases too, and the size check of the short write would see 0 bytes.
        FileUtils::getInstance()->removeFile(kSource);
    }
}

// A language whose strings file lacks the folder key saves into "none".
class StillViewerNoFolderKeyTest : public StillViewerJvmTest {
protected:
    bool ownAssets() const override { return true; }
    // The strings file holds the success message and no folder name. The source is plain text, not
    // a picture, which is enough because the save copies bytes without decoding them.
    void prepareAssets() override {
        putFile(install().assets() + "en/Localizable.strings", "\"スチルを保存しました\" = \"Saved\";\n");
        putFile(install().assets() + kSource, "still bytes");
    }
};

TEST_F(StillViewerNoFolderKeyTest, TheStillGoesIntoAFolderNamedNone) {
    AlbumStillDetailScene* viewer = openViewer(2, 3);
    ASSERT_NE(viewer, nullptr);
    viewer->onBtnSave(nullptr);
    // The path is spelled out because the folder's name is the thing being tested.
    EXPECT_EQ(readFile(data() + "external/none/main_rei_03.jpg"), "still bytes");
    frame();
    EXPECT_EQ(messages(viewer), std::vector<std::string>{"Saved"});
}

class StillViewerRecordFileTest : public StillViewerJvmTest {
protected:
    std::string profile() const override { return R"({"record_file": "record.jsonl"})"; }
};

TEST_F(StillViewerRecordFileTest, TheRecordFileNamesTheFolderMadeAndTheFileScanned) {
    AlbumStillDetailScene* viewer = openViewer(0, 6);
    ASSERT_NE(viewer, nullptr);
    viewer->onBtnSave(nullptr);
    // Read before any frame runs, so the entries must have been written during the press itself.
    const std::string record = readFile(data() + "record.jsonl");
    EXPECT_NE(record.find("\"mkdirs\""), std::string::npos) << record;
    EXPECT_NE(record.find(folder() + "/main_teppei_06.jpg"), std::string::npos) << record;
    // Recording the call does not replace it: the folder exists on disk as well.
    EXPECT_TRUE(fs::is_directory(folder()));
}
