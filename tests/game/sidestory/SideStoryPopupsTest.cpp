// The side-story movie popups, their digit number and the synopsis popup.
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryArasuziPopup.h"
#include "Classes/SideStory/SideStoryMovieAdAddTicketPopup.h"
#include "Classes/SideStory/SideStoryMovieAdConfirmPopup.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryMovieAdFinishPopup.h"
#include "Classes/SideStory/SideStoryMovieAdNumberCreater.h"
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AudioManager.h"
#include "engine/scene/Label.h"
#include "tests/game/sidestory/SideStoryFixture.h"

using namespace zorvi;
using namespace sidestory_test;

namespace {

// Puts the movie offer, its two result popups, the digit layer and the synopsis popup on a scene
// and reads back what a player would notice: label texts, picture names, sounds and whether the
// popup is gone. The fixture's helper fills in the story data, shows a popup and runs frames until
// its scale-in is over, and the tests look inside only then. Popups are held by a reference
// because closing takes them off their parent, and the recorded sounds are emptied just before a
// press so that the next look holds that press alone.
struct PlayRecorder : SideStoryMovieAdConfirmPopupListener {
    std::vector<std::string> plays;
    void onMoviePlay(int chara, _e_side_story_id side, int chapter) override {
        plays.push_back(std::to_string(chara) + "/" + std::to_string(side) + "/" + std::to_string(chapter));
    }
};

// Every label's text under `node`, depth first.
void labelTexts(Node* node, std::vector<std::string>& out) {
    for (Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) out.push_back(label->getString());
        labelTexts(child, out);
    }
}

}  // namespace

class SideStoryPopups : public SideStoryFixture {
protected:
    void SetUp() override {
        SideStoryFixture::SetUp();
        // This limit is the "/ 3" in the remaining-views lines and the number the watched movies
        // are taken from.
        AppConfig::getInstance()->loadText(R"({"ad": {"movie": {"side_max_play_movie_count": 3}}})");
    }
    void TearDown() override {
        AppConfig::getInstance()->loadText("");
        SideStoryFixture::TearDown();
    }

    // Shows the popup and lets its 0.2 s scale-in end.
    template <typename Popup>
    Popup* shown(Popup* popup) {
        // Hero 2, side story 7, chapter 1: the source of the "2/7/1" the listener records and of
        // the "Rei" and "Chapter 1" in the offer's label.
        popup->setStoryData(2, E_SIDE_STORY_LOVERS_NIGHT_IN_WINTER, 1);
        popup->show();
        frames(20);
        return popup;
    }
    static std::vector<std::string> texts(BasePopup* popup) {
        std::vector<std::string> out;
        labelTexts(popup->getFrame(), out);
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// Whichever button comes first decides. After the first press on play the offer is closed, and
// neither the second press nor the one on close may add a request or a sound.
TEST_F(SideStoryPopups, PlayPressedTwiceStartsOneRequestAfterTheOfferCloses) {
    PlayRecorder recorder;
    SideStoryMovieAdConfirmPopup* offer = SideStoryMovieAdConfirmPopup::create();
    offer->setNeedPieceNum(2);
    offer->setListener(&recorder);
    RefPtr<SideStoryMovieAdConfirmPopup> hold(shown(offer));
    EXPECT_EQ(offer->popupHeight(), 494);
    EXPECT_EQ(offer->popupHeightOffset(), -100);
    // The number is static and may be any from 1 to 4, so the expected file name is built from it
    // and not written out.
    const int picture = SideStoryMovieAdConfirmPopup::getCharaImgNo();
    EXPECT_GE(picture, 1);
    EXPECT_LE(picture, 4);
    const std::vector<std::string> pictures = spritePictures(offer->getFrame());
    EXPECT_TRUE(std::find(pictures.begin(), pictures.end(),
                          "Title/Ad/Popup/zorviforeign_popup_chara_1_" + std::to_string(picture) + ".png") !=
                pictures.end());
    EXPECT_TRUE(has(texts(offer), "Lovers Night in Winter Rei\nChapter 1"));

    CustomMenuItem* play = buttonShowing(offer->getFrame(), "zorviforeign_btn_ad_play");
    CustomMenuItem* back = buttonShowing(offer->getFrame(), "zorviforeign_btn_ad_back");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(back, nullptr);
    takeEffects();
    // Two presses on the same frame reach the handler twice; only the first acts.
    offer->onClickBtnPlay(nullptr);
    offer->onClickBtnPlay(nullptr);
    offer->onClickBtnClose(nullptr);
    EXPECT_EQ(recorder.plays, std::vector<std::string>{"2/7/1"});
    // A single OK sound also shows that the press on close was ignored, as that one would have
    // added the cancel sound.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{AudioManager::getSEFilename(E_SE_OK)});
    EXPECT_EQ(offer->getParent(), nullptr);

    // Back only closes, with the cancel sound.
    SideStoryMovieAdConfirmPopup* again = SideStoryMovieAdConfirmPopup::create();
    // Uses the same recorder, so its size staying at 1 proves that back starts no play.
    again->setListener(&recorder);
    RefPtr<SideStoryMovieAdConfirmPopup> holdAgain(shown(again));
    tapNode(buttonShowing(again->getFrame(), "zorviforeign_btn_ad_back"));
    frame();
    EXPECT_EQ(recorder.plays.size(), 1u);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{AudioManager::getSEFilename(E_SE_CANCEL)});
    EXPECT_EQ(again->getParent(), nullptr);
}

// The line shows the limit less the movies watched: 3 - 1 gives "2 / 3", and 3 - 3 gives "0 / 3".
// Both result popups must agree on it.
TEST_F(SideStoryPopups, RemainingViewsCountTodaysMoviesAgainstTheLimit) {
    SideStoryMovieAdController* controller = SideStoryMovieAdController::getInstance();
    struct Case {
        int watched;
        const char* line;
    };
    for (const Case& c : {Case{1, "Views left today  2 / 3"}, Case{3, "Views left today  0 / 3"}}) {
        SCOPED_TRACE(c.watched);
        controller->setMoviePlayCount(c.watched);
        SideStoryMovieAdFinishPopup* finish = SideStoryMovieAdFinishPopup::create();
        finish->setNeedPieceNum(12);
        RefPtr<SideStoryMovieAdFinishPopup> holdFinish(shown(finish));
        EXPECT_TRUE(has(texts(finish), c.line));
        SideStoryMovieAdAddTicketPopup* opened = SideStoryMovieAdAddTicketPopup::create();
        RefPtr<SideStoryMovieAdAddTicketPopup> holdOpened(shown(opened));
        EXPECT_TRUE(has(texts(opened), c.line));
        // The result popups reuse the offer's character picture; back closes with the OK sound.
        const std::string character =
            "Title/Ad/Popup/zorviforeign_popup_chara_2_" + std::to_string(SideStoryMovieAdConfirmPopup::getCharaImgNo()) + ".png";
        // Only the number is shared with the offer; the result popups draw it from the
        // popup_chara_2_ set, the offer from popup_chara_1_.
        const std::vector<std::string> pictures = spritePictures(finish->getFrame());
        EXPECT_TRUE(std::find(pictures.begin(), pictures.end(), character) != pictures.end());
        takeEffects();
        // The ticket popup was shown last and lies over the finish popup, so going from top to
        // bottom keeps each button within reach of its tap.
        for (BasePopup* popup : {static_cast<BasePopup*>(opened), static_cast<BasePopup*>(finish)}) {  // top first
            CustomMenuItem* back = buttonShowing(popup->getFrame(), "btn_shop_back");
            ASSERT_NE(back, nullptr);
            tapNode(back);
            frame();
            EXPECT_EQ(popup->getParent(), nullptr);
        }
        // One sound for each of the two closes.
        EXPECT_EQ(takeEffects().size(), 2u);
    }
    // The controller outlives the test, and with it the count of 3 that stands for a used-up day.
    controller->resetMoviePlayCount();
}

// Only the last two digits are drawn, and a zero in the tens place is left out: 105 becomes 05 and
// then just 5, while 0 itself still gets one digit.
TEST_F(SideStoryPopups, TheNumberOverlapsItsDigitsByFiveUnitsAndDropsHundreds) {
    struct Case {
        int n;
        std::vector<int> digits;
    };
    for (const Case& c : {Case{0, {0}}, Case{5, {5}}, Case{12, {1, 2}}, Case{105, {5}}}) {
        SCOPED_TRACE(c.n);
        RefPtr<Layer> number(SideStoryMovieAdNumberCreater::createNum(c.n));
        std::vector<Node*> digits(number->getChildren().begin(), number->getChildren().end());
        ASSERT_EQ(digits.size(), c.digits.size());
        // Runs along as the expected left edge of the next digit.
        float x = 0;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            auto* sprite = dynamic_cast<Sprite*>(digits[i]);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getPictureName(), "Album/Story/SideTicket/Number/zorviforeign_side_movie_ad_num_" +
                                                    std::to_string(c.digits[i]) + ".png");
            EXPECT_FLOAT_EQ(sprite->getPosition().x, x);
            EXPECT_FLOAT_EQ(sprite->getPosition().y, 0);
            // The digit pictures here are 30 units plus their own value wide, so that a wrong
            // picture also shows as a wrong position. For 12 the 1 is 31 wide and the 2 starts at
            // 31 - 5 = 26; after the 2, x is 26 + 32 - 5 = 53.
            x += 30 + c.digits[i] - 5;  // 640-wide window: a design unit is a point
        }
        // The last digit has no neighbour to overlap, so its 5 units come back: 53 + 5 = 58 for
        // 12.
        EXPECT_FLOAT_EQ(number->getContentSize().width, x + 5);
        EXPECT_FLOAT_EQ(number->getContentSize().height, 40);
    }
}

// No listener is set here, and both buttons must still close the popup. Each row needs a popup of
// its own because the tap uses it up.
TEST_F(SideStoryPopups, TheSynopsisFromTheListShowsTheBackButtonAndWithoutListenerOnlyCloses) {
    struct Case {
        const char* picture;
        int sound;
    };
    for (const Case& c : {Case{"btn_back_popup", E_SE_OK}, Case{"btn_x_close", E_SE_CANCEL}}) {
        SCOPED_TRACE(c.picture);
        SideStoryArasuziPopup* popup = SideStoryArasuziPopup::create();
        popup->setSideStoryId(E_SIDE_STORY_GHOST_PANIC);
        popup->show();
        RefPtr<SideStoryArasuziPopup> hold(popup);
        // Pictures are numbered from one and ids from zero, so Ghost Panic, id 6, has picture 7.
        const std::string synopsis = "Title/SideStoryArasuzi/zorviforeign_side_story_7.png";
        auto showsSynopsis = [&] {
            // The frame may not exist yet on the first look, which counts as not showing.
            if (!popup->getFrame()) return false;
            const std::vector<std::string> pictures = spritePictures(popup->getFrame());
            return std::find(pictures.begin(), pictures.end(), synopsis) != pictures.end();
        };
        frame();
        EXPECT_FALSE(showsSynopsis());  // only once the scale-in ends
        frames(20);
        EXPECT_TRUE(showsSynopsis());
        EXPECT_EQ(popup->popupHeight(), 680);
        // The button leading to the side story belongs to the popup opened by the story-end
        // notice; opened this way, the popup has a back button in its place.
        EXPECT_EQ(buttonShowing(popup->getFrame(), "zorviforeign_btn_goto_side"), nullptr);
        CustomMenuItem* button = buttonShowing(popup->getFrame(), c.picture);
        ASSERT_NE(button, nullptr);
        takeEffects();
        tapNode(button);
        frame();
        EXPECT_EQ(takeEffects(), std::vector<std::string>{AudioManager::getSEFilename(c.sound)});
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}
