/*
 * Gives each test a fresh asset folder of generated pictures and a small string table, so that
 * expected positions can be worked out from known sizes. SetUp creates the folder and fills it
 * before it sets the window and runs the scene, and TearDown puts the seam, records and clock back
 * before the folder goes. The helpers then work on what is running: they find a popup by type or a
 * button by picture, tap its centre through the touch dispatcher and collect the sounds that
 * followed.
 */
#pragma once
// Shared set-up of the side-story tests: the director driven frame by frame on a 640 x 1136
// window with an empty scene running, a temporary install whose assets are flat pictures of
// the sizes these tests measure, and the log captured. Whatever a test changes of the
// process-wide side-story state (the chapter seam, the pickup records) is put back.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/foundation/TimeServiceText.h"
#include "Classes/transfer/SideStoryPickupManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/EffectRecord.h"
#include "tests/support/TempInstall.h"

namespace sidestory_test {

// Badge digit d is (20 + d) x 30, time digits 18 x 26, so that widths tell digits apart.
inline int badgeDigitWidth(int digit) { return 20 + digit; }

// The button of a frame (its menus' items) whose picture name holds `picture`.
inline CustomMenuItem* buttonShowing(zorvi::Node* frame, const std::string& picture) {
    // Looks exactly two levels down, at the children of the frame's children. A button placed
    // directly in the frame, or deeper, is not found.
    for (zorvi::Node* child : frame->getChildren()) {
        for (zorvi::Node* item : child->getChildren()) {
            auto* button = dynamic_cast<CustomMenuItem*>(item);
            // An item may have no normal image and is then passed over. The name is matched by
            // part and the first hit in child order wins, so a part shared by two buttons, such as
            // "zorviforeign_btn_ad_", would return whichever comes first.
            if (button && button->getNormalImage() &&
                button->getNormalImage()->getPictureName().find(picture) != std::string::npos) {
                return button;
            }
        }
    }
    return nullptr;
}

// The cast checks no range, so a number beyond the last side story passes through unchanged.
inline _e_side_story_id side(int id) { return static_cast<_e_side_story_id>(id); }

class SideStoryFixture : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        install_.reset(new zorvi::testing::TempInstall("sidestory"));
        // Leaves SetUp at once when the folder could not be made, before anything is written into
        // it.
        ASSERT_TRUE(install_->ok());
        writePictures();
        writeStrings();
        director()->setWinSize(zorvi::Size(640, 1136));
        director()->setContentScaleFactor(1);
        zorvi::testing::nullAudio()->clearRecordedCalls();
        scene_ = runEmptyScene();
        // Taken before a test can call setClock, so that TearDown can put this time back.
        savedClock_ = TimeManager::getInstance()->getClock();
        SideStoryPickupManager::getInstance()->clearRecords();
        // Comes last, so that messages logged during the set-up are not counted as the test's own.
        log_.clear();
    }

    void TearDown() override {
        setSideStoryChapterOpenForTest(nullptr);
        SideStoryPickupManager::getInstance()->clearRecords();
        TimeManager::getInstance()->setTime(savedClock_);
        DirectorFixture::TearDown();
        // The folder goes first and the search path is worked out again after it, so that
        // LanguageManager does not keep looking in a removed install.
        install_.reset();
        LanguageManager::updateSearchPath();
    }

    static zorvi::SettingsStore* settings() { return zorvi::SettingsStore::getInstance(); }

    // The clock at that device-local date and time.
    static void setClock(const __time_st& at) {
        std::tm fields = toTm(at);
        // timegm reads the fields as UTC, so the time zone of the machine running the tests does
        // not shift the result.
        TimeManager::getInstance()->setTime(static_cast<double>(timegm(&fields)));
    }
    // A date given without a time means noon, twelve hours from the change of day on either side.
    static __time_st date(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        __time_st at;
        at.year = year;
        at.month = month;
        at.day = day;
        at.hour = hour;
        at.minute = minute;
        at.second = second;
        return at;
    }

    // The first node of type T among the running scene's children, else null.
    template <typename T>
    static T* onScene() {
        // Looks only at the scene's direct children. A popup added to a layer inside the scene is
        // not found here.
        for (zorvi::Node* child : director()->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    // The centre of a node in window points, and a tap there.
    static zorvi::Vec2 centreOf(const zorvi::Node* node) {
        // Half the content size is a point in the node's own space, (130, 45) for a 260 x 90
        // button. The conversion then applies the positions and scales of the node and its
        // parents.
        const zorvi::Size size = node->getContentSize();
        return node->convertToWorldSpace(zorvi::Vec2(size.width / 2, size.height / 2));
    }
    // The tap goes through the dispatcher and not to the node's handler, so a layer lying over the
    // node can take it, as it would on a device.
    static void tapNode(const zorvi::Node* node) { director()->getTouchDispatcher()->tap(centreOf(node)); }

    static CustomMenuItem* buttonShowing(zorvi::Node* frame, const std::string& picture) {
        return sidestory_test::buttonShowing(frame, picture);
    }
    // The picture names of the sprites directly under `node`, in child order.
    static std::vector<std::string> spritePictures(zorvi::Node* node) {
        std::vector<std::string> names;
        for (zorvi::Node* child : node->getChildren()) {
            if (auto* sprite = dynamic_cast<zorvi::Sprite*>(child)) names.push_back(sprite->getPictureName());
        }
        return names;
    }
    // Effects played so far, by file, then forgotten.
    static std::vector<std::string> takeEffects() { return zorvi::testing::takeEffects(); }

    zorvi::Scene* scene() const { return scene_; }
    const std::string& root() const { return install_->root(); }

    zorvi::LogCapture log_;

private:
    void writePicture(const std::string& path, int width, int height) {
        const std::string file = install_->assets() + path;
        // Saving needs the folder to exist, and the pictures lie several levels deep, so missing
        // parents are created first.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        zorvi::Image* image = zorvi::Image::createFilled(width, height, zorvi::Color4B(90, 120, 200, 255));
        ASSERT_NE(image, nullptr);
        // A failed assertion leaves only this function. The test is marked as failed while SetUp
        // goes on with the other pictures.
        ASSERT_TRUE(image->saveToFile(file)) << file;
    }

    // The English texts these tests read.
    void writeStrings() {
        const std::string file = install_->assets() + "en/Localizable.strings";
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // Binary mode writes the bytes as they stand, with no change to the line ends or to the
        // UTF-8 keys.
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const std::string text =
            "\"本日の残り視聴回数  %d / %d\" = \"Views left today  %d / %d\";\n"
            "\"レイ\" = \"Rei\";\n\"Lovers Night in Winter\" = \"Lovers Night in Winter\";\n\"1章\" = \"Chapter 1\";\n";
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        // Called once the file is closed, when its text is on disk and can be found.
        LanguageManager::updateSearchPath();
    }

    void writePictures() {
        for (int digit = 0; digit <= 9; ++digit) {
            writePicture("Numbers/Badge/zorviforeign_badge_number_" + std::to_string(digit) + ".png",
                         badgeDigitWidth(digit), 30);
            writePicture("Numbers/time_number_" + std::to_string(digit) + ".png", 18, 26);
        }
        writePicture("Numbers/Badge/zorviforeign_icon_badge.png", 60, 60);
        writePicture("Numbers/time_colon.png", 8, 26);
        // Narrower and lower than the 18 x 26 digits, so a row of dashes differs from a row of
        // digits in both width and height.
        writePicture("Numbers/time_hyphen.png", 14, 6);
        writePicture("Common/popup_window_top.png", 564, 40);
        writePicture("Common/popup_window_bottom.png", 564, 40);
        writePicture("Common/popup_window_body.png", 564, 468);
        writePicture("Common/btn_ok_simple.png", 260, 90);
        writePicture("Common/btn_x_close.png", 64, 64);
        writePicture("Title/Ad/Popup/zorviforeign_popup_side_notice.png", 520, 560);
        for (int folder = 1; folder <= 13; ++folder) {
            writePicture("Title/SideStoryArasuzi/zorviforeign_side_story_" + std::to_string(folder) + ".png", 500,
                         520);
        }
        writePicture("Title/SideStoryArasuzi/btn_back_popup.png", 300, 80);
        for (int digit = 0; digit <= 9; ++digit) {
            // The widths run from 30 to 39, so here too each digit can be told by its width: a 7
            // is 37 wide.
            writePicture("Album/Story/SideTicket/Number/zorviforeign_side_movie_ad_num_" + std::to_string(digit) + ".png",
                         30 + digit, 40);
        }
        for (int n = 1; n <= 3; ++n) {
            writePicture("Album/Story/SideTicket/Popup/zorviforeign_side_popup_msg_" + std::to_string(n) + ".png", 480,
                         120);
            for (int chara = 1; chara <= 4; ++chara) {
                // The message number comes first in the name and the hero second, both counted
                // from 1, which makes 3 * 4 = 12 pictures.
                writePicture("Title/Ad/Popup/zorviforeign_popup_chara_" + std::to_string(n) + "_" +
                                 std::to_string(chara) + ".png",
                             300, 200);
            }
        }
        writePicture("Title/Ad/Popup/zorviforeign_btn_ad_back.png", 200, 80);
        writePicture("Title/Ad/Popup/zorviforeign_btn_ad_play.png", 200, 80);
        writePicture("Common/btn_shop_back.png", 240, 80);
        writePicture("Title/SideStoryArasuzi/zorviforeign_btn_goto_side.png", 320, 80);
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
    zorvi::Scene* scene_ = nullptr;
    double savedClock_ = 0;
};

}  // namespace sidestory_test
