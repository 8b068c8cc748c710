#pragma once
// The bonus stories: at one fixed point (hero, chapter, episode) of every odd chapter of each
// hero's main story, the episode's script can be played from its scene file 3 instead of 1.
// A singleton built on first use from the built-in table and never destroyed. Rendering
// thread.
//
// The notice of new bonus stories shows once per install: the settings key
// "bonus_story_already_show_new_notify" (bool) keeps that it was shown, read when the
// singleton is made and by each showBonusStoryNewNotifyIfNeed.
#include <map>

namespace zorvi {
class Node;
}

// Where a bonus-story choice was opened.
enum _e_bonus_select_mode : int {
    E_BONUS_SELECT_MODE_STORY = 0,  // the title screen's story start
    E_BONUS_SELECT_MODE_ALBUM = 1,  // the album's episode tiles
};

// Rows per hero of the built-in table: chapter, episode of the bonus point, target scene.
constexpr int BONUS_STORY_CHARA_NUM = 4;
constexpr int BONUS_STORY_ROW_NUM = 10;
extern const char* const g_bonus_story_data[BONUS_STORY_CHARA_NUM][BONUS_STORY_ROW_NUM][3];

struct BonusStoryConfigData {
    int chapter = 0;
    int episode = 0;
    int targetScene = 0;
};

class BonusStoryConfig {
public:
    static BonusStoryConfig* getInstance();

    // The record of that hero and chapter; null when there is none (any hero outside 0-3).
    const BonusStoryConfigData* getBonusStoryConfigData(int chara, int chapter) const;
    // The record's target scene at its bonus point, else 0.
    int getTargetSceneNumber(int chara, int chapter, int episode) const;
    // The chapter has a bonus story.
    bool isExistBonusStory(int chara, int chapter) const;
    // (chara, chapter, episode) is a bonus point.
    bool isBonusStory(int chara, int chapter, int episode) const;
    // Replaces the running scene through a 0.5 s fade by the episode played from its target
    // scene (love point 100; an album replay in album mode). Writes no story record.
    void playBonusStory(_e_bonus_select_mode mode, int chara, int chapter, int episode) const;
    // Shows the notice of new bonus stories for hero `chara` on `parent` at `zOrder`, unless
    // it was shown before (in this run or, through the settings key, an earlier one). True
    // when it was shown now.
    bool showBonusStoryNewNotifyIfNeed(zorvi::Node* parent, int zOrder, int chara);
    // Reads the notice flag from the settings store again, as at the singleton's creation.
    void loadNewNotifyFlag();

    BonusStoryConfig(const BonusStoryConfig&) = delete;
    BonusStoryConfig& operator=(const BonusStoryConfig&) = delete;

private:
    BonusStoryConfig();

    std::map<int, BonusStoryConfigData> m_records[BONUS_STORY_CHARA_NUM];  // by chapter
    bool m_alreadyShowNewNotify = false;
};
