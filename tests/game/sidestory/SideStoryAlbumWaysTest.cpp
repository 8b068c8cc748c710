// The side-story album screens' less travelled ways: the advert cell's label while the
// post-movie wait runs and after it, a tile highlight that comes after the touch began, the
// popups the album's bottom buttons open, and the movie notice's way to the title from
// whichever screen it stands on.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryAlbumSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"
#include "Classes/SideStory/SideStoryAlbumStorySelectTableView.h"
#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryMovieNotifyPopup.h"
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "tests/game/sidestory/SideStoryAlbumScreensFixture.h"

using namespace zorvi;
using sidestory_test::side;

namespace {

// The texts these tests tell apart, added to the fixture's English strings.
void addStrings(const std::string& root, const std::string& lines) {
    const std::string file = root + "assets/en/Localizable.strings";
    FILE* out = std::fopen(file.c_str(), "ab");
    ASSERT_NE(out, nullptr);
    std::fwrite(lines.data(), 1, lines.size(), out);
    std::fclose(out);
    LanguageManager::updateSearchPath();
}

bool lockChapterTwo(int, _e_side_story_id, int chapter) { return chapter != 2; }

class SideStoryAlbumWaysTest : public sidestory_test::SideStoryAlbumScreensFixture {
protected:
    void SetUp() override {
        SideStoryAlbumScreensFixture::SetUp();
        addStrings(root(),
                   "\"動画取得中\" = \"Fetching a video\";\n\"広告動画なし\" = \"No video now\";\n"
                   "\"%d回視聴で解放\" = \"Opens after %d views\";\n");
    }
    void TearDown() override {
        AppConfig::getInstance()->loadText("");
        AdManager::m_get_movie_wait_counter = 0;
        EventUtils::setModeEvent(E_MODE_MAIN);
        SideStoryAlbumScreensFixture::TearDown();
    }
    template <class T>
    T* runScreen(Scene* scene, int tag) {
        director()->replaceScene(scene);
        frames(2);
        return running<T>(tag);
    }
    // The first child of the running scene of type T, else null.
    template <class T>
    static T* popupOnScene() {
        for (Node* child : director()->getRunningScene()->getChildren()) {
            if (auto* popup = dynamic_cast<T*>(child)) return popup;
        }
        return nullptr;
    }
};

// Chapter 2 of rei's three locked, views left today, no network ready: the advert cell reads
// "fetching" while the post-movie wait runs; the refresh every two seconds keeps it while the
// wait lasts and shows "no video" on the first refresh after it ends.
TEST_F(SideStoryAlbumWaysTest, TheAdvertCellFollowsThePostMovieWaitOnItsRefresh) {
    AppConfig::getInstance()->loadText(R"({"ad": {"movie": {"movie_mode": 0, "side_max_play_movie_count": 3}}})");
    SideStoryMovieAdController* movies = SideStoryMovieAdController::getInstance();
    movies->resetMoviePlayCount();
    for (auto& counters : AdManager::m_movie_wait_counter) std::fill(std::begin(counters), std::end(counters), 0.f);
    ASSERT_TRUE(movies->isEnableMovieView());
    ASSERT_EQ(movies->getMovieAdState(), 1);
    AdManager::m_get_movie_wait_counter = 600;  // far beyond the frames below
    setSideStoryChapterOpenForTest(&lockChapterTwo);

    SideStoryAlbumStoryTableView* list =
        SideStoryAlbumStoryTableView::create(side(3), 2, 612, E_SIDE_STORY_COMEFROM_SIDE_SELECT);
    ASSERT_NE(list, nullptr);
    scene()->addChild(list);
    Node* base = list->getTableView()->cellAtIndex(2)->getChildByTag(100)->getChildByTag(101);
    ASSERT_NE(base, nullptr);
    auto labelText = [&] {
        auto* label = dynamic_cast<Label*>(base->getChildByTag(SideStoryAlbumStoryTableView::LABEL_TAG));
        return label ? label->getString() : std::string("(no label)");
    };
    auto filterPicture = [&] {
        Node* filter = base->getChildByTag(SideStoryAlbumStoryTableView::FILTER_TAG);
        return filter ? filter->getPictureName() : std::string("(no filter)");
    };
    const std::string disabled = "Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_disable.png";
    EXPECT_EQ(labelText(), "Fetching a video");
    EXPECT_EQ(filterPicture(), disabled);
    EXPECT_NE(base->getChildByTag(SideStoryAlbumStoryTableView::STATE_MARK_TAG + 1), nullptr);
    EXPECT_FALSE(list->isRowEnabled(2));

    // Held, so that a rebuilt label cannot take its address.
    RefPtr<Node> firstLabel(base->getChildByTag(SideStoryAlbumStoryTableView::LABEL_TAG));
    frames(130);  // one refresh while the wait still runs: nothing rebuilt
    EXPECT_EQ(firstLabel->getParent(), base);
    EXPECT_EQ(labelText(), "Fetching a video");

    AdManager::m_get_movie_wait_counter = 0;
    frames(60);
    EXPECT_EQ(labelText(), "Fetching a video");  // not before the next refresh
    frames(70);
    EXPECT_EQ(labelText(), "No video now");
    EXPECT_EQ(filterPicture(), disabled);
    int marks = 0;
    for (Node* child : base->getChildren()) marks += child->getTag() == SideStoryAlbumStoryTableView::STATE_MARK_TAG + 1;
    EXPECT_EQ(marks, 1);
    // Touching the cell in state 1 offers nothing.
    list->tableCellTouched(list->getTableView(), list->getTableView()->cellAtIndex(2));
    EXPECT_EQ(list->getParent(), scene());
    EXPECT_EQ(popupOnScene<BasePopup>(), nullptr);
}

// The layer's touch-began has stored the point before the table reports the highlight: the
// tile under it takes the white veil, which goes when the highlight ends.
TEST_F(SideStoryAlbumWaysTest, ALateTileHighlightIsWhite) {
    auto* screen = runScreen<SideStoryAlbumStorySelectScene>(
        SideStoryAlbumStorySelectScene::scene(side(0), 0, 1, true, E_SIDE_STORY_COMEFROM_SIDE_SELECT),
        SideStoryAlbumStorySelectScene::TAG);
    ASSERT_NE(screen, nullptr);
    auto* list = dynamic_cast<SideStoryAlbumStorySelectTableView*>(
        screen->getChildByTag(SideStoryAlbumStorySelectScene::LIST_TAG));
    ASSERT_NE(list, nullptr);
    TableViewCell* cell = list->getTableView()->cellAtIndex(0);
    Node* menu = cell->getChildByTag(100)->getChildByTag(101);
    Node* tile = menu->getChildByTag(3);
    ASSERT_NE(tile, nullptr);
    RefPtr<Touch> touch(new Touch(1, centreOf(tile), director()->getWinSize().height));
    touch->release();
    EXPECT_TRUE(list->onTouchBegan(touch.get()));
    list->tableCellHighlight(list->getTableView(), cell);
    auto* veil = dynamic_cast<LayerColor*>(tile->getChildByTag(102));
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(veil->getOpacity(), 128);
    for (Node* other : menu->getChildren()) {
        if (other != tile) {
            EXPECT_EQ(other->getChildByTag(102), nullptr) << other->getTag();
        }
    }
    list->tableCellUnhighlight(list->getTableView(), cell);
    EXPECT_EQ(tile->getChildByTag(102), nullptr);
}

// The to-list button opens the side-story list, the to-character button (mode 1) the
// character popup of this side story, each over the album at z 1000, both setting the story
// tab for the next album.
TEST_F(SideStoryAlbumWaysTest, TheBottomButtonsOpenTheirPopupsOverTheAlbum) {
    struct Case {
        _e_side_story_comefrom_mode mode;
        const char* button;
        bool characters;
    };
    for (const Case& c : {Case{E_SIDE_STORY_COMEFROM_SIDE_SELECT, "Common/zorviforeign_btn_to_side2.png", false},
                          Case{E_SIDE_STORY_COMEFROM_CHARA_SELECT, "Common/zorviforeign_btn_to_side1.png", false},
                          Case{E_SIDE_STORY_COMEFROM_CHARA_SELECT, "Common/zorviforeign_btn_to_chara1.png", true}}) {
        SCOPED_TRACE(c.button);
        settings()->setIntegerForKey("album_old_tab", 1);
        auto* album = runScreen<SideStoryAlbumScene>(SideStoryAlbumScene::scene(side(7), 1, c.mode),
                                                     SideStoryAlbumScene::TAG);
        ASSERT_NE(album, nullptr);
        CustomMenuItem* button = buttonShowing(album, c.button);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        frame();
        EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);
        Node* popup = c.characters ? static_cast<Node*>(popupOnScene<SideStoryAlbumCharacterSelectModalLayer>())
                                   : static_cast<Node*>(popupOnScene<SideStoryAlbumSelectModalLayer>());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getZOrder(), 1000);
        EXPECT_EQ(popup->getParent(), album->getParent());
        if (c.characters) {
            EXPECT_EQ(static_cast<SideStoryAlbumCharacterSelectModalLayer*>(popup)->getSideStoryId(), side(7));
        }
        EXPECT_EQ(running<SideStoryAlbumScene>(SideStoryAlbumScene::TAG), album);  // the album stays underneath
        EXPECT_EQ(log_.count("TitleScene::scene("), 0);
    }
}

// Wherever the notice stands, in main or event mode, its OK sounds the cancel effect, closes
// it and fades in 0.5 s to the main title.
TEST_F(SideStoryAlbumWaysTest, TheNoticesOkLeadsToTheMainTitleFromAnyScreen) {
    struct Case {
        const char* screen;
        _e_mode_type mode;
    };
    for (const Case& c : {Case{"empty", E_MODE_MAIN}, Case{"album", E_MODE_EVENT}, Case{"tiles", E_MODE_MAIN}}) {
        SCOPED_TRACE(c.screen);
        EventUtils::setModeEvent(c.mode);
        const std::string screen = c.screen;
        if (screen == "album") {
            ASSERT_NE(runScreen<SideStoryAlbumScene>(SideStoryAlbumScene::scene(side(9), 1, E_SIDE_STORY_COMEFROM_SIDE_SELECT),
                                                     SideStoryAlbumScene::TAG),
                      nullptr);
        } else if (screen == "tiles") {
            ASSERT_NE(runScreen<SideStoryAlbumStorySelectScene>(
                          SideStoryAlbumStorySelectScene::scene(side(7), 2, 3, false, E_SIDE_STORY_COMEFROM_CHARA_SELECT),
                          SideStoryAlbumStorySelectScene::TAG),
                      nullptr);
        } else {
            director()->replaceScene(Scene::create());
        }
        finishFade();
        SideStoryMovieNotifyPopup* notice = SideStoryMovieNotifyPopup::create();
        ASSERT_NE(notice, nullptr);
        RefPtr<SideStoryMovieNotifyPopup> hold(notice);
        notice->show();
        frames(20);
        ASSERT_EQ(notice->getParent(), director()->getRunningScene());
        const std::vector<std::string> pictures = spritePictures(notice->getFrame());
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), "Title/Ad/Popup/zorviforeign_popup_side_notice.png"),
                  pictures.end());
        CustomMenuItem* ok = buttonShowing(notice->getFrame(), "Common/btn_ok_simple.png");
        ASSERT_NE(ok, nullptr);
        takeEffects();
        tapNode(ok);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{AudioManager::getSEFilename(E_SE_CANCEL)});
        EXPECT_EQ(notice->getParent(), nullptr);
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        auto* title = dynamic_cast<TitleScene*>(fade.layer);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getEventId(), -1);
        finishFade();
    }
}

}  // namespace
