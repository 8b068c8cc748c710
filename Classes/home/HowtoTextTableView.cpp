/*
 * Shows one tall picture and a download link as the single cell of a scrolling table, and reports
 * when either end is reached. init creates the picture, text and button before the table, because
 * reloading the table asks this object for the cell and its size. The three nodes are kept as
 * members and hung into the cell on each request. A picture that fails to load counts as height 0,
 * which leaves just the link strip.
 */
#include "Classes/home/HowtoTextTableView.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/transfer/DownloadConfirmPopup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TableViewCell.h"

using namespace zorvi;

HowtoTextTableView::~HowtoTextTableView() {
    log("xxxxx HowtoTextTableView::~HowtoTextTableView()0x%lX", reinterpret_cast<unsigned long>(this));
}

bool HowtoTextTableView::init() {
    if (!Layer::init()) return false;
    log("HowtoTextTableView::init()");
    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    // Set on the shared Director, so the effect is not limited to this view. It comes before the
    // sprites are created, since their sizes are read below. A window 1280 wide gives a factor of
    // 0.5 and an m_scale of 2.
    director->setContentScaleFactor(640 / m_winSize.width);
    m_scale = m_winSize.width / 640;
    // init clears the listener, so it has to be set after create(); a scroll reported while the
    // table is built reaches no one.
    m_listener = nullptr;
    const float s = m_scale;

    m_imageSprite = Sprite::create("Howto/howto.png");
    if (m_imageSprite) {
        const Size size = m_imageSprite->getContentSize();
        // Leaves 100 units under the picture for the link. At scale 1 a picture 2000 high gets its
        // centre at 1100 and spans 100 to 2100, which is also the cell height that
        // cellSizeForTable returns.
        m_imageSprite->setPosition(size.width / 2, size.height / 2 + 100 * s);
    }
    m_linkText = Label::create(
        LanguageManager::LocalizedString(
            "ストーリーが再生できない方は、\nこちらからデータの再ダウンロードをお願いします", "none"),
        "arial", 20 * s, Size(500 * s, 100 * s), TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (m_linkText) {
        m_linkText->setColor(Color3B::WHITE);
        m_linkText->setPosition(320 * s, 70 * s);
    }
    m_linkButton = CustomMenu::create("Howto/download_link.png", this,
                                      menuSelector(this, &HowtoTextTableView::onDownloadLinkCallBack),
                                      Color4B(255, 255, 255, 128));
    if (m_linkButton) {
        m_linkButton->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Same centre as the text, so the words and the button appear as one link.
        m_linkButton->setPosition(320 * s, 70 * s);
    }

    setTouchPriority(TOUCH_PRIORITY);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);

    // The 326 units taken off leave room for the screen's parts above and below: a height of 1136
    // at scale 1 gives a table 810 high.
    TableView* table = TableView::create(this, Size(640 * s, m_winSize.height - 326 * s));
    table->setDelegate(this);
    table->setDirection(ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    // The screen puts this view's origin at the window's centre, so half the table's width is
    // taken off to start at the left edge.
    table->setPosition(-320 * s, 0);
    table->setTouchPriority(TOUCH_PRIORITY);
    addChild(table, 1, TABLE_TAG);
    table->reloadData();
    return true;
}

void HowtoTextTableView::onExit() {
    log("HowtoTextTableView::onExit()**");
    // The lookup gives null when init stopped before adding the table.
    if (TableView* table = getTableView()) table->setTouchEnabled(false);
    setTouchEnabled(false);
    Layer::onExit();
}

TableView* HowtoTextTableView::getTableView() const {
    return dynamic_cast<TableView*>(getChildByTag(TABLE_TAG));
}

bool HowtoTextTableView::onTouchBegan(Touch*) {
    log("HowtoTextTableView::onTouchBegan");
    // Claims the touch although nothing is done with it; returning false would let it go on to
    // whatever lies below.
    return true;
}

void HowtoTextTableView::onTouchEnded(Touch*) { log("HowtoTextTableView::onTouchEnded"); }

float HowtoTextTableView::pictureHeight() const {
    return m_imageSprite ? m_imageSprite->getContentSize().height : 0;
}

Size HowtoTextTableView::cellSizeForTable(TableView*) {
    log("HowtoTextTableView::cellSizeForTable() m_imageSprite=0x%lX",
        reinterpret_cast<unsigned long>(m_imageSprite.get()));
    // Must match the layout made in init, where the picture starts 100 units up; a smaller value
    // would cut off its top.
    const float height = pictureHeight() + 100 * m_scale;
    log("HowtoTextTableView::cellSizeForTable() cell height=%f", height);
    return Size(640 * m_scale, height);
}

TableViewCell* HowtoTextTableView::tableCellAtIndex(TableView* table, int idx) {
    log("HowtoTextTableView::tableCellAtIndex: idx=%d", idx);
    TableViewCell* cell = table->dequeueCell();
    Node* content = cell ? cell->getChildByTag(CONTENT_TAG) : nullptr;
    if (content) {
        // Empties the reused cell so that the nodes can be added again below. Passing false skips
        // their clean-up, as they are going back into use, and the members' references keep them
        // alive while they have no parent.
        content->removeAllChildrenWithCleanup(false);
    } else {
        cell = TableViewCell::create();
        // The red has an alpha of 0 and is never seen; the layer just holds the three nodes.
        content = LayerColor::create(Color4B(255, 0, 0, 0), 640 * m_scale, pictureHeight());
        cell->addChild(content, 0, CONTENT_TAG);
    }
    if (m_imageSprite) content->addChild(m_imageSprite.get(), 0, PICTURE_TAG);
    if (m_linkText) content->addChild(m_linkText.get(), 0, LINK_TEXT_TAG);
    if (m_linkButton) content->addChild(m_linkButton->getMenu(), 0, LINK_BUTTON_TAG);
    return cell;
}

int HowtoTextTableView::numberOfCellsInTableView(TableView*) { return 1; }

void HowtoTextTableView::scrollViewDidScroll(ScrollView* view) {
    log("HowtoTextTableView::scrollViewDidScroll");
    const Size viewSize = view->getViewSize();
    const Size content = view->getContainerSize();
    const Vec2 offset = view->getContentOffset();
    log("------------------");
    log("  view_size=[%f, %f], container_size=[%f, %f] offset=[%f, %f]", viewSize.width, viewSize.height,
        content.width, content.height, offset.x, offset.y);
    log("------------------");
    if (!m_listener) return;
    // Offset 0 is the bottom, and the top is the view height minus the content height: 810 - 2100
    // = -1290. Offsets in between report nothing. If both heights are equal, both ends are at 0
    // and just the bottom is reported. An end can be reported more than once, so the listener has
    // to bear repeated calls.
    if (offset.y == 0) {
        m_listener->onBottomHowtoTextTableViewScroll(view);
    } else if (offset.y == viewSize.height - content.height) {
        m_listener->onTopHowtoTextTableViewScroll(view);
    }
}

void HowtoTextTableView::scrollViewDidZoom(ScrollView*) { log("HowtoTextTableView::scrollViewDidZoom"); }

void HowtoTextTableView::tableCellTouched(TableView*, TableViewCell*) {
    log("HowtoTextTableView::tableCellTouched");
}

void HowtoTextTableView::tableCellHighlight(TableView*, TableViewCell*) {
    log("HowtoTextTableView::tableCellHighlight");
}

void HowtoTextTableView::tableCellUnhighlight(TableView*, TableViewCell*) {
    log("HowtoTextTableView::tableCellUnhighlight");
}

void HowtoTextTableView::onDownloadLinkCallBack(Ref*) {
    log("HowtoTextTableView::onLinkCallBack()");
    AudioManager::getInstance()->playSE(E_SE_OK);
    // If the popup cannot be made, the tap has no effect beyond the sound.
    if (DownloadConfirmPopup* popup = DownloadConfirmPopup::create()) popup->show();
}
