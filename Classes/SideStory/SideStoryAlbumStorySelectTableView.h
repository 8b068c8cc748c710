#pragma once
// The episode tiles of one side-story chapter (or of the side story's prologue) for one hero:
// rows of 118 design units, five tiles a row, tile t = 5 x row + column for t up to the
// episode count. Tile 0 is the advert wall; every other tile plays its episode in the
// side-story scene, whether or not it was read, and the scene comes back to these tiles.
// Every tile takes the touch veil: white when the highlight comes after the touch began,
// light green when it came before.
#include "Classes/Album/AlbumTableView.h"
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAlbumStorySelectTableView : public AlbumTableView {
public:
    static constexpr int ROW_HEIGHT = 118;

    // The table is `height` high (not one more, unlike the other album lists).
    static SideStoryAlbumStorySelectTableView* create(_e_side_story_id side, int chara, int chapter, bool prologue,
                                                      int height);
    // A scene holding only such a list; nothing calls it.
    static zorvi::Scene* scene(_e_side_story_id side, int chara, int chapter, bool prologue, int height);
    bool init(_e_side_story_id side, int chara, int chapter, bool prologue, int height);

    int numberOfCellsInTableView(zorvi::TableView*) override { return (m_episodeNum + 1 + 4) / 5; }

    // Plays episode e from scene file 1.
    void onActionStory(int episode);
    // Shows the advert wall.
    void onActionAd();

    int getEpisodeNum() const { return m_episodeNum; }

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onItemTouched(int tag) override;
    bool isItemHighlighted(int) const override { return true; }
    zorvi::Color4B pendingHighlightColor() const override { return zorvi::Color4B(128, 255, 128, 128); }

private:
    _e_side_story_id m_side = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    int m_chapter = 1;
    bool m_prologue = false;
    int m_episodeNum = 0;
};
