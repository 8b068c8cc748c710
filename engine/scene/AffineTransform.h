#pragma once
// A 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
#include "engine/base/Geometry.h"

namespace zorvi {

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this after `first`: p -> this(first(p)).
    AffineTransform concat(const AffineTransform& first) const;
    // The identity when the transform cannot be inverted (a zero scale).
    AffineTransform inverse() const;
};

}  // namespace zorvi
