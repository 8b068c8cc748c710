#pragma once
// What a sprite shows: a texture, the rectangle of it in pixels, and the picture name the
// host matches. Frame animations are lists of these; a sprite hands out its current one so
// that an animation can put it back.
//
// A frame may have no texture: the plain coloured rectangle of a rectangle sprite.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"

namespace zorvi {

class SpriteFrame : public Ref {
public:
    // The whole picture `file`, loaded through the texture cache; null when it is missing
    // (the cache logs it). The picture name is `file` as given.
    static SpriteFrame* create(const std::string& file);
    // `rect` in the texture's pixels (origin top-left); the picture name is the texture's key.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // Any texture (or none), rectangle and name, as a sprite reports what it shows.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, const std::string& pictureName);

    bool init(Texture2D* texture, const Rect& rect, const std::string& pictureName);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const std::string& getPictureName() const { return pictureName_; }

    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    std::string pictureName_;
};

}  // namespace zorvi
