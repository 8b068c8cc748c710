// The how-to screen: the instructions' cell, the first-boot hint on the back button, the ways
// back, the link and the host's start scene.
#include <string>
#include <vector>

#include "Classes/home/HowtoScene.h"
#include "Classes/home/HowtoTextTableView.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/transfer/DownloadConfirmPopup.h"
#include "Classes/foundation/EventUtils.h"
#include "engine/director/SceneRegistry.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/ui/TableViewCell.h"
#include "tests/game/home/intro/IntroFixture.h"

using namespace zorvi;

namespace {

// Runs the how-to screen in its first-boot or menu form, moves its table, taps it or presses back,
// and then reads the nodes, the log and the started fade. The table's offset drives the hint:
// reaching the bottom calls back into the screen, which reveals the overlay in the first-boot
// form. Both ways out, the back button and the download link, are judged by the layer the fade
// leads to. The last test builds the screen through the registry and does not run it.
class HowtoSceneTest : public intro_test::IntroFixture {
protected:
    static HowtoScene* show(bool afterPrologue) {
        // The base class has to be named: this show hides the template of the same name, so an
        // unqualified call would not find it.
        return IntroFixture::show<HowtoScene>(HowtoScene::scene(afterPrologue), HowtoScene::TAG);
    }
    // Answers null when the screen or its text view is missing. A non-null table therefore also
    // proves that the screen exists, which lets the tests use howto after checking the table
    // alone.
    static TableView* tableOf(HowtoScene* howto) {
        return howto && howto->getTextView() ? howto->getTextView()->getTableView() : nullptr;
    }
    // The end of the text is at the largest offset and its beginning at the smallest. A view 810
    // high over content 2500 high leaves 1690 to scroll, so the offsets run from -1690 up to 0.
    static float bottom(TableView* table) { return table->maxContainerOffset().y; }
    static float top(TableView* table) { return table->minContainerOffset().y; }
};

TEST_F(HowtoSceneTest, TheInstructionsScrollInOneCellWithTheLinkUnderThem) {
    TableView* table = tableOf(show(false));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getViewSize().height, 1136 - 326);
    EXPECT_EQ(table->getContainerSize().height, 2400 + 100);
    EXPECT_EQ(table->getContentOffset().y, top(table));  // the top is shown first
    EXPECT_EQ(bottom(table), 0);
    TableViewCell* cell = table->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    Node* content = cell->getChildByTag(HowtoTextTableView::CONTENT_TAG);
    ASSERT_NE(content, nullptr);
    for (int tag : {HowtoTextTableView::PICTURE_TAG, HowtoTextTableView::LINK_TEXT_TAG,
                    HowtoTextTableView::LINK_BUTTON_TAG})
        EXPECT_NE(content->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(content->getChildByTag(HowtoTextTableView::PICTURE_TAG)->getPictureName(), "Howto/howto.png");
    // A refill shows the same nodes, not copies.
    Node* picture = content->getChildByTag(HowtoTextTableView::PICTURE_TAG);
    table->reloadData();
    TableViewCell* refilled = table->cellAtIndex(0);
    ASSERT_NE(refilled, nullptr);
    EXPECT_EQ(refilled->getChildByTag(HowtoTextTableView::CONTENT_TAG)->getChildByTag(HowtoTextTableView::PICTURE_TAG),
              picture);
}

TEST_F(HowtoSceneTest, FirstBootHintShowsOnlyOnceTheBottomWasReachedAndStays) {
    HowtoScene* howto = show(true);
    TableView* table = tableOf(howto);
    ASSERT_NE(table, nullptr);
    Sprite* hint = howto->getFlashingOverlay();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());

    table->setContentOffset(Vec2(0, top(table) / 2));
    EXPECT_FALSE(hint->isVisible());
    // One unit short of the bottom still counts as not reached; the hint waits for offset 0
    // itself.
    table->setContentOffset(Vec2(0, -1));
    EXPECT_FALSE(hint->isVisible());
    // Dragged by the finger: up the screen moves the content towards the bottom's end.
    drag({Vec2(320, 500), Vec2(320, 600), Vec2(320, 700)});
    frames(20);  // the content settles back from the pull past its end
    EXPECT_EQ(table->getContentOffset().y, 0);
    EXPECT_TRUE(hint->isVisible());
    // The drag pulls past the end and the content settles back, yet the bottom is reported a
    // single time.
    EXPECT_EQ(countLines("HowtoScene::onBottomHowtoTextTableViewScroll: is_first_boot = 1"), 1);

    // Going back to the top runs the other callback, which must leave the hint showing.
    table->setContentOffset(Vec2(0, top(table)));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(countLines("HowtoScene::onTopHowtoTextTableViewScroll"), 1);
}

TEST_F(HowtoSceneTest, TouchesOnTheInstructionsGoNoFurther) {
    show(false);
    auto* under = zorvi::testing::ProbeLayer::create(journal_, "under");
    under->setTouchEnabled(true);
    // Order -1 puts the probe below the screen, where it would receive whatever touches the screen
    // lets through.
    director()->getRunningScene()->addChild(under, -1);
    frame();
    // Throws away what was recorded while the probe was attached, so that an empty journal later
    // means no touch reached it.
    journal_.take();
    tap(Vec2(320, 900));   // on the instructions
    tap(Vec2(320, 1100));  // above the view, still on the screen
    EXPECT_EQ(journal_.take(), "");
    // Both taps arrive here, also the one above the view, so the table's layer takes touches
    // beyond its own visible area.
    EXPECT_EQ(countLines("HowtoTextTableView::onTouchBegan"), 2);
}

TEST_F(HowtoSceneTest, FromTheMenuTheBackButtonNeverFlashes) {
    HowtoScene* howto = show(false);
    TableView* table = tableOf(howto);
    ASSERT_NE(table, nullptr);
    // The menu form makes no overlay at all, so code that reveals the hint has to allow for null.
    // The bottom callback still runs, with the flag logged as 0.
    EXPECT_EQ(howto->getFlashingOverlay(), nullptr);
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(countLines("HowtoScene::onBottomHowtoTextTableViewScroll: is_first_boot = 0"), 1);
    // The one sprite is the button's own; a flashing copy of the picture would make it two.
    EXPECT_EQ(spritesShowing(director()->getRunningScene(), "Common/btn_to_top.png").size(), 1u);
}

TEST_F(HowtoSceneTest, KeyAndNotificationInOneFrameLeaveOnce) {
    // The title reached by going back depends on this setting; the main story is the one expected
    // by expectOneFadeToMainTitle, with event id -1.
    settings()->setIntegerForKey("select_typeof_story", E_MODE_MAIN);
    show(true);
    log_.clear();
    // One press: the engine's key handler and the "EVENT_KEY_BACK" notification.
    director()->getKeypadDispatcher()->dispatchBackKey();
    expectOneFadeToMainTitle();
    // Both routes call the handler, but leaving is done later by the screen's update. That is why
    // two calls give one fade, one change of the text popup and one exit.
    EXPECT_EQ(countLines("HowtoScene::onBtnBack"), 2);
    EXPECT_EQ(countLines("AdManager::showTextPopup(0)"), 1);
    EXPECT_EQ(countLines("HowtoTextTableView::onExit()**"), 1);
}

TEST_F(HowtoSceneTest, TheLinkAsksBeforeDownloadingAgain) {
    HowtoScene* howto = show(false);
    TableView* table = tableOf(howto);
    ASSERT_NE(table, nullptr);
    table->setContentOffset(Vec2(0, 0));  // the link is in view
    Scene* running = director()->getRunningScene();
    CustomMenuItem* link = buttonShowing(running, "Howto/download_link.png");
    ASSERT_NE(link, nullptr);
    tapNode(link);
    EXPECT_EQ(countLines("HowtoTextTableView::onLinkCallBack()"), 1);
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    frames(20);  // the popup's pop-in
    ASSERT_EQ(onScene<DownloadConfirmPopup>().size(), 1u);

    // Cancel leaves the screen as it was.
    tapNode(buttonShowing(running, "Common/btn_cancel.png"));
    frames(2);
    EXPECT_TRUE(onScene<DownloadConfirmPopup>().empty());
    // Opening the popup and cancelling it must not start a scene change; the fade belongs to OK
    // alone.
    EXPECT_EQ(startedFade().layer, nullptr);
    EXPECT_EQ(director()->getRunningScene(), running);
    EXPECT_EQ(table->getContentOffset().y, 0);

    // OK downloads every pack again, without the movie.
    tapNode(link);
    frames(20);
    tapNode(buttonShowing(running, "Common/btn_ok_simple.png"));
    auto* opening = dynamic_cast<OpeningScene*>(startedFade().layer);
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->isToTitle());
    EXPECT_TRUE(opening->isNoMovie());
}

TEST_F(HowtoSceneTest, HostStartsBothForms) {
    for (bool firstBoot : {false, true}) {
        std::string error;
        Scene* scene = SceneRegistry::getInstance()->create("howto", {firstBoot ? "1" : "0"}, error);
        ASSERT_NE(scene, nullptr) << error;
        auto* howto = dynamic_cast<HowtoScene*>(scene->getChildByTag(HowtoScene::TAG));
        ASSERT_NE(howto, nullptr);
        EXPECT_EQ(howto->isAfterPrologue(), firstBoot);
    }
    std::string error;
    EXPECT_EQ(SceneRegistry::getInstance()->create("howto", {}, error), nullptr);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the scene's name.
    EXPECT_EQ(error.rfind("howto: ", 0), 0u) << error;
}

}  // namespace
