// The character choice: which rows are buttons, what a choice and the close button do, with a
// listener of the test's own and without one.
#include <vector>

#include "Classes/home/CharaSelectPopup.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

namespace {

// Notes each choice and whether the popup was still on screen then.
class Listener : public CharaSelectPopupListener {
public:
    void onCharaSelect(int chara) override {
        choices.push_back(chara);
        shownAtChoice = popup && popup->getParent();
    }
    CharaSelectPopup* popup = nullptr;
    std::vector<int> choices;
    bool shownAtChoice = false;
};

}  // namespace

class CharaSelectPopupTest : public HomeFixture {
protected:
    CharaSelectPopup* open(int selected, CharaSelectPopupListener* listener) {
        CharaSelectPopup* popup = CharaSelectPopup::create();
        EXPECT_NE(popup, nullptr);
        popup->setSelectedChara(selected);
        popup->setListener(listener);
        popup->show();
        frames(20);
        takeEffects();
        return popup;
    }
    static bool isOpen(CharaSelectPopup* popup) {
        for (CharaSelectPopup* p : onScene<CharaSelectPopup>())
            if (p == popup) return true;
        return false;
    }
};

TEST_F(CharaSelectPopupTest, EveryHeroButTheOneShownIsAButtonTaggedWithItsId) {
    struct Case {
        int selected;
        std::vector<int> buttonTags;
    };
    for (const Case& c : {Case{-1, {0, 1, 2, 3}}, Case{0, {1, 2, 3}}, Case{2, {0, 1, 3}}}) {
        SCOPED_TRACE(c.selected);
        CharaSelectPopup* popup = open(c.selected, nullptr);
        EXPECT_EQ(popup->popupHeight(), 608);
        std::vector<int> tags;
        for (CustomMenuItem* item : buttonsIn(popup->getFrame()))
            if (item != buttonShowing(popup->getFrame(), "btn_x_close")) tags.push_back(item->getTag());
        EXPECT_EQ(tags, c.buttonTags);
        // The marked row carries the marker; no other row does.
        EXPECT_EQ(spritesShowing(popup->getFrame(), "Profile/zorviforeign_chara_select.png").size(),
                  c.selected == -1 ? 0u : 1u);
        popup->dismiss();
    }
}

TEST_F(CharaSelectPopupTest, AChoiceSoundsTellsTheListenerAndCloses) {
    Listener listener;
    CharaSelectPopup* popup = open(1, &listener);
    listener.popup = popup;
    tapNode(buttonShowing(popup->getFrame(), "chara_select_4.png"));
    EXPECT_EQ(listener.choices, std::vector<int>{3});
    EXPECT_TRUE(listener.shownAtChoice);  // told before it closes
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    frame();
    EXPECT_FALSE(isOpen(popup));
    EXPECT_EQ(journal_.take(), "");  // the screen below saw nothing
}

TEST_F(CharaSelectPopupTest, TheMarkedRowAndItsIdAreIgnored) {
    Listener listener;
    CharaSelectPopup* popup = open(2, &listener);
    listener.popup = popup;
    // The marked row is a picture: a tap on it reaches no button and nothing below.
    tapNode(spritesShowing(popup->getFrame(), "chara_select_3.png").front());
    // A button tagged with the selected id, and senders that name no hero.
    CustomMenuItem* other = buttonShowing(popup->getFrame(), "chara_select_1.png");
    other->setTag(2);
    popup->onClickBtnChara(other);
    other->setTag(-1);
    popup->onClickBtnChara(other);
    popup->onClickBtnChara(nullptr);
    frame();
    EXPECT_TRUE(listener.choices.empty());
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_TRUE(isOpen(popup));
    EXPECT_EQ(journal_.take(), "");
}

TEST_F(CharaSelectPopupTest, WithoutListenerAChoiceOnlySoundsAndCloses) {
    CharaSelectPopup* popup = open(0, nullptr);
    tapNode(buttonShowing(popup->getFrame(), "chara_select_2.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    frame();
    EXPECT_FALSE(isOpen(popup));
    EXPECT_EQ(director()->getRunningScene()->getChildren().size(), 1u);  // only the screen
}

TEST_F(CharaSelectPopupTest, CloseSoundsAndClosesWithoutAChoice) {
    Listener listener;
    CharaSelectPopup* popup = open(0, &listener);
    tapNode(buttonShowing(popup->getFrame(), "btn_x_close"));
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    frame();
    EXPECT_FALSE(isOpen(popup));
    EXPECT_TRUE(listener.choices.empty());
}
