#pragma once
// A node that shows a rectangle of a texture, or a plain rectangle of its colour.
//
// Sizes. A texture rectangle is in the texture's pixels, origin at the picture's top-left, y
// down (as Image). The sprite's content size is the rectangle's size divided by the director's
// content scale factor, read when the picture or the rectangle is set: a later change of the
// factor does not resize existing sprites (a phone's engine fixes a sprite's size when it is
// made), the next setTexture / setTextureRect / setPicture does. A sprite without a texture
// has no pixels to scale: its rectangle is in points and is its content size.
//
// A rectangle that reaches outside the texture is cut to the texture, and one with a negative
// or non-finite size is refused and the sprite keeps what it showed; both are logged.
//
// Looks: colour and opacity (the node's, as displayed: see Node.h), the blend function,
// whether opacity modifies the colour, and flips. The picture's pixels are multiplied by the
// displayed colour and opacity and blended by the blend function. Pictures are decoded with straight
// (not premultiplied) alpha, so the defaults are BlendFunc::ALPHA_NON_PREMULTIPLIED and
// opacity-modifies-colour off; a texture change keeps both as set.
//
// Picture name (host dump and picture matching): the name given to create(file) or
// setPicture(file), as given; for a texture (createWithTexture, setTexture with another
// texture), the texture's key, which is "" for a made-up picture without one.
//
// Render thread only.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace zorvi {

class Sprite : public Node {
public:
    // No texture and a 0 x 0 rectangle; setTextureRect makes it a plain rectangle.
    ZORVI_CREATE_FUNC(Sprite)
    // The picture `file` through TextureCache::addImage; null when it is missing (the cache
    // logs it).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // Null when `texture` is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // --- picture ------------------------------------------------------------------------------
    // Shows `texture` through the current rectangle (cut to the new texture); a sprite that had
    // an empty rectangle shows the whole texture. Null: back to a plain rectangle.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    // Swaps texture, rectangle (the whole picture) and picture name, keeping the node. False,
    // and the sprite unchanged, when the picture is missing (the cache logs it).
    bool setPicture(const std::string& file);

    // What the sprite shows now, as a new frame (for putting it back later).
    SpriteFrame* getSpriteFrame() const;
    // Texture, rectangle and picture name of `frame`; null is logged and ignored.
    void setSpriteFrame(SpriteFrame* frame);
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    std::string getPictureName() const override { return pictureName_; }
    void draw(DrawContext& context) override;

    // --- looks --------------------------------------------------------------------------------
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setOpacityModifyRGB(bool modify) { opacityModifyRGB_ = modify; }
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }
    // The colour the picture is multiplied by when drawn: the node's colour (scaled by the
    // opacity when opacity modifies the colour) and the opacity as alpha.
    Color4B getDisplayedColor() const;

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

    // The texture pixel shown at `point` of the sprite's own space (origin bottom-left, in
    // points), flips applied. Outside the content: transparent black; without a texture,
    // opaque white (the plain rectangle before colour). For tests and the host.
    Color4B getPixelAtPoint(const Vec2& point) const;

private:
    // Checks `rect` against the texture; false (logged) when it cannot be shown.
    bool fitRect(const Rect& rect, Rect& fitted) const;
    void applyRect(const Rect& rect);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    std::string pictureName_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool opacityModifyRGB_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace zorvi
