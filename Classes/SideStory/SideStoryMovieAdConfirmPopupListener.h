#pragma once
// Told when the player pressed play on a side-story movie offer, after the offer closed.
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryMovieAdConfirmPopupListener {
public:
    virtual ~SideStoryMovieAdConfirmPopupListener() {}
    virtual void onMoviePlay(int chara, _e_side_story_id side, int chapter) = 0;
};
