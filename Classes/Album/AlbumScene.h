#pragma once
// One hero's main album, on the two-tab album screen: the story tab holds the chapter list,
// the still tab the still grid, under "Album/Main/album_header_story_<hero>.jpg" and
// "Album/Main/album_header_still_<hero>.jpg". The to-title button, the back key and
// "EVENT_KEY_BACK" lead back to the title of the current mode; the to-character button opens the
// character selector over the album (and stores "album_old_tab" = 0, so a hero chosen there
// opens on the story tab).
#include "Classes/Album/AlbumTabScreenLayer.h"

class AlbumScene : public AlbumTabScreenLayer {
public:
    static constexpr int TAG = 10006;

    // A new scene holding the album of hero chara_id (0-3). Logs "AlbumScene::scene(%d)".
    static zorvi::Scene* scene(int chara_id);
    static AlbumScene* create(int chara_id);
    bool init(int chara_id);

    void onBtnBackChara(zorvi::Ref* sender);

protected:
    zorvi::Node* createTabList(bool still, int height) override;
    zorvi::Node* createTabHeader(bool still) override;
};
