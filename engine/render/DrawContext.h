#pragma once
// What a node draws with. The context walks a tree in draw order (children with z < 0, the
// node itself, then children with z >= 0, as Node::visitInDrawOrder) and calls each node's
// draw() with the node's state set: its transform to the frame, and its displayed colour
// and opacity.
//
// Colour and opacity rule (see Node.h): a node's displayed opacity is its own, times what
// its parent passes down; the same for colour, channel by channel (value / 255 products).
// A parent passes down only when it cascades (Node::setCascadeOpacityEnabled and
// setCascadeColorEnabled); otherwise its children start from opaque white.
//
// Nothing is drawn for an invisible node or its subtree; a node whose displayed opacity is 0
// is not drawn, but its children are visited (they may not inherit its opacity).
//
// A node may clip its later children (clipChildren, from draw): the children drawn after it
// are cut to a rectangle of its space (the frame-aligned box around it), until the node is
// left. Nested clips intersect.
//
// Helpers take rectangles in the drawing node's own space (points, origin bottom-left); they
// go through the node's full transform, so rotation and skew apply. The walk allocates
// nothing once the clip stack has grown to its depth.
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/scene/AffineTransform.h"
#include "engine/scene/BlendFunc.h"

namespace zorvi {

class Node;
class Texture2D;

class DrawContext {
public:
    explicit DrawContext(Canvas& canvas);

    // Draws `root` and its visible descendants, `root` placed by its own transform (a root
    // without a parent: in frame space). May be called from a draw() (a transition drawing its
    // scenes); the calling node's state is back when it returns.
    void drawTree(Node* root);

    // --- the node being drawn ------------------------------------------------------------------
    const AffineTransform& getTransform() const { return state_->transform; }
    uint8_t getOpacity() const { return state_->opacity; }
    const Color3B& getColor() const { return state_->color; }
    // The displayed colour with `alpha` scaled by the displayed opacity.
    Color4B getDisplayedColor(uint8_t alpha = 255) const;

    // --- drawing, in the node's own space ------------------------------------------------------
    // `source` in texture pixels (origin top-left), shown over `dest`; flips mirror the source.
    void drawTexture(Texture2D* texture, const Rect& source, const Rect& dest, const Color4B& color,
                     const BlendFunc& blend = BlendFunc::ALPHA_NON_PREMULTIPLIED, bool flipX = false,
                     bool flipY = false);
    void fillRect(const Rect& dest, const Color4B& color,
                  const BlendFunc& blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // A frame of `width` points inside `dest`'s edges.
    void strokeRect(const Rect& dest, float width, const Color4B& color);
    // The whole frame, in frame space whatever the node's transform.
    void fillFrame(const Color4B& color);
    // Children drawn after this call (and parts drawn by the node after it) are cut to `rect`
    // of the node's space.
    void clipChildren(const Rect& rect);
    // Draws `part`, a node of the drawing node's own that is not in the tree (a box's text),
    // as if it were a child that takes the node's displayed opacity and colour.
    void drawPart(Node* part);

    Canvas& getCanvas() { return canvas_; }

    // value * other / 255, rounded.
    static uint8_t multiply(uint8_t value, uint8_t other);

private:
    struct State {
        AffineTransform transform;
        uint8_t opacity = 255;
        Color3B color = Color3B::WHITE;
        bool clipped = false;  // this node pushed a clip rectangle
    };

    void visit(Node* node, const State& parent);
    void quad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], const Color4B& color,
              const BlendFunc& blend);
    void applyClip();

    Canvas& canvas_;
    State rootState_;
    State* state_ = &rootState_;
    std::vector<Rect> clips_;  // frame space, each already cut to the one below
};

}  // namespace zorvi
