#pragma once
// The choice of a hero's ending (chapter 20: route 1 super happy, 2 happy, 3 normal), opened
// by the title screen when the hero's next episode is the first of chapter 20.
//
// Endings not yet cleared ("story_cleared_flag_{super_happy,happy,normal}_%d" is not 1) are
// buttons; cleared ones show their "_clear" picture and do nothing. Starting an ending whose
// first episode was never started costs 5, 3 or 1 of the daily story count
// (g_last_story_use_ticket_num), read here with default 5 where every other reader uses 0;
// the episode status becomes 1, the heart reminder is rescheduled, and the episode starts.
// An ending started before starts again for free. When the count does not cover the cost,
// the layer closes and opens instead: the heart refill with hearts owned; else the heart
// warning (shortfall below 101) on this layer's parent at z 1000; else the heart shop.
//
// Opener protocol: create(chara), setRecollection(false), add at z 1000, exec(). While in the
// scene graph it swallows every touch at priority -128 (its buttons, registered later at the
// same priority, are asked first).
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class CustomMenu;

class StorySelectModalLayer : public zorvi::Layer {
public:
    static constexpr int WINDOW_TAG = 100;
    static constexpr int WINDOW_Z = 100;
    static constexpr float SCALE_IN_DURATION = 0.2f;
    static constexpr float FADE_DURATION = 0.5f;

    // Null for a character outside 0-3 (logged) or when the layer cannot be made.
    static StorySelectModalLayer* create(int chara);

    ~StorySelectModalLayer() override;
    using zorvi::Layer::init;
    virtual bool init(int chara);
    bool onTouchBegan(zorvi::Touch* touch) override;

    // Builds the window; its buttons join it when the 0.2 s scale-in ends. Once only.
    void exec();
    // An ending button; the sender's index tag is the route - 1.
    void onBtnSelect(zorvi::Ref* sender);
    // The close button: the cancel sound (when called from a button), then the layer goes.
    void onCloseCallback(zorvi::Ref* sender);
    // The same without the sound.
    void menuCloseCallback(zorvi::Ref* sender);

    void setRecollection(bool recollection) { m_recollection = recollection; }
    bool isRecollection() const { return m_recollection; }
    int getChara() const { return m_chara; }

    // Null until exec() made them.
    CustomMenu* getEndingButton(int ending) const;
    CustomMenu* getCloseButton() const { return m_closeButton.get(); }

private:
    // The window's items, added when the scale-in ends.
    void addItems();
    // Removes the layer and its touch handler; the caller's name and line go to the log.
    void close(const char* caller, int line);

    int m_chara = 0;
    float m_scale = 1.0f;
    zorvi::Size m_winSize;
    zorvi::Size m_windowSize;
    zorvi::RefPtr<zorvi::Sprite> m_label;
    zorvi::RefPtr<CustomMenu> m_endingButtons[3];
    zorvi::RefPtr<CustomMenu> m_closeButton;
    bool m_recollection = false;
};
