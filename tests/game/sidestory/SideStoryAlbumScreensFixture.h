/*
 * Writes a set of plain pictures into the test's asset folder before each test, so that album
 * screens find files at the paths they ask for. Tests then use the helpers to fetch a layer of the
 * running scene by its tag, wait for a fade, and read which pictures a table row shows. The
 * pictures must be on disk before a screen is created, and a test that needs another file or size
 * adds it with the same helper.
 */
#pragma once
// The side-story fixture with the pictures the album screens show, so that rows and tiles
// are built; pictures are flat and of one size unless a test needs another.
#include <filesystem>
#include <string>

#include "engine/scene/Image.h"
#include "tests/game/sidestory/SideStoryFixture.h"

namespace sidestory_test {

class SideStoryAlbumScreensFixture : public SideStoryFixture {
protected:
    // The base set-up runs first, and all pictures are then written below root().
    void SetUp() override {
        SideStoryFixture::SetUp();
        for (const char* hero : {"teppei", "takeru", "rei", "naomi"}) {
            addPicture(std::string("Album/Story/scenario_title_base_") + hero + ".png", 600, 90);
        }
        // Each chapter gets two pictures, the normal one and the side story's "_off" one, so a row
        // can be built in either state.
        for (const char* file : {"chapter_prologue", "chapter_1", "chapter_2", "chapter_3", "chapter_4"}) {
            addPicture(std::string("Album/Story/zorviforeign_") + file + ".png", 400, 60);
            addPicture(std::string("Album/Story/zorviforeign_sidestory_") + file + "_off.png", 400, 60);
        }
        addPicture("Album/Story/zorviforeign_sidestory_icon_unnecessary.png", 60, 60);
        addPicture("Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_base.jpg", 600, 90);
        addPicture("Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_disable.png", 600, 90);
        addPicture("Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_finished.png", 200, 40);
        for (const char* hero : {"teppei", "takeru", "rei", "naomi"}) {
            const std::string name = hero;
            for (const char* tab : {"story", "still"}) {
                addPicture("Album/Side/zorviforeign_album_header_" + std::string(tab) + "_" + name + ".jpg", 640, 230);
            }
            for (const char* state : {"on", "off"}) {
                addPicture("Album/album1_" + name + "_" + state + ".png", 300, 90);
                addPicture("Album/album2_" + name + "_" + state + ".png", 300, 90);
            }
        }
        for (const char* button : {"btn_to_top", "zorviforeign_btn_to_side1", "zorviforeign_btn_to_side2",
                                   "zorviforeign_btn_to_chara1", "btn_back"}) {
            addPicture(std::string("Common/") + button + ".png", 150, 80);
        }
        addPicture("Album/still_icon_unknown.jpg", 140, 160);
        for (const char* hero : {"teppei", "takeru", "rei", "naomi"}) {
            const std::string name = hero;
            addPicture("Album/Story/Detail/album_story_header_base_" + name + ".jpg", 640, 120);
            addPicture("Album/Story/Detail/album_story_frame_" + name + ".png", 640, 40);
            addPicture("Album/Story/Detail/album_story_select_base_" + name + ".png", 108, 108);
        }
        // The upper bound is included, which makes six pictures, 0 to 5.
        for (int t = 0; t <= 5; ++t) {
            addPicture("Album/Story/Detail/album_story_select_" + std::to_string(t) + ".png", 108, 108);
        }
        for (const char* file : {"chapter_prologue", "chapter_1", "chapter_2", "chapter_3", "chapter_4"}) {
            addPicture(std::string("Album/Story/Detail/zorviforeign_album_story_header_") + file + ".png", 640, 120);
        }
        // This is the one still with its own thumbnail and full picture here; a test that opens
        // another has to add both.
        addPicture("Album/Side/Thumbnail/zorviforeign_teppei_8_1.png", 140, 160);
        addPicture("Album/Side/Still/zorviforeign_teppei_8_1.jpg", 600, 800);
    }

    // Returns null when no scene is running, when no child has the tag, or when the child is of
    // another type.
    template <class T>
    static T* running(int tag) {
        zorvi::Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByTag(tag)) : nullptr;
    }
    // A fixed number of frames, so a fade that took longer than 40 would still be running
    // afterwards.
    static void finishFade() { frames(40); }

    // A failed assertion leaves only this function. The failure is recorded, but the set-up goes
    // on to the next picture.
    void addPicture(const std::string& path, int width, int height) {
        const std::string file = root() + "assets/" + path;
        // Creates the missing folders along the path; folders that already exist are no error.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        zorvi::Image* image = zorvi::Image::createFilled(width, height, zorvi::Color4B(90, 120, 200, 255));
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->saveToFile(file)) << file;
    }

    // The picture names under a whole row's holder, the holder's own first.
    static std::vector<std::string> rowPictures(zorvi::TableView* table, int idx) {
        // Goes from the cell to its child 100 and on to that one's child 101, which must be a
        // sprite. If a step is missing the list stays empty, so an empty result means that no
        // whole row was found.
        std::vector<std::string> names;
        zorvi::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
        zorvi::Node* container = cell ? cell->getChildByTag(100) : nullptr;
        auto* holder = container ? dynamic_cast<zorvi::Sprite*>(container->getChildByTag(101)) : nullptr;
        if (!holder) return names;
        names.push_back(holder->getPictureName());
        for (const std::string& name : spritePictures(holder)) names.push_back(name);
        return names;
    }
};

}  // namespace sidestory_test
