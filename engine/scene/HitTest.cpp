/*
 * Carries a window point back through a node's world transform and tests it against the node's
 * content rectangle.
 */
#include "engine/scene/HitTest.h"

#include "engine/scene/Node.h"

namespace zorvi {

bool windowToNodeSpace(const Node& node, const Vec2& windowPoint, Vec2& nodePoint) {
    const AffineTransform t = node.getNodeToWorldTransform();
    // A zero determinant means the transform flattens the plane and has no inverse; nodePoint is
    // then left untouched.
    if (t.a * t.d - t.b * t.c == 0) return false;
    nodePoint = t.inverse().apply(windowPoint);
    return true;
}

bool nodeContainsWindowPoint(const Node& node, const Vec2& windowPoint) {
    const Size& size = node.getContentSize();
    if (size.width <= 0 || size.height <= 0) return false;
    Vec2 local;
    return windowToNodeSpace(node, windowPoint, local) && Rect(Vec2(), size).containsPoint(local);
}

}  // namespace zorvi
