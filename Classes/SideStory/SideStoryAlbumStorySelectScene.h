#pragma once
// The episode tiles of one side-story chapter (or of its prologue). Only its scene factory
// and its layer tag exist yet; the screen comes with the side stories.
#include "Classes/SideStory/SideStoryAlbumScene.h"

class SideStoryAlbumStorySelectScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10008;

    // Logs "SideStoryAlbumStorySelectScene::scene(%d, %d, %d, %d, %d)" (side story, hero,
    // chapter, prologue, come-from mode).
    static zorvi::Scene* scene(_e_side_story_id side_story_id, int chara_id, int scenario_num,
                               bool is_prologue, _e_side_story_comefrom_mode mode);

    ZORVI_CREATE_FUNC(SideStoryAlbumStorySelectScene)
};
