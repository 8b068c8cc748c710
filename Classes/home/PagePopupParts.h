#pragma once
// Pieces the page popups share: the full-screen notice window of the privacy and notice
// popups, and the page body of the framed page popups.
#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace page_popup {

// On `frame` (the window's size): "Start/zorviforeign_startpage_bg.png" with its lower-left
// corner at the origin, a colour layer (0, 0, 0, 128) over the window, and the window:
// "Common/popup_window_top.png" anchor (0.5, 0) at (W/2, windowTop), the bottom piece 600
// design units lower, the 564 x 560 body 560 units lower (design units x scale).
void addFullScreenWindow(zorvi::Node* frame, const zorvi::Size& winSize, float scale, float windowTop);

// The close button "Common/btn_x_close.png" of the full-screen window, centred at
// (W/2 + 282, y) (design units x scale).
void addFullScreenCloseButton(zorvi::Node* frame, const zorvi::Size& winSize, float scale, float y, zorvi::Ref* target,
                              const zorvi::MenuCallback& handler);

// The 564 x 720 body "Common/popup_window_body.png" centred at (282, 400) of a framed page
// popup (design units x scale).
void addFramedPageBody(zorvi::Node* frame, float scale);

}  // namespace page_popup
