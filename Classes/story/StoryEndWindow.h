#pragma once
// What the two end-of-story popups (the still popup and the route-end popup) share: the modal
// set-up, the popping window of 564 design units by its shape, the placing of its pieces, and
// the advert changes on entering and leaving.
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

class CustomMenu;

// Design units.
struct StoryEndWindowShape {
    int height;       // window height H
    int frameOffset;  // top and bottom frame pieces at H / 2 +- this
    int bodyHeight;   // the stretched body between them
};

namespace story_end {

constexpr int WINDOW_WIDTH = 564;
constexpr float POP_IN_DURATION = 0.2f;

// Touches claimed and swallowed at `priority` while `layer` is in the scene graph, the
// content scale factor set to 640 / window width, a half-dark screen under everything.
// Returns scale = window width / 640.
float setUpModal(zorvi::Layer* layer, int priority);

// The window: a transparent layer of 564 x H (x scale) centred on the screen, holding the
// frame pieces and scaled to 0; it scales to 1 in 0.2 s and then calls `poppedIn`. Added to
// `layer` at z `zOrder` with `tag`.
zorvi::LayerColor* addWindow(zorvi::Layer* layer, const StoryEndWindowShape& shape, float scale,
                             int zOrder, int tag, std::function<void()> poppedIn);

// (282 + x, H / 2 + y) x scale: a point of the window given from its centre.
zorvi::Vec2 windowPoint(const StoryEndWindowShape& shape, float scale, float x, float y);

// A one-picture button centred on `position` (window coordinates); null, logged, when the
// picture is missing.
CustomMenu* createButton(const char* image, zorvi::Ref* target, const zorvi::MenuCallback& selector,
                         const zorvi::Vec2& position);

// Adds a piece made at set-up to the window at z 1; a missing piece is skipped.
void addPiece(zorvi::Node* window, zorvi::Node* piece);
void addPiece(zorvi::Node* window, CustomMenu* button);

// The footer banner shown and the icon advert hidden while the popup is on screen.
void advertsOnEnter();
// The footer banner shown, the icon advert back.
void advertsOnExit();

// Fades to `next` in `duration` seconds; a missing scene is logged and nothing happens.
void fadeTo(zorvi::Scene* next, float duration, const char* caller);

}  // namespace story_end
