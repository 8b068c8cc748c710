#pragma once
// Drawing helpers shared by screens: one-colour silhouettes of pictures (tap hints laid over
// buttons), and the plain text buttons and scrolling text panels of the debug screens.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include "foundation/CustomMenu.h"

// The picture with every visible pixel painted in `color`: a picture without alpha channel
// is painted whole; with one, fully transparent pixels stay as they are and the others also
// take `alpha` unless it is -1 (keep each pixel's alpha). Null when the picture cannot be
// read.
zorvi::Sprite* createFillSprite(const std::string& file, const zorvi::Color3B& color);
zorvi::Sprite* createFillSprite(const std::string& file, const zorvi::Color3B& color, int alpha);

// The silhouette as an additive glow pulsing for ever: up to opacity 192 in 0.4 s, 0.2 s
// held, back to 0 in 0.4 s (1.0 s a cycle). Null when the picture cannot be read.
zorvi::Sprite* createFillSpriteWithFlashing(const std::string& file, const zorvi::Color3B& color);

// A white rectangle button of `size` with the text in black, grey veil, OK sound.
CustomMenu* createBtn(const std::string& text, const zorvi::Size& size, zorvi::Ref* target,
                      const zorvi::MenuCallback& selector);

// A background of `size` holding a scroll view (tag 100) of the text, one label per line,
// first line at the top unless `useOffset` asks for `offset` as the content offset.
zorvi::LayerColor* createScrollView(const zorvi::Size& size, const zorvi::Color4B& background,
                                    const std::string& text, float fontSize,
                                    const zorvi::Color3B& textColor, const zorvi::Vec2& offset,
                                    bool useOffset);
