#pragma once
// Pieces the home screens' framed popups share.
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace home_popup {

// The close button "Common/btn_x_close.png" with anchor (0.6, 0.6) on the frame's top-right
// corner (width, height).
void addCloseButton(zorvi::Node* frame, int width, int height, zorvi::Ref* target,
                    const zorvi::MenuCallback& handler);

// The four hero rows "Profile/zorviforeign_chara_select_1.png" to "_4.png" at x = width / 2
// and y 456, 336, 216, 96 (design units x scale), under the header
// "Profile/zorviforeign_header_chara.png" at headerY. Each row is a button whose item tag is
// the hero's id, except the row of `marked` (-1: none), which is a plain picture carrying the
// marker "Profile/zorviforeign_chara_select.png" at its centre.
void addHeroRows(zorvi::Node* frame, int width, float scale, int headerY, int marked, zorvi::Ref* target,
                 const zorvi::MenuCallback& handler);

// The tag of a pressed item; -1 when the sender is absent or no node.
int senderTag(zorvi::Ref* sender);

// Replaces the running scene by `next` through a 0.5 s fade; nothing when `next` is null.
void fadeTo(zorvi::Scene* next);

}  // namespace home_popup
