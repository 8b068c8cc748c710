// Saving a side-story still with the Java stand-in: teppei's still 1 of side story 7 saved
// under its folder number 8 with the English high-definition bytes and one gallery scan, the
// message on the next frame, a failed copy, and the result kept in the viewer's own slot.
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryAlbumStillDetailScene.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/StillViewerJvmFixture.h"

using namespace zorvi;
namespace fs = std::filesystem;

namespace {

const char* const kSource = "en/hd/Album/Side/Still/zorviforeign_teppei_8_1.jpg";

class SideStoryStillViewerJvmTest : public zorvi::testing::StillViewerJvmFixture {
protected:
    std::vector<StillSaver::Result*> ownPendingResults() const override {
        return {&SideStoryAlbumStillDetailScene::isShowPopup};
    }
    static SideStoryAlbumStillDetailScene* openWinterStill() {
        return openViewer<SideStoryAlbumStillDetailScene>(
            SideStoryAlbumStillDetailScene::scene(E_SIDE_STORY_LOVERS_NIGHT_IN_WINTER, 0, 1,
                                                  E_SIDE_STORY_COMEFROM_CHARA_SELECT),
            SideStoryAlbumStillDetailScene::TAG);
    }
};

TEST_F(SideStoryStillViewerJvmTest, TeppeisWinterStillIsSavedUnderFolderEight) {
    SideStoryAlbumStillDetailScene* viewer = openWinterStill();
    ASSERT_NE(viewer, nullptr);
    FileUtils* files = FileUtils::getInstance();
    const std::string in = files->fullPathForFilename(kSource);
    const auto source = files->getDataFromFile(in);
    ASSERT_FALSE(source.empty());
    const std::string saved = folder() + "/SideStory_teppei_8_1.jpg";
    LogCapture log;
    viewer->onBtnSave(nullptr);
    EXPECT_EQ(log.count("SideStoryAlbumStillDetailScene::onBtnSave"), 1);
    EXPECT_EQ(log.count("---> [in]  filePath=" + in), 1);
    EXPECT_EQ(log.count("---> [out] filePath=" + saved), 1);
    const std::string bytes = readFile(saved);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), source);
    EXPECT_EQ(galleryCalls(), std::vector<std::string>{"updateGallery " + saved});
    // The result waits in the side-story slot only, and shows on the next frame.
    EXPECT_EQ(AlbumStillDetailScene::isShowPopup, StillSaver::NONE);
    EXPECT_TRUE(messages(viewer).empty());
    frame();
    EXPECT_EQ(messages(viewer), std::vector<std::string>{"The still has been saved"});
    EXPECT_EQ(SideStoryAlbumStillDetailScene::isShowPopup, StillSaver::NONE);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"SideStory_teppei_8_1.jpg"});
}

TEST_F(SideStoryStillViewerJvmTest, AFailedCopyShowsTheFailureAndNoScan) {
    SideStoryAlbumStillDetailScene* viewer = openWinterStill();
    ASSERT_NE(viewer, nullptr);
    // The writable folder is searched first: the source reads empty.
    ASSERT_TRUE(FileUtils::getInstance()->createDirectory("en/hd/Album/Side/Still"));
    ASSERT_TRUE(FileUtils::getInstance()->writeToFile(kSource, ""));
    viewer->onBtnSave(nullptr);
    FileUtils::getInstance()->removeFile(kSource);
    EXPECT_FALSE(fs::exists(folder() + "/SideStory_teppei_8_1.jpg"));
    EXPECT_TRUE(galleryCalls().empty());
    frame();
    EXPECT_EQ(messages(viewer), std::vector<std::string>{"The still could not be saved"});
}

}  // namespace
