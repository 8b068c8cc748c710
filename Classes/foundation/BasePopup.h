#pragma once
// The base of the framed popups: a window 564 design units wide (a top piece, a stretched
// body and a bottom piece) that pops in over a darkened screen and blocks every touch below.
//
// A subclass fixes the window through popupHeight(), withRectangleAD() and
// popupHeightOffset(), and builds its content in setPopupContent(frame), which show() calls
// once the 0.2 s pop-in has ended, never before: content must not be touched earlier.
//
// Opener protocol: the subclass's create (ZORVI_CREATE_FUNC: new, init, release pool), set
// the listener and optionally `parentNode`, then show(). show() attaches the popup to
// `parentNode` at z 10000000, or to the running scene at z 100. dismiss() removes it with
// cleanup, which destroys it. A listener is a plain pointer to the opener, never owned.
//
// Touches: while in the scene graph the popup is a swallowing targeted touch handler at
// priority -128 that claims every touch, so nothing below it can be touched; the menus of its
// own content, registered later at the same priority, are asked first.
//
// Adverts: at the end of the entry transition the icon advert is hidden, and with
// withRectangleAD() the rectangle advert shows and the footer banner hides; leaving undoes
// that, except that `keepRectAdOnExit` leaves the rectangle and the footer as they are.
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class BasePopup : public zorvi::Layer {
public:
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr int FRAME_TAG = 100;
    static constexpr float POP_IN_DURATION = 0.2f;

    ~BasePopup() override;

    // The construction step: sizes from popupHeight(), the content scale factor, the dark
    // screen. Subclasses that override it call it first.
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onTouchBegan(zorvi::Touch* touch) override;

    // Builds the content inside `frame` (the window node).
    virtual void setPopupContent(zorvi::Node* frame) = 0;
    // Window height in design units.
    virtual int popupHeight();
    virtual bool withRectangleAD();
    // Vertical offset of the window centre in design units (ignored with the rectangle
    // advert, which raises the window by 185).
    virtual int popupHeightOffset();
    virtual void show();
    virtual void dismiss();

    zorvi::Node* getFrame() const { return m_frame; }

    // Where show() attaches the popup; null: the running scene.
    zorvi::Node* parentNode = nullptr;
    // Leaving does not hide the rectangle advert (another popup took it over).
    bool keepRectAdOnExit = false;

protected:
    zorvi::Node* m_frame = nullptr;  // a child of the popup once shown
    int m_width = 0;                 // 564 x scale
    int m_height = 0;                // popupHeight() x scale
    int m_bodyHeight = 0;            // (popupHeight() - 80) x scale
    int m_marginBottom = 0;          // 40 x scale
    int m_marginTop = 0;             // 40 x scale
    zorvi::Size m_winSize;
    float m_scale = 1.0f;
};
