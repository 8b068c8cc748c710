#pragma once
// The side-story layer: plays one episode of a side story's chapter for one hero, or of the
// side story's own prologue, through the scenario scripts (StoryScriptLayer). It records
// nothing and shows no end popup: at the end of every episode it empties "album_story_flag",
// writes "album_old_tab" = 0 and fades (0.5 s) back to the side story's episode list.
// Differences from the main story: music 0 for the prologue; the love point is always 100;
// the script state is always "album_story_flag"; the folder is "prologue" or the hero, then
// "side%d" (the side story's folder number); the message label sits at x -220; no skip
// button. After a failed scene file the failure popup's OK goes back to the same list,
// without counting a story end.
#include "Classes/SideStory/SideStoryTables.h"
#include "Classes/story/StoryScriptLayer.h"

namespace zorvi {
class Scene;
}

class SideStoryScene : public StoryScriptLayer {
public:
    static constexpr int LOVE_POINT = 100;

    static zorvi::Scene* scene(int chara_id, _e_side_story_id side_story_id, int scenario_num,
                               int story_num, int scene_num, bool is_prologue);

    ZORVI_CREATE_FUNC(SideStoryScene)
    void setInitData(int chara_id, _e_side_story_id side_story_id, int scenario_num, int story_num,
                     int scene_num, bool is_prologue);

    _e_side_story_id getSideStoryId() const { return m_sideStoryId; }
    bool isPrologue() const { return m_isPrologue; }

protected:
    std::string scriptCharaFolder() const override;
    const char* scriptStateKey() const override { return "album_story_flag"; }
    int setupLovePoint() const override { return LOVE_POINT; }
    int bgmId() const override;
    float messageX() const override { return -220; }
    void onEpisodeEnd() override;
    void leaveAfterFailure() override;

private:
    // Empties "album_story_flag", writes "album_old_tab" = 0 and fades to the episode list.
    void backToEpisodeList();

    _e_side_story_id m_sideStoryId = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    bool m_isPrologue = false;
};
