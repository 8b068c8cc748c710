#pragma once
// What the three reward-movie popups build alike: the character standing on the frame, a
// centred picture, and a one-picture button. Positions are in the frame node.
#include <string>

#include "Classes/foundation/CustomMenu.h"
#include "engine/base/Geometry.h"

namespace zorvi {
class Node;
}

namespace movie_ad_popup {

// "Title/Ad/Popup/zorviforeign_popup_chara_<kind>_<number>.png", centred on the frame's
// middle and standing on its top edge; a number outside 1-4 (no offer drawn one yet) shows
// character 1.
void addCharacter(zorvi::Node* frame, int kind, int number);
// The picture centred on `position`; nothing (and a log line) when it cannot be loaded.
void addPicture(zorvi::Node* frame, const std::string& path, const zorvi::Vec2& position);
// The button's menu added to the frame; null (and a log line) when it cannot be made. Its
// position is set by the caller, which may need the picture's width first.
CustomMenu* addButton(zorvi::Node* frame, const char* image, zorvi::Ref* target, const zorvi::MenuCallback& selector);

}  // namespace movie_ad_popup
