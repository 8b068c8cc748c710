#pragma once
// The base of the full-screen popups: a frame the size of the screen, shown at once, that
// blocks every touch below it and hides the banner adverts while it is shown.
//
// A subclass builds its content in setPopupContent(frame), which show() calls at once.
// Opener protocol as BasePopup: create, listener, optionally `parentNode`, show(); dismiss()
// removes it with cleanup. Touches: a swallowing handler at priority -128 that claims every
// touch while the popup is in the scene graph.
//
// Adverts, unless setEnableAdControl(false): at the end of the entry transition the header
// and footer banners and the icon advert hide; leaving shows them again.
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class FullScreenBasePopup : public zorvi::Layer {
public:
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr int FRAME_TAG = 100;

    ~FullScreenBasePopup() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onTouchBegan(zorvi::Touch* touch) override;

    virtual void setPopupContent(zorvi::Node* frame) = 0;
    virtual void show();
    virtual void dismiss();

    zorvi::Node* getFrame() const { return m_frame; }
    void setEnableAdControl(bool enable) { enableAdControl = enable; }
    // Builds the content in the frame (what a pop-in's end would do; show() does not use it).
    void onInitAnimationEnd();

    bool enableAdControl = true;
    zorvi::Node* parentNode = nullptr;

protected:
    zorvi::Node* m_frame = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_height2 = 0;
    zorvi::Size m_winSize;
    float m_scale = 1.0f;
};
