/*
 * Draws a picture as a three by three grid of slices whose places are worked out ahead of drawing.
 * setCapInsets and setContentSize each check their input, store it and call layoutSlices, which
 * cuts both axes into three spans and pairs them into source and destination rectangles. draw only
 * walks the stored slices. The layout depends on the source sprite, the scale factor, the insets
 * and the content size, so init sets the sprite and the factor before it calls either setter.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/director/Director.h"

namespace zorvi {

namespace {

// Three consecutive spans along one axis.
struct Spans {
    float start[3];
    float length[3];
};

// Source spans in pixels: cap, centre, cap.
Spans sourceSpans(float origin, float length, float insetStart, float insetLength) {
    // The last cap is whatever the insets leave. Origin 10, length 30 and insets 8 and 12 give
    // starts 10, 18, 30 and lengths 8, 12, 10.
    return {{origin, origin + insetStart, origin + insetStart + insetLength},
            {insetStart, insetLength, length - insetStart - insetLength}};
}

// Destination spans in points along an axis of `total` points, from the caps' pixels.
Spans destSpans(float capBefore, float capAfter, float factor, float total) {
    float before = capBefore / factor;
    float after = capAfter / factor;
    float centre = total - before - after;
    if (centre < 0) {
        // Too short for both caps: they share the length in proportion.
        const float caps = before + after;
        // With total at or above zero, a negative centre means caps is above zero, so the divisor
        // is not zero. Caps of 20 and 10 points in a total of 15 become 10 and 5. The second is
        // taken as the remainder so that the two fill the total.
        before = total * before / caps;
        after = total - before;
        centre = 0;
    }
    return {{0, before, before + centre}, {before, centre, after}};
}

// A negative origin is accepted here, because setCapInsets clamps it to the rectangle afterwards;
// a negative size is refused.
bool isValidInset(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width >= 0 && r.size.height >= 0;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect,
                                   const Rect& capInsets) {
    return createAutoreleased<Scale9Sprite>(file, rect, capInsets);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::init(const std::string& file, const Rect& rect, const Rect& capInsets) {
    if (!init()) return false;
    // Both sides must be zero to mean the whole picture; a rectangle with one zero side is passed
    // on as given.
    const bool whole = rect.size.width == 0 && rect.size.height == 0;
    Sprite* source = whole ? Sprite::create(file) : Sprite::create(file, rect);
    if (!source) return false;
    source_.reset(source);
    // Read before the two setters below, since the layout and getOriginalSize both divide by it.
    factor_ = Director::getInstance()->getContentScaleFactor();
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    return source_ ? source_->getTextureRect().size / factor_ : Size();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    // Without a source there is no rectangle to cut the insets to, so the call leaves everything
    // as it was.
    if (!source_) return;
    const Size size = source_->getTextureRect().size;
    Rect insets = capInsets;
    if (!isValidInset(insets)) {
        log("Scale9Sprite: cap insets (%g, %g, %g, %g) are not valid; using the middle thirds",
            static_cast<double>(insets.origin.x), static_cast<double>(insets.origin.y),
            static_cast<double>(insets.size.width), static_cast<double>(insets.size.height));
        insets = Rect();
    }
    // Also catches the empty rectangle put in for invalid insets above. The origin of an empty
    // inset rectangle is dropped: a width of 30 gives a centre from 10 to 20 whatever x was.
    if (insets.size.width == 0 && insets.size.height == 0) {
        insets = Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    }
    // The origin is clamped first and the size then limited to what remains beyond it, which keeps
    // the far cap from going negative. In a width of 30, x 20 and width 15 are cut to width 10.
    const float x = std::clamp(insets.origin.x, 0.0f, size.width);
    const float y = std::clamp(insets.origin.y, 0.0f, size.height);
    const Rect cut(x, y, std::clamp(insets.size.width, 0.0f, size.width - x),
                   std::clamp(insets.size.height, 0.0f, size.height - y));
    if (cut != insets) {
        log("Scale9Sprite: cap insets (%g, %g, %g, %g) reach outside the rectangle %g x %g of [%s]; "
            "cut to it",
            static_cast<double>(insets.origin.x), static_cast<double>(insets.origin.y),
            static_cast<double>(insets.size.width), static_cast<double>(insets.size.height),
            static_cast<double>(size.width), static_cast<double>(size.height),
            getPictureName().c_str());
    }
    capInsets_ = cut;
    layoutSlices();
}

void Scale9Sprite::setContentSize(const Size& size) {
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 ||
        size.height < 0) {
        log("Scale9Sprite: size %g x %g is not valid; kept %g x %g", static_cast<double>(size.width),
            static_cast<double>(size.height), static_cast<double>(getContentSize().width),
            static_cast<double>(getContentSize().height));
        return;
    }
    // The base class stores the size first, because layoutSlices reads it back through
    // getContentSize.
    Node::setContentSize(size);
    layoutSlices();
}

void Scale9Sprite::layoutSlices() {
    // A content size set before the source exists is kept by the node; init later replaces it with
    // the picture's own size.
    if (!source_) return;
    const Rect& rect = source_->getTextureRect();
    const Size& size = getContentSize();
    const Spans srcX = sourceSpans(rect.origin.x, rect.size.width, capInsets_.origin.x,
                                   capInsets_.size.width);
    const Spans srcY = sourceSpans(rect.origin.y, rect.size.height, capInsets_.origin.y,
                                   capInsets_.size.height);
    const Spans dstX = destSpans(srcX.length[0], srcX.length[2], factor_, size.width);
    const Spans dstY = destSpans(srcY.length[0], srcY.length[2], factor_, size.height);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Slice& slice = slices_[static_cast<std::size_t>(row * 3 + col)];
            slice.source = Rect(srcX.start[col], srcY.start[row], srcX.length[col], srcY.length[row]);
            // Rows run down the picture and up the node.
            const float top = size.height - dstY.start[row];
            // Subtracting the row's length turns its top edge into the bottom-left origin that
            // dest needs. With height 100 and caps of 10 points, row 0 has its top at 100 and y
            // 90, and row 2 has its top at 10 and y 0.
            slice.dest = Rect(dstX.start[col], top - dstY.length[row], dstX.length[col],
                              dstY.length[row]);
        }
    }
}

std::string Scale9Sprite::getPictureName() const {
    return source_ ? source_->getPictureName() : "";
}

void Scale9Sprite::draw(DrawContext& context) {
    Texture2D* texture = getTexture();
    // getTexture gives null when there is no source, so this test also covers the use of source_
    // in the loop.
    if (texture == nullptr) return;
    const Color4B color = context.getDisplayedColor();
    for (const Slice& slice : slices_) {
        // Empty slices are ordinary, such as a cap of zero width or a centre squeezed out by its
        // caps, and are skipped one by one while the others are still drawn.
        if (slice.dest.size.width <= 0 || slice.dest.size.height <= 0) continue;
        if (slice.source.size.width <= 0 || slice.source.size.height <= 0) continue;
        context.drawTexture(texture, slice.source, slice.dest, color, source_->getBlendFunc());
    }
}

}  // namespace zorvi
