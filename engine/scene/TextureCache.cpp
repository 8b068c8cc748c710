/*
 * Maps keys to shared textures, so a repeated request returns the texture already stored. A load
 * by name resolves the name to a path, looks that path up, and only on a miss decodes the file and
 * passes the image to the keyed overload, which creates and stores the texture. Lookup and removal
 * by key share find(), while the other removals walk or clear the map directly.
 */
#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"

namespace zorvi {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() = default;

void TextureCache::setPathResolver(Image::PathResolver resolver) {
    Image::setPathResolver(std::move(resolver));
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string path = Image::fullPathFor(name);
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.get();

    // A full path resolves to itself.
    RefPtr<Image> image(Image::createWithFile(path));
    if (!image) {
        log("TextureCache: no picture [%s] -> [%s]", name.c_str(), path.c_str());
        return nullptr;
    }
    return addImage(image.get(), path);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    auto it = textures_.find(key);
    // With a known key the given image is ignored, even if its pixels differ.
    if (it != textures_.end()) return it->second.get();
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image, key));
    if (!texture) return nullptr;
    textures_.emplace(key, texture);
    // The local reference ends here; the one in the map keeps the returned pointer valid.
    return texture.get();
}

std::map<std::string, RefPtr<Texture2D>>::const_iterator TextureCache::find(
    const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(Image::fullPathFor(key));
    return it;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = find(key);
    if (it != textures_.end()) textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache's own reference is the only one left.
        if (it->second->getReferenceCount() == 1) {
            // erase returns the following entry; stepping the erased iterator would be invalid.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace zorvi
