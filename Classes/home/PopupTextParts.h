#pragma once
// The text and buttons of the small framed popups that say one thing and offer one or two
// buttons (language change, picture download). Positions and sizes are design units; the
// helpers multiply them by `scale`.
#include <string>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace popup_text {

// A white "arial" label of `text`, anchored at its centre on (x, y), z 1; `wrapWidth` 0 does
// not wrap. Null when it cannot be made.
zorvi::Node* addText(zorvi::Node* frame, const std::string& text, float fontSize, float x, float y, float scale,
                     float wrapWidth = 0);

// A one-picture button centred on (x, y), drawn at `pictureScale`. Null when the picture is
// missing (logged).
zorvi::Node* addButton(zorvi::Node* frame, const char* picture, zorvi::Ref* target,
                       const zorvi::MenuCallback& handler, float x, float y, float scale, float pictureScale = 1);

}  // namespace popup_text
