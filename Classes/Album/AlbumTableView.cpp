/*
 * Backs a vertical list whose rows the subclasses draw and react to, and works out which row or
 * tile a touch means. initAlbumTable fixes the scale, creates the table and has it ask for rows;
 * tableCellAtIndex wraps what createRowHolder returns in a reusable cell. The table's touch calls
 * and the layer's own onTouchBegan share m_touchPoint, m_pointKnown and m_pending, because a tile
 * can be found only once the touch position is stored. Helpers lay out the tile and still rows,
 * and leaveToScene lets a handler replace the scene.
 */
#include "Classes/Album/AlbumTableView.h"

#include "Classes/foundation/CommonBridge.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Animation.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/TableViewCell.h"

using namespace zorvi;

namespace {

constexpr int kDesignWidth = 640;
constexpr int kTilesPerRow = 5;
// Both grids fill the design width: 5 x 128 = 640 and 4 x 160 = 640. A tile of 108 leaves 20 to
// its neighbour.
constexpr float kTileSpacing = 128;
constexpr float kTileSize = 108;
constexpr int kStillsPerRow = 4;
constexpr float kStillSpacing = 160;

// The format must hold exactly one %d; a result longer than 255 characters is cut.
std::string withNumber(const char* format, int n) {
    char name[256];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

AlbumTableView::~AlbumTableView() {
    // The table may outlive this list for a moment (a cell call on the stack): no calls back.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

float AlbumTableView::listWidth() const { return kDesignWidth * m_scale; }

Color4B AlbumTableView::backgroundColor() const {
    return g_character_base_color[m_chara >= 0 && m_chara < STORY_HERO_NUM ? m_chara : 0];
}

bool AlbumTableView::initAlbumTable(int chara, int height, RowKind kind) {
    if (!Layer::init()) return false;
    m_chara = chara;
    m_kind = kind;
    m_tableHeight = height + 1;
    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    // This factor and m_scale are reciprocals: a window 320 wide gives 2 and 0.5. It is set on the
    // shared director, before the table creates its row pictures.
    director->setContentScaleFactor(kDesignWidth / m_winSize.width);
    m_scale = m_winSize.width / kDesignWidth;
    // The screens pass points (H less design units times k): not scaled again.
    const float tableHeight = static_cast<float>(m_tableHeight);

    if (hasBackground()) {
        if (LayerColor* background = LayerColor::create(backgroundColor(), m_winSize.width, tableHeight)) {
            addChild(background, 1);
        }
    }

    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(listTouchPriority());
    setTouchEnabled(true);

    // From here on the table may call back into this object, so m_scale, m_kind, m_chara and the
    // subclass's own data have to be in place.
    TableView* table = TableView::create(this, Size(listWidth(), tableHeight));
    if (!table) return false;
    table->setDirection(ScrollView::Direction::Vertical);
    table->setDelegate(this);
    table->setAnchorPoint(Vec2(0, 0));
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    table->setPosition(Vec2(0, 0));
    table->setTouchPriority(listTouchPriority());
    addChild(table, 1, TABLE_TAG);
    m_table = table;
    table->reloadData();
    return true;
}

void AlbumTableView::askStoragePermission() {
    if (CommonBridge::getStoragePermission()) {
        log("権限あり");
    } else {
        log("権限なし");
        CommonBridge::showStoragePermissionDiarog();
    }
}

void AlbumTableView::onExit() {
    if (Node* table = getChildByTag(TABLE_TAG)) {
        if (auto* view = dynamic_cast<TableView*>(table)) view->setTouchEnabled(false);
    }
    setTouchEnabled(false);
    Layer::onExit();
}

bool AlbumTableView::onTouchBegan(Touch* touch) {
    if (m_kind != RowKind::Tiles) return true;
    m_touchPoint = touch->getLocation();
    m_pointKnown = true;
    // The table has already asked for this highlight but had no position for it. m_touchPoint is
    // fresh now, so the veil can go on; the holder is null when the cell had none.
    if (m_pending) {
        m_pending = false;
        if (m_pendingHolder) highlightItemAt(m_pendingHolder.get(), pendingHighlightColor());
        m_pendingHolder = nullptr;
    }
    return true;
}

Size AlbumTableView::cellSizeForTable(TableView*) {
    return Size(listWidth(), static_cast<float>(rowHeight()) * m_scale);
}

TableViewCell* AlbumTableView::tableCellAtIndex(TableView* table, int idx) {
    TableViewCell* cell = table->dequeueCell();
    Node* container = cell ? cell->getChildByTag(CONTAINER_TAG) : nullptr;
    bool fresh = false;
    if (container) {
        if (Node* old = container->getChildByTag(HOLDER_TAG)) {
            // Clean-up also stops running actions, such as the endless blinking of a bonus mark.
            old->removeAllChildrenWithCleanup(true);
            old->removeFromParentAndCleanup(true);
        }
        // A whole row's veil hangs on the container, not on the holder; left in place it would
        // show up on the next row that reuses the cell.
        container->removeChildByTag(HIGHLIGHT_TAG);
    } else {
        // Reached when there is no cell to reuse, or when the reused one has no container; the
        // latter is dropped for a new cell.
        cell = TableViewCell::create();
        if (!cell) return nullptr;
        container = LayerColor::create(Color4B(255, 255, 255, 0), listWidth(),
                                       static_cast<float>(rowHeight()) * m_scale);
        if (!container) return cell;
        fresh = true;
    }
    if (Node* holder = createRowHolder(idx)) container->addChild(holder, 0, HOLDER_TAG);
    if (fresh) cell->addChild(container, 0, CONTAINER_TAG);
    return cell;
}

Node* AlbumTableView::holderOf(TableViewCell* cell) const {
    Node* container = cell ? cell->getChildByTag(CONTAINER_TAG) : nullptr;
    return container ? container->getChildByTag(HOLDER_TAG) : nullptr;
}

// The bounding box lies in the parent's space, so only its size is used and the corner is
// converted separately. An item of 108 x 108 with its corner at window point (10, 200) covers x 10
// to 118 and y 200 to 308.
Rect AlbumTableView::windowRectOf(const Node* item) {
    const Rect box = item->getBoundingBox();
    const Vec2 origin = item->convertToWorldSpace(Vec2(0, 0));
    return Rect(origin.x, origin.y, box.size.width, box.size.height);
}

Node* AlbumTableView::itemAt(TableViewCell* cell, const Vec2& windowPoint) {
    Node* container = cell ? cell->getChildByTag(CONTAINER_TAG) : nullptr;
    Node* holder = container ? container->getChildByTag(HOLDER_TAG) : nullptr;
    if (!holder) return nullptr;
    for (Node* child : holder->getChildren()) {
        if (!dynamic_cast<MenuItem*>(child)) continue;
        if (windowRectOf(child).containsPoint(windowPoint)) return child;
    }
    return nullptr;
}

void AlbumTableView::tableCellTouched(TableView*, TableViewCell* cell) {
    if (m_kind == RowKind::Whole) {
        onRowTouched(static_cast<int>(cell->getIdx()));
        return;
    }
    // A touch that began in a gap between tiles finds no item and does nothing.
    if (Node* item = itemAt(cell, m_touchPoint)) onItemTouched(item->getTag());
}

void AlbumTableView::addVeil(Node* onto, const Size& size, const Color4B& colour) const {
    if (LayerColor* veil = LayerColor::create(colour, size.width, size.height)) {
        onto->addChild(veil, 2, HIGHLIGHT_TAG);
    }
}

// The first item under the point ends the search, even if it takes no veil. The check for an
// existing veil prevents stacking: two would look brighter, and tableCellUnhighlight removes just
// one.
void AlbumTableView::highlightItemAt(Node* holder, const Color4B& colour) {
    for (Node* child : holder->getChildren()) {
        if (!dynamic_cast<MenuItem*>(child) || !windowRectOf(child).containsPoint(m_touchPoint)) continue;
        if (isItemHighlighted(child->getTag()) && !child->getChildByTag(HIGHLIGHT_TAG)) {
            addVeil(child, child->getBoundingBox().size, colour);
        }
        return;
    }
}

void AlbumTableView::tableCellHighlight(TableView*, TableViewCell* cell) {
    if (m_kind == RowKind::Whole) {
        Node* container = cell->getChildByTag(CONTAINER_TAG);
        if (!container || !isRowEnabled(static_cast<int>(cell->getIdx()))) return;
        if (!container->getChildByTag(HIGHLIGHT_TAG)) {
            addVeil(container, Size(kDesignWidth * m_scale, static_cast<float>(rowHeight()) * m_scale),
                    highlightColor());
        }
        return;
    }
    Node* holder = holderOf(cell);
    // The pending holder is kept by a counted reference, so it stays valid until onTouchBegan
    // picks it up, even if the cell drops it meanwhile.
    if (!m_pointKnown) {
        m_pending = true;
        m_pendingHolder = holder;
        return;
    }
    if (holder) highlightItemAt(holder, highlightColor());
    // A stored position serves one highlight; the next one has to wait for its own touch.
    m_pointKnown = false;
}

void AlbumTableView::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    if (m_kind == RowKind::Whole) {
        Node* container = cell->getChildByTag(CONTAINER_TAG);
        if (container && isRowEnabled(static_cast<int>(cell->getIdx()))) container->removeChildByTag(HIGHLIGHT_TAG);
        return;
    }
    // Cancels a highlight that is still waiting, so that it cannot appear after the row was
    // released.
    m_pointKnown = false;
    m_pending = false;
    Node* holder = holderOf(cell);
    if (!holder) return;
    for (Node* child : holder->getChildren()) {
        if (child->getChildByTag(HIGHLIGHT_TAG)) {
            child->removeChildByTag(HIGHLIGHT_TAG);
            return;
        }
    }
}

Menu* AlbumTableView::createTileMenu() const {
    Menu* menu = Menu::createWithItems({});
    if (!menu) return nullptr;
    // The menu must not take touches itself: the table needs them for scrolling, and the tile hit
    // is found by itemAt.
    menu->setTouchEnabled(false);
    menu->setPosition(Vec2(320 * m_scale, static_cast<float>(rowHeight()) / 2 * m_scale));
    return menu;
}

MenuItem* AlbumTableView::addTile(Menu* menu, Node* picture, float x, int tag, int z) const {
    if (!menu || !picture) return nullptr;
    MenuItemSprite* item = MenuItemSprite::create(picture, nullptr);
    if (!item) return nullptr;
    item->setPosition(Vec2(x * m_scale, 0));
    menu->addChild(item, z, tag);
    return item;
}

Sprite* AlbumTableView::createBlinkingMark(const char* format) {
    Sprite* mark = Sprite::create(withNumber(format, 1));
    if (!mark) return nullptr;
    Animation* animation = Animation::create();
    for (int picture : {1, 2}) animation->addSpriteFrameWithFileName(withNumber(format, picture));
    animation->setDelayPerUnit(0.5f);
    animation->setRestoreOriginalFrame(true);
    mark->runAction(RepeatForever::create(Animate::create(animation)));
    return mark;
}

void AlbumTableView::markOpenedStills(const std::string& list, std::vector<int>& opened) {
    if (list.empty()) return;
    const int count = static_cast<int>(opened.size());
    for (const std::string& piece : split(list, ',')) {
        const int v = std::atoi(piece.c_str());
        // With five stills the list "3,7,x" sets only index 2: 7 is out of range and "x" converts
        // to 0. Other entries are left as they were, so the caller starts with zeros.
        if (v >= 1 && v <= count) opened[static_cast<std::size_t>(v - 1)] = 1;
    }
}

// isRead must be callable, as it is used without a check; hasBonus may be empty, and when set it
// is also asked about tile 0.
Menu* AlbumTableView::createEpisodeTileRow(int row, int count, const std::function<bool(int)>& isRead,
                                           const std::function<bool(int)>& hasBonus) const {
    Menu* menu = createTileMenu();
    if (!menu) return nullptr;
    const std::string base = std::string("Album/Story/Detail/album_story_select_base_") +
                             g_character_names[m_chara >= 0 && m_chara < STORY_HERO_NUM ? m_chara : 0] + ".png";
    for (int column = 0; column < kTilesPerRow; ++column) {
        const int t = kTilesPerRow * row + column;
        // count is inclusive, since tile 0 comes on top of the episodes: count = 7 makes eight
        // tiles, and row 1 holds 5, 6 and 7.
        if (t > count) break;
        Sprite* tile = Sprite::create(base);
        if (!tile) continue;
        if (Sprite* number = Sprite::create(withNumber("Album/Story/Detail/album_story_select_%d.png", t))) {
            number->setAnchorPoint(Vec2(0, 0));
            number->setPosition(Vec2(0, 0));
            tile->addChild(number, 1);
        }
        if (hasBonus && hasBonus(t)) {
            if (Sprite* mark = createBlinkingMark("Bonus/zorviforeign_icon_bonus_story_select_%d.png")) {
                mark->setPosition(Vec2(96 * m_scale, 90 * m_scale));
                tile->addChild(mark, 3);
            }
        }
        if (t >= 1 && !isRead(t)) {
            // Grey at z 2 covers the number at z 1 but leaves the bonus mark at z 3 bright.
            if (LayerColor* grey = LayerColor::create(Color4B(0, 0, 0, 128), kTileSize * m_scale, kTileSize * m_scale)) {
                tile->addChild(grey, 2);
            }
        }
        // Column 0 lands at -256, column 2 at 0 and column 4 at 256, so a full row is centred.
        addTile(menu, tile, -256 + kTileSpacing * static_cast<float>(column), t, 1);
    }
    return menu;
}

Menu* AlbumTableView::createStillRow(int row, int count, const std::function<std::string(int)>& picture) const {
    Menu* menu = createTileMenu();
    if (!menu) return nullptr;
    const int first = kStillsPerRow * row;
    // With count = 10, row 2 has first = 8 and m = 2: stills 9 and 10 at x = -80 and 80. A full
    // row sits at -240, -80, 80 and 240. For a row past the end m is 0 or less, and the menu stays
    // empty.
    const int m = std::min(kStillsPerRow, count - first);
    for (int i = 1; i <= m; ++i) {
        const int still = first + i;
        const float x = (static_cast<float>(i) - static_cast<float>(m + 1) / 2) * kStillSpacing;
        addTile(menu, Sprite::create(picture(still)), x, still);
    }
    return menu;
}

void AlbumTableView::leaveToScene(Scene* next) {
    // The table calls back into this list until the handler returns.
    retain();
    autorelease();
    setTouchEnabled(false);
    // For a list on stage, leaving the parent also runs onExit, which switches off the table's
    // touches.
    removeFromParentAndCleanup(true);
    if (next) Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
}
