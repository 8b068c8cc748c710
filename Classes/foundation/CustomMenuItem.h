#pragma once
// The menu item behind every button of the game: the engine's picture item with the press
// feedback the whole game shares, and optionally the OK sound when it fires.
//
// Feedback, one of two kinds chosen at creation:
// - scaling: the item shrinks to 90 % of its base scale over 0.2 s while held and grows back
//   over 0.2 s when let go. The base scale is taken at a press that does not interrupt a
//   running feedback animation, so a press during the way back restarts from the stored base
//   and repeated taps never shrink the item for good. The animation runs under
//   SCALE_ACTION_TAG, which no other action on the item may use.
// - veil: a colour layer of the veil colour, tagged VEIL_TAG, covers the item while held.
//   There is never more than one.
// A disabled item shows no feedback, plays no sound and does not fire. A release always
// takes back the feedback its press gave, even when the item was disabled in between.
//
// Sound: with the sound flag the OK sound (AudioManager, E_SE_OK) plays before the callback.
//
// A picture that cannot be loaded is logged ("CustomMenuItem: no image. [name] -> [path]")
// and left out: without a normal picture the item has no size and cannot be hit.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/MenuItemSprite.h"

class CustomMenuItem : public zorvi::MenuItemSprite {
public:
    static constexpr int VEIL_TAG = 2048;
    // Reserved for the scaling feedback.
    static constexpr int SCALE_ACTION_TAG = 0x0C057A1;
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float FEEDBACK_DURATION = 0.2f;

    // The image as the normal, selected and disabled picture; scaling feedback.
    static CustomMenuItem* create(const char* image, zorvi::Ref* target,
                                  const zorvi::MenuCallback& selector, bool sound);
    // The image three times (three empty sprites when `image` is null); veil feedback.
    static CustomMenuItem* create(const char* image, zorvi::Ref* target,
                                  const zorvi::MenuCallback& selector,
                                  const zorvi::Color4B& veilColor, bool sound);
    // Three plain rectangles of `size` in `color` at opacity `opacity` (its integer part);
    // veil feedback.
    static CustomMenuItem* create(const zorvi::Size& size, const zorvi::Color3B& color,
                                  float opacity, zorvi::Ref* target,
                                  const zorvi::MenuCallback& selector,
                                  const zorvi::Color4B& veilColor, bool sound);
    // One picture per state; a null name gives no picture for that state. Scaling feedback.
    static CustomMenuItem* create(const char* normalImage, const char* selectedImage,
                                  const char* disabledImage, zorvi::Ref* target,
                                  const zorvi::MenuCallback& selector, bool sound);

    ~CustomMenuItem() override;

    // Press: the finger went down on the item or moved back onto it.
    void selected() override;
    // Release: the finger left the item or the press ended.
    void unselected() override;
    // The press ended on the item.
    void activate() override;

    bool isVeilMode() const { return m_veilMode; }
    const zorvi::Color4B& getVeilColor() const { return m_veilColor; }
    bool isSoundEnabled() const { return m_sound; }
    float getBaseScale() const { return m_baseScale; }

private:
    // Shared tail of the creators: pictures, callback and feedback kind.
    static CustomMenuItem* make(zorvi::Node* normal, zorvi::Node* selected,
                                zorvi::Node* disabled, zorvi::Ref* target,
                                const zorvi::MenuCallback& selector, bool veilMode,
                                const zorvi::Color4B& veilColor, bool sound);

    float m_baseScale = 1.0f;
    bool m_veilMode = false;
    zorvi::Color4B m_veilColor;
    bool m_sound = false;
    // The scaling feedback of a press is on the item (shrunk or on its way back).
    bool m_scaleFeedback = false;
};
