/*
 * Lists the episodes of one chapter and route and replays those already read. init() notes the
 * read episodes in m_status, which decides whether a touch counts. From onItemTouched() a touch
 * goes to the ad wall or to onActionStory(), which opens either the bonus choice or the story
 * itself.
 */
#include "Classes/Album/AlbumStorySelectTableView.h"

#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/Album/BonusStorySelectModalLayer.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/StoryScene.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

AlbumStorySelectTableView* AlbumStorySelectTableView::create(int chara, int chapter, int route, int height) {
    return createAutoreleased<AlbumStorySelectTableView>(chara, chapter, route, height);
}

Scene* AlbumStorySelectTableView::scene(int chara, int chapter, int route, int height) {
    Scene* scene = Scene::create();
    if (AlbumStorySelectTableView* list = create(chara, chapter, route, height); scene && list) scene->addChild(list);
    return scene;
}

bool AlbumStorySelectTableView::init(int chara, int chapter, int route, int height) {
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    m_chapter = chapter;
    m_route = route;
    const int row = getStoryRow(chapter, route);
    // A negative row means the tables have no such chapter and route; the list then has no
    // episodes.
    m_episodeNum = row < 0 ? 0 : g_character_story_num[hero][row];
    m_status.assign(static_cast<std::size_t>(m_episodeNum), 0);
    SettingsStore* settings = SettingsStore::getInstance();
    for (int e = 1; e <= m_episodeNum; ++e) {
        const std::string key = makeStoryStatusKey(g_character_names[hero], chapter, route, e);
        if (settings->getIntegerForKey(key.c_str(), 0) == 2) m_status[static_cast<std::size_t>(e - 1)] = 2;
    }
    // Called last, so the episode count and read marks are in place if the table asks for rows
    // during setup.
    return initAlbumTable(hero, height, RowKind::Tiles);
}

bool AlbumStorySelectTableView::isRead(int episode) const {
    return episode >= 1 && episode <= m_episodeNum && m_status[static_cast<std::size_t>(episode - 1)] == 2;
}

Node* AlbumStorySelectTableView::createRowHolder(int idx) {
    SettingsStore* settings = SettingsStore::getInstance();
    const char* name = g_character_names[m_chara];
    BonusStoryConfig* bonus = BonusStoryConfig::getInstance();
    // Both tests capture local variables by reference, so they may be called only while this
    // method is running.
    return createEpisodeTileRow(
        idx, m_episodeNum,
        // Read again as the tile is made.
        [&](int t) {
            return settings->getIntegerForKey(makeStoryStatusKey(name, m_chapter, m_route, t).c_str(), 0) == 2;
        },
        [&](int t) { return bonus->isBonusStory(m_chara, m_chapter, t); });
}

void AlbumStorySelectTableView::onItemTouched(int tag) {
    // Episodes count from 1, which leaves tag 0 free for the ad tile.
    if (tag == 0) {
        onActionAd();
        return;
    }
    if (isRead(tag)) onActionStory(tag);
}

void AlbumStorySelectTableView::onActionAd() {
    log("AlbumStorySelectTableView::onActionAd");
    AdManager::getInstance()->showAdWall();
}

void AlbumStorySelectTableView::onActionStory(int episode) {
    log("AlbumStorySelectTableView::onActionStory(%d)", episode);
    // Bonus episodes leave here, before "album_story_flag" is written.
    if (BonusStoryConfig::getInstance()->isBonusStory(m_chara, m_chapter, episode)) {
        BonusStorySelectModalLayer* choice =
            BonusStorySelectModalLayer::create(E_BONUS_SELECT_MODE_ALBUM, m_chara, m_chapter, episode);
        if (!choice || !getParent()) return;
        // The popup goes on the list's parent, not on the list, so it is not part of the list's
        // own content.
        getParent()->addChild(choice, BONUS_POPUP_Z);
        choice->exec();
        return;
    }
    // Routes count from 1 and the ending tables from 0: route 2 of the last chapter takes entry 1
    // of both. Any other episode is replayed with 0 love points.
    const bool ending = m_chapter == STORY_CHAPTER_MAX && m_route >= 1 && m_route <= STORY_ENDING_NUM;
    const int lovePoint = ending ? g_love_point[m_route - 1] : 0;
    const char* flag = ending ? g_last_flag[m_route - 1] : "";
    log(" ----- last_flag = %s", flag);
    // Stored before the story scene is built, so the setting already belongs to this episode by
    // then.
    SettingsStore::getInstance()->setStringForKey("album_story_flag", flag);
    leaveToScene(StoryScene::scene(m_chara, "main", m_chapter, m_route, episode, 1, lovePoint, true, 0));
}
