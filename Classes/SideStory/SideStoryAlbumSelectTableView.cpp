/*
 * Lists the side stories as banner rows and acts on what was touched inside a row. A touch takes
 * two steps: onTouchBegan() stores the point, then tableCellTouched() finds the row's id and
 * compares the point with the rectangles of its banner and outline button. A banner hit marks the
 * side story viewed and hands it to the owning popup; an outline hit opens the synopsis, which
 * answers through the onClickBtn methods. Drawing and touch share the order of ids fixed in
 * init(), so an index means the same side story in both.
 */
#include "Classes/SideStory/SideStoryAlbumSelectTableView.h"

#include <string>

#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumSelectModalLayer.h"
#include "Classes/SideStory/SideStoryArasuziPopup.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/home/TitleScene.h"
#include "Classes/home/HomePopupParts.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableViewCell.h"

using namespace zorvi;

SideStoryAlbumSelectTableView* SideStoryAlbumSelectTableView::create(int width, int height, _e_side_story_mode mode) {
    return createAutoreleased<SideStoryAlbumSelectTableView>(width, height, mode);
}

Scene* SideStoryAlbumSelectTableView::scene(int width, int height, _e_side_story_mode mode) {
    Scene* scene = Scene::create();
    if (SideStoryAlbumSelectTableView* list = create(width, height, mode); scene && list) scene->addChild(list);
    return scene;
}

bool SideStoryAlbumSelectTableView::init(int width, int height, _e_side_story_mode mode) {
    // Width and ids are set before initAlbumTable(), since the table is told of them through
    // listWidth() and numberOfCellsInTableView().
    m_width = width;
    m_mode = mode;
    m_ids = createSideStoryList(E_SIDE_STORY_LIST_TYPE_HAS_UNLOCK_FIRST);
    if (!initAlbumTable(0, height, RowKind::Whole)) return false;
    // The layer hears a touch only from its popup; the table keeps the popup's priority.
    setTouchPriority(DEFAULT_TOUCH_PRIORITY);
    return true;
}

bool SideStoryAlbumSelectTableView::onTouchBegan(Touch* touch) {
    m_point = touch->getLocation();
    return true;
}

Node* SideStoryAlbumSelectTableView::createRowHolder(int idx) {
    if (idx < 0 || idx >= static_cast<int>(m_ids.size())) return nullptr;
    const int id = m_ids[static_cast<std::size_t>(idx)];
    const _e_side_story_id side = static_cast<_e_side_story_id>(id);
    Node* row = Node::create();
    if (!row) return nullptr;
    const float k = m_scale;
    const float middle = static_cast<float>(m_width / 2);

    float bannerHeight = 0;
    if (Sprite* banner = Sprite::create("Album/SideSelect/zorviforeign_side_" + std::to_string(id + 1) + ".png")) {
        bannerHeight = banner->getContentSize().height;
        banner->setScale(0.9f);
        banner->setAnchorPoint(Vec2(0.5f, 0.5f));
        banner->setPosition(middle, 138 * k);
        const std::string lockPicture = SideStoryAlbumCharacterSelectModalLayer::lockIconPicture(getLockState(side));
        if (Sprite* lock = Sprite::create(lockPicture)) {
            // Children are scaled with the banner, so dividing by 0.9 cancels that: the icon lands
            // 490 and 124 units from the banner's origin. The new mark is placed without the
            // division, so its 36 and 136 come out as 32.4 and 122.4.
            lock->setPosition(490 / 0.9f * k, 124 / 0.9f * k);
            banner->addChild(lock, 2, LOCK_ICON_TAG);
        }
        if (!isViewSideStoryStatus(side)) {
            if (Sprite* mark = Sprite::create("Album/SideSelect/zorviforeign_icon_new.png")) {
                mark->setPosition(36 * k, 136 * k);
                banner->addChild(mark, 2, NEW_MARK_TAG);
            }
        }
        // The id is part of the tag, so tableCellTouched() can find the node again: id 3 gives
        // banner 10003 and outline 20003.
        row->addChild(banner, 1, BANNER_TAG_BASE + id);
    }
    if (Sprite* outline = Sprite::create("Album/SideSelect/zorviforeign_btn_outline.png")) {
        outline->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Uses the banner's unscaled height: a banner of 200 points drawn at 0.9 ends 90 below its
        // centre, while the outline's top sits 100 points and 4 units below it, which leaves a gap
        // of 10 points and 4 units.
        outline->setPosition(middle, (138 - 4) * k - bannerHeight / 2 - outline->getContentSize().height / 2);
        row->addChild(outline, 1, OUTLINE_TAG_BASE + id);
    }
    return row;
}

Node* SideStoryAlbumSelectTableView::rowNode(int idx, int tag) const {
    // Walks from cell to container to holder to the tagged node; a missing link at any step ends
    // in null.
    TableViewCell* cell = getTableView() ? getTableView()->cellAtIndex(idx) : nullptr;
    Node* container = cell ? cell->getChildByTag(CONTAINER_TAG) : nullptr;
    Node* holder = container ? container->getChildByTag(HOLDER_TAG) : nullptr;
    return holder ? holder->getChildByTag(tag) : nullptr;
}

void SideStoryAlbumSelectTableView::tableCellTouched(TableView*, TableViewCell* cell) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    const int idx = static_cast<int>(cell->getIdx());
    if (idx < 0 || idx >= static_cast<int>(m_ids.size())) return;
    const int id = m_ids[static_cast<std::size_t>(idx)];
    Node* banner = rowNode(idx, BANNER_TAG_BASE + id);
    // The banner is tested first and returns, so a point in both rectangles counts as the banner.
    // A point in neither has no effect beyond the sound.
    if (banner && windowRectOf(banner).containsPoint(m_point)) {
        // The mark goes first: the list leaves its window in onActionAlbum.
        banner->removeChildByTag(NEW_MARK_TAG);
        onActionAlbum(static_cast<_e_side_story_id>(id));
        return;
    }
    Node* outline = rowNode(idx, OUTLINE_TAG_BASE + id);
    if (outline && windowRectOf(outline).containsPoint(m_point)) onActionArasuzi(static_cast<_e_side_story_id>(id));
}

SideStoryAlbumSelectModalLayer* SideStoryAlbumSelectTableView::popup() const {
    Node* window = getParent();
    return window ? dynamic_cast<SideStoryAlbumSelectModalLayer*>(window->getParent()) : nullptr;
}

void SideStoryAlbumSelectTableView::onActionAlbum(_e_side_story_id side) {
    log("SideStoryAlbumSelectTableView::onActionAlbum(%d)", side);
    // Stored before the badge is redrawn, so the new state is in place when createBadge() runs.
    setViewSideStoryStatus(side, true);
    Scene* running = Director::getInstance()->getRunningScene();
    if (running && running->getChildByTag(TitleScene::TAG)) {
        if (TitleScene* title = TitleScene::getTitle(running)) title->createBadge();
    }
    // The removal cuts the way to the popup, which lives on while it replaces itself.
    RefPtr<SideStoryAlbumSelectModalLayer> owner(popup());
    leaveToScene(nullptr);
    // Only locals are used from here, since the list may be gone once it has left the window.
    if (owner) owner->onBtnSelect(side);
}

void SideStoryAlbumSelectTableView::onActionArasuzi(_e_side_story_id side) {
    log("SideStoryAlbumSelectTableView::onActionArasuzi(%d)", side);
    SideStoryArasuziPopup* synopsis = SideStoryArasuziPopup::create();
    if (!synopsis) return;
    // Hidden only once the synopsis exists; otherwise the popup would vanish with nothing on
    // screen to bring it back.
    if (SideStoryAlbumSelectModalLayer* owner = popup()) owner->setVisible(false);
    synopsis->setListener(this);
    synopsis->setSideStoryId(side);
    synopsis->setGotoCharaSelect(false);
    synopsis->show();
}

void SideStoryAlbumSelectTableView::menuOutlineCallBack(Ref* sender) {
    log("SideStoryAlbumSelectTableView::menuOutlineCallBack tag=%d", home_popup::senderTag(sender));
}

void SideStoryAlbumSelectTableView::onClickBtnBack() {
    if (SideStoryAlbumSelectModalLayer* owner = popup()) owner->setVisible(true);
}

void SideStoryAlbumSelectTableView::onClickBtnClose() {
    // Taken before leaving, because popup() walks up through parents that the list then no longer
    // has.
    RefPtr<SideStoryAlbumSelectModalLayer> owner(popup());
    leaveToScene(nullptr);
    if (owner) owner->onCloseCallback(nullptr);
}
