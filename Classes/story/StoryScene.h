#pragma once
// The main-story layer: plays one episode of a hero's story, or the common prologue (all its
// episodes in this one layer), through the scenario scripts (StoryScriptLayer), and records
// the end of the episode (RecordedStoryLayer).
//
// Position: chara_id 0-3 a hero, 4 the prologue; chapter 1-20; route 1 (chapter 20: 1 super
// happy, 2 happy, 3 normal); episode; scene file. The three chapter-20 routes play the same
// files: only the love point and the keys written at the end differ.
//
// Settings: "story_flag" (or "album_story_flag" in an album replay) is the script state;
// "story_%s_%d_%d_%d" the read status, "story_progress_%d" the next position,
// "story_cleared_flag_{super_happy,happy,normal}_%d" the endings completed.
//
// The end of the prologue in normal play (its last episode, or OK in the skip popup) raises
// a request that the next frame serves: the prologue-end popup, added to the running scene
// (once: see RecordedStoryLayer).
#include <string>

#include "Classes/story/RecordedStoryLayer.h"

namespace zorvi {
class Scene;
}

class StoryScene : public RecordedStoryLayer {
public:
    static constexpr int PROLOGUE_END_POPUP_Z = 1000;

    // A scene holding a new story layer tagged TAG; callers show it through a 0.5 s fade.
    static zorvi::Scene* scene(int chara_id, const std::string& story_type, int scenario_num,
                               int scenario_sub_num, int story_num, int scene_num, int love_point,
                               bool is_album, int album_chara);

    ZORVI_CREATE_FUNC(StoryScene)
    void setInitData(int chara_id, const std::string& story_type, int scenario_num,
                     int scenario_sub_num, int story_num, int scene_num, int love_point,
                     bool is_album, int album_chara);

    // Serves the prologue-end request (and the failure popup, see StoryScriptLayer).
    void update(float dt) override;
    // Skip popup OK, and the end of the last prologue episode.
    void onClickOk() override;

    // Writes status 2 of the episode and the next position; true when the episode completed
    // an ending (and set its clear flag). A position outside the tables writes nothing.
    bool updateStoryStatus(int chara_id, int scenario_num, int scenario_sub_num, int story_num);

    bool isPrologueEndRequested() const { return m_prologueEndRequested; }

protected:
    int prologueEpisodeNum() const override;
    bool recordEpisodeRead() override;
    std::string openedStills() const override;
    zorvi::Scene* albumStoryListScene() const override;
    zorvi::Scene* prologueAlbumScene() const override;

private:
    bool m_prologueEndRequested = false;
};
