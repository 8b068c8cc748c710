/*
 * Parses a built-in table of text triples into one map per hero, then answers by lookup whether a
 * position is a bonus point and which scene starts there. The constructor fills the maps and reads
 * the notice flag, so both are ready after the first getInstance. The queries share
 * getBonusStoryConfigData and its range check on the hero, and playBonusStory passes their result
 * to the story scene. The notice state is held twice, in a member and under a settings key, and
 * showBonusStoryNewNotifyIfNeed brings the two together.
 */
#include "Classes/Album/BonusStoryConfig.h"

#include <cstdlib>

#include "Classes/Album/BonusStoryNewNotifyModalLayer.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/story/StoryScene.h"
#include "engine/scene/Node.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kNewNotifyKey = "bonus_story_already_show_new_notify";

}  // namespace

// chapter, episode, target scene.
const char* const g_bonus_story_data[BONUS_STORY_CHARA_NUM][BONUS_STORY_ROW_NUM][3] = {
    {{"1", "10", "3"}, {"3", "9", "3"}, {"5", "10", "3"}, {"7", "10", "3"}, {"9", "4", "3"},
     {"11", "8", "3"}, {"13", "11", "3"}, {"15", "10", "3"}, {"17", "12", "3"}, {"19", "12", "3"}},  // teppei
    {{"1", "10", "3"}, {"3", "9", "3"}, {"5", "9", "3"}, {"7", "9", "3"}, {"9", "9", "3"},
     {"11", "9", "3"}, {"13", "10", "3"}, {"15", "11", "3"}, {"17", "10", "3"}, {"19", "9", "3"}},  // takeru
    {{"1", "10", "3"}, {"3", "11", "3"}, {"5", "6", "3"}, {"7", "11", "3"}, {"9", "5", "3"},
     {"11", "11", "3"}, {"13", "7", "3"}, {"15", "2", "3"}, {"17", "11", "3"}, {"19", "11", "3"}},  // rei
    {{"1", "10", "3"}, {"3", "10", "3"}, {"5", "9", "3"}, {"7", "10", "3"}, {"9", "6", "3"},
     {"11", "8", "3"}, {"13", "9", "3"}, {"15", "5", "3"}, {"17", "9", "3"}, {"19", "8", "3"}},  // naomi
};

BonusStoryConfig* BonusStoryConfig::getInstance() {
    static BonusStoryConfig* instance = new BonusStoryConfig();  // never destroyed
    return instance;
}

BonusStoryConfig::BonusStoryConfig() {
    for (int chara = 0; chara < BONUS_STORY_CHARA_NUM; ++chara) {
        // Each row is three strings, so {"5", "10", "3"} becomes key 5 with episode 10 and target
        // scene 3.
        for (const auto& row : g_bonus_story_data[chara]) {
            BonusStoryConfigData record;
            record.chapter = std::atoi(row[0]);
            record.episode = std::atoi(row[1]);
            record.targetScene = std::atoi(row[2]);
            m_records[chara].emplace(record.chapter, record);  // a repeated chapter keeps the first
        }
    }
    loadNewNotifyFlag();
}

void BonusStoryConfig::loadNewNotifyFlag() {
    m_alreadyShowNewNotify = zorvi::SettingsStore::getInstance()->getBoolForKey(kNewNotifyKey, false);
}

const BonusStoryConfigData* BonusStoryConfig::getBonusStoryConfigData(int chara, int chapter) const {
    if (chara < 0 || chara >= BONUS_STORY_CHARA_NUM) return nullptr;
    // The chapter must match exactly: the table holds odd chapters from 1 to 19, so chapter 2 or
    // 21 ends in null.
    const auto found = m_records[chara].find(chapter);
    // The pointer leads into the map. It stays valid because the maps are filled only in the
    // constructor and the instance is never destroyed.
    return found == m_records[chara].end() ? nullptr : &found->second;
}

int BonusStoryConfig::getTargetSceneNumber(int chara, int chapter, int episode) const {
    const BonusStoryConfigData* record = getBonusStoryConfigData(chara, chapter);
    // For hero 0 in chapter 3, episode 9 gives scene 3, while episode 8 finds the same record but
    // gives 0.
    return record && record->episode == episode ? record->targetScene : 0;
}

bool BonusStoryConfig::isExistBonusStory(int chara, int chapter) const {
    return getBonusStoryConfigData(chara, chapter) != nullptr;
}

bool BonusStoryConfig::isBonusStory(int chara, int chapter, int episode) const {
    const BonusStoryConfigData* record = getBonusStoryConfigData(chara, chapter);
    return record && record->episode == episode;
}

void BonusStoryConfig::playBonusStory(_e_bonus_select_mode mode, int chara, int chapter, int episode) const {
    const int scene = getTargetSceneNumber(chara, chapter, episode);
    home_popup::fadeTo(StoryScene::scene(chara, "main", chapter, 1, episode, scene, g_love_point[0],
                                         mode == E_BONUS_SELECT_MODE_ALBUM, 0));
}

bool BonusStoryConfig::showBonusStoryNewNotifyIfNeed(zorvi::Node* parent, int zOrder, int chara) {
    // The member answers first, so once the notice has been shown later calls don't read the
    // settings store.
    if (m_alreadyShowNewNotify) return false;
    zorvi::SettingsStore* store = zorvi::SettingsStore::getInstance();
    // The member may still hold the value read at construction, so the key is read again and a
    // stored true is copied into it.
    if (store->getBoolForKey(kNewNotifyKey, false)) {
        m_alreadyShowNewNotify = true;
        return false;
    }
    // Nothing is spent on a notice that cannot be shown.
    BonusStoryNewNotifyModalLayer* notice = parent ? BonusStoryNewNotifyModalLayer::create(chara) : nullptr;
    if (!notice) return false;
    // Both copies are set only after the notice exists, so a failed create leaves it due for the
    // next call.
    store->setBoolForKey(kNewNotifyKey, true);
    m_alreadyShowNewNotify = true;
    parent->addChild(notice, zOrder);
    notice->exec();
    return true;
}
