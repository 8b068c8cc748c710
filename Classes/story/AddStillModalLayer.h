#pragma once
// The popup that follows an episode which opened new stills (and completed no route or event):
// view the stills now in the album, or later (back to the title screen). The story scene adds
// it to itself at z 100; the popup leaves the story by replacing the running scene itself.
#include "Classes/story/StoryEndModalLayer.h"

class AddStillModalLayer : public StoryEndModalLayer {
public:
    // event_id -1: the main story.
    static AddStillModalLayer* create(int chara_id, int event_id);

    ~AddStillModalLayer() override;
    using zorvi::Layer::init;
    virtual bool init(int chara_id, int event_id);

    // To the album's stills tab: the hero's album, or the event album for an event episode.
    void onBtnViewNow(zorvi::Ref* sender);
    // Back to the title screen (of the event, for an event episode).
    void onBtnViewLater(zorvi::Ref* sender);
    void onCloseCallback(zorvi::Ref* sender);
};
