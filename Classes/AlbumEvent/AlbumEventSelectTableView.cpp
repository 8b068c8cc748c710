/*
 * Lists the events and reports the chosen one to the popup around the list. init() fixes the
 * display order in m_events, and both createRowHolder() and onRowTouched() translate a row number
 * through it, so picture and touch agree. Three numbers must be kept apart: the row, the event
 * index stored in m_events, and the event id that EventUtils derives from the index and uses for
 * the entered check.
 */
#include "Classes/AlbumEvent/AlbumEventSelectTableView.h"

#include <cstdio>

#include "Classes/AlbumEvent/AlbumEventSelectModalLayer.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

AlbumEventSelectTableView* AlbumEventSelectTableView::create(int width, int height) {
    return createAutoreleased<AlbumEventSelectTableView>(width, height);
}

Scene* AlbumEventSelectTableView::scene(int width, int height) {
    Scene* scene = Scene::create();
    if (AlbumEventSelectTableView* list = create(width, height); scene && list) scene->addChild(list);
    return scene;
}

bool AlbumEventSelectTableView::init(int width, int height) {
    m_width = width;
    // A stored event outside 0-11 puts none first.
    const int current = EventUtils::getEventIndex();
    m_events.clear();
    // With a current event of 3 the order is 3, 0, 1, 2, 4 and so on up to 11; with none it is
    // plain 0 to 11. Either way each index occurs once, so the length matches ROW_NUM.
    if (current >= 0 && current < EVENT_NUM) m_events.push_back(current);
    for (int index = 0; index < EVENT_NUM; ++index) {
        if (index != current) m_events.push_back(index);
    }
    // The order and the width are set before the table is built because the rows are made from
    // them.
    if (!initAlbumTable(0, height, RowKind::Whole)) return false;
    scheduleUpdate();
    return true;
}

Node* AlbumEventSelectTableView::createRowHolder(int idx) {
    if (idx < 0 || idx >= static_cast<int>(m_events.size())) return nullptr;
    const int index = m_events[static_cast<std::size_t>(idx)];
    if (index < 0 || index >= EVENT_NUM) return nullptr;
    const bool entered = EventUtils::isEnterEvent(EventUtils::getEventIdFormIndex(index));
    Node* row = Node::create();
    if (!row) return nullptr;
    // The halving is done in whole points: a width of 451 gives 225.
    const float middle = static_cast<float>(m_width / 2);

    char picture[96];
    // The picture numbers start at 1, so index 0 loads the picture ending in 1.
    std::snprintf(picture, sizeof picture, "Album/EventSelect/zorviforeign_event_%d.png", index + 1);
    if (Sprite* banner = Sprite::create(picture)) {
        banner->setScale(0.9f);
        banner->setAnchorPoint(Vec2(0.5f, 0.5f));
        banner->setPosition(middle, 108 * m_scale);
        if (!entered) {
            const Size box = banner->getContentSize();
            // The veil takes the banner's unscaled size because, as its child, it is shrunk by the
            // banner's 0.9 as well and so covers it exactly.
            if (LayerColor* lock = LayerColor::create(Color4B(0, 0, 0, 136), box.width, box.height)) banner->addChild(lock);
        }
        row->addChild(banner, 1, BANNER_TAG);
    }
    if (Label* title = Label::create(LanguageManager::LocalizedString(g_event_short_name[index], "none"), "Helvetica",
                                     22 * m_scale)) {
        title->setAnchorPoint(Vec2(0.5f, 0.5f));
        title->setColor(entered ? Color3B(255, 255, 255) : Color3B(136, 136, 136));
        title->setPosition(middle, 20 * m_scale);
        row->addChild(title, 0, TITLE_TAG);
    }
    return row;
}

AlbumEventSelectModalLayer* AlbumEventSelectTableView::popup() const {
    // The walk goes two levels up, from list to window to popup, so it works only while the list
    // is still in the window.
    Node* window = getParent();
    return window ? dynamic_cast<AlbumEventSelectModalLayer*>(window->getParent()) : nullptr;
}

void AlbumEventSelectTableView::onRowTouched(int row) {
    log("AlbumEventSelectTableView::tableCellTouched row=%d", row);
    if (row < 0 || row >= static_cast<int>(m_events.size())) return;
    const int event = EventUtils::getEventIdFormIndex(m_events[static_cast<std::size_t>(row)]);
    if (!EventUtils::isEnterEvent(event)) return;
    // The popup is found through the window before the list leaves it, and kept alive while
    // it replaces itself.
    RefPtr<AlbumEventSelectModalLayer> owner(popup());
    leaveToScene(nullptr);
    // Only locals are used here, since the list has already left its parent.
    if (owner) owner->onBtnEventSelect(event);
}

void AlbumEventSelectTableView::moveStoryScene(int, int) { leaveToScene(nullptr); }
