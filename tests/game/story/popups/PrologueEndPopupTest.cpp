// The message after a prologue: what it says, what its OK records and where it leads.
#include <string>

#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/home/HowtoScene.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/PrologueEndPopup.h"
#include "engine/scene/Label.h"
#include "tests/game/story/popups/PopupsFixture.h"

using namespace zorvi;
using popups_test::PopupsFixture;

namespace {

// Puts the end-of-prologue popup on a running scene, taps its OK and checks what is left behind.
// Each test shows the popup, finds the message window among its direct children and compares the
// sentence. After the tap come the stored settings and the layer carried by the fade that has
// started. Messages must be looked up again after a tap, because a null result is how a closed
// message is seen.
PopupModalLayer* messageOf(PrologueEndPopup* popup) {
    for (Node* child : popup->getChildren()) {
        if (auto* message = dynamic_cast<PopupModalLayer*>(child)) return message;
    }
    return nullptr;
}

// Replaces the first "%s" only, by plain text. The format must contain one: otherwise find gives
// npos and replace throws std::out_of_range.
std::string filled(const std::string& format, const std::string& name) {
    std::string text = format;
    text.replace(text.find("%s"), 2, name);
    return text;
}

}  // namespace

class PrologueEndPopupTest : public PopupsFixture {
protected:
    // Event -1 stands for the common prologue. The 20 frames let the message settle before it is
    // read or tapped.
    PrologueEndPopup* show(int event) {
        PrologueEndPopup* popup = PrologueEndPopup::create(4, event);
        EXPECT_NE(popup, nullptr);
        scene()->addChild(popup);
        frames(20);
        return popup;
    }
    static SettingsStore* settings() { return SettingsStore::getInstance(); }
};

TEST_F(PrologueEndPopupTest, CommonPrologueEndsTheFirstRunAndLeadsToTheHowToScreen) {
    // From 0 the value must rise to 1, and from 1 it must stay there.
    for (int installState : {0, 1}) {
        SCOPED_TRACE(installState);
        settings()->setIntegerForKey("install_state", installState);
        // These start values differ from the expected ones, 1 and false, as do the fallbacks given
        // to the getters below, so a missing write cannot pass unnoticed.
        settings()->setIntegerForKey("select_typeof_story", 2);
        settings()->setBoolForKey("login_firsttime_inday", true);
        PrologueEndPopup* popup = show(-1);
        EXPECT_EQ(popup->getMode(), 4);
        PopupModalLayer* message = messageOf(popup);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getZOrder(), PrologueEndPopup::MESSAGE_Z);
        EXPECT_EQ(message->getType(), E_POPUP_TYPE_OK);
        EXPECT_EQ(message->getMessageLabel()->getString(), popups_test::kPrologueEnd);

        tapNode(message->getButton1()->getItem());
        EXPECT_EQ(settings()->getIntegerForKey("install_state", 0), 1);
        EXPECT_EQ(settings()->getIntegerForKey("select_typeof_story", 0), 1);
        EXPECT_FALSE(settings()->getBoolForKey("login_firsttime_inday", true));
        EXPECT_EQ(messageOf(popup), nullptr);  // closed

        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.3f);
        auto* howto = dynamic_cast<HowtoScene*>(fade.layer);
        ASSERT_NE(howto, nullptr);
        EXPECT_EQ(howto->getTag(), HowtoScene::TAG);
        EXPECT_TRUE(howto->isAfterPrologue());
        frames(30);
        // The fade has replaced the running scene, so the second pass needs a new one to add its
        // popup to.
        restartScene();
    }
}

TEST_F(PrologueEndPopupTest, EventPrologueIsMarkedEnteredAndLeadsToTheEventTitle) {
    settings()->setIntegerForKey("install_state", 0);
    ASSERT_FALSE(EventUtils::isEnterEvent(E_EVENT_ID_MARCH));
    PrologueEndPopup* popup = show(E_EVENT_ID_MARCH);
    PopupModalLayer* message = messageOf(popup);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getMessageLabel()->getString(),
              filled(popups_test::kEventPrologueEnd, popups_test::kSpringDate));

    tapNode(message->getButton1()->getItem());
    EXPECT_TRUE(EventUtils::isEnterEvent(E_EVENT_ID_MARCH));
    EXPECT_EQ(EventUtils::getModeEvent(), E_MODE_EVENT);
    // Unlike the common prologue, an event prologue leaves the first run open.
    EXPECT_EQ(settings()->getIntegerForKey("install_state", 0), 0);
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.3f);
    auto* title = dynamic_cast<TitleScene*>(fade.layer);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getEventId(), E_EVENT_ID_MARCH);
}

// The sentence comes from the strings file: a stray format sign in it, or an event without a
// name, gives a readable text and no crash.
TEST_F(PrologueEndPopupTest, TheEventSentenceIsFilledWithoutFormatting) {
    // Only the first "%s" takes the name; "%d%n" and the second "%s" must come out unchanged,
    // which a printf-style call would not do.
    writeStrings("%d%n Prologue of %s done %s");
    PrologueEndPopup* popup = show(E_EVENT_ID_MARCH);
    EXPECT_EQ(messageOf(popup)->getMessageLabel()->getString(),
              std::string("%d%n Prologue of ") + popups_test::kSpringDate + " done %s");
    popup->removeFromParent();

    // Event 12 has no name, so the sentence gets "none" and one log line tells of it.
    popup = show(12);
    EXPECT_EQ(messageOf(popup)->getMessageLabel()->getString(), "%d%n Prologue of none done %s");
    EXPECT_EQ(countLines("PrologueEndPopup::init: no event 12"), 1);
}
