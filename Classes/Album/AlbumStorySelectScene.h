#pragma once
// The main album's episode-tile screen of one chapter and route of a hero: the chapter's header
// (chapter 20: one picture per route and hero; chapters 1-19: the hero's header base with the
// chapter's title on it), the frame, the tile list (tag 20002) and the back button, which leads
// to the hero's album on its story tab (building this screen stores "album_old_tab" = 0).
// Replays of its tiles come back here.
#include "Classes/Album/AlbumScreenLayer.h"

class AlbumStorySelectScene : public AlbumScreenLayer {
public:
    static constexpr int TAG = 10008;
    static constexpr int LIST_TAG = 20002;

    // Logs "AlbumStorySelectScene::scene(%d, %d, %d)".
    static zorvi::Scene* scene(int chara_id, int chapter, int route);
    static AlbumStorySelectScene* create(int chara_id, int chapter, int route);
    bool init(int chara_id, int chapter, int route);

    int getChapter() const { return m_chapter; }
    int getRoute() const { return m_route; }

protected:
    zorvi::Scene* backScene() override;

private:
    // Chapter 20: one picture per route and hero; else the chapter header.
    zorvi::Node* createHeader() const;

    int m_chapter = 1;
    int m_route = 1;
};
