// The prologue skip question: its text in both kinds of play, its buttons, and the order in
// which it leaves and tells the story scene.
#include <string>
#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/story/PrologueSkipPopup.h"
#include "engine/scene/Label.h"
#include "tests/game/story/popups/PopupsFixture.h"

using namespace zorvi;
using popups_test::PopupsFixture;

namespace {

// Stands for the story scene: notes each call with whether the popup was still on screen,
// and does what the scene does on Cancel to the content scale factor.
class SceneListener : public PrologueSkipPopupListener {
public:
    void onClickOk() override { calls.push_back(std::string("ok") + (popupShown() ? " shown" : "")); }
    void onClickCancel() override {
        calls.push_back(std::string("cancel") + (popupShown() ? " shown" : ""));
        Director* director = Director::getInstance();
        director->setContentScaleFactor(480 / director->getWinSize().width);
    }
    bool popupShown() const { return popup && popup->getParent(); }

    PrologueSkipPopup* popup = nullptr;
    std::vector<std::string> calls;
};

Label* questionOf(Node* frame) {
    for (Node* child : frame->getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child)) return label;
    }
    return nullptr;
}

CustomMenuItem* buttonShowing(Node* frame, const std::string& picture) {
    for (Node* child : frame->getChildren()) {
        for (Node* item : child->getChildren()) {
            auto* button = dynamic_cast<CustomMenuItem*>(item);
            if (button && button->getNormalImage()->getPictureName().find(picture) != std::string::npos) return button;
        }
    }
    return nullptr;
}

}  // namespace

class PrologueSkipPopupTest : public PopupsFixture {
protected:
    PrologueSkipPopup* open(PrologueSkipPopupListener* listener, bool fromAlbum) {
        PrologueSkipPopup* popup = PrologueSkipPopup::create(listener, fromAlbum);
        EXPECT_NE(popup, nullptr);
        popup->show();
        frames(20);
        return popup;
    }
};

TEST_F(PrologueSkipPopupTest, AnAlbumReplayAsksInOneLineAndNormalPlayMentionsTheAlbum) {
    struct Case {
        bool fromAlbum;
        const char* question;
    };
    for (const Case& c : {Case{true, popups_test::kSkipQuestionAlbum}, Case{false, popups_test::kSkipQuestionPlay}}) {
        PrologueSkipPopup* popup = open(nullptr, c.fromAlbum);
        EXPECT_EQ(popup->popupHeight(), 336);
        EXPECT_FALSE(popup->withRectangleAD());
        Label* question = questionOf(popup->getFrame());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getString(), c.question);
        EXPECT_EQ(question->getPosition(), Vec2(282, 256 - 50));
        popup->dismiss();
    }
}

// Each button plays its sound, takes the popup off the screen and only then tells the scene;
// Cancel leaves the content scale factor the scene set (480 / window width).
TEST_F(PrologueSkipPopupTest, ButtonsLeaveFirstThenTellTheScene) {
    struct Case {
        const char* picture;
        std::string sound;
        const char* call;
        float scaleFactor;
    };
    const Case cases[] = {
        {"btn_ok_simple", AudioManager::getSEFilename(E_SE_OK), "ok", 640.0f / 1080},
        {"btn_cancel", AudioManager::getSEFilename(E_SE_CANCEL), "cancel", 480.0f / 1080},
    };
    setWindowWidth(1080);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        SceneListener listener;
        listener.popup = open(&listener, false);
        RefPtr<PrologueSkipPopup> hold(listener.popup);
        CustomMenuItem* button = buttonShowing(listener.popup->getFrame(), c.picture);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        frames(3);
        EXPECT_EQ(listener.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(takeEffects(), std::vector<std::string>{c.sound});
        EXPECT_EQ(listener.popup->getParent(), nullptr);
        EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), c.scaleFactor);
    }
}

TEST_F(PrologueSkipPopupTest, WithoutListenerTheButtonsOnlyClose) {
    for (const char* picture : {"btn_ok_simple", "btn_cancel"}) {
        RefPtr<PrologueSkipPopup> popup(open(nullptr, true));
        CustomMenuItem* button = buttonShowing(popup->getFrame(), picture);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        frame();
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(takeEffects().size(), 1u);
    }
}
