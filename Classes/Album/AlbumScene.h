#pragma once
// The main album of one hero. Its content is built by the album screens; here it is the layer
// and the scene factory.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class AlbumScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10006;

    // A new scene holding the album of hero chara_id (0-3). Logs "AlbumScene::scene(%d)".
    static zorvi::Scene* scene(int chara_id);

    int getCharaId() const { return m_charaId; }

private:
    int m_charaId = 0;
};
