/*
 * Ties one episode's position to the saved progress: recordEpisodeRead hands the layer's own
 * position to updateStoryStatus, which marks the episode read, works out the next chapter, route
 * and episode, and tells whether an ending was completed. The end of the prologue in normal play
 * takes a detour: onClickOk only raises m_prologueEndRequested, and the next update turns it into
 * the popup. The layer can also be built from text arguments under the scene name "story"; both
 * ways in go through scene(), so the position is set before the layer joins its scene.
 */
#include "Classes/story/StoryScene.h"

#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/AlbumStorySelectScene.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/StorySceneArgs.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr const char* kUsage =
    "CHARA STORY_TYPE CHAPTER ROUTE EPISODE SCENE LOVE_POINT IS_ALBUM ALBUM_CHARA";

// The reads must follow the order of kUsage, because each takes whatever argument comes next. One
// ok() test at the end is enough: after a bad argument the later reads return 0, false or empty
// text without replacing the message.
Scene* sceneFromArgs(StorySceneArgs& in) {
    const int chara = in.nextInt(E_CHARA_TEPPEI, E_CHARA_PROLOGUE);
    const std::string storyType = in.nextText();
    const int chapter = in.nextInt(1, STORY_CHAPTER_MAX);
    const EpisodeArgs e = in.nextEpisodeArgs();
    if (!in.ok()) return nullptr;
    return StoryScene::scene(chara, storyType, chapter, e.route, e.episode, e.scene, e.lovePoint,
                             e.isAlbum, e.albumChara);
}

// The constant exists for its initialiser, which performs the registration during static
// initialisation.
const bool registered = StorySceneArgs::registerScene("story", kUsage, sceneFromArgs);

}  // namespace

Scene* StoryScene::scene(int chara_id, const std::string& story_type, int scenario_num,
                         int scenario_sub_num, int story_num, int scene_num, int love_point,
                         bool is_album, int album_chara) {
    return sceneWith<StoryScene>(chara_id, story_type, scenario_num, scenario_sub_num, story_num,
                                 scene_num, love_point, is_album, album_chara);
}

// Must run before the layer enters its scene: onEnter picks the music from m_charaId, and the
// script path is built from these fields.
void StoryScene::setInitData(int chara_id, const std::string& story_type, int scenario_num,
                             int scenario_sub_num, int story_num, int scene_num, int love_point,
                             bool is_album, int album_chara) {
    m_charaId = chara_id;
    m_storyType = story_type;
    m_scenarioNum = scenario_num;
    setEpisode(scenario_sub_num, story_num, scene_num, love_point, is_album, album_chara);
}

void StoryScene::update(float dt) {
    RecordedStoryLayer::update(dt);
    if (!m_prologueEndRequested) return;
    // Cleared before the popup is made, so one request gives one popup even though update runs on
    // every frame.
    m_prologueEndRequested = false;
    showPrologueEndPopup(1, PROLOGUE_END_POPUP_Z);
}

void StoryScene::onClickOk() {
    if (m_isAlbum) {
        // An album replay goes straight back to the album; only normal play asks for the popup,
        // and a further OK while it is shown raises nothing.
        gotoAlbumForPrologue();
    } else if (!isPrologueEndShown()) {
        m_prologueEndRequested = true;
    }
}

int StoryScene::prologueEpisodeNum() const { return g_character_story_num[E_CHARA_PROLOGUE][0]; }

bool StoryScene::updateStoryStatus(int chara_id, int scenario_num, int scenario_sub_num,
                                   int story_num) {
    const int row = getStoryRow(scenario_num, scenario_sub_num);
    // Both indices are checked before any key is written, because g_character_names and
    // g_character_story_num are read with them below.
    if (chara_id < 0 || chara_id >= STORY_CHARA_NUM || row < 0) {
        log("StoryScene::updateStoryStatus() no such position %d %d %d %d", chara_id, scenario_num,
            scenario_sub_num, story_num);
        return false;
    }
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setIntegerForKey(
        makeStoryStatusKey(g_character_names[chara_id], scenario_num, scenario_sub_num, story_num), 2);
    int nextChapter = scenario_num;
    int nextRoute = scenario_sub_num;
    int nextEpisode = story_num + 1;
    bool completed = false;
    // With 5 episodes in the row, finishing episode 3 of chapter 4 route 1 stores "4,1,4", and
    // finishing episode 5 stores "5,1,1": the route is kept across chapters.
    if (story_num >= g_character_story_num[chara_id][row]) {
        nextEpisode = 1;
        if (scenario_num < STORY_CHAPTER_MAX) {
            nextChapter = scenario_num + 1;
        } else {
            // The last episode of the last chapter has no successor. The flag's name comes from
            // the route, and the position returns to route 1, episode 1 of that same chapter,
            // whichever route was played.
            completed = true;
            const char* ending = scenario_sub_num == 1   ? "super_happy"
                                 : scenario_sub_num == 2 ? "happy"
                                                         : "normal";
            settings->setIntegerForKey(format("story_cleared_flag_%s_%d", ending, chara_id), 1);
            nextChapter = STORY_CHAPTER_MAX;
            nextRoute = 1;
        }
    }
    settings->setStringForKey(format("story_progress_%d", chara_id),
                              format("%d,%d,%d", nextChapter, nextRoute, nextEpisode));
    return completed;
}

bool StoryScene::recordEpisodeRead() {
    return updateStoryStatus(m_charaId, m_scenarioNum, m_scenarioSubNum, m_storyNum);
}

std::string StoryScene::openedStills() const {
    return getOpenStillNumbers(m_charaId, m_scenarioNum, m_scenarioSubNum, m_storyNum);
}

Scene* StoryScene::albumStoryListScene() const {
    return AlbumStorySelectScene::scene(m_charaId, m_scenarioNum, m_scenarioSubNum);
}

// Uses m_albumChara, since in the prologue m_charaId is the prologue's own number and not a
// hero's.
Scene* StoryScene::prologueAlbumScene() const { return AlbumScene::scene(m_albumChara); }
