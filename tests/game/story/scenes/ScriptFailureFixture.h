#pragma once
// Shared by the tests of failing scene files: the shipped English texts and the message's
// pictures in the test's asset folder, the failure message and a self-chaining scene file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/StoryScene.h"
#include "tests/game/story/scenes/StorySceneFixture.h"

namespace story_scenes_test {

inline constexpr const char* kEpisode = "teppei/main/2/5";
inline constexpr const char* kStatusKey = "story_teppei_2_1_5";

inline zorvi::Scene* episode(bool album = false) {
    return StoryScene::scene(0, "main", 2, 1, 5, 1, 100, album, 0);
}

class ScriptFailureFixture : public StorySceneFixture {
protected:
    void SetUp() override {
        StorySceneFixture::SetUp();
        // The shipped English texts, and the message's pictures.
        std::ifstream shipped(
            std::string(ZORVI_SOURCE_DIR) + "/content/assets/en/Localizable.strings",
            std::ios::binary);
        ASSERT_TRUE(shipped.good());
        std::ostringstream strings;
        strings << shipped.rdbuf();
        writeAsset("en/Localizable.strings", strings.str());
        LanguageManager::updateSearchPath();
        writePicture("Common/btn_ok_simple.png", 200, 80);
        writePicture("Common/popup_window_body.png", 564, 276);
    }

    // The failure message in the layer, once shown.
    static PopupModalLayer* failurePopup(zorvi::Node* layer) {
        PopupModalLayer* found = nullptr;
        layer->visitInDrawOrder([&](zorvi::Node* node) {
            if (auto* popup = dynamic_cast<PopupModalLayer*>(node)) found = popup;
        });
        return found;
    }

    // The failure popup shows a frame later, says so and its OK starts the fade away.
    void expectFailurePopupAndLeave(StoryScriptLayer* layer) {
        ASSERT_TRUE(layer->hasScriptFailed());
        frames(20);  // the pop-in
        PopupModalLayer* popup = failurePopup(layer);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getZOrder(), StoryScriptLayer::FAILURE_POPUP_Z);
        EXPECT_EQ(popup->getType(), E_POPUP_TYPE_OK);
        EXPECT_EQ(popup->getMessageLabel()->getString(), "The story could not be loaded.");
        tapNode(popup->getButton1()->getItem());
        EXPECT_EQ(failurePopup(layer), nullptr);
    }

    // A scene file that goes on to itself forever: the chain stops with the script engine's
    // error, nothing is saved, and the message leads to the title screen.
    void playSelfChainingFile() {
        writeScene(kEpisode, 1, "label1", "EndScript('label1', 1, 'again')\n");
        settings()->setStringForKey("story_flag", "before");
        log_.clear();
        StoryScene* layer = play<StoryScene>(episode());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(countLines("too many nested script calls"), 1);
        EXPECT_EQ(settingText("story_flag"), "before");
        expectFailurePopupAndLeave(layer);
        EXPECT_NE(dynamic_cast<TitleScene*>(layerAfterFade()), nullptr);
        EXPECT_EQ(settingInt(kStatusKey), -1);
    }
};

}  // namespace story_scenes_test
