#pragma once
// The testers' advert screen: six buttons ask the Java side to cache or show the three
// Chartboost advert kinds (reward movie, interstitial, story-end interstitial), two show and
// hide the AdMob rectangle, and three labels show the Chartboost states, rebuilt on the first
// frame and then on the first frame after each further second. Back returns to DebugScene,
// the only screen that leads here. Texts are shown as they are, not localised.
//
// The state labels share one text in their order: -1 "エラー", 1 "取得中", 0 "再生可能"; any
// other state leaves the text of the label before (the empty text for the first). A Java side
// without the methods answers -1 for each.
//
// The per-frame refresh runs from entering to leaving. Rendering thread.
#include <string>

#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class DebugAdScene : public zorvi::Layer {
public:
    static constexpr int TAG = 99999;
    static constexpr int MOVIE_STATE_TAG = 101;
    static constexpr int INTERSTITIAL_STATE_TAG = 102;
    static constexpr int STORY_END_STATE_TAG = 103;

    // A new scene holding the layer tagged TAG; null when it cannot be made.
    static zorvi::Scene* scene();
    ZORVI_CREATE_FUNC(DebugAdScene)
    ~DebugAdScene() override;
    void update(float dt) override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(zorvi::Touch* touch) override;

    void onBtnBack(zorvi::Ref* sender);
    // By the item's tag: 1-3 cache, 4-6 show the movie, the interstitial, the story-end
    // interstitial; any other tag is only logged.
    void onBtnChartboost(zorvi::Ref* sender);
    void showRect(zorvi::Ref* sender);
    void hideRect(zorvi::Ref* sender);

    // Replaces the three state labels with new ones of the states now.
    void updateStatus();
    // The labels' texts for states in label order, as updateStatus shows them.
    static void stateTexts(const int (&states)[3], std::string (&texts)[3]);

private:
    float m_scale = 1.0f;
    zorvi::Size m_winSize;
    float m_elapsed = 0;  // seconds since the labels were last rebuilt
};
