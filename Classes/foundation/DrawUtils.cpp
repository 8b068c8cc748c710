/*
 * Builds ready-made nodes for screens: silhouettes recoloured pixel by pixel from a picture file,
 * a text button and a scrolling text panel. The two-argument createFillSprite passes on to the
 * three-argument one, and the flashing variant starts from its result, so an unreadable picture
 * gives null through all of them. The functions keep no state, and the caller still has to add the
 * returned node to its scene.
 */
#include "foundation/DrawUtils.h"

#include <algorithm>
#include <vector>

#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/ScrollView.h"

#include "foundation/TextHelpers.h"

using namespace zorvi;

Sprite* createFillSprite(const std::string& file, const Color3B& color) {
    return createFillSprite(file, color, -1);
}

Sprite* createFillSprite(const std::string& file, const Color3B& color, int alpha) {
    Image* image = Image::createWithFile(file);
    if (!image) return nullptr;
    const unsigned width = static_cast<unsigned>(image->getWidth());
    const unsigned height = static_cast<unsigned>(image->getHeight());
    const bool hasAlpha = image->hasAlpha();
    log("*** filename[%s]: m_pixcelW = %u, m_pixcelH = %u, [%u] hasAlpha=%d", file.c_str(), width,
        height, width * height, hasAlpha ? 1 : 0);
    unsigned char* pixel = image->getData();
    unsigned char* const end = pixel + image->getDataLength();
    for (; pixel < end; pixel += 4) {
        // A fully transparent pixel must be skipped, since giving it `alpha` would turn the empty
        // area around the shape into a visible block.
        if (hasAlpha && pixel[3] == 0) continue;
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
        // Only -1 keeps the pixel's own alpha; other values are clamped first, so 300 writes 255
        // and -5 writes 0 instead of wrapping in the byte.
        if (hasAlpha && alpha != -1) pixel[3] = static_cast<unsigned char>(std::clamp(alpha, 0, 255));
    }
    // Named after its picture but never the picture itself: picture lookups by file name
    // (the host's taps) keep finding the real one.
    Texture2D* texture = Texture2D::createWithImage(image, "fill:" + file);
    return Sprite::createWithTexture(texture);
}

Sprite* createFillSpriteWithFlashing(const std::string& file, const Color3B& color) {
    Sprite* sprite = createFillSprite(file, color);
    if (!sprite) return nullptr;
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    sprite->setOpacityModifyRGB(true);
    // Starting at 0 matches the end of the cycle, so the first pulse rises from nothing and the
    // repeats join without a jump.
    sprite->setOpacity(0);
    // Each Spawn runs its fade and its scaling together. The scale target is 1.0, so a different
    // scale set by the caller is drawn to 1.0 during the first 0.4 s.
    sprite->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(FadeTo::create(0.4f, 192), ScaleTo::create(0.4f, 1.0f)),
        DelayTime::create(0.2f),
        Spawn::create(FadeTo::create(0.4f, 0), ScaleTo::create(0.4f, 1.0f)),
        DelayTime::create(0.0f))));
    return sprite;
}

CustomMenu* createBtn(const std::string& text, const Size& size, Ref* target,
                      const MenuCallback& selector) {
    const float scale = Director::getInstance()->getWinSize().width / 640;
    CustomMenu* button = CustomMenu::create(size, Color3B::WHITE, 255, target, selector,
                                            Color4B(128, 128, 128, 128), true);
    if (!button) return nullptr;
    Label* label = Label::create(text, "aaa", 16 * scale, size, TextHAlignment::CENTER,
                                 TextVAlignment::CENTER);
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    button->getItem()->addChild(label, 1);
    return button;
}

LayerColor* createScrollView(const Size& size, const Color4B& background, const std::string& text,
                             float fontSize, const Color3B& textColor, const Vec2& offset,
                             bool useOffset) {
    LayerColor* panel = LayerColor::create(background, size.width, size.height);
    const std::vector<std::string> lines = split(text, '\n');

    // The container's size depends on all the lines, so this first pass only creates and measures;
    // the RefPtrs hold the labels until the second pass adds them.
    std::vector<RefPtr<Label>> labels;
    float containerWidth = size.width;
    float containerHeight = 0;
    for (const std::string& line : lines) {
        Label* label = Label::create(line, "Helvetica", fontSize);
        containerWidth = std::max(containerWidth, label->getContentSize().width);
        containerHeight += label->getContentSize().height;
        labels.emplace_back(label);
    }

    LayerColor* container = LayerColor::create(Color4B(0, 0, 0, 0), containerWidth, containerHeight);
    container->setAnchorPoint(Vec2(0, 1));
    container->setPosition(Vec2(0, 0));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Label* label = labels[i].get();
        label->setAnchorPoint(Vec2(0, 1));
        label->setPosition(
            Vec2(0, containerHeight - static_cast<float>(i) * label->getContentSize().height));
        label->setColor(textColor);
        container->addChild(label);
    }

    ScrollView* view = ScrollView::create(size, container);
    view->setAnchorPoint(Vec2(0, 1));
    view->setContentSize(size);
    view->setPosition(Vec2(0, 0));
    // Aligns the top of the text with the top of the view: a text 500 high in a view of 300 gets
    // offset -200, one 100 high gets 200.
    view->setContentOffset(useOffset ? offset : Vec2(0, size.height - containerHeight), false);
    view->setDirection(ScrollView::Direction::Both);
    view->setTouchPriority(ScrollView::DEFAULT_TOUCH_PRIORITY);
    view->setTouchEnabled(true);
    panel->addChild(view, 1, 100);
    return panel;
}
