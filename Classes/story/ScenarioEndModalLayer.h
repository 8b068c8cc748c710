#pragma once
// The popup that marks the end of a route or an event: the recommended-games advert (the popup
// stays) or the way back to the title screen. The story scene adds it to itself at z 100; the
// popup leaves the story by replacing the running scene itself.
#include "Classes/story/StoryEndModalLayer.h"

class ScenarioEndModalLayer : public StoryEndModalLayer {
public:
    // event_id -1: the main story.
    static ScenarioEndModalLayer* create(int chara_id, int event_id);

    ~ScenarioEndModalLayer() override;
    using zorvi::Layer::init;
    virtual bool init(int chara_id, int event_id);

    // The recommended-games advert; may be pressed any number of times.
    void onBtnOsusume(zorvi::Ref* sender);
    // The popup goes, and the title screen (of the event, for an event) follows.
    void onBtnNextGame(zorvi::Ref* sender);
    void onCloseCallback(zorvi::Ref* sender);
};
