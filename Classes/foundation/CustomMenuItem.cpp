/*
 * Makes menu items from pictures or plain rectangles and gives them press feedback and an optional
 * sound. The creators prepare up to three state nodes and hand them to make(), which sets up the
 * base item and fixes the feedback kind, veil colour and sound flag. A press arrives in
 * selected(), which covers or shrinks the item; unselected() undoes that, and activate() plays the
 * sound and fires the callback. For scaling, m_baseScale and m_scaleFeedback carry the state from
 * press to release.
 */
#include "foundation/CustomMenuItem.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

#include "foundation/AudioManager.h"

using namespace zorvi;

namespace {

// A sprite of the picture, or null with the missing-picture line.
Sprite* pictureOrLog(const char* image) {
    // A null name means no picture is wanted, so nothing is logged; only a name that fails to load
    // is.
    if (!image) return nullptr;
    Sprite* sprite = Sprite::create(image);
    if (!sprite) {
        log("CustomMenuItem: no image. [%s] -> [%s]", image,
            FileUtils::getInstance()->fullPathForFilename(image).c_str());
    }
    return sprite;
}

Sprite* plainRectangle(const Size& size, const Color3B& color, float opacity) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, size.width, size.height));
    sprite->setColor(color);
    // The fraction is dropped, so 127.9 becomes 127. Going through int makes values above 255 wrap
    // instead of being undefined: 300 becomes 44, so callers should stay within 0 to 255.
    sprite->setOpacity(static_cast<uint8_t>(static_cast<int>(opacity)));
    return sprite;
}

}  // namespace

CustomMenuItem* CustomMenuItem::make(Node* normal, Node* selected, Node* disabled, Ref* target,
                                     const MenuCallback& selector, bool veilMode,
                                     const Color4B& veilColor, bool sound) {
    auto* item = new CustomMenuItem();
    if (!item->MenuItemSprite::init(normal, selected, disabled, selector, target)) {
        // The item is not in the release pool yet, so a direct delete is right here; after
        // autorelease() the pool would be left with a dead pointer.
        delete item;
        return nullptr;
    }
    item->m_veilMode = veilMode;
    item->m_veilColor = veilColor;
    item->m_sound = sound;
    item->autorelease();
    return item;
}

CustomMenuItem* CustomMenuItem::create(const char* image, Ref* target, const MenuCallback& selector,
                                       bool sound) {
    Sprite* normal = pictureOrLog(image);
    // Each state needs a sprite of its own, since a node can have only one parent. The later two
    // are tried only if the first loaded, so a missing picture is logged once, not three times.
    Sprite* selected = normal ? Sprite::create(image) : nullptr;
    Sprite* disabled = normal ? Sprite::create(image) : nullptr;
    return make(normal, selected, disabled, target, selector, false, Color4B(), sound);
}

CustomMenuItem* CustomMenuItem::create(const char* image, Ref* target, const MenuCallback& selector,
                                       const Color4B& veilColor, bool sound) {
    if (!image) {
        return make(Sprite::create(), Sprite::create(), Sprite::create(), target, selector, true,
                    veilColor, sound);
    }
    Sprite* normal = pictureOrLog(image);
    Sprite* selected = normal ? Sprite::create(image) : nullptr;
    Sprite* disabled = normal ? Sprite::create(image) : nullptr;
    return make(normal, selected, disabled, target, selector, true, veilColor, sound);
}

CustomMenuItem* CustomMenuItem::create(const Size& size, const Color3B& color, float opacity,
                                       Ref* target, const MenuCallback& selector,
                                       const Color4B& veilColor, bool sound) {
    return make(plainRectangle(size, color, opacity), plainRectangle(size, color, opacity),
                plainRectangle(size, color, opacity), target, selector, true, veilColor, sound);
}

CustomMenuItem* CustomMenuItem::create(const char* normalImage, const char* selectedImage,
                                       const char* disabledImage, Ref* target,
                                       const MenuCallback& selector, bool sound) {
    return make(pictureOrLog(normalImage), pictureOrLog(selectedImage), pictureOrLog(disabledImage),
                target, selector, false, Color4B(), sound);
}

CustomMenuItem::~CustomMenuItem() = default;

void CustomMenuItem::selected() {
    log("CustomMenuItem::selected");
    MenuItemSprite::selected();
    if (!isEnabled()) return;
    if (m_veilMode) {
        // A second press without a release in between would otherwise stack another veil on the
        // first.
        removeChildByTag(VEIL_TAG);
        // Read at the press, so the veil fits the item's current size.
        const Size size = getContentSize();
        addChild(LayerColor::create(m_veilColor, size.width, size.height), 0, VEIL_TAG);
        return;
    }
    // While feedback is running, getScale() is a value in between. With a base of 1.0 and a press
    // at 0.95 on the way back, storing it would make 0.95 the new base and 0.855 the new target;
    // keeping the stored base gives 0.9 again.
    if (getActionByTag(SCALE_ACTION_TAG)) {
        // Interrupting the way back: the base scale stays the one stored.
        stopActionByTag(SCALE_ACTION_TAG);
    } else {
        m_baseScale = getScale();
    }
    Action* shrink = ScaleTo::create(FEEDBACK_DURATION, m_baseScale * PRESSED_SCALE);
    shrink->setTag(SCALE_ACTION_TAG);
    runAction(shrink);
    m_scaleFeedback = true;
}

void CustomMenuItem::unselected() {
    log("CustomMenuItem::unselected");
    MenuItemSprite::unselected();
    // Undone whether or not the item is still enabled: a press's feedback never stays.
    if (m_veilMode) {
        removeChildByTag(VEIL_TAG);
        return;
    }
    // A press on a disabled item starts no scaling, so its release must not either: an item the
    // caller scaled to 0.5 would otherwise grow to the initial base of 1.0.
    if (!m_scaleFeedback) return;
    // A shrink still in progress would compete with the way back over the same scale.
    stopActionByTag(SCALE_ACTION_TAG);
    Action* back = ScaleTo::create(FEEDBACK_DURATION, m_baseScale);
    back->setTag(SCALE_ACTION_TAG);
    runAction(back);
    m_scaleFeedback = false;
}

void CustomMenuItem::activate() {
    log("CustomMenuItem::activate");
    if (!isEnabled()) return;
    if (m_sound) AudioManager::getInstance()->playSE(E_SE_OK);
    // Kept last because the callback may lead to this item being released; no member is used after
    // it.
    MenuItemSprite::activate();
}
