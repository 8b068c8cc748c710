/*
 * Shows a rectangle of a texture, or a plain coloured rectangle, as a scene node. The static
 * creators hand an init call to build, which returns an autoreleased sprite or null. Texture,
 * rectangle and frame changes store the texture first, because fitRect cuts the requested
 * rectangle against texture_. applyRect then stores the result in rect_ and derives the content
 * size from it. Drawing and pixel lookup both map rect_, in pixels with y down, onto that content
 * size, in points with y up.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/TextureCache.h"

namespace zorvi {

namespace {

// NaN compares false with everything, so a test for negative sizes alone would let it through to
// the clamping in fitRect.
bool isFinite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// new + the given init + autorelease; null when the init fails.
template <class Init>
Sprite* build(Init&& init) {
    auto* sprite = new Sprite();
    if (!init(*sprite)) {
        delete sprite;
        return nullptr;
    }
    // Only an initialised sprite goes to the autorelease pool. Had it gone there before the init,
    // the delete above would leave the pool holding a dead object.
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create(const std::string& file) {
    return build([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return build([&](Sprite& s) { return s.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return build([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return build([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return build([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    // Each initWith path passes through init, so sprites made from files, textures and frames all
    // share the centre anchor.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return initWithFile(file, Rect(Vec2(), texture->getContentSizeInPixels()));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture || !initWithTexture(texture, rect)) return false;
    // Must follow initWithTexture, which sets the name to the texture's key; the name as given by
    // the caller replaces it.
    pictureName_ = file;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSizeInPixels()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    if (!init()) return false;
    texture_.reset(texture);
    pictureName_ = texture->getKey();
    Rect fitted;
    // A refused rectangle fails the whole init, so build deletes the sprite and the creator
    // returns null.
    if (!fitRect(rect, fitted)) return false;
    applyRect(fitted);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame");
        return false;
    }
    if (!init()) return false;
    // A frame rectangle that is refused does not fail this init: setSpriteFrame falls back to an
    // empty rectangle and the sprite is still created.
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_.get()) return;
    texture_.reset(texture);
    pictureName_ = texture ? texture->getKey() : "";
    // Tested before the rectangle is touched, since an empty one would stay empty after cutting
    // and show nothing of the new texture.
    const bool empty = rect_.size.width <= 0 || rect_.size.height <= 0;
    if (texture && empty) {
        applyRect(Rect(Vec2(), texture->getContentSizeInPixels()));
        return;
    }
    Rect fitted;
    // The old rectangle is kept where it fits: 64 x 64 at the origin becomes 32 x 64 on a 32 x 128
    // texture. With a null texture it passes through uncut and is then read as points.
    applyRect(fitRect(rect_, fitted) ? fitted : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    Rect fitted;
    if (fitRect(rect, fitted)) applyRect(fitted);
}

// Writes only to `fitted`, never to the sprite, so each caller decides what a refusal means:
// setTextureRect keeps the old rectangle, while setTexture and setSpriteFrame use an empty one.
bool Sprite::fitRect(const Rect& rect, Rect& fitted) const {
    if (!isFinite(rect) || rect.size.width < 0 || rect.size.height < 0) {
        log("Sprite: rectangle (%g, %g, %g, %g) is not valid; kept the current one",
            static_cast<double>(rect.origin.x), static_cast<double>(rect.origin.y),
            static_cast<double>(rect.size.width), static_cast<double>(rect.size.height));
        return false;
    }
    fitted = rect;
    if (!texture_) return true;
    const Size pixels = texture_->getContentSizeInPixels();
    // On a 100 x 50 texture, (80, 40, 40, 20) gives corners (80, 40) and (100, 50), so the result
    // is (80, 40, 20, 10). Using minX and minY as lower bounds for the far corner keeps the size
    // from going negative: a rectangle starting at x = 120 gets both edges at 100 and width 0.
    const float minX = std::clamp(rect.getMinX(), 0.0f, pixels.width);
    const float minY = std::clamp(rect.getMinY(), 0.0f, pixels.height);
    const float maxX = std::clamp(rect.getMaxX(), minX, pixels.width);
    const float maxY = std::clamp(rect.getMaxY(), minY, pixels.height);
    fitted = Rect(minX, minY, maxX - minX, maxY - minY);
    if (fitted != rect) {
        log("Sprite: rectangle (%g, %g, %g, %g) reaches outside the picture [%s] (%d x %d); "
            "cut to it",
            static_cast<double>(rect.origin.x), static_cast<double>(rect.origin.y),
            static_cast<double>(rect.size.width), static_cast<double>(rect.size.height),
            texture_->getKey().c_str(), texture_->getPixelsWide(), texture_->getPixelsHigh());
    }
    return true;
}

void Sprite::applyRect(const Rect& rect) {
    rect_ = rect;
    // Pixels become points by the factor of the moment; a plain rectangle is in points.
    const float factor = texture_ ? Director::getInstance()->getContentScaleFactor() : 1.0f;
    // A 100 x 60 pixel rectangle at factor 2 makes a 50 x 30 point sprite.
    setContentSize(rect.size / factor);
}

bool Sprite::setPicture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // Checked before any member changes, so a missing picture leaves the sprite as it was.
    if (!texture) return false;
    texture_.reset(texture);
    pictureName_ = file;
    applyRect(Rect(Vec2(), texture->getContentSizeInPixels()));
    return true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // The frame keeps its own copy of rectangle and name, so later changes to the sprite do not
    // alter it. It also works without a texture.
    return SpriteFrame::create(texture_.get(), rect_, pictureName_);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame to show");
        return;
    }
    texture_.reset(frame->getTexture());
    pictureName_ = frame->getPictureName();
    Rect fitted;
    applyRect(fitRect(frame->getRect(), fitted) ? fitted : Rect());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // The picture name takes no part. Two null textures match, so a plain rectangle can equal a
    // frame without a texture.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

Color4B Sprite::getDisplayedColor() const {
    const Color3B& c = getColor();
    const uint8_t a = getOpacity();
    if (!opacityModifyRGB_) return Color4B(c, a);
    // Adding 127 rounds to the nearest value instead of down: 255 at opacity 128 gives 32767 / 255
    // = 128. The product is computed as int, so it cannot overflow the byte.
    auto scale = [a](uint8_t v) { return static_cast<uint8_t>((v * a + 127) / 255); };
    return Color4B(scale(c.r), scale(c.g), scale(c.b), a);
}

void Sprite::draw(DrawContext& context) {
    // Takes the colour from the context, whereas getDisplayedColor uses the node's own colour and
    // opacity.
    Color4B color = context.getDisplayedColor();
    if (opacityModifyRGB_) {
        color.r = DrawContext::multiply(color.r, color.a);
        color.g = DrawContext::multiply(color.g, color.a);
        color.b = DrawContext::multiply(color.b, color.a);
    }
    // The destination starts at the node's own origin and is in points, while rect_ selects the
    // source in pixels.
    const Rect dest(Vec2(), getContentSize());
    if (!texture_) {
        context.fillRect(dest, color, blendFunc_);
        return;
    }
    context.drawTexture(texture_.get(), rect_, dest, color, blendFunc_, flipX_, flipY_);
}

Color4B Sprite::getPixelAtPoint(const Vec2& point) const {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0 || point.x < 0 || point.y < 0 ||
        point.x > size.width || point.y > size.height) {
        return Color4B(0, 0, 0, 0);
    }
    if (!texture_) return Color4B(255, 255, 255, 255);
    float u = point.x / size.width;
    float v = point.y / size.height;  // from the bottom
    // Flips mirror the fraction within the rectangle, not within the whole texture, so the lookup
    // stays inside rect_.
    if (flipX_) u = 1 - u;
    if (flipY_) v = 1 - v;
    // The last row and column own the far edges.
    const int x = std::min(static_cast<int>(std::floor(rect_.origin.x + u * rect_.size.width)),
                           static_cast<int>(std::ceil(rect_.getMaxX())) - 1);
    // 1 - v turns the upward fraction into a downward row. For a 10 pixel high rectangle at the
    // origin, v = 0.25 gives row 7, and v = 0 gives 10, which the limit brings back to 9.
    const int y = std::min(static_cast<int>(std::floor(rect_.origin.y + (1 - v) * rect_.size.height)),
                           static_cast<int>(std::ceil(rect_.getMaxY())) - 1);
    return texture_->getPixel(x, y);
}

}  // namespace zorvi
