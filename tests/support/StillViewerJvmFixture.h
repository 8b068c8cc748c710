#pragma once
// Shared set-up of the still-viewer tests that save through the Java stand-in: a throwaway
// install (over the build's assets unless a test brings its own), English, a device profile
// (empty unless a test names one), the director on a 640 x 1136 window with an empty scene
// running, and the viewers' pending save results cleared before and after each test.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Album/AlbumStillDetailScene.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempInstall.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

namespace zorvi::testing {

class StillViewerJvmFixture : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<TempInstall>("viewer-jvm", ownAssets());
        ASSERT_TRUE(install_->ok());
        prepareAssets();
        Director* director = Director::getInstance();
        director->reset();
        director->setWinSize(Size(640, 1136));
        director->setContentScaleFactor(1);
        SettingsStore::getInstance()->setIntegerForKey("selected_language", E_LANG_ENGLISH);
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        std::string error;
        ASSERT_TRUE(loadProfileText(profile(), &error)) << error;
        clearJavaRecords(env);
        clearPendingResults();
        director->runWithScene(Scene::create());
        frame();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        clearPendingResults();
        install_.reset();
        LanguageManager::updateSearchPath();
        JvmTest::TearDown();
    }
    // The pending save results of the viewers under test, besides the main viewer's.
    virtual std::vector<StillSaver::Result*> ownPendingResults() const { return {}; }
    // With its own assets the install starts empty; prepareAssets() fills it.
    virtual bool ownAssets() const { return false; }
    virtual void prepareAssets() {}
    virtual std::string profile() const { return "{}"; }

    static void frame() { Director::getInstance()->mainLoop(1.0f / 60); }

    // Shows `scene` and returns its viewer layer tagged `tag`, running after two frames.
    template <class Viewer>
    static Viewer* openViewer(Scene* scene, int tag) {
        auto* viewer = dynamic_cast<Viewer*>(scene->getChildByTag(tag));
        EXPECT_NE(viewer, nullptr);
        Director::getInstance()->replaceScene(scene);
        frame();
        frame();
        return viewer;
    }
    // The texts of the message popups on the viewer.
    static std::vector<std::string> messages(Node* viewer) {
        std::vector<std::string> out;
        for (Node* child : viewer->getChildren()) {
            auto* popup = dynamic_cast<PopupModalLayer*>(child);
            if (popup && popup->getMessageLabel()) out.push_back(popup->getMessageLabel()->getString());
        }
        return out;
    }
    // The gallery scans asked of the Java side since the last call.
    std::vector<std::string> galleryCalls() {
        std::vector<std::string> out;
        for (const std::string& call : takeJavaCalls(env))
            if (call.rfind("updateGallery", 0) == 0) out.push_back(call);
        return out;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    const TempInstall& install() const { return *install_; }
    std::string data() const { return install_->data(); }
    // The gallery folder of the profile's external storage.
    std::string folder() const { return data() + "external/Zorvi-Mintalo"; }

private:
    void clearPendingResults() {
        AlbumStillDetailScene::isShowPopup = StillSaver::NONE;
        for (StillSaver::Result* result : ownPendingResults()) *result = StillSaver::NONE;
    }

    std::unique_ptr<TempInstall> install_;
};

}  // namespace zorvi::testing
