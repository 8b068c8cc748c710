/*
 * Lists a side story's prologue and chapters, and adds an advert cell below each locked chapter.
 * Which row means what is never stored: the row count, the drawing and the touches each work it
 * out from the current lock states through isChapterUnlocked. A chapter that gets unlocked
 * therefore shrinks the list by one row, and the table has to be reloaded, which reqForceReload
 * brings about on the next update. Between reloads an advert cell keeps itself current with a
 * repeating action that compares the movie state with the one it was drawn for.
 */
#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"

#include <string>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryMovieAdPopupBase.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/AdManager.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

// Static, so it can be raised without a pointer to the list that is on screen.
bool SideStoryAlbumStoryTableView::reqForceReload = false;

namespace {

constexpr float kRefreshSeconds = 2.0f;
// The mark of state 1, 10001: the one state whose text can change while the state stays the same.
constexpr int kStateMarkWaiting = SideStoryAlbumStoryTableView::STATE_MARK_TAG + 1;
// STATE_MARK_TAG plus -1.
constexpr int kStateMarkOff = 9999;  // state -1
const char* const kDisablePicture = "Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_disable.png";

}  // namespace

SideStoryAlbumStoryTableView* SideStoryAlbumStoryTableView::create(_e_side_story_id side, int chara, int height,
                                                                   _e_side_story_comefrom_mode mode) {
    return createAutoreleased<SideStoryAlbumStoryTableView>(side, chara, height, mode);
}

Scene* SideStoryAlbumStoryTableView::scene(_e_side_story_id side, int chara, int height,
                                           _e_side_story_comefrom_mode mode) {
    Scene* scene = Scene::create();
    if (SideStoryAlbumStoryTableView* list = create(side, chara, height, mode); scene && list) scene->addChild(list);
    return scene;
}

bool SideStoryAlbumStoryTableView::init(_e_side_story_id side, int chara, int height,
                                        _e_side_story_comefrom_mode mode) {
    if (side < 0 || side >= SIDE_STORY_NUM) return false;
    log("SideStoryAlbumStoryTableView::init() side_story_id::%d chara_id::%d", static_cast<int>(side), chara);
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    m_side = side;
    m_mode = mode;
    m_chapterNum = g_side_story_chapter_num[hero][side];
    m_prologueNum = g_side_story_chapter_num[SIDE_STORY_PROLOGUE_ROW][side];
    // A request raised before this list existed is dropped, as the rows are about to be built from
    // the current lock states anyway.
    reqForceReload = false;
    // The table asks for rows at once, so the hero is known before.
    m_chara = hero;
    if (!initAlbumTable(hero, height, RowKind::Whole)) return false;
    scheduleUpdate();
    return true;
}

void SideStoryAlbumStoryTableView::update(float) {
    if (!reqForceReload) return;
    // Cleared before the reload, so a request raised during it is kept for the next frame.
    reqForceReload = false;
    reload(true);
}

void SideStoryAlbumStoryTableView::reload(bool) {
    if (TableView* table = getTableView()) table->reloadData();
}

bool SideStoryAlbumStoryTableView::isChapterUnlocked(int chapter) const {
    return isUnlockSideStory(m_chara, m_side, chapter) ||
           SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(m_chara, m_side, chapter);
}

// Must count exactly the rows chapterRow hands out. With chapter 2 of 3 locked the sum is 1 + 2 +
// 1 = 4; a c above the chapter count is cut off there.
int SideStoryAlbumStoryTableView::getScenarioCellNum(int c) const {
    int rows = 0;
    for (int chapter = 1; chapter <= c && chapter <= m_chapterNum; ++chapter) rows += isChapterUnlocked(chapter) ? 1 : 2;
    return rows;
}

// Walks the chapters, counting one row for each and a second one for a locked chapter, until it
// reaches r. With chapter 2 of 3 locked, rows 1 to 4 are chapter 1, chapter 2, the advert of
// chapter 2 and chapter 3. A row outside the list gives chapter 0.
SideStoryAlbumStoryTableView::RowInfo SideStoryAlbumStoryTableView::chapterRow(int r) const {
    int row = 0;
    for (int chapter = 1; chapter <= m_chapterNum; ++chapter) {
        if (++row == r) return {chapter, false};
        if (isChapterUnlocked(chapter)) continue;
        if (++row == r) return {chapter, true};
    }
    return {};
}

bool SideStoryAlbumStoryTableView::isMovieAdCell(int r) const { return chapterRow(r).advert; }

int SideStoryAlbumStoryTableView::getScenarioNo(int r) const { return chapterRow(r).chapter; }

SideStoryAlbumStoryTableView::RowInfo SideStoryAlbumStoryTableView::rowInfo(int idx) const {
    if (idx < m_prologueNum) return {};
    // Table rows start at 0 and chapter rows at 1: with one prologue row, table row 3 is chapter
    // row 3; without one it is chapter row 4.
    return chapterRow(idx - m_prologueNum + 1);
}

int SideStoryAlbumStoryTableView::numberOfCellsInTableView(TableView*) {
    return m_prologueNum + getScenarioCellNum(m_chapterNum);
}

// Needs both a movie that can be played now, which is state 0, and a view left in the limit.
bool SideStoryAlbumStoryTableView::movieOffered() const {
    SideStoryMovieAdController* movies = SideStoryMovieAdController::getInstance();
    return movies->getMovieAdState() == 0 && movies->isEnableMovieView();
}

bool SideStoryAlbumStoryTableView::isRowEnabled(int row) const {
    if (!isEnableSideStory(m_side) && row >= m_prologueNum) {
        return isUnlockSideStory(m_chara, m_side, row - m_prologueNum + 1);
    }
    // The same test onRowTouched makes, so an advert cell counts as enabled only when touching it
    // leads to the offer.
    if (row >= m_prologueNum && rowInfo(row).advert) return movieOffered();
    return true;
}

void SideStoryAlbumStoryTableView::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    Node* container = cell->getChildByTag(CONTAINER_TAG);
    if (!container) return;
    // The cast also covers a missing child, since casting null gives null.
    if (dynamic_cast<LayerColor*>(container->getChildByTag(HIGHLIGHT_TAG))) container->removeChildByTag(HIGHLIGHT_TAG);
}

Node* SideStoryAlbumStoryTableView::createRowHolder(int idx) {
    const std::string name = g_character_names[m_chara];
    const RowInfo info = rowInfo(idx);
    const bool prologue = idx < m_prologueNum;
    // A prologue row has chapter 0, and the inner choice keeps the index from becoming -1, as both
    // name lookups must stay inside the table.
    const std::string file = prologue ? g_side_story_title_file[SIDE_STORY_PROLOGUE_ROW][m_side][0]
                                      : g_side_story_title_file[m_chara][m_side][info.chapter > 0 ? info.chapter - 1 : 0];
    // The prologue is tested first, so the lock state is never asked for chapter 0.
    const bool unlocked = prologue || isChapterUnlocked(info.chapter);
    Sprite* base = Sprite::create(info.advert ? std::string("Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_base.jpg")
                                              : "Album/Story/scenario_title_base_" + name + ".png");
    if (!base) return nullptr;
    // 47 is half the row height of 94.
    const Vec2 middle(m_winSize.width / 2, 47 * m_scale);
    base->setPosition(middle);
    // A locked chapter's row and its advert cell both take the greyed "_off" title; only the base
    // picture tells them apart.
    const std::string title = unlocked && !info.advert ? "Album/Story/zorviforeign_" + file + ".png"
                                                       : "Album/Story/zorviforeign_sidestory_" + file + "_off.png";
    if (Sprite* picture = Sprite::create(title)) {
        picture->setPosition(middle);
        base->addChild(picture);
    }
    if (info.advert) {
        addAdvertContent(base, info.chapter);
    } else if (unlocked) {
        if (Sprite* icon = Sprite::create("Album/Story/zorviforeign_sidestory_icon_unnecessary.png")) {
            icon->setPosition(middle);
            base->addChild(icon);
        }
    }
    return base;
}

void SideStoryAlbumStoryTableView::addAdvertContent(Node* base, int chapter) {
    const bool offered = isEnableSideStory(m_side);
    if (Node* text = createMovieAdText(chapter)) {
        text->setPosition(400 * m_scale, 47 * m_scale);
        base->addChild(text, 0, LABEL_TAG);
    }
    if (Node* filter = createFilter()) {
        // The shade used outside the offer period is a colour layer already placed at its corner,
        // so only the overlay sprite is centred.
        if (offered) filter->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
        base->addChild(filter, 1, filter->getTag());
    }
    SideStoryMovieAdController* movies = SideStoryMovieAdController::getInstance();
    // Without an offer period or a view left, the cell gets no mark and no refresh, and stays as
    // drawn until the row is built again.
    if (!offered || !movies->isEnableMovieView()) return;
    // An empty node whose tag records the movie state this cell was drawn for: 10000 for state 0,
    // 10001 for state 1, 9999 for state -1.
    if (Node* mark = Node::create()) base->addChild(mark, 0, STATE_MARK_TAG + movies->getMovieAdState());
    // The action passes the node it runs on, so the callback receives this cell's base.
    auto* refresh = CallFuncN::create([this, chapter](Node* node) { updateImgCallback(node, chapter); });
    if (Sequence* step = Sequence::create(DelayTime::create(kRefreshSeconds), refresh)) {
        base->runAction(RepeatForever::create(step));
    }
}

Node* SideStoryAlbumStoryTableView::createMovieAdText(int chapter) const {
    SideStoryMovieAdController* movies = SideStoryMovieAdController::getInstance();
    std::string text;
    // Shared by two cases: a movie ready to play, and a used-up limit, where the pieces still
    // missing are shown all the same.
    const auto missingPieces = [&] {
        const int missing = SideStoryTicketPieceManager::getInstance()->getNeetToUnlockPieceNum(m_chara, m_side, chapter);
        return fillNumbersInOrder(LanguageManager::LocalizedString("%d回視聴で解放", "none"), {missing});
    };
    if (!isEnableSideStory(m_side)) {
        text = LanguageManager::LocalizedString("解放期間外です", "none");
    } else if (!movies->isEnableMovieView()) {
        text = missingPieces();
    } else {
        const int state = movies->getMovieAdState();
        if (state == 0) {
            text = missingPieces();
        } else if (state == 1 && AdManager::isGetWaitMovie()) {
            text = LanguageManager::LocalizedString("動画取得中", "none");
        } else {
            text = LanguageManager::LocalizedString("広告動画なし", "none");
        }
    }
    Label* label = Label::create(text, "arial", 24 * m_scale, Size(290 * m_scale, 32 * m_scale), TextHAlignment::CENTER,
                                 TextVAlignment::CENTER);
    if (!label) return nullptr;
    label->setColor(Color3B(255, 255, 255));
    label->setTag(LABEL_TAG);
    return label;
}

// Null means that no overlay is needed or that its picture could not be made; callers add nothing
// in either case.
Node* SideStoryAlbumStoryTableView::createFilter() const {
    if (!isEnableSideStory(m_side)) {
        LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 78), m_winSize.width, ROW_HEIGHT * m_scale);
        if (shade) shade->setPosition(0, 0);
        return shade;
    }
    SideStoryMovieAdController* movies = SideStoryMovieAdController::getInstance();
    const bool viewsLeft = movies->isEnableMovieView();
    if (viewsLeft && movies->getMovieAdState() == 0) return nullptr;
    Sprite* disabled = Sprite::create(kDisablePicture);
    if (!disabled) return nullptr;
    disabled->setTag(FILTER_TAG);
    // The finished picture lies on top of the disabled one, whatever the movie state, once no view
    // is left.
    if (!viewsLeft) {
        if (Sprite* finished = Sprite::create("Album/Story/SideTicket/zorviforeign_scenario_title_ad_movie_finished.png")) {
            finished->setPosition(disabled->getContentSize().width / 2, disabled->getContentSize().height / 2);
            disabled->addChild(finished);
        }
    }
    return disabled;
}

void SideStoryAlbumStoryTableView::updateImgCallback(Node* base, int chapter) {
    if (!base) return;
    // The mark the cell should carry now. If state 0 was drawn and the state is now 1, 10001 is
    // not found among the children and the cell is rebuilt.
    const int mark = STATE_MARK_TAG + SideStoryMovieAdController::getInstance()->getMovieAdState();
    if (base->getChildByTag(mark)) {
        // Same state as drawn: nothing to do, except in state 1, where the cell is redrawn once
        // the wait is over so that the fetching text goes away.
        if (!base->getChildByTag(kStateMarkWaiting)) return;
        if (AdManager::isGetWaitMovie()) return;
    }
    // The old children go first, because the new ones reuse their tags and a lookup by tag would
    // find the old ones.
    base->removeChildByTag(FILTER_TAG);
    base->removeChildByTag(LABEL_TAG);
    // A cell carries one mark at a time, so the search ends at the first one found.
    for (int tag : {STATE_MARK_TAG, kStateMarkWaiting, kStateMarkOff}) {
        if (base->getChildByTag(tag)) {
            base->removeChildByTag(tag);
            break;
        }
    }
    if (Node* text = createMovieAdText(chapter)) {
        text->setPosition(400 * m_scale, 47 * m_scale);
        base->addChild(text, 0, LABEL_TAG);
    }
    if (Node* filter = createFilter()) {
        if (isEnableSideStory(m_side)) {
            filter->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
        }
        base->addChild(filter, 1, filter->getTag());
    }
    // Records the state for the next refresh to compare with; without it every refresh would
    // rebuild the cell.
    if (Node* node = Node::create()) base->addChild(node, 0, mark);
}

void SideStoryAlbumStoryTableView::onRowTouched(int row) {
    log("SideStoryAlbumStoryTableView::tableCellTouched row=%d", row);
    if (row < m_prologueNum) {
        // The prologue passes chapter 1 because the tile screen refuses a chapter below 1.
        moveStoryScene(1, true);
        return;
    }
    const RowInfo info = rowInfo(row);
    if (info.chapter == 0) return;
    if (isChapterUnlocked(info.chapter)) {
        moveStoryScene(info.chapter, false);
        return;
    }
    // Only locked chapters get this far. The chapter's own row stops at the advert test, and the
    // offer is checked again because the movie state may have changed since the cell was drawn.
    if (!isEnableSideStory(m_side) || !info.advert || !movieOffered()) return;
    SideStoryMovieAdController::getInstance()->showMovieAdConfirmPopup(m_chara, m_side, info.chapter);
}

void SideStoryAlbumStoryTableView::moveStoryScene(int chapter, bool prologue) {
    // The come-from mode is only handed on, so that the way back leads to an album in the same
    // mode.
    leaveToScene(SideStoryAlbumStorySelectScene::scene(m_side, m_chara, chapter, prologue, m_mode));
}
