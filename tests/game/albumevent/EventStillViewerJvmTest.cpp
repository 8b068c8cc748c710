// Saving an event still with the Java stand-in: the month in the saved name, the copy's bytes
// and logs, saving again, a failed copy, and the result slot of its own.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Album/AlbumStillDetailScene.h"
#include "Classes/AlbumEvent/EventAlbumStillDetailScene.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempInstall.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
namespace fs = std::filesystem;

namespace {

const char* const kSource = "en/hd/Album/Event/Still/event_still_11_naomi_01.jpg";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class EventStillViewerJvmTest : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("event-viewer-jvm", false);
        ASSERT_TRUE(install_->ok());
        Director* director = Director::getInstance();
        director->reset();
        director->setWinSize(Size(640, 1136));
        director->setContentScaleFactor(1);
        SettingsStore::getInstance()->setIntegerForKey("selected_language", E_LANG_ENGLISH);
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        std::string error;
        ASSERT_TRUE(loadProfileText("{}", &error)) << error;
        zorvi::testing::clearJavaRecords(env);
        AlbumStillDetailScene::isShowPopup = StillSaver::NONE;
        EventAlbumStillDetailScene::isShowPopup = StillSaver::NONE;
        director->runWithScene(Scene::create());
        frame();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        AlbumStillDetailScene::isShowPopup = StillSaver::NONE;
        EventAlbumStillDetailScene::isShowPopup = StillSaver::NONE;
        install_.reset();
        LanguageManager::updateSearchPath();
        JvmTest::TearDown();
    }
    static void frame() { Director::getInstance()->mainLoop(1.0f / 60); }

    EventAlbumStillDetailScene* openViewer() {
        Scene* scene = EventAlbumStillDetailScene::scene(E_EVENT_ID_DECEMBER, 3, 1);
        auto* viewer = dynamic_cast<EventAlbumStillDetailScene*>(scene->getChildByTag(EventAlbumStillDetailScene::TAG));
        EXPECT_NE(viewer, nullptr);
        Director::getInstance()->replaceScene(scene);
        frame();
        frame();
        return viewer;
    }
    static std::vector<std::string> messages(Node* viewer) {
        std::vector<std::string> out;
        for (Node* child : viewer->getChildren()) {
            auto* popup = dynamic_cast<PopupModalLayer*>(child);
            if (popup && popup->getMessageLabel()) out.push_back(popup->getMessageLabel()->getString());
        }
        return out;
    }
    std::vector<std::string> galleryCalls() {
        std::vector<std::string> out;
        for (const std::string& call : zorvi::testing::takeJavaCalls(env))
            if (call.rfind("updateGallery", 0) == 0) out.push_back(call);
        return out;
    }
    std::string folder() const { return install_->data() + "external/Zorvi-Mintalo"; }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
};

TEST_F(EventStillViewerJvmTest, NaomisDecemberStillIsSavedUnderMonthTwelveAgainAndAgain) {
    EventAlbumStillDetailScene* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    FileUtils* files = FileUtils::getInstance();
    const std::string in = files->fullPathForFilename(kSource);
    const auto source = files->getDataFromFile(in);
    ASSERT_FALSE(source.empty());
    const std::string saved = folder() + "/event_12_naomi_01.jpg";
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        LogCapture log;
        viewer->onBtnSave(nullptr);
        EXPECT_EQ(log.count("---> [in]  filePath=" + in), 1);
        EXPECT_EQ(log.count("---> [out] filePath=" + saved), 1);
        const std::string bytes = readFile(saved);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), source);
        EXPECT_EQ(galleryCalls(), std::vector<std::string>{"updateGallery " + saved});
        EXPECT_EQ(static_cast<int>(messages(viewer).size()), press - 1);
        frame();
        EXPECT_EQ(static_cast<int>(messages(viewer).size()), press);
        EXPECT_EQ(messages(viewer).back(), "The still has been saved");
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"event_12_naomi_01.jpg"});
}

TEST_F(EventStillViewerJvmTest, AFailedCopyShowsTheFailureAndNoScan) {
    EventAlbumStillDetailScene* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    // The writable folder is searched first: the source reads empty.
    ASSERT_TRUE(FileUtils::getInstance()->createDirectory("en/hd/Album/Event/Still"));
    ASSERT_TRUE(FileUtils::getInstance()->writeToFile(kSource, ""));
    viewer->onBtnSave(nullptr);
    FileUtils::getInstance()->removeFile(kSource);
    EXPECT_FALSE(fs::exists(folder() + "/event_12_naomi_01.jpg"));
    EXPECT_TRUE(galleryCalls().empty());
    frame();
    EXPECT_EQ(messages(viewer), std::vector<std::string>{"The still could not be saved"});
}

// A result waiting in the main viewer's slot is not shown by the event viewer, nor taken.
TEST_F(EventStillViewerJvmTest, TheMainViewersPendingResultIsNotShownHere) {
    EventAlbumStillDetailScene* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    AlbumStillDetailScene::isShowPopup = StillSaver::SAVED;
    frame();
    frame();
    EXPECT_TRUE(messages(viewer).empty());
    EXPECT_EQ(AlbumStillDetailScene::isShowPopup, StillSaver::SAVED);
}
