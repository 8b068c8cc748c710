#pragma once
// The main album's episode tiles of one chapter and route. Its content is built by the album
// screens; here it is the layer and the scene factory.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class AlbumStorySelectScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10008;

    // Logs "AlbumStorySelectScene::scene(%d, %d, %d)".
    static zorvi::Scene* scene(int chara_id, int chapter, int route);

    int getCharaId() const { return m_charaId; }
    int getChapter() const { return m_chapter; }
    int getRoute() const { return m_route; }

private:
    int m_charaId = 0;
    int m_chapter = 1;
    int m_route = 1;
};
