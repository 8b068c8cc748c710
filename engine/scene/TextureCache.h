#pragma once
// Textures by key, so that a picture shown by many sprites is decoded once.
//
// A texture loaded from a file is keyed by its full path (the name after the path resolver,
// see Image::setPathResolver). The cache holds one reference to each texture; a texture
// nobody else holds is dropped by removeUnusedTextures(). Render thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Image.h"
#include "engine/scene/Texture2D.h"

namespace zorvi {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The resolver that turns relative picture names into full paths, shared with Image.
    static void setPathResolver(Image::PathResolver resolver);

    // The texture of the picture `name`, loaded on first use; null (and a log line) when the
    // picture is missing or does not decode. The pointer belongs to the cache.
    Texture2D* addImage(const std::string& name);
    // A texture made from `image` under `key`; an existing texture of that key is kept and
    // returned. Null when `image` is null or empty.
    Texture2D* addImage(Image* image, const std::string& key);

    // Looks the key up as given, then as a picture name through the resolver.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture held by nothing but the cache.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, RefPtr<Texture2D>>::const_iterator find(const std::string& key) const;

    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace zorvi
