/*
 * Plays one side-story episode on top of StoryScriptLayer and returns to the episode list. The
 * values given to scene() are the ones setInitData stores, and the overrides derive the script
 * folder and music from them. A normal end and a failed script both finish in backToEpisodeList,
 * but only the normal end marks a story end for the adverts first. The same scene can also be
 * built from parsed arguments under the name "side-story".
 */
#include "Classes/story/SideStoryScene.h"

#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/StorySceneArgs.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr const char* kUsage = "CHARA SIDE_STORY CHAPTER EPISODE SCENE IS_PROLOGUE";

// Reads the values in the order of kUsage, each with its bounds, and asks ok() once after the
// last; no scene is built if it reports a failure.
Scene* sceneFromArgs(StorySceneArgs& in) {
    const int chara = in.nextInt(E_CHARA_TEPPEI, E_CHARA_NAOMI);
    const int side = in.nextInt(E_SIDE_STORY_TEPPEI_BIRTHDAY, SIDE_STORY_NUM - 1);
    const int chapter = in.nextInt(1, 4);
    const int episode = in.nextInt(1, STORY_EPISODE_MAX);
    const int sceneNum = in.nextInt(1, 999);
    const bool isPrologue = in.nextFlag();
    if (!in.ok()) return nullptr;
    return SideStoryScene::scene(chara, static_cast<_e_side_story_id>(side), chapter, episode,
                                 sceneNum, isPrologue);
}

// The constant exists to run the registration during static initialisation.
const bool registered = StorySceneArgs::registerScene("side-story", kUsage, sceneFromArgs);

}  // namespace

Scene* SideStoryScene::scene(int chara_id, _e_side_story_id side_story_id, int scenario_num,
                             int story_num, int scene_num, bool is_prologue) {
    return sceneWith<SideStoryScene>(chara_id, side_story_id, scenario_num, story_num, scene_num,
                                     is_prologue);
}

// scenario_num is the chapter and story_num the episode, as sceneFromArgs passes them.
void SideStoryScene::setInitData(int chara_id, _e_side_story_id side_story_id, int scenario_num,
                                 int story_num, int scene_num, bool is_prologue) {
    m_charaId = chara_id;
    m_sideStoryId = side_story_id;
    m_storyType = makeSideStoryDirString(side_story_id);
    m_scenarioNum = scenario_num;
    m_storyNum = story_num;
    m_sceneNum = scene_num;
    m_isPrologue = is_prologue;
    m_lovePoint = LOVE_POINT;
}

// The prologue flag overrides the hero: whatever m_charaId holds, the folder then comes from the
// prologue's entry in the name table.
std::string SideStoryScene::scriptCharaFolder() const {
    return m_isPrologue ? std::string(g_character_names[E_CHARA_PROLOGUE])
                        : StoryScriptLayer::scriptCharaFolder();
}

// The flag is tested before the character id. A prologue character without the flag gets -1, and
// the base class is asked only for the remaining characters.
int SideStoryScene::bgmId() const {
    if (m_isPrologue) return E_BGM_PROLOGUE;
    return m_charaId == E_CHARA_PROLOGUE ? -1 : StoryScriptLayer::bgmId();
}

void SideStoryScene::onEpisodeEnd() {
    markStoryEndForAdverts();
    backToEpisodeList();
}

void SideStoryScene::leaveAfterFailure() { backToEpisodeList(); }

void SideStoryScene::backToEpisodeList() {
    SettingsStore* settings = SettingsStore::getInstance();
    // This is also the key that scriptStateKey returns, so the played episode's script state is
    // cleared before the list scene is built.
    settings->setStringForKey("album_story_flag", "");
    settings->setIntegerForKey("album_old_tab", 0);
    fadeTo(SideStoryAlbumStorySelectScene::scene(m_sideStoryId, m_charaId, m_scenarioNum,
                                                 m_isPrologue, E_SIDE_STORY_COMEFROM_CHARA_SELECT),
           0.5f);
}
