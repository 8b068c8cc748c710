// The side-story list popup (its rows, banners, outline buttons and the synopsis round trip)
// and the side-story character popup (its hero rows and choice), over the build's pictures.
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryAlbumSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumSelectTableView.h"
#include "Classes/SideStory/SideStoryArasuziPopup.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/home/TitleScene.h"
#include "engine/ui/TableViewCell.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

namespace {

// There is no range check, which lets the last test hand side(13) to create.
_e_side_story_id side(int id) { return static_cast<_e_side_story_id>(id); }

// Opens the popups on the home fixture's screen_ or on a real scene and drives them with taps.
// What a tap did is read from the sounds played, the journal of touches that reached the screen,
// the viewed flags and the fade that was started.
class SideStoryListTest : public HomeFixture {
protected:
    void TearDown() override {
        // The first test doubles the window. The size is put back before the base class tears
        // down, so later tests measure at 640 x 1136 again.
        director()->setWinSize(Size(640, 1136));
        director()->setContentScaleFactor(1);
        HomeFixture::TearDown();
    }

    // A list popup on `parent`, shown and scaled in.
    static SideStoryAlbumSelectModalLayer* openList(Node* parent) {
        SideStoryAlbumSelectModalLayer* popup = SideStoryAlbumSelectModalLayer::create();
        if (!popup) return nullptr;
        // The popup needs its parent before exec shows it. The frames after that let it reach full
        // size, since a centre taken during the scaling would not be where the tap has to go.
        parent->addChild(popup, 1000);
        popup->exec();
        frames(15);
        return popup;
    }
    // Scrolls the list so that row `idx` stands at the top (as far as the list goes).
    static void showRow(SideStoryAlbumSelectTableView* list, int idx) {
        TableView* table = list->getTableView();
        const float rows = static_cast<float>(list->getSideStoryList().size());
        const float row = list->cellSizeForTable(table).height;
        // The offset is 0 at the list's bottom end and negative above it. With 13 rows of 231 and
        // a view of 501, row 0 needs 501 - 3003 = -2502 and row 9 needs 501 - 924 = -423. Rows 11
        // and 12 ask for 39 and 270, beyond the end, so they show lower in the view.
        table->setContentOffset(Vec2(0, table->getViewSize().height - (rows - static_cast<float>(idx)) * row));
    }
    static Node* banner(SideStoryAlbumSelectTableView* list, int id) {
        // The tag is the base plus the id, so it differs from row to row. Callers scroll to the
        // row first and check the result for null.
        return list->rowNode(id, SideStoryAlbumSelectTableView::BANNER_TAG_BASE + id);
    }
    static Node* outline(SideStoryAlbumSelectTableView* list, int id) {
        return list->rowNode(id, SideStoryAlbumSelectTableView::OUTLINE_TAG_BASE + id);
    }
    // The side-story album the started fade leads to, after checking it is the 0.3 s fade to
    // (id, hero, mode); null when there is none.
    static SideStoryAlbumScene* expectFadeToAlbum(int id, int hero, _e_side_story_comefrom_mode mode) {
        // Reads the fade while it is still running, so this must be called before finishFade.
        const Fade fade = startedFade();
        // The cast gives null both when no fade was started and when it leads to some other layer.
        auto* album = dynamic_cast<SideStoryAlbumScene*>(fade.layer);
        // ASSERT can't be used in a function that returns a value, so a failed expectation and a
        // null result take its place. Callers assert on the result.
        EXPECT_NE(album, nullptr);
        if (!album) return nullptr;
        EXPECT_FLOAT_EQ(fade.duration, 0.3f);
        EXPECT_EQ(album->getSideStoryId(), side(id));
        EXPECT_EQ(album->getCharaId(), hero);
        EXPECT_EQ(album->getComeFromMode(), mode);
        return album;
    }
};

// Every size inside the window is design units times k, the list's cut to whole points.
TEST_F(SideStoryListTest, ThirteenRowsInIdOrderWithBannerLockIconNewMarkAndOutline) {
    struct Case {
        float width;
        // The window's width over 640, so 1280 gives 2.
        float k;
    };
    for (const Case& c : {Case{640, 1}, Case{1280, 2}}) {
        SCOPED_TRACE(c.width);
        // The height keeps the same proportion: 1280 wide gives 2272 high.
        director()->setWinSize(Size(c.width, c.width * 1136 / 640));
        // Two stories are marked as viewed before the list is built, so that rows with and without
        // the new mark are both checked.
        for (int id : {3, 9}) setViewSideStoryStatus(side(id), true);
        SideStoryAlbumSelectModalLayer* popup = openList(screen_);
        ASSERT_NE(popup, nullptr);
        SideStoryAlbumSelectTableView* list = popup->getList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getParent(), popup->getWindow());
        EXPECT_EQ(list->getZOrder(), SideStoryAlbumSelectModalLayer::LIST_Z);
        EXPECT_EQ(list->getPosition(), Vec2(0, 50 * c.k));
        EXPECT_EQ(list->getMode(), E_SIDE_STORY_MODE_ALBUM);
        EXPECT_EQ(list->getSideStoryList(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // The extra point is not scaled: the view is 501 high at k = 1 and 1001 at k = 2.
        EXPECT_EQ(list->getTableView()->getViewSize(), Size(564 * c.k, 500 * c.k + 1));
        EXPECT_EQ(list->cellSizeForTable(list->getTableView()), Size(564 * c.k, 231 * c.k));
        EXPECT_EQ(list->getTableView()->getTouchPriority(), -128);

        for (int id = 0; id < SIDE_STORY_NUM; ++id) {
            SCOPED_TRACE(id);
            // Brings the row into view before its nodes are looked up.
            showRow(list, id);
            Node* b = banner(list, id);
            ASSERT_NE(b, nullptr);
            // Ids count from 0 and pictures from 1, so story 0 shows picture 1 and story 12 shows
            // picture 13.
            EXPECT_EQ(b->getPictureName(), "Album/SideSelect/zorviforeign_side_" + std::to_string(id + 1) + ".png");
            EXPECT_FLOAT_EQ(b->getScale(), 0.9f);
            EXPECT_EQ(b->getPosition(), Vec2(282 * c.k, 138 * c.k));
            Node* lock = b->getChildByTag(SideStoryAlbumSelectTableView::LOCK_ICON_TAG);
            ASSERT_NE(lock, nullptr);
            EXPECT_EQ(lock->getPictureName(), "Album/SideSelect/zorviforeign_icon_lock_2.png");
            // The icon is a child of the banner and shrinks with it. Dividing by the banner's 0.9
            // cancels that: 490 / 0.9 is about 544.4 inside the banner and 490 once drawn. The new
            // mark's position below is not divided, so it does move with the scale.
            EXPECT_FLOAT_EQ(lock->getPosition().x, 490 / 0.9f * c.k);
            EXPECT_FLOAT_EQ(lock->getPosition().y, 124 / 0.9f * c.k);
            Node* mark = b->getChildByTag(SideStoryAlbumSelectTableView::NEW_MARK_TAG);
            EXPECT_EQ(mark != nullptr, id != 3 && id != 9);
            if (mark) {
                EXPECT_EQ(mark->getPictureName(), "Album/SideSelect/zorviforeign_icon_new.png");
                EXPECT_EQ(mark->getPosition(), Vec2(36 * c.k, 136 * c.k));
            }
            Node* o = outline(list, id);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->getPictureName(), "Album/SideSelect/zorviforeign_btn_outline.png");
            // 138 - 4, less half the banner's 190 and half the outline's 36.
            EXPECT_EQ(o->getPosition(), Vec2(282 * c.k, (138 - 4 - 95 - 18) * c.k));
        }
        const auto headers = spritesShowing(popup->getWindow(), "zorviforeign_header_side_select.png");
        ASSERT_EQ(headers.size(), 1u);
        // Anchored at the middle of its top edge, so the position below is where the header's top
        // lies.
        EXPECT_EQ(headers.front()->getAnchorPoint(), Vec2(0.5f, 1));
        EXPECT_EQ(headers.front()->getPosition(), Vec2(282 * c.k, 594 * c.k));
        // The second window size starts from a screen without the first popup.
        popup->removeFromParent();
        frame();
    }
}

// Side story 9 has takeru only: the list and its popup go, the title's badge counts one fewer
// at once, and his album fades in with the to-top and to-list buttons.
TEST_F(SideStoryListTest, ASingleHeroBannerMarksItViewedRedrawsTheBadgeAndFadesToItsAlbum) {
    // The badge belongs to the title's menu bar, so this test runs the real title scene and not
    // the fixture's plain screen.
    director()->replaceScene(TitleScene::scene(-1));
    frames(2);
    TitleScene* title = TitleScene::getTitle(director()->getRunningScene());
    ASSERT_NE(title, nullptr);
    Node* bar = title->getChildByTag(TitleScene::MENU_BAR_TAG);
    ASSERT_NE(bar, nullptr);
    // With the old badge taken away, one found after the tap can only have been put there by the
    // tap.
    bar->removeChildByTag(TitleScene::BADGE_TAG);
    SideStoryAlbumSelectModalLayer* popup = openList(title);
    ASSERT_NE(popup, nullptr);
    SideStoryAlbumSelectTableView* list = popup->getList();
    showRow(list, 9);
    // The tap removes the list and its rows. Holding the banner keeps it alive, so its mark can
    // still be checked afterwards.
    RefPtr<Node> held(banner(list, 9));
    ASSERT_NE(held, nullptr);
    // Makes sure the mark was there before, or its absence after the tap would show nothing.
    ASSERT_NE(held->getChildByTag(SideStoryAlbumSelectTableView::NEW_MARK_TAG), nullptr);
    // Drops any sounds played so far, so the next call returns those of the tap alone.
    takeEffects();

    tapNode(held.get());
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_TRUE(isViewSideStoryStatus(side(9)));
    EXPECT_EQ(held->getChildByTag(SideStoryAlbumSelectTableView::NEW_MARK_TAG), nullptr);
    Node* badge = bar->getChildByTag(TitleScene::BADGE_TAG);
    ASSERT_NE(badge, nullptr);
    // The digits 1 and 2 together are the count 12: thirteen stories less the one just viewed.
    EXPECT_EQ(spritesShowing(badge, "zorviforeign_badge_number_1").size(), 1u);
    EXPECT_EQ(spritesShowing(badge, "zorviforeign_badge_number_2").size(), 1u);
    // The cast is to the framed popups' shared base type, so it would catch the list popup or a
    // character popup opened by mistake.
    for (Node* child : title->getChildren()) EXPECT_EQ(dynamic_cast<FramedSelectModalLayer*>(child), nullptr);

    // Heroes count from 0 in the order teppei, takeru, rei, naomi, so 1 is takeru.
    ASSERT_NE(expectFadeToAlbum(9, 1, E_SIDE_STORY_COMEFROM_SIDE_SELECT), nullptr);
    // The album becomes the running scene only once the fade is over, and the lookup below
    // searches that scene.
    finishFade();
    auto* album =
        dynamic_cast<SideStoryAlbumScene*>(director()->getRunningScene()->getChildByTag(SideStoryAlbumScene::TAG));
    ASSERT_NE(album, nullptr);
    EXPECT_NE(buttonShowing(album, "Common/btn_to_top.png"), nullptr);
    EXPECT_NE(buttonShowing(album, "Common/zorviforeign_btn_to_side2.png"), nullptr);
    // This album was reached straight from the list, so there is no character popup to go back to
    // and no button for it.
    EXPECT_EQ(buttonShowing(album, "Common/zorviforeign_btn_to_chara1.png"), nullptr);

    // Opened again from the album: side story 9 has lost its mark, the others keep theirs.
    SideStoryAlbumSelectModalLayer* again = openList(album);
    ASSERT_NE(again, nullptr);
    // Stories 8 and 10 are the neighbours that must be untouched: they show that the mark went
    // from 9 alone.
    for (int id : {8, 9, 10}) {
        showRow(again->getList(), id);
        ASSERT_NE(banner(again->getList(), id), nullptr);
        EXPECT_EQ(banner(again->getList(), id)->getChildByTag(SideStoryAlbumSelectTableView::NEW_MARK_TAG) != nullptr,
                  id != 9)
            << id;
    }
}

// Side story 7 has four heroes: the character popup takes the list's place over the same
// screen, without a fade. Shown under the address sanitizer: list and popup leave in their
// own handler.
TEST_F(SideStoryListTest, AMultiHeroBannerOpensTheCharacterPopupInPlaceOfTheList) {
    SideStoryAlbumSelectModalLayer* popup = openList(screen_);
    ASSERT_NE(popup, nullptr);
    showRow(popup->getList(), 7);
    ASSERT_NE(banner(popup->getList(), 7), nullptr);
    takeEffects();
    tapNode(banner(popup->getList(), 7));
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    // A single child means that the list popup has left and one popup has come. It also makes
    // front() valid below.
    ASSERT_EQ(screen_->getChildren().size(), 1u);
    auto* chara = dynamic_cast<SideStoryAlbumCharacterSelectModalLayer*>(screen_->getChildren().front());
    ASSERT_NE(chara, nullptr);
    EXPECT_EQ(chara->getSideStoryId(), side(7));
    // The same z order that openList gave the list popup, so the new one covers the screen in the
    // same way.
    EXPECT_EQ(chara->getZOrder(), 1000);
    EXPECT_TRUE(isViewSideStoryStatus(side(7)));
    // No layer means no fade is running: the change is made within the same scene.
    EXPECT_EQ(startedFade().layer, nullptr);
    // The close button is tapped only after the popup has finished scaling in.
    frames(15);
    tapNode(buttonShowing(chara->getWindow(), "Common/btn_x_close.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_TRUE(screen_->getChildren().empty());
    // This point lies outside the window. While a popup is open such a touch is swallowed, so its
    // arrival at the screen shows that nothing is left on top.
    tap(Vec2(20, 20));
    EXPECT_NE(journal_.take().find("screen.began"), std::string::npos) << "the screen takes touches again";
}

// A row touched beside its banner and outline only sounds; the popup swallows every touch;
// the item acted on is the one under the point where the touch began.
TEST_F(SideStoryListTest, ATouchBesideBannerAndOutlineOnlySounds) {
    SideStoryAlbumSelectModalLayer* popup = openList(screen_);
    ASSERT_NE(popup, nullptr);
    SideStoryAlbumSelectTableView* list = popup->getList();
    Node* b = banner(list, 0);
    ASSERT_NE(b, nullptr);
    // Kept as a point because the second half of the test ends a touch there.
    const Vec2 centre = centreOf(b);
    takeEffects();
    // The banner reaches 270 points to each side of its centre and the 564-wide row 282, so 275 is
    // 5 points past the banner and still 7 inside the row.
    tap(Vec2(centre.x - 275, centre.y));  // left of the 540-wide banner, inside the row
    tap(Vec2(20, 20));                    // outside the window
    // One sound for two taps: the touch in the row is heard, the one outside the window is not.
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    // An empty journal shows that neither touch got through to the screen below.
    EXPECT_EQ(journal_.take(), "");
    EXPECT_EQ(popup->getParent(), screen_);
    EXPECT_EQ(popup->getList(), list);
    // Touching the row without hitting its banner does not count as viewing the story.
    EXPECT_FALSE(isViewSideStoryStatus(side(0)));

    // Begun on the outline, ended on the banner of the same row: the outline acts.
    ASSERT_NE(outline(list, 0), nullptr);
    // Sent as two separate events, because a tap would begin and end at the same point.
    touches()->touchBegan(0, centreOf(outline(list, 0)));
    touches()->touchEnded(0, centre);
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_EQ(onScene<SideStoryArasuziPopup>().size(), 1u);
    // Opening the synopsis leaves the story unviewed. Had the banner acted instead, the flag would
    // be set.
    EXPECT_FALSE(isViewSideStoryStatus(side(0)));
}

// The outline shows the synopsis with its back button over the hidden popup; back shows the
// same list where it was scrolled to; close closes both, with the cancel sound of each.
TEST_F(SideStoryListTest, TheOutlineShowsTheSynopsisWhoseBackReturnsAndWhoseCloseClosesBoth) {
    SideStoryAlbumSelectModalLayer* popup = openList(screen_);
    ASSERT_NE(popup, nullptr);
    SideStoryAlbumSelectTableView* list = popup->getList();
    showRow(list, 4);
    // Read after scrolling to row 4, so it can be compared once the list is shown again.
    const Vec2 offset = list->getTableView()->getContentOffset();
    ASSERT_NE(outline(list, 4), nullptr);
    takeEffects();

    tapNode(outline(list, 4));
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    // The popup is hidden and keeps its parent. That is why the same list object and its scroll
    // offset are still there on the way back.
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getParent(), screen_);
    auto synopses = onScene<SideStoryArasuziPopup>();
    ASSERT_EQ(synopses.size(), 1u);
    EXPECT_EQ(synopses.front()->getSideStoryId(), 4);
    EXPECT_FALSE(synopses.front()->isGotoCharaSelect());
    EXPECT_EQ(synopses.front()->getZOrder(), 100);
    frames(15);
    // The hidden list under it takes nothing.
    tapNode(outline(list, 4));
    EXPECT_EQ(onScene<SideStoryArasuziPopup>().size(), 1u);
    EXPECT_TRUE(takeEffects().empty());

    tapNode(buttonShowing(synopses.front(), "Title/SideStoryArasuzi/btn_back_popup.png"));
    // One frame passes before the result is checked, here and after the close button below.
    frame();
    EXPECT_TRUE(onScene<SideStoryArasuziPopup>().empty());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getList(), list);
    EXPECT_EQ(list->getTableView()->getContentOffset(), offset);
    EXPECT_FALSE(isViewSideStoryStatus(side(4)));

    tapNode(outline(list, 4));
    // Searched again, because the earlier result points to the synopsis that has since been
    // closed.
    synopses = onScene<SideStoryArasuziPopup>();
    ASSERT_EQ(synopses.size(), 1u);
    frames(15);
    takeEffects();
    tapNode(buttonShowing(synopses.front(), "Common/btn_x_close.png"));
    frame();
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{AudioManager::getSEFilename(E_SE_CANCEL),
                                                       AudioManager::getSEFilename(E_SE_CANCEL)}));
    EXPECT_TRUE(onScene<SideStoryArasuziPopup>().empty());
    // The list popup was only hidden until now. An empty screen shows that closing the synopsis
    // removed it too.
    EXPECT_TRUE(screen_->getChildren().empty());
    tap(Vec2(20, 20));
    EXPECT_NE(journal_.take().find("screen.began"), std::string::npos);
}

// --- the character popup --------------------------------------------------------------------

TEST_F(SideStoryListTest, CharacterPopupDisablesTheHeroesWithoutTheSideStory) {
    struct Case {
        int id;
        std::vector<bool> has;  // teppei, takeru, rei, naomi
    };
    // Story 12 lacks only takeru and story 4 lacks teppei and rei. The other three have all four
    // heroes, so no row may be disabled there.
    const Case cases[] = {
        {12, {true, false, true, true}},
        {7, {true, true, true, true}},
        {6, {true, true, true, true}},
        {11, {true, true, true, true}},
        {4, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* chara = SideStoryAlbumCharacterSelectModalLayer::create(side(c.id));
        ASSERT_NE(chara, nullptr);
        screen_->addChild(chara, 1000);
        chara->exec();
        frames(15);
        Node* window = chara->getWindow();
        EXPECT_EQ(spritesShowing(window, "zorviforeign_side_header_album_chara.png").size(), 1u);
        // The lock icons are children of the window and not of the buttons, so they are gathered
        // by tag and matched to a row by position.
        std::vector<Node*> locks;
        for (Node* child : window->getChildren()) {
            if (child->getTag() == SideStoryAlbumCharacterSelectModalLayer::LOCK_ICON_TAG) locks.push_back(child);
        }
        for (int hero = 0; hero < 4; ++hero) {
            SCOPED_TRACE(hero);
            const std::string n = std::to_string(hero + 1);
            CustomMenuItem* button = buttonShowing(
                window, (c.has[hero] ? "zorviforeign_album_chara_" : "zorviforeign_album_chara_disable_") + n + ".png");
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getTag(), hero);
            // The window's corner on the screen plus the row's centre inside the window. The 38 is
            // half of what the 564-wide window leaves free: (640 - 564) / 2.
            const Vec2 rowCentre = Vec2(38, 248) + Vec2(282, CharacterSelectModalLayer::heroRowY(hero));
            EXPECT_EQ(centreOf(button), rowCentre);
            int iconsInRow = 0;
            for (Node* lock : locks) {
                // The icon stands 237 to the right of the window's middle, at x = 519, and 10
                // above the row's centre. Counting exact matches catches a misplaced icon as 0 and
                // a doubled one as 2.
                if (lock->getPosition() == Vec2(282 + 237, CharacterSelectModalLayer::heroRowY(hero) + 10)) {
                    ++iconsInRow;
                    EXPECT_EQ(lock->getPictureName(), "Album/SideSelect/zorviforeign_icon_lock_2.png");
                    EXPECT_EQ(lock->getZOrder(), 2);
                }
            }
            EXPECT_EQ(iconsInRow, c.has[hero] ? 1 : 0);
        }
        // A disabled hero: no sound, nothing changes.
        for (int hero = 0; hero < 4; ++hero) {
            if (c.has[hero]) continue;
            takeEffects();
            tapNode(buttonShowing(window, "zorviforeign_album_chara_disable_" + std::to_string(hero + 1) + ".png"));
            frame();
            EXPECT_TRUE(takeEffects().empty());
            // The popup is still open and no other scene has taken over, so the tap neither closed
            // nor led anywhere.
            EXPECT_EQ(chara->getParent(), screen_);
            EXPECT_EQ(director()->getRunningScene(), screen_->getParent());
        }
        // Each story starts with a screen that holds no earlier popup.
        chara->removeFromParent();
        frame();
    }
}

TEST_F(SideStoryListTest, AChosenHeroFadesToHisAlbumReachedThroughThePopup) {
    auto* chara = SideStoryAlbumCharacterSelectModalLayer::create(side(12));
    ASSERT_NE(chara, nullptr);
    screen_->addChild(chara, 1000);
    chara->exec();
    frames(15);
    takeEffects();
    // Picture 3 belongs to hero 2, which is the id the fade is checked for below.
    tapNode(buttonShowing(chara->getWindow(), "zorviforeign_album_chara_3.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_TRUE(screen_->getChildren().empty());
    // The mode differs from the one a single-hero banner gives, and it is what the album's buttons
    // follow.
    SideStoryAlbumScene* album = expectFadeToAlbum(12, 2, E_SIDE_STORY_COMEFROM_CHARA_SELECT);
    ASSERT_NE(album, nullptr);
    // All three ways back are offered here, including the one to the character popup that an album
    // opened straight from the list lacks.
    for (const char* button : {"btn_to_top.png", "zorviforeign_btn_to_side1.png", "zorviforeign_btn_to_chara1.png"}) {
        EXPECT_NE(buttonShowing(album, button), nullptr) << button;
    }
    // Ids run from 0 to 12, so 13 is the first one out of range, and create answers it with null
    // instead of an empty popup.
    EXPECT_EQ(SideStoryAlbumCharacterSelectModalLayer::create(side(13)), nullptr);
}

}  // namespace
