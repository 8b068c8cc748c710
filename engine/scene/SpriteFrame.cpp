/*
 * Builds frames that pair a texture with a rectangle and a picture name. The file and texture
 * creators refuse a missing texture, then pass through the general create, which accepts null, and
 * on to init.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace zorvi {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2(), texture->getContentSizeInPixels()), file);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return nullptr;
    }
    return create(texture, rect, texture->getKey());
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect,
                                 const std::string& pictureName) {
    return createAutoreleased<SpriteFrame>(texture, rect, pictureName);
}

// Stores the rectangle unchecked; Sprite::setSpriteFrame cuts it to the texture when the frame is
// shown.
bool SpriteFrame::init(Texture2D* texture, const Rect& rect, const std::string& pictureName) {
    texture_.reset(texture);
    rect_ = rect;
    pictureName_ = pictureName;
    return true;
}

}  // namespace zorvi
