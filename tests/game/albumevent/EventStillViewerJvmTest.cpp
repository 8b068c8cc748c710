// Saving an event still with the Java stand-in: the month in the saved name, the copy's bytes
// and logs, saving again, a failed copy, and the result slot of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/AlbumEvent/EventAlbumStillDetailScene.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/StillViewerJvmFixture.h"

using namespace zorvi;
namespace fs = std::filesystem;

namespace {

// Saves a December still from the event viewer by calling its save handler directly, then checks
// the results in the order they arrive. The copy, its log lines and the gallery call are there
// when the handler returns, while the message follows one frame later, read from a static result
// slot. Tests therefore look at files first, run a frame and then read the messages.
const char* const kSource = "en/hd/Album/Event/Still/event_still_11_naomi_01.jpg";

}  // namespace

class EventStillViewerJvmTest : public zorvi::testing::StillViewerJvmFixture {
protected:
    // Names the slot this viewer uses. It is a static member apart from the main viewer's, so it
    // outlives any single viewer.
    std::vector<StillSaver::Result*> ownPendingResults() const override {
        return {&EventAlbumStillDetailScene::isShowPopup};
    }
    static EventAlbumStillDetailScene* openViewer() {
        return StillViewerJvmFixture::openViewer<EventAlbumStillDetailScene>(
            EventAlbumStillDetailScene::scene(E_EVENT_ID_DECEMBER, 3, 1), EventAlbumStillDetailScene::TAG);
    }
};

TEST_F(EventStillViewerJvmTest, NaomisDecemberStillIsSavedUnderMonthTwelveAgainAndAgain) {
    EventAlbumStillDetailScene* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    FileUtils* files = FileUtils::getInstance();
    const std::string in = files->fullPathForFilename(kSource);
    // The source must not be empty, or an empty copy would pass the comparison below.
    const auto source = files->getDataFromFile(in);
    ASSERT_FALSE(source.empty());
    // The saved name uses the month counted from one: id 11 becomes 12, though the source file's
    // name keeps 11.
    const std::string saved = folder() + "/event_12_naomi_01.jpg";
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // A new capture for each press, so the counts of 1 do not add up over the loop.
        LogCapture log;
        viewer->onBtnSave(nullptr);
        EXPECT_EQ(log.count("---> [in]  filePath=" + in), 1);
        EXPECT_EQ(log.count("---> [out] filePath=" + saved), 1);
        const std::string bytes = readFile(saved);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), source);
        // The list holds this press's call alone, on the second press too.
        EXPECT_EQ(galleryCalls(), std::vector<std::string>{"updateGallery " + saved});
        // Before the frame the new message is still missing: 0 on the first press and 1 on the
        // second, then one more after it.
        EXPECT_EQ(static_cast<int>(messages(viewer).size()), press - 1);
        frame();
        EXPECT_EQ(static_cast<int>(messages(viewer).size()), press);
        EXPECT_EQ(messages(viewer).back(), "The still has been saved");
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    // Two saves leave one file, so the second writes over the first and adds no numbered copy.
    EXPECT_EQ(names, std::vector<std::string>{"event_12_naomi_01.jpg"});
}

TEST_F(EventStillViewerJvmTest, AFailedCopyShowsTheFailureAndNoScan) {
    EventAlbumStillDetailScene* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    // The writable folder is searched first: the source reads empty.
    ASSERT_TRUE(FileUtils::getInstance()->createDirectory("en/hd/Album/Event/Still"));
    // An empty file under the same relative path hides the real still from the viewer.
    ASSERT_TRUE(FileUtils::getInstance()->writeToFile(kSource, ""));
    viewer->onBtnSave(nullptr);
    // The hiding file goes as soon as the save has run, before any check.
    FileUtils::getInstance()->removeFile(kSource);
    EXPECT_FALSE(fs::exists(folder() + "/event_12_naomi_01.jpg"));
    EXPECT_TRUE(galleryCalls().empty());
    frame();
    EXPECT_EQ(messages(viewer), std::vector<std::string>{"The still could not be saved"});
}

// A result waiting in the main viewer's slot is not shown by the event viewer, nor taken.
TEST_F(EventStillViewerJvmTest, TheMainViewersPendingResultIsNotShownHere) {
    // The viewer is opened before the other slot is filled, so the two frames below are its chance
    // to pick the value up by mistake.
    EventAlbumStillDetailScene* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    AlbumStillDetailScene::isShowPopup = StillSaver::SAVED;
    frame();
    frame();
    EXPECT_TRUE(messages(viewer).empty());
    // The result is still waiting, so the main viewer can show it later.
    EXPECT_EQ(AlbumStillDetailScene::isShowPopup, StillSaver::SAVED);
}
