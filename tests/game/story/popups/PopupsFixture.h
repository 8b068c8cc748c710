#pragma once
// Shared set-up of the story popup tests: the director driven frame by frame on a 640 x 1136
// window, a settings store and writable folder in a temporary folder, and an asset folder of
// the test's own there too: flat pictures of the sizes the popups use and an English strings
// file holding their texts. The audio record and the log are cleared.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/EffectRecord.h"
#include "tests/support/TempInstall.h"

namespace popups_test {

// English texts of the strings file the fixture writes.
constexpr const char* kSkipQuestionAlbum = "Skip the prologue?";
constexpr const char* kSkipQuestionPlay = "Skip the prologue?\n(You can read it again from the album.)";
constexpr const char* kPrologueEnd = "You have finished the prologue!\nCheck how to play,\nthen enjoy your romance with him.";
constexpr const char* kEventPrologueEnd = "You have finished the prologue of\n%s!";
constexpr const char* kSpringDate = "Spring Date";  // event 2's short name

class PopupsFixture : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        install_.reset(new zorvi::testing::TempInstall("popups"));
        ASSERT_TRUE(install_->ok());
        root_ = install_->root();
        writePictures();
        writeStrings(kEventPrologueEnd);
        setWindowWidth(640);
        audio()->clearRecordedCalls();
        scene_ = runEmptyScene();
        log_.clear();
    }

    void TearDown() override {
        DirectorFixture::TearDown();
        install_.reset();
        LanguageManager::updateSearchPath();
    }

    // The strings file, with `eventFormat` as the English event-prologue sentence; loaded at once.
    void writeStrings(const std::string& eventFormat) {
        const std::string text =
            "\"プロローグをスキップしますか？\" = \"" + std::string(kSkipQuestionAlbum) + "\";\n"
            "\"プロローグをスキップしますか？\n（アルバムから読み返せます）\" = \"" + kSkipQuestionPlay + "\";\n"
            "\"プロローグを読み終わりました\n遊び方を確認してから\n彼との恋愛を楽しんでね♪\" = \"" + kPrologueEnd + "\";\n"
            "\"%s\nのプロローグを読み終えました！\" = \"" + eventFormat + "\";\n"
            "\"「Spring Date」\" = \"" + kSpringDate + "\";\n";
        std::filesystem::create_directories(root_ + "assets/en");
        writeFile(root_ + "assets/en/Localizable.strings", text);
        LanguageManager::updateSearchPath();
    }

    // A window of that width, 1136 high; the content scale factor back to 1.
    static void setWindowWidth(float width) {
        director()->setWinSize(zorvi::Size(width, 1136));
        director()->setContentScaleFactor(1);
    }

    static zorvi::NullAudioEngine* audio() { return zorvi::testing::nullAudio(); }
    // The effects played so far, by file, then forgotten.
    static std::vector<std::string> takeEffects() { return zorvi::testing::takeEffects(); }

    // The centre of a node's rectangle in window points.
    static zorvi::Vec2 centreOf(const zorvi::Node* node) {
        const zorvi::Size size = node->getContentSize();
        return node->convertToWorldSpace(zorvi::Vec2(size.width / 2, size.height / 2));
    }
    static void expectAt(const zorvi::Node* node, const zorvi::Vec2& point) {
        const zorvi::Vec2 at = centreOf(node);
        EXPECT_NEAR(at.x, point.x, 1e-3);
        EXPECT_NEAR(at.y, point.y, 1e-3);
    }
    static void tap(const zorvi::Vec2& point) { director()->getTouchDispatcher()->tap(point); }
    static void tapNode(const zorvi::Node* node) { tap(centreOf(node)); }

    // Captured log lines holding `fragment`.
    int countLines(const std::string& fragment) const {
        return log_.count(fragment);
    }

    // The advert facade's calls logged so far, in order, then forgotten.
    std::vector<std::string> takeAdvertCalls() {
        std::vector<std::string> out;
        for (const std::string& line : log_.lines()) {
            if (line.rfind("AdManager::", 0) == 0) out.push_back(line);
        }
        log_.clear();
        return out;
    }

    zorvi::Scene* scene() const { return scene_; }
    // A new empty scene in place of the running one.
    void restartScene() { scene_ = runEmptyScene(); }
    const std::string& tempDir() const { return root_; }

    zorvi::LogCapture log_;

private:
    static void writeFile(const std::string& path, const std::string& text) {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }

    void writePictures() {
        struct Picture {
            const char* path;
            int width, height;
        };
        static const Picture pictures[] = {
            {"Common/popup_window_top.png", 564, 40},
            {"Common/popup_window_bottom.png", 564, 40},
            {"Common/popup_window_body.png", 564, 468},
            {"Common/btn_ok_simple.png", 260, 90},
            {"Common/btn_ok.png", 400, 90},
            {"Common/btn_cancel.png", 400, 90},
            {"Common/btn_close.png", 400, 90},
            {"Common/still_get_text.png", 480, 100},
            {"Common/scenario_end_text.png", 480, 140},
            {"Common/btn_view_now.png", 400, 90},
            {"Common/btn_view_later.png", 400, 90},
            {"Common/btn_osusume.png", 400, 90},
            {"Common/btn_next_game.png", 400, 90},
            {"Common/btn_x_close.png", 64, 64},
            {"Title/Ad/Popup/zorviforeign_popup_side_notice.png", 520, 560},
        };
        for (const Picture& p : pictures) {
            const std::string path = root_ + "assets/" + p.path;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            zorvi::Image* image = zorvi::Image::createFilled(p.width, p.height, zorvi::Color4B(90, 120, 200, 255));
            ASSERT_NE(image, nullptr);
            ASSERT_TRUE(image->saveToFile(path)) << path;
        }
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
    std::string root_;
    zorvi::Scene* scene_ = nullptr;
};

}  // namespace popups_test
