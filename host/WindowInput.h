#pragma once
// The desktop window's events as the game's input.
//
// The left mouse button pressed, dragged and released is touch 0: began, moved, ended, in
// window points with the origin bottom-left (SDL hands the host frame points with the origin
// top-left; a point stands for its centre). A press still down when the window loses focus is
// cancelled. Escape and Backspace are the back key, once per press (held keys do not repeat).
// Closing the window asks the run to end. Render thread.
#include "engine/base/Geometry.h"

union SDL_Event;

namespace zorvi {
namespace host {

class WindowInput {
public:
    explicit WindowInput(float frameHeight) : frameHeight_(frameHeight) {}

    // Handles every event waiting in SDL's queue; false once the window was asked to close.
    bool pollEvents();
    // One event; false when it asks the run to end.
    bool handle(const SDL_Event& event);

    // A frame point of SDL's (origin top-left) as a window point of the scene's.
    static Vec2 toWindowPoint(int x, int y, float frameHeight);

private:
    float frameHeight_;
    bool pressed_ = false;
    Vec2 last_;
};

}  // namespace host
}  // namespace zorvi
