#pragma once
// The story popups' set-up with the reward-movie popups' pictures and their note added, the
// advert facade's schedule and foreground observer back after the director's reset, its result
// flags and waits cleared, and the owned hearts read from this test's store.
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/CustomMenuItem.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/TicketManager.h"
#include "engine/scene/Image.h"
#include "tests/game/story/popups/PopupsFixture.h"

namespace adverts_test {

constexpr const char* kNote = "Watch to the end to get it";
// Three pieces make a heart; three movies a day.
constexpr const char* kConfig = R"({"piece": {"max_piece_num": 3}, "ad": {"movie": {"max_play_movie_count": 3}}})";

class AdvertsFixture : public popups_test::PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        writePictures();
        appendString("※動画を最後まで観ないとGETできません", kNote);
        AppConfig::getInstance()->loadText(kConfig);
        AdManager::isMovieFinished = false;
        AdManager::isMovieFinishedSuccess = false;
        AdManager::getInstance()->init();
        TicketManager::getInstance()->load();
        log_.clear();
    }
    void TearDown() override {
        AppConfig::getInstance()->loadText("");
        AdManager::isMovieFinished = false;
        AdManager::isMovieFinishedSuccess = false;
        PopupsFixture::TearDown();
    }

    // Adds `key` = `value` to the English strings file and reloads it.
    void appendString(const std::string& key, const std::string& value) {
        const std::string path = tempDir() + "assets/en/Localizable.strings";
        FILE* file = std::fopen(path.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        const std::string line = "\"" + key + "\" = \"" + value + "\";\n";
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
        LanguageManager::updateSearchPath();
    }

    // The children of `frame` (and of its menus) showing pictures, by picture name.
    static std::vector<std::string> picturesOf(const zorvi::Node* frame) {
        std::vector<std::string> out;
        for (zorvi::Node* child : frame->getChildren()) {
            if (!child->getPictureName().empty()) out.push_back(child->getPictureName());
            for (zorvi::Node* item : child->getChildren())
                if (auto* button = dynamic_cast<CustomMenuItem*>(item)) out.push_back(button->getNormalImage()->getPictureName());
        }
        return out;
    }
    // The node of `frame` showing a picture whose name holds `name`: a sprite, or a button's
    // item; null when there is none.
    static zorvi::Node* pictureNode(const zorvi::Node* frame, const std::string& name) {
        for (zorvi::Node* child : frame->getChildren()) {
            if (child->getPictureName().find(name) != std::string::npos) return child;
            for (zorvi::Node* item : child->getChildren()) {
                auto* button = dynamic_cast<CustomMenuItem*>(item);
                if (button && button->getNormalImage()->getPictureName().find(name) != std::string::npos) return button;
            }
        }
        return nullptr;
    }
    // The centre of that node in the frame's space.
    static zorvi::Vec2 centreInFrame(const zorvi::Node* frame, const zorvi::Node* node) {
        const zorvi::Size size = node->getContentSize();
        return frame->convertToNodeSpace(node->convertToWorldSpace(zorvi::Vec2(size.width / 2, size.height / 2)));
    }

    // The popups of type T on the running scene.
    template <class T>
    std::vector<T*> popupsOnScene() const {
        std::vector<T*> out;
        for (zorvi::Node* child : zorvi::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) out.push_back(popup);
        return out;
    }

private:
    void writePictures() {
        struct Picture {
            std::string path;
            int width, height;
        };
        std::vector<Picture> pictures = {
            {"Title/Ad/Popup/zorviforeign_ad_poptext_1.png", 480, 60},
            {"Title/Ad/Popup/zorviforeign_ad_poptext_2.png", 480, 60},
            {"Title/Ad/Popup/zorviforeign_ad_poptext_3.png", 480, 60},
            {"Title/Ad/Popup/zorviforeign_btn_ad_back.png", 240, 90},
            {"Title/Ad/Popup/zorviforeign_btn_ad_play.png", 220, 90},
            {"Title/Ad/Popup/zorviforeign_heart_get.png", 300, 140},
            {"Common/btn_shop_back.png", 260, 90},
        };
        for (int kind = 1; kind <= 3; ++kind)
            for (int number = 1; number <= 4; ++number)
                pictures.push_back({"Title/Ad/Popup/zorviforeign_popup_chara_" + std::to_string(kind) + "_" +
                                        std::to_string(number) + ".png",
                                    300, 240});
        for (int n = 0; n < 3; ++n) {
            pictures.push_back({"Title/Ad/Popup/zorviforeign_heart_piece_" + std::to_string(n) + ".png", 360, 100});
            pictures.push_back({"Title/Ad/Popup/zorviforeign_heart_piece_get_" + std::to_string(n) + ".png", 360, 100});
        }
        for (const Picture& p : pictures) {
            const std::string path = tempDir() + "assets/" + p.path;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            zorvi::Image* image = zorvi::Image::createFilled(p.width, p.height, zorvi::Color4B(200, 120, 90, 255));
            ASSERT_NE(image, nullptr);
            ASSERT_TRUE(image->saveToFile(path)) << path;
        }
    }
};

}  // namespace adverts_test
