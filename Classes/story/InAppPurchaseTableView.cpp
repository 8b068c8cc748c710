/*
 * Builds the heart shop's scrolling product list and turns a tap on a cell into a purchase
 * request. init sorts the store's records into fixed slots and lists the filled slots in
 * m_cellSlots; the engine table then asks this object for cell count, size and contents. Every
 * callback goes from cell index to slot through slotOfCell, so the list must be filled before the
 * table loads. A tap passes through tableCellTouched to requestPurchase, which shares its busy
 * flag with the adverts. Leaving the scene empties the slots, and the destructor detaches the
 * table.
 */
#include "Classes/story/InAppPurchaseTableView.h"

#include <cstdint>
#include <string>

#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/InAppPurchaseManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/TableViewCell.h"

using namespace zorvi;

namespace {

constexpr float kTableWidth = 500;
constexpr float kCellHeight = 100;

}  // namespace

InAppPurchaseTableView* InAppPurchaseTableView::create(const PurchaseProductInfo* products, int count,
                                                       int viewHeight) {
    return createAutoreleased<InAppPurchaseTableView>(products, count, viewHeight);
}

InAppPurchaseTableView::~InAppPurchaseTableView() {
    log("xxxxx InAppPurchaseTableView::~InAppPurchaseTableView()0x%lX",
        static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
    // The table view may be held elsewhere a moment longer: it must not call back here.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

bool InAppPurchaseTableView::init(const PurchaseProductInfo* products, int count, int viewHeight) {
    if (!Layer::init()) return false;
    log("InAppPurchaseTableView::init() view_height = %d", viewHeight);
    // One design unit is added to the height asked for. With 350 passed and a window 1280 wide,
    // m_scale is 2 and the view becomes 1000 by 702.
    m_viewHeight = viewHeight + 1;

    SettingsStore::getInstance()->setIntegerForKey("is_already_shop_page_view", 1);
    TitleScene::isShopBtnFlash = false;

    // Slots follow the product ids; one cell per filled slot, in slot order.
    for (int i = 0; products && i < count; ++i) {
        // Matching goes by product id, so the order in which the store lists products has no
        // effect. A null products pointer skips the loop and leaves a table with no cells.
        const int slot = purchaseSlotOf(products[i].productId.c_str());
        if (slot < 0) {
            log("InAppPurchaseTableView::init: %s is not sold here", products[i].productId.c_str());
            continue;
        }
        // A product listed twice overwrites its own slot, so the later record wins and there is
        // still one cell for it.
        m_products[static_cast<std::size_t>(slot)] = products[i];
    }
    // Empty slots are skipped, which closes the gaps: if the store listed only slots 3 and 0,
    // m_cellSlots is {0, 3} and cell 1 shows slot 3.
    for (int slot = 0; slot < PURCHASE_PRODUCT_NUM; ++slot) {
        if (!m_products[static_cast<std::size_t>(slot)].productId.empty()) m_cellSlots.push_back(slot);
    }

    Director* director = Director::getInstance();
    const Size winSize = director->getWinSize();
    director->setContentScaleFactor(640 / winSize.width);
    // Layout numbers in this class are for a screen 640 wide; each is multiplied by this factor,
    // and the cell callbacks need it too, so it is set before the table exists.
    m_scale = winSize.width / 640;
    const Size viewSize(kTableWidth * m_scale, static_cast<float>(m_viewHeight) * m_scale);
    setContentSize(viewSize);

    if (LayerColor* back = LayerColor::create(Color4B(0, 0, 0, 0), viewSize.width, viewSize.height)) addChild(back, 1);
    TableView* table = TableView::create(this, viewSize);
    if (!table) return false;
    table->setDelegate(this);
    table->setDirection(ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    table->setPosition(Vec2(0, 0));
    table->setTouchPriority(ENABLED_TOUCH_PRIORITY);
    addChild(table, 2, TABLE_TAG);
    // Keeping a reference lets onExit, enableTableView and the destructor reach the table without
    // looking it up by tag.
    m_tableView = table;

    // Its own handler only reports and logs; it never keeps a touch from anybody.
    setSwallowsTouches(false);
    setTouchPriority(ENABLED_TOUCH_PRIORITY);
    setTouchEnabled(true);

    log("===========start ");
    // Loading comes last because the table then asks for the cell count and sizes, which depend on
    // m_cellSlots and m_scale.
    table->reloadData();
    return true;
}

void InAppPurchaseTableView::onExit() {
    // Touches are switched off before the slots are cleared, so no new tap arrives for a cell
    // whose product is gone.
    if (m_tableView) m_tableView->setTouchEnabled(false);
    setTouchEnabled(false);
    Layer::onExit();
    // With the list empty, slotOfCell answers -1 for any index, and a late cell callback does
    // nothing.
    m_cellSlots.clear();
    m_products = {};
}

bool InAppPurchaseTableView::onTouchBegan(Touch* touch) {
    log("InAppPurchaseTableView::onTouchBegan");
    if (!m_tableView) return false;
    // The touch is compared in the table's own coordinates. The left and bottom edges count as
    // inside, the right and top edges as outside: in a view 500 wide, x = 0 hits and x = 500
    // misses.
    const Vec2 at = m_tableView->convertToNodeSpace(touch->getLocation());
    const Size& size = m_tableView->getViewSize();
    return at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height;
}

void InAppPurchaseTableView::onTouchEnded(Touch*) { log("InAppPurchaseTableView::onTouchEnded"); }

void InAppPurchaseTableView::enableTableView(bool on) {
    // The layer and its table take touches separately, so both get the same priority and state. At
    // -118 they rank behind the shop's -128, at -129 ahead of it.
    const int priority = on ? ENABLED_TOUCH_PRIORITY : DISABLED_TOUCH_PRIORITY;
    setTouchPriority(priority);
    setTouchEnabled(on);
    setVisible(on);
    if (!m_tableView) return;
    m_tableView->setTouchPriority(priority);
    m_tableView->setTouchEnabled(on);
    m_tableView->setVisible(on);
}

void InAppPurchaseTableView::requestPurchase(const char* productId) {
    AdManager* adverts = AdManager::getInstance();
    // A purchase or an advert is on screen already; the flag goes down on the return.
    if (adverts->isExternalScreenOpen) return;
    // The flag goes up before the store is asked, so a second tap during the request is turned
    // away by the check above.
    adverts->isExternalScreenOpen = true;
    InAppPurchaseManager::getInstance()->requestPurchase(productId);
}

// Cell indexes and slots differ as soon as one product is missing, so an index must pass through
// here before it is used on m_products or g_purchase_data.
int InAppPurchaseTableView::slotOfCell(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(m_cellSlots.size())) return -1;
    return m_cellSlots[static_cast<std::size_t>(idx)];
}

Size InAppPurchaseTableView::cellSizeForTable(TableView*) { return Size(kTableWidth * m_scale, kCellHeight * m_scale); }

TableViewCell* InAppPurchaseTableView::tableCellAtIndex(TableView* table, int idx) {
    log("InAppPurchaseTableView::tableCellAtIndex: idx=%d", idx);
    TableViewCell* cell = table->dequeueCell();
    Node* layer = cell ? cell->getChildByTag(CELL_LAYER_TAG) : nullptr;
    // A recycled cell is used only if it still has its content layer; otherwise a new cell and
    // layer are built.
    if (!cell || !layer) {
        cell = TableViewCell::create();
        if (!cell) return nullptr;
        layer = LayerColor::create(Color4B(0, 0, 0, 0), kTableWidth * m_scale, kCellHeight * m_scale);
        if (layer) cell->addChild(layer, 0, CELL_LAYER_TAG);
    }
    if (!layer) return cell;
    // A reused cell still carries the picture of its former index and perhaps a highlight. The
    // price label is a child of the picture, so it goes with it.
    layer->removeChildByTag(CELL_PICTURE_TAG);
    layer->removeChildByTag(CELL_HIGHLIGHT_TAG);
    const int slot = slotOfCell(idx);
    if (slot < 0) return cell;
    // File numbers start at 2: slot 0 uses picture 2 and slot 5 uses picture 7.
    const std::string name = "Purchase/inapp_purchase_product_" + std::to_string(slot + 2) + ".png";
    Sprite* picture = Sprite::create(name);
    if (!picture) return cell;
    picture->setPosition(Vec2(250 * m_scale, 50 * m_scale));
    layer->addChild(picture, 0, CELL_PICTURE_TAG);
    Label* price = Label::create(m_products[static_cast<std::size_t>(slot)].price, "arial", 24 * m_scale,
                                 Size(290 * m_scale, 32 * m_scale), TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (price) {
        price->setPosition(Vec2(310 * m_scale, 29 * m_scale));
        picture->addChild(price);
    }
    return cell;
}

int InAppPurchaseTableView::numberOfCellsInTableView(TableView*) { return static_cast<int>(m_cellSlots.size()); }

void InAppPurchaseTableView::scrollViewDidScroll(ScrollView*) { log("InAppPurchaseTableView::scrollViewDidScroll"); }

void InAppPurchaseTableView::scrollViewDidZoom(ScrollView*) { log("InAppPurchaseTableView::scrollViewDidZoom"); }

void InAppPurchaseTableView::tableCellTouched(TableView*, TableViewCell* cell) {
    log("InAppPurchaseTableView::tableCellTouched");
    const int idx = cell->getIdx();
    const int slot = slotOfCell(idx);
    if (slot < 0) return;
    // The id is taken from the constant table, so the pointer stays valid even after onExit has
    // cleared m_products.
    const char* productId = g_purchase_data[slot];
    log("  cell touch idx: %i [%s]", idx, productId);
    requestPurchase(productId);
}

void InAppPurchaseTableView::tableCellHighlight(TableView*, TableViewCell* cell) {
    Node* layer = cell->getChildByTag(CELL_LAYER_TAG);
    // A highlight already present is kept, so repeated calls never stack a second veil and one
    // removal by tag is enough.
    if (!layer || layer->getChildByTag(CELL_HIGHLIGHT_TAG)) return;
    if (LayerColor* veil = LayerColor::create(Color4B(255, 255, 255, 128), 640 * m_scale, kCellHeight * m_scale)) {
        layer->addChild(veil, 2, CELL_HIGHLIGHT_TAG);
    }
}

void InAppPurchaseTableView::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    if (Node* layer = cell->getChildByTag(CELL_LAYER_TAG)) layer->removeChildByTag(CELL_HIGHLIGHT_TAG);
}
