// The event detail popup's buttons, with a listener of the test's own (the layout with the
// event page button) and without one (the layout with the closing date).
#include <string>
#include <vector>

#include "Classes/foundation/EventUtils.h"
#include "Classes/home/EventDetailPopup.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

namespace {

// Notes each call and whether the popup was still on screen then.
class Listener : public EventDetailPopupListener {
public:
    void onBtnClickToEvent() override { calls.push_back(std::string("to-event") + (shown() ? " shown" : "")); }
    void onBtnCloseEvent() override { calls.push_back(std::string("close") + (shown() ? " shown" : "")); }
    // False until a test fills in the popup pointer. After that the answer turns on the popup
    // having a parent, so " shown" is added only to calls that arrive before the popup is taken
    // off the scene.
    bool shown() const { return popup && popup->getParent(); }
    EventDetailPopup* popup = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

class EventDetailPopupTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // The event is set before open() creates a popup, so every case starts from the same one.
        EventUtils::setEventId(E_EVENT_ID_MARCH);
    }
    EventDetailPopup* open(Listener* listener) {
        EventDetailPopup* popup = EventDetailPopup::create();
        EXPECT_NE(popup, nullptr);
        popup->setListener(listener);
        // The back pointer is set before show(), so shown() can already answer when the first call
        // comes.
        if (listener) listener->popup = popup;
        popup->show();
        // Twenty frames let the popup settle before it is tapped. Effects played by then are
        // dropped, so the next takeEffects() holds the button's sound alone.
        frames(20);
        takeEffects();
        return popup;
    }
    static bool isOpen(EventDetailPopup* popup) {
        // The pointer is only compared, not followed, so this can be asked about a popup that has
        // already been removed.
        for (EventDetailPopup* p : onScene<EventDetailPopup>())
            if (p == popup) return true;
        return false;
    }
};

TEST_F(EventDetailPopupTest, WithListenerEachButtonSoundsTellsItAndCloses) {
    struct Case {
        const char* picture;
        _e_se_ sound;
        const char* call;
    };
    const Case cases[] = {
        {"Title/EventDetail/zorviforeign_event_3.png", E_SE_OK, "to-event shown"},
        {"Title/EventDetail/zorviforeign_btn_eventpage.png", E_SE_OK, "to-event shown"},
        {"Common/btn_x_close.png", E_SE_CANCEL, "close shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Listener listener;
        EventDetailPopup* popup = open(&listener);
        CustomMenuItem* button = buttonShowing(popup->getFrame(), c.picture);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        // Comparing the whole list also fails on a second call.
        EXPECT_EQ(listener.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(takeEffects(), played(c.sound));
        frame();
        EXPECT_FALSE(isOpen(popup));
        // An empty journal means the tap did not reach the screen layer underneath.
        EXPECT_EQ(journal_.take(), "");
    }
}

TEST_F(EventDetailPopupTest, WithoutListenerBothButtonsOnlySoundAndClose) {
    struct Case {
        void (EventDetailPopup::*handler)(Ref*);
        _e_se_ sound;
    };
    // The handlers are called directly because in this layout the to-event action has no button to
    // tap.
    for (const Case& c : {Case{&EventDetailPopup::onClickBtnToEvent, E_SE_OK},
                          Case{&EventDetailPopup::onClickBtnClose, E_SE_CANCEL}}) {
        EventDetailPopup* popup = open(nullptr);
        // The closing-date layout: the event picture is no button, the close cross is.
        EXPECT_EQ(buttonShowing(popup->getFrame(), "zorviforeign_event_3.png"), nullptr);
        EXPECT_EQ(buttonsIn(popup->getFrame()).size(), 1u);
        (popup->*c.handler)(nullptr);
        EXPECT_EQ(takeEffects(), played(c.sound));
        frame();
        EXPECT_FALSE(isOpen(popup));
        // Without a listener, neither handler may start a scene change of its own.
        EXPECT_EQ(startedFade().layer, nullptr);
    }
}
