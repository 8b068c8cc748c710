#pragma once
// What the heart warnings (TicketPopup, EnoughTicketPopup, StoryCheckPopup) share: a layer
// that dims the screen, swallows every touch at priority -128 while in the scene graph, and
// carries one message popup at z 1000.
#include "engine/scene/Layer.h"

class PopupModalLayer;

namespace ticket_popup_support {

constexpr int kMessageZ = 1000;

// Makes `owner` the dimmed modal layer and shows the configured `message` on it (set up
// everything but the adding first: type, texts, observer).
void present(zorvi::Layer* owner, PopupModalLayer* message);

// The message popup on `owner`; null once it is gone.
PopupModalLayer* messageOf(const zorvi::Layer* owner);

}  // namespace ticket_popup_support
