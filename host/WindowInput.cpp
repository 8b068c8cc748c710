/*
 * Turns SDL's queued events into calls on the director's touch and keypad dispatchers. pollEvents
 * passes each waiting event to handle, which remembers between events whether a press is down and
 * where it last was. Moves and releases count only during a press, so touchBegan comes first and a
 * press ends once, as ended or cancelled.
 */
#include "host/WindowInput.h"

#include <SDL.h>

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace zorvi {
namespace host {
namespace {

constexpr int kMouseTouch = 0;

}  // namespace

Vec2 WindowInput::toWindowPoint(int x, int y, float frameHeight) {
    // In a frame 480 high, the top row y=0 becomes 479.5 and the bottom row y=479 becomes 0.5.
    return Vec2(static_cast<float>(x) + 0.5f, frameHeight - (static_cast<float>(y) + 0.5f));
}

bool WindowInput::pollEvents() {
    SDL_Event event;
    bool open = true;
    // A close request does not stop the loop, so the events queued behind it are still handled.
    while (SDL_PollEvent(&event))
        if (!handle(event)) open = false;
    return open;
}

bool WindowInput::handle(const SDL_Event& event) {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || pressed_) break;
            pressed_ = true;
            last_ = toWindowPoint(event.button.x, event.button.y, frameHeight_);
            touches->touchBegan(kMouseTouch, last_);
            break;
        case SDL_MOUSEMOTION:
            if (!pressed_) break;
            last_ = toWindowPoint(event.motion.x, event.motion.y, frameHeight_);
            touches->touchMoved(kMouseTouch, last_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            pressed_ = false;
            touches->touchEnded(kMouseTouch, toWindowPoint(event.button.x, event.button.y, frameHeight_));
            break;
        case SDL_WINDOWEVENT:
            // A focus event carries no position, so the cancel uses the last point seen.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressed_) {
                pressed_ = false;
                touches->touchCancelled(kMouseTouch, last_);
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)
                director->getKeypadDispatcher()->dispatchBackKey();
            break;
        default:
            break;
    }
    return true;
}

}  // namespace host
}  // namespace zorvi
