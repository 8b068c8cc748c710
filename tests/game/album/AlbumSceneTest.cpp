// The main album screen: the tab it opens on, tab switching, the entry advert, the music and
// the way back by mode, and the one fade of several back requests; its still grid.
#include <string>
#include <vector>

#include "Classes/Album/AlbumCharacterSelectModalLayer.h"
#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/AlbumStillDetailScene.h"
#include "Classes/Album/AlbumStillTableView.h"
#include "Classes/Album/AlbumStoryTableView.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/KeypadDispatcher.h"
#include "tests/game/album/AlbumListFixture.h"

using namespace zorvi;
using album_test::AlbumListFixture;

// Runs the album screen and its still grid under a live director and checks what taps, the back
// key and passing frames leave in the node tree, the settings, the log and the started fade. A
// scene is either read straight after its creation or put on by runAlbum and found again through
// its tag. A fade is looked at while it is under way and then finished, which puts its target on
// as the running scene. Settings, event mode and the advert counter outlive a scene, so they are
// set before the scene that depends on them is made.
class AlbumSceneTest : public AlbumListFixture {
protected:
    // The counter lives in a singleton, so the 2 that the interstitial test sets could reach a
    // later test in the same process. Resetting it here also covers a test that an ASSERT ended
    // early.
    void TearDown() override {
        AdInterstitalViewController::getInstance()->resetAlbumStoryEndCounter();
        AlbumListFixture::TearDown();
    }
    // The album of `chara` as the running scene, its enter transition done.
    AlbumScene* runAlbum(int chara) {
        director()->replaceScene(AlbumScene::scene(chara));
        // album() searches the running scene, so the replacement has to have taken effect before
        // it is called.
        frames(2);
        return album();
    }
    // Gives null when no scene runs, when the running scene has no child with the tag, or when
    // that child is of another type. Callers therefore assert the result before using it.
    static AlbumScene* album() {
        Scene* running = director()->getRunningScene();
        return running ? dynamic_cast<AlbumScene*>(running->getChildByTag(AlbumScene::TAG)) : nullptr;
    }
    // A missing header comes back as "(none)", so a comparison fails with readable text instead of
    // a null access.
    static std::string headerOf(AlbumScene* scene) {
        Node* header = scene->getChildByTag(AlbumScene::HEADER_TAG);
        return header ? header->getPictureName() : "(none)";
    }
    static void tapToggle(MenuItemToggle* toggle) {
        tapNode(toggle);
        frame();
    }
};

TEST_F(AlbumSceneTest, OpensOnTheTabTheStoreNames) {
    struct Case {
        int oldTab;
        bool still;
    };
    // 0 opens the story tab and 1 the still tab; 7 stands for a stored number that is neither, and
    // it opens the still tab too.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{7, true}}) {
        SCOPED_TRACE(c.oldTab);
        settings()->setIntegerForKey("album_old_tab", c.oldTab);
        AlbumScene* scene = AlbumScene::create(1);
        ASSERT_NE(scene, nullptr);
        Node* story = scene->getChildByTag(AlbumScene::STORY_LIST_TAG);
        Node* still = scene->getChildByTag(AlbumScene::STILL_LIST_TAG);
        // A cast of a null child is null as well, so this pair proves that one list is there and
        // the other was not built. For the stored 0 that is a story list and no still list.
        EXPECT_EQ(dynamic_cast<AlbumStoryTableView*>(story) != nullptr, !c.still);
        EXPECT_EQ(dynamic_cast<AlbumStillTableView*>(still) != nullptr, c.still);
        Node* list = c.still ? still : story;
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getPosition(), Vec2(0, 194));
        // 1136 - 524 + 1 gives 613, one unit more than the 612 with which the grid tests below
        // create their table.
        EXPECT_EQ(static_cast<AlbumTableView*>(list)->getTableHeight(), 1136 - 524 + 1);
        // Index 0 belongs to the tab in view and index 1 to the other one, so the two toggles must
        // differ.
        EXPECT_EQ(scene->getStoryToggle()->getSelectedIndex(), c.still ? 1u : 0u);
        EXPECT_EQ(scene->getStillToggle()->getSelectedIndex(), c.still ? 0u : 1u);
        EXPECT_EQ(headerOf(scene), std::string("Album/Main/album_header_") + (c.still ? "still" : "story") + "_takeru.jpg");
        // Opening must not tidy the stored number: the 7 is still 7 afterwards. The default of -1
        // would reveal a removed key.
        EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), c.oldTab);
    }
}

TEST_F(AlbumSceneTest, TheTabOnViewStaysAndTheOtherIsBuiltAnew) {
    settings()->setIntegerForKey("album_old_tab", 0);
    AlbumScene* scene = runAlbum(0);
    ASSERT_NE(scene, nullptr);
    // Kept to compare addresses: the same pointer after the next tap means the list was not
    // rebuilt. Once the still tab has been tapped this list has left the scene, so the pointer is
    // not used again.
    Node* chapters = scene->getChildByTag(AlbumScene::STORY_LIST_TAG);
    tapToggle(scene->getStoryToggle());
    EXPECT_EQ(scene->getChildByTag(AlbumScene::STORY_LIST_TAG), chapters);
    // At index 1 here both tabs would look unselected, because the still toggle is at 1 already.
    EXPECT_EQ(scene->getStoryToggle()->getSelectedIndex(), 0u);

    tapToggle(scene->getStillToggle());
    EXPECT_EQ(scene->getChildByTag(AlbumScene::STORY_LIST_TAG), nullptr);
    EXPECT_NE(dynamic_cast<AlbumStillTableView*>(scene->getChildByTag(AlbumScene::STILL_LIST_TAG)), nullptr);
    EXPECT_EQ(scene->getStoryToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(scene->getStillToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(headerOf(scene), "Album/Main/album_header_still_teppei.jpg");

    // Read while the still tab was on view: the new chapter list shows it.
    setRecord(0, 4, 1, 3, 2);
    tapToggle(scene->getStoryToggle());
    auto* rebuilt = dynamic_cast<AlbumStoryTableView*>(scene->getChildByTag(AlbumScene::STORY_LIST_TAG));
    ASSERT_NE(rebuilt, nullptr);
    // The record written above is for hero 0, chapter 4, episode 3. Row 4 being enabled shows that
    // the list reads the records when it is built.
    EXPECT_TRUE(rebuilt->isRowEnabled(4));
    EXPECT_EQ(scene->getChildByTag(AlbumScene::STILL_LIST_TAG), nullptr);
    EXPECT_EQ(headerOf(scene), "Album/Main/album_header_story_teppei.jpg");
    EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);  // switching writes nothing
}

TEST_F(AlbumSceneTest, ADueInterstitialShowsOnceAndTheNextAlbumAsksForTheTextAdvert) {
    settings()->setIntegerForKey("install_state", 1);
    settings()->setIntegerForKey("continue_login_days", 3);
    AdInterstitalViewController::getInstance()->setAlbumStoryEndCounter(2);
    AlbumScene* first = AlbumScene::create(0);
    EXPECT_FALSE(first->hasTextAdvert());
    // The counter going from 2 to 0 is the mark that the interstitial was used up. The second
    // album is made with the same settings but starts from this 0.
    EXPECT_EQ(AdInterstitalViewController::getInstance()->getAlbumStoryEndCounter(), 0);
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(1)"), 0);
    AlbumScene* second = AlbumScene::create(0);
    EXPECT_TRUE(second->hasTextAdvert());
    // The count was 0 after the first album, so the one line comes from the second.
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(1)"), 1);
}

TEST_F(AlbumSceneTest, MusicAndTheWayBackFollowTheStoryMode) {
    struct Case {
        _e_mode_type mode;
        _e_bgm_ music;
        int title;
    };
    for (const Case& c : {Case{E_MODE_MAIN, E_BGM_TOP_SCENE, -1}, Case{E_MODE_EVENT, E_BGM_EVENT_SCENE, 5}}) {
        SCOPED_TRACE(c.mode);
        // The mode has to be in place before the album runs, because both its music and its way
        // back are checked against it. The event id is the same in both passes, so the -1 in main
        // mode shows that the id is left out there.
        EventUtils::setModeEvent(c.mode);
        EventUtils::setEventId(E_EVENT_ID_JUNE);
        AlbumScene* scene = runAlbum(2);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(AudioManager::getInstance()->getBGM(), c.music);
        scene->onBtnBack(nullptr);
        frame();  // the update asks for the fade
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        auto* title = dynamic_cast<TitleScene*>(fade.layer);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getEventId(), c.title);
        // Ends the fade so that the next pass replaces a settled title scene and not a transition.
        finishFade();
    }
    // The mode outlasts the scenes, so it goes back to main for the tests that follow.
    EventUtils::setModeEvent(E_MODE_MAIN);
}

TEST_F(AlbumSceneTest, BackButtonKeyAndNoticeInOneFrameMakeOneFade) {
    AlbumScene* scene = runAlbum(0);
    ASSERT_NE(scene, nullptr);
    // Drops the lines written while the album opened, so the counts below cover the back requests
    // alone.
    log_.clear();
    tapNode(buttonShowing(scene, "Common/btn_to_top.png"));
    director()->getKeypadDispatcher()->dispatchBackKey();
    NotificationCenter::getInstance()->postNotification(KeypadDispatcher::BACK_KEY_NOTIFICATION);
    EXPECT_EQ(countLines("Backキーを押しました"), 1);
    finishFade();
    // One line means that one title scene was built for the three requests; a second fade would
    // have built another.
    EXPECT_EQ(countLines("TitleScene::scene("), 1);
    EXPECT_NE(TitleScene::getTitle(director()->getRunningScene()), nullptr);
}

// Back under an open character selector: the album goes with the selector on it, the title
// takes the next tap, and nothing (no touch registration) keeps the selector alive.
TEST_F(AlbumSceneTest, TheBackKeyUnderTheCharacterSelectorLeavesNothingBehind) {
    AlbumScene* scene = runAlbum(1);
    ASSERT_NE(scene, nullptr);
    // Set to 1 after the album is up, so the 0 read below can only come from the tap on the
    // character button.
    settings()->setIntegerForKey("album_old_tab", 1);
    tapNode(buttonShowing(scene, "Common/zorviforeign_btn_to_chara2.png"));
    EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);
    const auto selectors = onScene<AlbumCharacterSelectModalLayer>();
    ASSERT_EQ(selectors.size(), 1u);
    EXPECT_EQ(selectors[0]->getZOrder(), 1000);
    // Keeps the selector readable after its scene is gone and adds exactly one reference, which is
    // the 1 expected at the end.
    RefPtr<AlbumCharacterSelectModalLayer> held(selectors[0]);
    // Goes well past the scale-in, so the back key meets a selector that is open and filled.
    frames(20);
    director()->getKeypadDispatcher()->dispatchBackKey();
    finishFade();
    TitleScene* title = TitleScene::getTitle(director()->getRunningScene());
    ASSERT_NE(title, nullptr);
    // A reference that is let go at the end of a frame gets time to disappear before the count is
    // read.
    frames(2);
    EXPECT_EQ(held->getReferenceCount(), 1u);  // nothing but this test holds it: freed with it
    log_.clear();
    // A selector that still swallowed touches would keep this tap from the title's button.
    tapNode(buttonShowing(title, "Title/Normal/zorviforeign_album_btn.png"));
    EXPECT_EQ(countLines("TitleScene::onBtnAlbum"), 1);
}

// --- the still grid -------------------------------------------------------------------------------

TEST_F(AlbumSceneTest, UnopenedStillsArePlaceholdersInARowOfFourAndACentredRowOfTwo) {
    AlbumStillTableView* grid = show(AlbumStillTableView::create(0, 1136 - 524));
    EXPECT_EQ(grid->getTableView()->getNumberOfCells(), 2);
    // Offsets from the holder's centre in steps of 160. Four tiles reach from -240 to 240 and two
    // stand at -80 and 80, so the short row is centred and not aligned to the left.
    const std::vector<std::vector<float>> rows = {{-240, -80, 80, 240}, {-80, 80}};
    for (int row = 0; row < 2; ++row) {
        Node* holder = holderOf(grid, row);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getPosition(), Vec2(320, 90));
        std::vector<float> xs;
        for (Node* item : holder->getChildren()) {
            xs.push_back(item->getPosition().x);
            // The x was pushed just before, so the size is the column counted from 1. The second
            // tile of row 1 gets 4 * 1 + 2 = 6, the last still.
            EXPECT_EQ(item->getTag(), 4 * row + static_cast<int>(xs.size()));
            EXPECT_EQ(picturesOn(item), std::vector<std::string>{"Album/still_icon_unknown.jpg"});
            EXPECT_EQ(veilOn(item), nullptr);
        }
        EXPECT_EQ(xs, rows[static_cast<std::size_t>(row)]);
    }
    tapNode(tileOf(grid, 0, 1));
    // A null layer is how startedFade reports that no scene change began.
    EXPECT_EQ(startedFade().layer, nullptr);
    EXPECT_EQ(countLines("権限なし"), 1);  // no Java side: not granted
}

TEST_F(AlbumSceneTest, AReadEpisodeOpensItsStillWhichLeadsToTheViewer) {
    // Rei's still 3 opens with chapter 6, episode 11; an opened episode opens nothing.
    setRecord(2, 6, 1, 11, 2);
    // Status 1 is an episode opened but not read, and it leaves its still closed; the 2 above is a
    // read one.
    setRecord(2, 2, 1, 4, 1);
    // Starts from the story tab so that the change to 1 after the tap can be seen.
    settings()->setIntegerForKey("album_old_tab", 0);
    AlbumStillTableView* grid = show(AlbumStillTableView::create(2, 1136 - 524));
    for (int v = 1; v <= 6; ++v) EXPECT_EQ(grid->isStillOpened(v), v == 3) << v;
    Node* still = tileOf(grid, 0, 3);
    EXPECT_EQ(picturesOn(still), std::vector<std::string>{"Album/Main/Thumbnail/still_icon_rei_03.jpg"});
    // The closed tile has to be tried first, since tapping the opened one takes the grid off its
    // parent.
    tapNode(tileOf(grid, 0, 2));
    EXPECT_EQ(startedFade().layer, nullptr);
    // The tap removes the grid from its parent, which may have been the last holder, and getParent
    // is still called on it afterwards.
    RefPtr<AlbumStillTableView> held(grid);
    tapNode(still);
    EXPECT_EQ(grid->getParent(), nullptr);
    // With 1 stored, an album created next opens on the still tab, so the viewer's way back can
    // lead to the grid.
    EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 1);
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    EXPECT_NE(dynamic_cast<AlbumStillDetailScene*>(fade.layer), nullptr);
    finishFade();
}
