#pragma once
// Steps the framed and full-screen popup bases share.
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

namespace popup_support {

// Sets the content scale factor to 640 / window width again, covers the screen with a
// colour layer at z 0, and makes the popup a swallowing touch handler at priority -128 while
// it is in the scene graph.
void prepareModal(zorvi::Layer* popup, const zorvi::Color4B& screenColor);

// The framed window of the modal layers, 564 x `height` design units times `scale`: a fully
// transparent colour layer holding the top and bottom pieces `frameOffset` units above and
// below its centre and the body picture cut at `bodyHeight` units and stretched over the middle
// at that height. It starts at scale 0, for its pop-in; the caller places it. Null when the
// layer cannot be made.
zorvi::LayerColor* makeFramedWindow(float height, float frameOffset, float bodyHeight, float scale);
// Attaches the popup to `parentNode` at z 10000000, else to the running scene at z 100;
// with neither, logs "<owner>::show: no running scene to show on".
void attach(zorvi::Layer* popup, zorvi::Node* parentNode, const char* owner);

}  // namespace popup_support
