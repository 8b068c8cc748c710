// The main album's still viewer without the Java side: its screen, the back way to the album's
// still tab, the text-advert request it takes back on leaving, and a save that fails because
// no storage directory comes back.
#include <string>
#include <vector>

#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/AlbumStillDetailScene.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

// Tests get a running viewer from openViewer, act on it by tap or key, then step frames by hand,
// since the viewer acts on a press or a save result one frame later.
class StillViewerTest : public HomeFixture {
protected:
    // The pending save result is a static member and outlives the viewer, so a result left by one
    // test would raise a popup in the next test's first frame.
    void SetUp() override {
        HomeFixture::SetUp();
        AlbumStillDetailScene::isShowPopup = StillSaver::NONE;
    }
    // The viewer of `chara`'s still `still`, running after its enter transition.
    AlbumStillDetailScene* openViewer(int chara, int still) {
        Scene* scene = AlbumStillDetailScene::scene(chara, still);
        auto* viewer = dynamic_cast<AlbumStillDetailScene*>(scene->getChildByTag(AlbumStillDetailScene::TAG));
        EXPECT_NE(viewer, nullptr);
        director()->replaceScene(scene);
        frames(2);
        // Building and entering the scene logs lines of its own. Dropping them, and the sounds,
        // lets a test count just what its own actions cause.
        log_.clear();
        takeEffects();
        return viewer;
    }
    // The message popups on the viewer.
    static std::vector<PopupModalLayer*> messages(Node* viewer) {
        std::vector<PopupModalLayer*> out;
        for (Node* child : viewer->getChildren())
            if (auto* popup = dynamic_cast<PopupModalLayer*>(child)) out.push_back(popup);
        return out;
    }
};

TEST_F(StillViewerTest, TheStillFillsItsPlaceAndTheButtonsSitOnTheBottomBar) {
    AlbumStillDetailScene* viewer = openViewer(2, 3);
    ASSERT_NE(viewer, nullptr);
    const auto stills = spritesShowing(viewer, "Album/Main/Still/still_rei_03.jpg");
    ASSERT_EQ(stills.size(), 1u);
    EXPECT_EQ(stills.front()->getZOrder(), 2);
    // The content size is that of the unscaled picture, so the shown height is the product: a
    // picture 1040 high would need a scale of 0.5 to give 520.
    EXPECT_FLOAT_EQ(stills.front()->getContentSize().height * stills.front()->getScale(), 520);
    EXPECT_EQ(centreOf(stills.front()), Vec2(320, 586));
    struct Button {
        const char* picture;
        Vec2 centre;
    };
    for (const Button& b : {Button{"Common/btn_back.png", {320, 147}}, Button{"Album/btn_game.png", {160, 251}},
                            Button{"Album/btn_save.png", {480, 251}}}) {
        CustomMenuItem* item = buttonShowing(viewer, b.picture);
        ASSERT_NE(item, nullptr) << b.picture;
        EXPECT_EQ(centreOf(item), b.centre) << b.picture;
    }
    // The first child is expected to be the background, beneath everything added after it.
    auto* background = dynamic_cast<LayerColor*>(viewer->getChildren().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getColor(), Color3B(255, 169, 45));
}

TEST_F(StillViewerTest, AMissingStillPictureShowsNothing) {
    AlbumStillDetailScene* viewer = openViewer(1, 9);
    ASSERT_NE(viewer, nullptr);
    // The folder prefix matches any still, so a substitute picture from there would be noticed
    // too. The viewer itself opens with its buttons in place.
    EXPECT_TRUE(spritesShowing(viewer, "Album/Main/Still/").empty());
    EXPECT_NE(buttonShowing(viewer, "Album/btn_save.png"), nullptr);
    // Here creation is refused with null, unlike the missing picture above.
    EXPECT_EQ(AlbumStillDetailScene::create(4), nullptr);
}

TEST_F(StillViewerTest, BackButtonAndBackKeyOpenTheAlbumOnItsStillTab) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        // Starting both passes from 0 proves that the 1 read below was written by this pass and
        // not left by the one before.
        settings()->setIntegerForKey("album_old_tab", 0);
        AlbumStillDetailScene* viewer = openViewer(3, 2);
        ASSERT_NE(viewer, nullptr);
        if (key) {
            director()->getKeypadDispatcher()->dispatchBackKey();
            EXPECT_EQ(countLines("Backキーを押しました"), 1);
        } else {
            tapNode(buttonShowing(viewer, "Common/btn_back.png"));
        }
        // Neither way back plays a sound, in contrast to the save button.
        EXPECT_TRUE(takeEffects().empty());
        frame();  // the flag is read by the next frame
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        // The layer the fade leads to is already built, so it can be examined before the fade
        // ends.
        auto* album = dynamic_cast<AlbumScene*>(fade.layer);
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(album->getCharaId(), 3);
        EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 1);
        // The second pass replaces the scene again, which needs this transition to be over.
        finishFade();
    }
}

TEST_F(StillViewerTest, TheTextAdvertRequestIsTakenBackOnLeaving) {
    // openViewer is not used here because it clears the log after the scene is built, and the
    // request is logged while scene() runs, before the viewer is shown.
    log_.clear();
    Scene* scene = AlbumStillDetailScene::scene(0, 1);
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(1)"), 1);
    director()->replaceScene(scene);
    frames(2);
    AlbumStillDetailScene* viewer = dynamic_cast<AlbumStillDetailScene*>(scene->getChildByTag(AlbumStillDetailScene::TAG));
    ASSERT_NE(viewer, nullptr);
    tapNode(buttonShowing(viewer, "Common/btn_back.png"));
    frame();
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(0)"), 0) << "still shown during the fade";
    finishFade();
    // The viewer's request and the album's own, which it keeps while it is shown.
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(1)"), 2);
    // A single withdrawal, for the two requests counted above: it belongs to the viewer that was
    // left, and the album's request still stands.
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(0)"), 1);
}

// Without the Java side no storage directory comes back: nothing is written anywhere and the
// failure is reported on the next frame.
TEST_F(StillViewerTest, NoStorageDirectoryReportsTheFailureNextFrame) {
    AlbumStillDetailScene* viewer = openViewer(2, 3);
    ASSERT_NE(viewer, nullptr);
    tapNode(buttonShowing(viewer, "Album/btn_save.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_TRUE(messages(viewer).empty());
    // The save gives up before it tries to make a folder.
    EXPECT_EQ(countLines("mkdirs::start"), 0);
    frame();
    const auto shown = messages(viewer);
    // Stops here on an empty list, since front() below needs an element.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->getZOrder(), 11);
    EXPECT_EQ(shown.front()->getType(), E_POPUP_TYPE_OK);
    EXPECT_EQ(shown.front()->getCallBack(), nullptr);
    ASSERT_NE(shown.front()->getMessageLabel(), nullptr);
    EXPECT_EQ(shown.front()->getMessageLabel()->getString(), "The still could not be saved");
    EXPECT_EQ(countLines("updateGallery"), 0);
    // One more frame adds no second popup, so the result was cleared when it was shown.
    frame();
    EXPECT_EQ(messages(viewer).size(), 1u);
}
