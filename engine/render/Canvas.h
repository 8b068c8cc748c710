#pragma once
// What a renderer backend draws with: triangles (textured or plain) in a blend mode, inside a
// clip rectangle. Positions are frame points, origin bottom-left; texture coordinates are
// fractions of the texture, origin top-left. The vertex colour multiplies the texture's
// straight RGBA pixels (a plain triangle is its vertex colour).
//
// Blend functions map to the backend's fixed modes: (source alpha, one minus source alpha) is
// the ordinary blend, (source alpha, one) adds, (one, zero) copies, (destination colour, zero)
// multiplies; any other pair draws as the ordinary blend, logged once per pair.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/BlendFunc.h"

namespace zorvi {

class Texture2D;

struct CanvasVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // `texture` null draws plain triangles. Indices pick vertices, three a triangle.
    virtual void drawTriangles(Texture2D* texture, const CanvasVertex* vertices, int vertexCount,
                               const int* indices, int indexCount, const BlendFunc& blend) = 0;
    // Later triangles are cut to `rect` (frame points, origin bottom-left); null: no clip.
    virtual void setClipRect(const Rect* rect) = 0;
    // The frame's size in points.
    virtual Size getFrameSize() const = 0;
};

}  // namespace zorvi
