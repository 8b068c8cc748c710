#pragma once
// A picture stretched in nine slices: the corners keep their size, the edges stretch along
// their side and the centre both ways, so a frame keeps its border at any size.
//
// Geometry, in the picture's pixels (origin top-left, y down, as Sprite):
// - `rect` is the part of the picture used; 0 x 0 means the whole picture, and a rectangle
//   reaching outside the picture is cut to it (logged, as Sprite does).
// - `capInsets` is the centre slice, relative to the top-left of `rect`. What lies left,
//   right, above and below it are the caps. An empty inset rectangle (0 x 0) puts the centre
//   on the middle third of each side. Insets reaching outside `rect` are cut to it; a negative
//   or non-finite inset rectangle is logged and the middle thirds are used.
// Caps of zero width or height, and insets equal to the whole rectangle (no caps at all),
// are ordinary: the centre then takes the whole length of that axis.
//
// Sizes: the caps measure their pixels divided by the content scale factor read at creation
// (the Sprite rule); the content size starts as the rectangle's size in points. When the
// content is shorter than the two caps of an axis, both caps shrink in proportion and the
// centre has no length. A negative or non-finite content size is logged and ignored.
//
// The node keeps the nine slices' geometry (getSlices) and draws each slice of the picture
// over its place, in the node's displayed colour and opacity (its parts take them).
// Render thread only.
#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace zorvi {

class Scale9Sprite : public Node {
public:
    // Slice order: rows from the picture's top, left to right in each row.
    enum SliceIndex {
        TOP_LEFT, TOP, TOP_RIGHT,
        LEFT, CENTER, RIGHT,
        BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT,
    };
    struct Slice {
        Rect source;  // texture pixels, origin top-left
        Rect dest;    // node space in points, origin bottom-left
    };

    // Null when the picture is missing (the texture cache logs it).
    static Scale9Sprite* create(const std::string& file, const Rect& rect = Rect(),
                                const Rect& capInsets = Rect());

    bool init() override;
    bool init(const std::string& file, const Rect& rect, const Rect& capInsets);

    void setContentSize(const Size& size) override;
    // The same as setContentSize.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The rectangle's size in points.
    Size getOriginalSize() const;

    void setCapInsets(const Rect& capInsets);
    // The insets in use (after defaults and cutting).
    const Rect& getCapInsets() const { return capInsets_; }
    const Rect& getRect() const { return source_->getTextureRect(); }

    const std::array<Slice, 9>& getSlices() const { return slices_; }
    Texture2D* getTexture() const { return source_ ? source_->getTexture() : nullptr; }
    std::string getPictureName() const override;
    void draw(DrawContext& context) override;

private:
    void layoutSlices();

    // Holds the picture, its rectangle and its name; never part of the tree.
    RefPtr<Sprite> source_;
    Rect capInsets_;
    float factor_ = 1;
    std::array<Slice, 9> slices_{};
};

}  // namespace zorvi
