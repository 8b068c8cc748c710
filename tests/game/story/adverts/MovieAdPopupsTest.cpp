// The reward-movie popups: where the offer and the two result popups put their pictures at two
// window widths, the character they share, and their buttons' first-tap-only rule.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AdvertsFixture.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/story/MovieAdAddTicketPopup.h"
#include "Classes/story/MovieAdConfirmPopup.h"
#include "Classes/story/MovieAdFinishPopup.h"
#include "engine/scene/Label.h"

using namespace zorvi;
using adverts_test::AdvertsFixture;

namespace {

// Counts the calls instead of keeping a flag, so a listener told twice by two taps would show as 2
// rather than pass as "told".
class PlayListener : public MovieAdConfirmPopupListener {
public:
    void onMoviePlay() override { ++plays; }
    int plays = 0;
};

// A picture's centre from the frame's centre, in design units.
struct Placed {
    const char* picture;
    // Offsets at the 640-wide layout, y upwards; expectPlaced multiplies them by the scale before
    // comparing.
    float dx, dy;
};

}  // namespace

class MovieAdPopupsTest : public AdvertsFixture {
protected:
    // Shows an already configured popup and runs 20 frames before anyone measures or taps it. The
    // null check is an EXPECT because gtest's ASSERT macros need a void function, and this one
    // returns the popup with its own type for chaining.
    template <class T>
    T* open(T* popup) {
        EXPECT_NE(popup, nullptr);
        popup->show();
        frames(20);
        return popup;
    }
    // The piece count and listener are set before open() shows the popup. A null listener is
    // allowed.
    MovieAdConfirmPopup* openOffer(int pieces, MovieAdConfirmPopupListener* listener) {
        MovieAdConfirmPopup* popup = MovieAdConfirmPopup::create();
        popup->setPieceNum(pieces);
        popup->setListener(listener);
        return open(popup);
    }

    // Each picture centred where the table puts it, at the window's scale, and the character
    // (240 high before scaling, as every picture) standing on the frame's top edge.
    static void expectPlaced(const Node* frame, const std::string& character, const std::vector<Placed>& table,
                             float s) {
        const Size size = frame->getContentSize();
        const Node* standing = pictureNode(frame, character);
        ASSERT_NE(standing, nullptr) << character;
        EXPECT_NEAR(centreInFrame(frame, standing).x, size.width / 2, 0.01);
        // The frame's top edge is at size.height, and half of the 240-high picture is 120, so the
        // centre sits 120 above the edge at scale 1 and 90 above it at scale 0.75.
        EXPECT_NEAR(centreInFrame(frame, standing).y, size.height + 120 * s, 0.01);
        for (const Placed& p : table) {
            SCOPED_TRACE(p.picture);
            const Node* node = pictureNode(frame, p.picture);
            ASSERT_NE(node, nullptr);
            const Vec2 at = centreInFrame(frame, node);
            // Measured from the frame's actual size, so a rounded frame does not shift the
            // expectation. For the back button (-130, -106) at scale 0.75 this is 97.5 left of the
            // middle and 79.5 below it.
            EXPECT_NEAR(at.x, size.width / 2 + p.dx * s, 0.01);
            EXPECT_NEAR(at.y, size.height / 2 + p.dy * s, 0.01);
        }
    }
};

TEST_F(MovieAdPopupsTest, EachPopupPlacesItsPicturesOnItsFrameAtTheWindowsScale) {
    for (float width : {640.0f, 480.0f}) {
        SCOPED_TRACE(width);
        // The width changes before the scene is restarted, so each round's popups are created in a
        // scene started at that width.
        setWindowWidth(width);
        restartScene();
        const float s = width / 640;

        MovieAdConfirmPopup* offer = openOffer(2, nullptr);
        // Read once the offer exists, then reused below for both result popups, which must show
        // the same number after the offer is dismissed.
        const int character = MovieAdConfirmPopup::getCharaImgNo();
        ASSERT_GE(character, 1);
        ASSERT_LE(character, 4);
        Node* frame = offer->getFrame();
        // 494 at scale 0.75 is 370.5, so a tolerance of one unit leaves room for a rounded frame
        // height.
        EXPECT_NEAR(frame->getContentSize().height, 494 * s, 1);
        // Only the offset scales, not the 1136 height: the centre is at 468 for width 640 and at
        // 493 for width 480.
        EXPECT_NEAR(centreOf(frame).y, 1136.0f / 2 - 100 * s, 0.01);
        const std::string offerCharacter = "zorviforeign_popup_chara_1_" + std::to_string(character) + ".png";
        // The buttons 240 and 220 wide, 10 apart either side of the middle.
        expectPlaced(frame, offerCharacter,
                     {{"zorviforeign_ad_poptext_1.png", 0, 174},
                      {"zorviforeign_heart_piece_2.png", 0, 68},
                      {"zorviforeign_ad_poptext_2.png", 0, -28},
                      {"zorviforeign_btn_ad_back.png", -120 - 10, -106},
                      {"zorviforeign_btn_ad_play.png", 110 + 10, -106}},
                     s);
        // The note has no picture name for pictureNode to find, so it is looked up by type; with
        // several labels the last one would be taken.
        Label* note = nullptr;
        for (Node* child : frame->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) note = label;
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->getString(), adverts_test::kNote);
        // Unlike the table's offsets, this height is from the frame's bottom edge: 57 at scale
        // 0.75.
        EXPECT_NEAR(note->getPosition().y, 76 * s, 0.01);
        EXPECT_NEAR(note->getPosition().x, frame->getContentSize().width / 2, 0.01);
        EXPECT_NEAR(note->getFontSize(), 24 * s, 0.01);
        EXPECT_FALSE(offer->withRectangleAD());
        offer->dismiss();

        MovieAdFinishPopup* finish = MovieAdFinishPopup::create();
        finish->setAddPieceNum(1);
        open(finish);
        EXPECT_NEAR(finish->getFrame()->getContentSize().height, 356 * s, 1);
        const std::string finishCharacter = "zorviforeign_popup_chara_2_" + std::to_string(character) + ".png";
        expectPlaced(finish->getFrame(), finishCharacter,
                     {{"zorviforeign_ad_poptext_3.png", 0, 126},
                      {"zorviforeign_heart_piece_get_1.png", 0, 28},
                      {"btn_shop_back.png", 0, -80}},
                     s);
        finish->dismiss();

        MovieAdAddTicketPopup* heart = open(MovieAdAddTicketPopup::create());
        const std::string heartCharacter = "zorviforeign_popup_chara_3_" + std::to_string(character) + ".png";
        expectPlaced(heart->getFrame(), heartCharacter,
                     {{"zorviforeign_heart_get.png", 0, 46}, {"btn_shop_back.png", 0, -80}}, s);
        heart->dismiss();
    }
}

// No offer has drawn a character yet (a result from the debug screen's movie): character 1.
// Afterwards the result popups show the last offer's, whichever that was.
TEST_F(MovieAdPopupsTest, ResultPopupsShowTheLastOffersCharacterAndCharacterOneBeforeAnyOffer) {
    // The number is static and survives from earlier tests, so it is put back to "none drawn" to
    // keep the result independent of test order.
    MovieAdConfirmPopup::chara_img_no = 0;
    MovieAdAddTicketPopup* before = open(MovieAdAddTicketPopup::create());
    EXPECT_NE(pictureNode(before->getFrame(), "zorviforeign_popup_chara_3_1.png"), nullptr);
    before->dismiss();

    std::vector<int> drawn;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Fixed seeds make the draws repeatable, provided the C library's rand() stays the same.
        std::srand(seed);
        openOffer(0, nullptr)->dismiss();
        drawn.push_back(MovieAdConfirmPopup::getCharaImgNo());
        MovieAdFinishPopup* finish = open(MovieAdFinishPopup::create());
        EXPECT_NE(pictureNode(finish->getFrame(), "zorviforeign_popup_chara_2_" + std::to_string(drawn.back())), nullptr);
        // No pieces owned: the picture of index 0.
        EXPECT_NE(pictureNode(finish->getFrame(), "zorviforeign_heart_piece_get_0.png"), nullptr);
        finish->dismiss();
    }
    // If the first number's count equals the total, all six draws agree. Draws of 3, 3, 1, 3, 2, 3
    // give 4 against 6 and pass.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn.front()), static_cast<long>(drawn.size()))
        << "six offers all drew one character";
}

TEST_F(MovieAdPopupsTest, OnlyTheFirstTapCountsAndPlayTellsTheListenerAfterClosing) {
    struct Case {
        const char* name;
        const char* button;
        bool withListener;
        int plays;
        int sound;
    };
    const Case cases[] = {
        {"play", "zorviforeign_btn_ad_play.png", true, 1, E_SE_OK},
        {"play without a listener", "zorviforeign_btn_ad_play.png", false, 0, E_SE_OK},
        {"back", "zorviforeign_btn_ad_back.png", true, 0, E_SE_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the held popup, so it is destroyed after it and the popup's listener
        // pointer does not outlive its target.
        PlayListener listener;
        MovieAdConfirmPopup* offer = openOffer(1, c.withListener ? &listener : nullptr);
        // Discards sounds from opening, leaving only those of the taps for the comparison below.
        takeEffects();
        // The reference keeps the button alive after the popup closes, so the second activate()
        // has a valid object. A null from pictureNode passes through the cast and is caught by the
        // next check.
        RefPtr<CustomMenuItem> button = static_cast<CustomMenuItem*>(pictureNode(offer->getFrame(), c.button));
        ASSERT_NE(button.get(), nullptr);
        // A second tap that still reaches the popup, held past its close, does nothing.
        RefPtr<MovieAdConfirmPopup> held = offer;
        button->activate();
        // Checked before any frame runs: the first tap itself must take the popup off the scene.
        EXPECT_EQ(held->getParent(), nullptr);
        button->activate();
        frame();
        EXPECT_EQ(listener.plays, c.plays);
        // A list of exactly one sound, so a second tap that played anything would fail here even
        // without reaching the listener.
        EXPECT_EQ(takeEffects(), std::vector<std::string>{AudioManager::getSEFilename(c.sound)});
        EXPECT_TRUE(popupsOnScene<MovieAdConfirmPopup>().empty());
    }
}

TEST_F(MovieAdPopupsTest, TheFinishPopupOpensTheHeartPopupOnlyWithHeartsMade) {
    for (int hearts : {0, 2}) {
        SCOPED_TRACE(hearts);
        MovieAdFinishPopup* finish = MovieAdFinishPopup::create();
        // The pieces stay at 2 in both rounds, so the hearts alone decide whether the second popup
        // opens.
        finish->setAddPieceNum(2);
        finish->setAddTicketNum(hearts);
        open(finish);
        takeEffects();
        tapNode(pictureNode(finish->getFrame(), "btn_shop_back.png"));
        frames(20);
        EXPECT_TRUE(popupsOnScene<MovieAdFinishPopup>().empty());
        EXPECT_EQ(takeEffects(), std::vector<std::string>{AudioManager::getSEFilename(E_SE_OK)});
        const auto hearted = popupsOnScene<MovieAdAddTicketPopup>();
        // An ASSERT, because front() below is undefined on an empty list.
        ASSERT_EQ(hearted.size(), hearts > 0 ? 1u : 0u);
        if (hearts == 0) continue;
        // The heart count must be handed on from the finish popup to the one it opens.
        EXPECT_EQ(hearted.front()->getAddTicketNum(), hearts);
        tapNode(pictureNode(hearted.front()->getFrame(), "btn_shop_back.png"));
        frame();
        EXPECT_TRUE(popupsOnScene<MovieAdAddTicketPopup>().empty());
    }
}
