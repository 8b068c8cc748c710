/*
 * Shows part of a sprite as a bar: the setters reject NaN and clamp their values, and drawing
 * turns those values into two rectangles. visibleFraction works out the shown part in fractions.
 * getVisibleRect scales it by the timer's content size for the destination, and
 * getVisibleTextureRect scales it by the sprite's texture rectangle for the source. Both start
 * from the same fractions, so picture and place stay in step. Nothing is cached, so a changed
 * percentage, midpoint or rate takes effect at the next draw.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"

namespace zorvi {

namespace {

// Infinities pass this test; clampUnit then brings them to 0 or 1.
bool isNumber(const Vec2& v) { return !std::isnan(v.x) && !std::isnan(v.y); }

Vec2 clampUnit(const Vec2& v) {
    return Vec2(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f));
}

// The shown span [start, start + length] of one axis, in fractions.
void barSpan(float midpoint, float rate, float progress, float& start, float& length) {
    // With midpoint 0.25, rate 0.5 and progress 0.5, length is 1 - 0.5 + 0.25 = 0.75 and start is
    // 0.25 * 0.25 = 0.0625. At progress 1 the length is 1 and the start 0, whatever the midpoint.
    length = 1 - rate + rate * progress;
    start = midpoint * (1 - length);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer: no sprite");
        return false;
    }
    if (!init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer: no sprite to show; kept the current one");
        return;
    }
    sprite_.reset(sprite);
    // The size is taken once, here; if the sprite's size changes later, the timer keeps the old
    // one until setSprite runs again.
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    if (!isNumber(midpoint)) {
        log("ProgressTimer: midpoint is not a number; ignored");
        return;
    }
    midpoint_ = clampUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    if (!isNumber(rate)) {
        log("ProgressTimer: bar change rate is not a number; ignored");
        return;
    }
    barChangeRate_ = clampUnit(rate);
}

void ProgressTimer::setPercentage(float percentage) {
    // Tested before the clamp because NaN fails both of std::clamp's comparisons and would come
    // out unchanged.
    if (std::isnan(percentage)) {
        log("ProgressTimer: percentage is not a number; kept %g", static_cast<double>(percentage_));
        return;
    }
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressTimer::visibleFraction() const {
    const float progress = percentage_ / 100;
    Rect r;
    barSpan(midpoint_.x, barChangeRate_.x, progress, r.origin.x, r.size.width);
    barSpan(midpoint_.y, barChangeRate_.y, progress, r.origin.y, r.size.height);
    return r;
}

Rect ProgressTimer::getVisibleRect() const {
    const Rect f = visibleFraction();
    const Size& size = getContentSize();
    return Rect(f.origin.x * size.width, f.origin.y * size.height, f.size.width * size.width,
                f.size.height * size.height);
}

Rect ProgressTimer::getVisibleTextureRect() const {
    if (!sprite_) return Rect();
    const Rect f = visibleFraction();
    const Rect& tex = sprite_->getTextureRect();
    // Edges in pixels from the rectangle's left and bottom, then mirrored by the flips.
    float left = f.getMinX() * tex.size.width, right = f.getMaxX() * tex.size.width;
    float bottom = f.getMinY() * tex.size.height, top = f.getMaxY() * tex.size.height;
    // Mirroring reverses the order of the edges, hence the swap. With a width of 100 and a shown
    // span of 0 to 30, the edges become 100 and 70, then 70 and 100 after the swap.
    if (sprite_->isFlipX()) {
        left = tex.size.width - left;
        right = tex.size.width - right;
        std::swap(left, right);
    }
    if (sprite_->isFlipY()) {
        bottom = tex.size.height - bottom;
        top = tex.size.height - top;
        std::swap(bottom, top);
    }
    // Texture rows run from the top.
    return Rect(tex.origin.x + left, tex.origin.y + (tex.size.height - top), right - left,
                top - bottom);
}

std::string ProgressTimer::getPictureName() const {
    return sprite_ ? sprite_->getPictureName() : "";
}

void ProgressTimer::draw(DrawContext& context) {
    if (!sprite_) return;
    const Color3B& own = sprite_->getColor();
    const Color4B shown = context.getDisplayedColor(sprite_->getOpacity());
    const Color4B color(DrawContext::multiply(shown.r, own.r), DrawContext::multiply(shown.g, own.g),
                        DrawContext::multiply(shown.b, own.b), shown.a);
    const Rect dest = getVisibleRect();
    // At 0 percent an axis with rate 1 has no length, so nothing is drawn.
    if (dest.size.width <= 0 || dest.size.height <= 0) return;
    if (Texture2D* texture = sprite_->getTexture()) {
        context.drawTexture(texture, getVisibleTextureRect(), dest, color, sprite_->getBlendFunc(),
                            sprite_->isFlipX(), sprite_->isFlipY());
    } else {
        context.fillRect(dest, color, sprite_->getBlendFunc());
    }
}

}  // namespace zorvi
