#pragma once
// The story tab of the side-story album: one side story's parts for one hero in whole rows of
// 94 design units. A prologue row comes first where the side story has one, then a row per
// chapter of the hero; after a chapter that counts as locked (neither the chapter table nor a
// ticket opens it) comes that chapter's advert cell, which offers reward movies earning its
// ticket pieces. Lock states are asked anew whenever a row is built, touched or highlighted,
// so the list keeps no status of its own.
//
// Touching the prologue row or an unlocked chapter opens its episode tiles; an advert cell
// opens the movie offer when a movie can be played and today's limit allows one; a locked
// chapter's row is inert. Highlights are light green. A movie watched to the end raises
// reqForceReload, and the next frame rebuilds every row. Rendering thread.
#include "Classes/Album/AlbumTableView.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAlbumStoryTableView : public AlbumTableView {
public:
    static constexpr int ROW_HEIGHT = 94;
    static constexpr int LABEL_TAG = 1001;
    static constexpr int FILTER_TAG = 1000;
    static constexpr int STATE_MARK_TAG = 10000;  // plus the movie state

    // Raised after a movie watched to the end, so that the list asks the lock state again;
    // the list clears it when it is built and on its per-frame update.
    static bool reqForceReload;

    static SideStoryAlbumStoryTableView* create(_e_side_story_id side, int chara, int height,
                                                _e_side_story_comefrom_mode mode);
    // A scene holding only such a list; nothing calls it.
    static zorvi::Scene* scene(_e_side_story_id side, int chara, int height, _e_side_story_comefrom_mode mode);
    bool init(_e_side_story_id side, int chara, int height, _e_side_story_comefrom_mode mode);

    void update(float dt) override;
    int numberOfCellsInTableView(zorvi::TableView*) override;
    bool isRowEnabled(int row) const override;
    void tableCellUnhighlight(zorvi::TableView* table, zorvi::TableViewCell* cell) override;

    // Chapter rows are counted from 1 after the prologue row.
    bool isMovieAdCell(int r) const;
    int getScenarioNo(int r) const;
    // Rows taken by chapters 1 to c: 1 per unlocked chapter, 2 per locked one.
    int getScenarioCellNum(int c) const;
    bool isChapterUnlocked(int chapter) const;

    // The advert cell's label (tag 1001) and overlay (tag 1000, or an untagged shade outside
    // the offer period; null when a movie can be played now).
    zorvi::Node* createMovieAdText(int chapter) const;
    zorvi::Node* createFilter() const;
    // The two-second refresh of an advert cell's base: rebuilt when the movie state changed,
    // or when the post-movie wait of state 1 has ended.
    void updateImgCallback(zorvi::Node* base, int chapter);

    void moveStoryScene(int chapter, bool prologue);
    void reload(bool);

    bool hasPrologue() const { return m_prologueNum >= 1; }
    int getChapterNum() const { return m_chapterNum; }

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onRowTouched(int row) override;
    zorvi::Color4B highlightColor() const override { return zorvi::Color4B(128, 255, 128, 128); }

private:
    struct RowInfo {
        int chapter = 0;  // 0 for the prologue row or no row
        bool advert = false;
    };
    RowInfo rowInfo(int idx) const;
    RowInfo chapterRow(int r) const;
    bool movieOffered() const;
    void addAdvertContent(zorvi::Node* base, int chapter);

    _e_side_story_id m_side = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    _e_side_story_comefrom_mode m_mode = E_SIDE_STORY_COMEFROM_SIDE_SELECT;
    int m_chapterNum = 0;
    int m_prologueNum = 0;
};
