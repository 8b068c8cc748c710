// The window's events as the game's input, fed by hand: no display is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "host/WindowInput.h"
#include "tests/support/DirectorFixture.h"

using namespace zorvi;
using namespace zorvi::host;

namespace {

// Writes each touch phase with its location, and each back key.
class InputLog : public Layer {
public:
    ZORVI_CREATE_FUNC(InputLog)
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    // note() returns true, which claims the touch, so that its later phases come to this layer
    // too.
    bool onTouchBegan(Touch* t) override { return note("began", t); }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    void keyBackClicked() override { log << "back "; }

    std::ostringstream log;

private:
    // Each entry ends in a space, so the expected logs in the tests do too.
    bool note(const char* phase, Touch* t) {
        log << phase << " " << t->getLocation().x << "," << t->getLocation().y << " ";
        return true;
    }
};

// Made to be handed straight to WindowInput, not sent through SDL's queue, so no window id is
// filled in.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A repeat other than 0 marks a key press that SDL reports because the key is being held down.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class WindowInputTest : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // The scene is already running when the layer is added to it.
        Scene* scene = runEmptyScene();
        layer_ = InputLog::create();
        scene->addChild(layer_);
    }
    // Feeds the events; the log, and whether every event let the run go on.
    std::string feed(const std::vector<SDL_Event>& events, bool& goesOn) {
        // One refusal is enough to turn this false, but the remaining events are still fed, so the
        // log covers the whole list.
        goesOn = true;
        for (const SDL_Event& e : events)
            if (!input_.handle(e)) goesOn = false;
        return layer_->log.str();
    }

    // The frame is 100 points high, so a press at y = 20 from the top is logged as 100 - 20 - 0.5
    // = 79.5.
    WindowInput input_{100};
    InputLog* layer_ = nullptr;
};

}  // namespace

// Half a point is added to x, and y becomes height - y - 0.5: in a frame 1136 high, the bottom row
// 1135 gives 0.5 and the top row 0 gives 1135.5.
TEST(WindowPoint, IsTheCentreOfTheFramePointWithTheOriginBottomLeft) {
    EXPECT_EQ(WindowInput::toWindowPoint(0, 0, 1136), Vec2(0.5f, 1135.5f));
    EXPECT_EQ(WindowInput::toWindowPoint(639, 1135, 1136), Vec2(639.5f, 0.5f));
    EXPECT_EQ(WindowInput::toWindowPoint(20, 30, 100), Vec2(20.5f, 69.5f));
}

TEST_F(WindowInputTest, TheLeftButtonIsOneTouchAndTheBackKeysPressOnce) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        const char* log;
        bool goesOn;
    };
    // In the focus case the window event has no position of its own, so the cancel is logged at
    // the last move, (4, 4), and the release after it adds nothing. In the second press case the
    // press at (2, 2) leaves no trace, yet the release at (3, 3) ends the first touch. Of the four
    // key events, the repeat and the letter are ignored, which leaves two "back" entries.
    const Case cases[] = {
        {"press, drag, release",
         {button(SDL_MOUSEBUTTONDOWN, 10, 20), motion(11, 22), motion(12, 24),
          button(SDL_MOUSEBUTTONUP, 13, 26)},
         "began 10.5,79.5 moved 11.5,77.5 moved 12.5,75.5 ended 13.5,73.5 ",
         true},
        {"moves without a press and other buttons are not touches",
         {motion(5, 5), button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
          button(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONUP, 5, 5)},
         "",
         true},
        {"a second press while down is not a second touch",
         {button(SDL_MOUSEBUTTONDOWN, 1, 1), button(SDL_MOUSEBUTTONDOWN, 2, 2),
          button(SDL_MOUSEBUTTONUP, 3, 3)},
         "began 1.5,98.5 ended 3.5,96.5 ",
         true},
        {"losing focus cancels a press",
         {button(SDL_MOUSEBUTTONDOWN, 1, 1), motion(4, 4),
          windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), button(SDL_MOUSEBUTTONUP, 4, 4)},
         "began 1.5,98.5 moved 4.5,95.5 cancelled 4.5,95.5 ",
         true},
        {"escape and backspace are the back key, held keys do not repeat",
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_BACKSPACE), key(SDLK_a)},
         "back back ",
         true},
        {"closing the window ends the run", {SDL_Event{SDL_QUIT}}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one layer and one WindowInput, so the log is emptied before each.
        layer_->log.str("");
        bool goesOn = true;
        EXPECT_EQ(feed(c.events, goesOn), c.log);
        EXPECT_EQ(goesOn, c.goesOn);
        // A touch left open by one case would make the next case's press count as a second one.
        EXPECT_EQ(director()->getTouchDispatcher()->getActiveTouchCount(), 0u);
    }
}
