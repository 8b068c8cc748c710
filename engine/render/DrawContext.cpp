/*
 * Walks a node tree and turns the nodes' rectangles into triangles for the canvas. visit() keeps a
 * State on its own stack frame and points state_ at it, so getters and helpers called from draw()
 * read the current node's values. Rectangles end in quad(), which applies that transform, while
 * clips sit on a separate stack already in frame space. Code that moves state_ must put it back,
 * because a State dies with its visit.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace zorvi {

namespace {
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

Color3B multiplyColor(const Color3B& a, const Color3B& b) {
    return {DrawContext::multiply(a.r, b.r), DrawContext::multiply(a.g, b.g), DrawContext::multiply(a.b, b.b)};
}
}  // namespace

DrawContext::DrawContext(Canvas& canvas) : canvas_(canvas) {}

// Adding 127 rounds to the nearest value: 128 * 127 = 16256, plus 127 is 16383, which gives 64
// where plain division gives 63. A factor of 255 leaves the other unchanged.
uint8_t DrawContext::multiply(uint8_t value, uint8_t other) {
    return static_cast<uint8_t>((static_cast<unsigned>(value) * other + 127) / 255);
}

Color4B DrawContext::getDisplayedColor(uint8_t alpha) const {
    return Color4B(state_->color, multiply(alpha, state_->opacity));
}

void DrawContext::drawTree(Node* root) {
    if (root == nullptr) return;
    State* saved = state_;
    // A parentless root starts in frame space; one with a parent is placed as it stands.
    State start;
    // visit() applies the root's own transform, so the parent's goes in here. Opacity and colour
    // still start from opaque white.
    if (Node* parent = root->getParent()) start.transform = parent->getNodeToWorldTransform();
    visit(root, start);
    state_ = saved;
}

void DrawContext::drawPart(Node* part) {
    if (part == nullptr) return;
    State* saved = state_;
    // The copy passes on the displayed opacity and colour whatever the node's cascade flags say. A
    // clip the node has set stays on the stack until its own visit() pops it.
    State from = *state_;
    from.clipped = false;
    visit(part, from);
    state_ = saved;
}

void DrawContext::visit(Node* node, const State& parent) {
    if (!node->isVisible()) return;
    State state;
    state.transform = parent.transform.concat(node->getNodeToParentTransform());
    state.opacity = multiply(node->getOpacity(), parent.opacity);
    state.color = multiplyColor(node->getColor(), parent.color);

    // What the children start from: the node's displayed values only when it passes them on.
    State passed;
    passed.transform = state.transform;
    if (node->isCascadeOpacityEnabled()) passed.opacity = state.opacity;
    if (node->isCascadeColorEnabled()) passed.color = state.color;

    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    state_ = &state;
    // Relies on children being sorted by z: the first one with z >= 0 ends this loop.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        visit(children[i], passed);
        // The child's visit() left state_ on a State that no longer exists.
        state_ = &state;
    }
    if (state.opacity > 0) node->draw(*this);
    for (; i < children.size(); ++i) {
        visit(children[i], passed);
        state_ = &state;
    }
    // Popped after the last child, so that siblings drawn next get the enclosing clip back, or
    // none.
    if (state.clipped) {
        clips_.pop_back();
        applyClip();
    }
}

// Corners and uv share one order, which the indices split along the diagonal from 0 to 2. The
// colour is used as given: node opacity counts when the caller mixed it in, as getDisplayedColor()
// does.
void DrawContext::quad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], const Color4B& color,
                       const BlendFunc& blend) {
    CanvasVertex v[4];
    for (int k = 0; k < 4; ++k) {
        v[k].position = state_->transform.apply(corners[k]);
        v[k].color = color;
        v[k].texCoord = uv[k];
    }
    canvas_.drawTriangles(texture, v, 4, kQuadIndices, 6, blend);
}

void DrawContext::drawTexture(Texture2D* texture, const Rect& source, const Rect& dest, const Color4B& color,
                              const BlendFunc& blend, bool flipX, bool flipY) {
    if (texture == nullptr || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    // Other blends can change pixels even at alpha 0, so they go on.
    if (color.a == 0 && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) return;
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    float left = source.getMinX() / w, right = source.getMaxX() / w;
    // Texture rows run from the top, node space from the bottom.
    float top = source.getMinY() / h, bottom = source.getMaxY() / h;
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    const Vec2 corners[4] = {{dest.getMinX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMaxY()},
                             {dest.getMinX(), dest.getMaxY()}};
    // With a texture 64 high, source rows 16 to 32 give top 0.25 and bottom 0.5, and the lower
    // corners take 0.5.
    const Vec2 uv[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    quad(texture, corners, uv, color, blend);
}

void DrawContext::fillRect(const Rect& dest, const Color4B& color, const BlendFunc& blend) {
    if (color.a == 0 && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) return;
    if (dest.size.width <= 0 || dest.size.height <= 0) return;
    const Vec2 corners[4] = {{dest.getMinX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMaxY()},
                             {dest.getMinX(), dest.getMaxY()}};
    const Vec2 uv[4] = {};
    quad(nullptr, corners, uv, color, blend);
}

void DrawContext::strokeRect(const Rect& dest, float width, const Color4B& color) {
    const float x0 = dest.getMinX(), y0 = dest.getMinY(), x1 = dest.getMaxX(), y1 = dest.getMaxY();
    // Stops opposite bars overlapping: width 3 on a 10 x 4 rectangle becomes 2, and the side bars
    // get height 0, which fillRect() skips.
    width = std::min({width, dest.size.width / 2, dest.size.height / 2});
    if (width <= 0) return;
    fillRect(Rect(x0, y0, x1 - x0, width), color);
    fillRect(Rect(x0, y1 - width, x1 - x0, width), color);
    // The side bars leave out the corners, so a translucent colour is not blended twice there.
    fillRect(Rect(x0, y0 + width, width, y1 - y0 - 2 * width), color);
    fillRect(Rect(x1 - width, y0 + width, width, y1 - y0 - 2 * width), color);
}

void DrawContext::fillFrame(const Color4B& color) {
    // Swapped for the fill and put back, since draw() may go on drawing. The current clip still
    // applies.
    const AffineTransform saved = state_->transform;
    state_->transform = AffineTransform::identity();
    fillRect(Rect(Vec2(), canvas_.getFrameSize()), color);
    state_->transform = saved;
}

void DrawContext::clipChildren(const Rect& rect) {
    if (state_->clipped) {  // a second clip of the same node replaces its first
        clips_.pop_back();
        state_->clipped = false;
    }
    Rect box = state_->transform.apply(rect);
    if (!clips_.empty()) {
        const Rect& below = clips_.back();
        const float x0 = std::max(box.getMinX(), below.getMinX());
        const float y0 = std::max(box.getMinY(), below.getMinY());
        const float x1 = std::min(box.getMaxX(), below.getMaxX());
        const float y1 = std::min(box.getMaxY(), below.getMaxY());
        // Boxes that do not meet get size 0 instead of a negative one.
        box = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(box);
    state_->clipped = true;
    applyClip();
}

// The pointer leads into clips_, so it is sent again after a push or pop.
void DrawContext::applyClip() { canvas_.setClipRect(clips_.empty() ? nullptr : &clips_.back()); }

}  // namespace zorvi
