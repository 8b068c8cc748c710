#pragma once
// What the two end-of-story popups (the still popup and the route-end popup) have in common: a
// modal layer that claims and swallows every touch at priority -128 while it is in the scene
// graph, over a half-dark screen, with a window 564 design units wide that pops in over
// 0.2 s. The window holds a text picture and three buttons (upper, lower, close) that join it
// only once the pop-in is over, so none can be pressed before. The subclass gives the window's
// layout and the button handlers.
//
// While on screen the footer banner shows and the icon advert hides; leaving shows both.
#include "Classes/foundation/CustomMenu.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class StoryEndModalLayer : public zorvi::Layer {
public:
    static constexpr int WINDOW_TAG = 100;
    static constexpr int WINDOW_Z = 100;
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr int WINDOW_WIDTH = 564;
    static constexpr float POP_IN_DURATION = 0.2f;

    ~StoryEndModalLayer() override;
    void onEnter() override;
    void onExit() override;
    // Every touch that reaches the popup is claimed.
    bool onTouchBegan(zorvi::Touch* touch) override;

    // Builds the window and starts its pop-in (called by the set-up).
    void exec();
    // End of the pop-in: the text picture and the buttons join the window.
    void initAnimationEndCallback();

    int getCharaId() const { return m_charaId; }
    int getEventId() const { return m_eventId; }

protected:
    // Design units; piece positions are offsets from the window's centre.
    struct Piece {
        const char* picture;
        float x, y;
    };
    struct Layout {
        int height;       // window height H
        int frameOffset;  // the top and bottom frame pieces at +- this
        int bodyHeight;   // the body between them
        Piece text, upper, lower, close;
    };
    struct Handlers {
        zorvi::MenuCallback upper, lower, close;
    };

    // The set-up: the modal touch rule, the content scale factor 640 / window width, the dark
    // screen, then exec().
    bool initWithLayout(int chara_id, int event_id, const Layout& layout, const Handlers& handlers);

    // Keypad and touch handling off, before the popup leads away.
    void stopInput();
    // Replaces the running scene with `next` through a fade; a missing scene is logged.
    static void fadeTo(zorvi::Scene* next, float duration, const char* caller);

    float m_scale = 1.0f;
    zorvi::Size m_winSize;
    zorvi::Size m_windowSize;
    int m_eventId = -1;
    int m_charaId = 0;

private:
    zorvi::Vec2 windowPoint(float x, float y) const;
    CustomMenu* createButton(const Piece& piece, const zorvi::MenuCallback& handler);

    Layout m_layout{};
    Handlers m_handlers;
    zorvi::LayerColor* m_window = nullptr;  // child WINDOW_TAG
    zorvi::RefPtr<zorvi::Sprite> m_text;
    zorvi::RefPtr<CustomMenu> m_btnUpper;
    zorvi::RefPtr<CustomMenu> m_btnLower;
    zorvi::RefPtr<CustomMenu> m_btnClose;
};
