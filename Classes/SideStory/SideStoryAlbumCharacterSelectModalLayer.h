#pragma once
// The choice of one of a side story's heroes: a modal layer, black at alpha 128 over the
// whole window, that claims and swallows every touch at priority -128 while it is in the
// scene graph. Its window (four hero buttons and a close button, built by `exec`) comes with
// the side-story screens; until then `exec` only logs.
#include "Classes/SideStory/SideStoryTables.h"
#include "engine/scene/Layer.h"

class SideStoryAlbumCharacterSelectModalLayer : public zorvi::Layer {
public:
    static constexpr int TOUCH_PRIORITY = -128;

    // Autoreleased, null when the set-up fails; the caller adds it at z-order 1000 and calls
    // exec().
    static SideStoryAlbumCharacterSelectModalLayer* create(_e_side_story_id side_story_id);

    virtual bool init(_e_side_story_id side_story_id);
    // Logs "SideStoryAlbumCharacterSelectModalLayer::exec() side_story_id=%d".
    void exec();

    bool onTouchBegan(zorvi::Touch* touch) override;

    _e_side_story_id getSideStoryId() const { return m_sideStoryId; }

private:
    _e_side_story_id m_sideStoryId = E_SIDE_STORY_TEPPEI_BIRTHDAY;
};
