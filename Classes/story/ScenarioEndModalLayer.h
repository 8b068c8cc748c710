#pragma once
// The popup that marks the end of a route or an event: the recommended-games advert (the popup
// stays) or the way back to the title screen. A modal layer: while in the scene graph it claims
// and swallows every touch at priority -128, and its buttons appear only once the 0.2 s pop-in
// is over.
//
// The story scene adds it to itself at z 100; the popup leaves the story by replacing the
// running scene itself.
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

class CustomMenu;

class ScenarioEndModalLayer : public zorvi::Layer {
public:
    static constexpr int WINDOW_TAG = 100;
    static constexpr int WINDOW_Z = 100;
    static constexpr int TOUCH_PRIORITY = -128;

    // event_id -1: the main story.
    static ScenarioEndModalLayer* create(int chara_id, int event_id);

    ~ScenarioEndModalLayer() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(zorvi::Touch* touch) override;
    virtual bool init(int chara_id, int event_id);

    // Builds the window and starts its pop-in.
    void exec();
    void initAnimationEndCallback();

    void onBtnOsusume(zorvi::Ref* sender);
    void onBtnNextGame(zorvi::Ref* sender);
    void onCloseCallback(zorvi::Ref* sender);

    int getCharaId() const { return m_charaId; }
    int getEventId() const { return m_eventId; }

private:
    float m_scale = 1.0f;
    zorvi::Size m_winSize;
    zorvi::Size m_windowSize;
    int m_eventId = -1;
    int m_charaId = 0;
    zorvi::LayerColor* m_window = nullptr;  // child tag 100
    zorvi::RefPtr<zorvi::Sprite> m_text;
    zorvi::RefPtr<CustomMenu> m_btnOsusume;
    zorvi::RefPtr<CustomMenu> m_btnNextGame;
    zorvi::RefPtr<CustomMenu> m_btnClose;
};
