#pragma once
// Touch hit tests shared by the widgets that take touches (menus, scroll views, edit boxes).
#include "engine/base/Geometry.h"

namespace zorvi {

class Node;

// The window point in the node's own space. False when the node's transform to the window
// cannot be inverted (a zero scale somewhere above it): such a node covers no point.
bool windowToNodeSpace(const Node& node, const Vec2& windowPoint, Vec2& nodePoint);

// True when the window point falls on the node's rectangle (0, 0, content size), edges
// included. A node without width or height covers no point. Visibility is not looked at.
bool nodeContainsWindowPoint(const Node& node, const Vec2& windowPoint);

}  // namespace zorvi
