/*
 * Builds a texture from an image in two steps, allocation then initWithImage, and answers pixel
 * reads from the copy taken there.
 */
#include "engine/scene/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/scene/Image.h"

namespace zorvi {

Texture2D* Texture2D::createWithImage(Image* image, const std::string& key) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image, key)) {
        // Not autoreleased yet, so a failed texture is deleted here directly.
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(Image* image, const std::string& key) {
    if (image == nullptr || image->getDataLength() == 0) {
        log("Texture2D: no picture for [%s]", key.c_str());
        return false;
    }
    width_ = image->getWidth();
    height_ = image->getHeight();
    hasAlpha_ = image->hasAlpha();
    key_ = key;
    image_.reset(Image::createWithRawData(image->getData(), width_, height_, hasAlpha_));
    // False when the copy could not be made, which sends createWithImage down its delete path.
    return image_ != nullptr;
}

Color4B Texture2D::getPixel(int x, int y) const {
    return image_ ? image_->getPixel(x, y) : Color4B(0, 0, 0, 0);
}

}  // namespace zorvi
