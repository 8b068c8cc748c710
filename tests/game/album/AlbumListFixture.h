#pragma once
// Shared set-up of the album list and album screen tests: the home screens' fixture (640 x 1136
// window, so one design unit is one point), with helpers to write story records, show a list
// where the album screens put theirs and find its cells and tiles.
#include <string>

#include "Classes/Album/AlbumTableView.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TableViewCell.h"
#include "tests/game/home/HomeFixture.h"

namespace album_test {

class AlbumListFixture : public home_test::HomeFixture {
protected:
    static void setRecord(int chara, int chapter, int route, int episode, int record) {
        settings()->setIntegerForKey(makeStoryStatusKey(g_character_names[chara], chapter, route, episode), record);
    }

    // Adds the list to the running scene at (0, 194), as the album screens do, and lets it run.
    template <class T>
    static T* show(T* list) {
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        list->setPosition(0, 194);
        director()->getRunningScene()->addChild(list, 2);
        frame();
        return list;
    }

    static zorvi::TableViewCell* cellOf(AlbumTableView* list, int row) {
        return list->getTableView()->cellAtIndex(row);
    }
    static zorvi::Node* holderOf(AlbumTableView* list, int row) {
        zorvi::TableViewCell* cell = cellOf(list, row);
        zorvi::Node* container = cell ? cell->getChildByTag(AlbumTableView::CONTAINER_TAG) : nullptr;
        return container ? container->getChildByTag(AlbumTableView::HOLDER_TAG) : nullptr;
    }
    // The item tagged `tag` in row `row`; null when there is none.
    static zorvi::Node* tileOf(AlbumTableView* list, int row, int tag) {
        zorvi::Node* holder = holderOf(list, row);
        return holder ? holder->getChildByTag(tag) : nullptr;
    }
    // The tags of the row's items, in order.
    static std::vector<int> tagsOf(AlbumTableView* list, int row) {
        std::vector<int> tags;
        if (zorvi::Node* holder = holderOf(list, row)) {
            for (zorvi::Node* item : holder->getChildren()) tags.push_back(item->getTag());
        }
        return tags;
    }
    // The picture of the item's normal image and of the images on it, from the bottom up.
    static std::vector<std::string> picturesOn(zorvi::Node* node) {
        std::vector<std::string> out;
        if (!node) return out;
        node->visitInDrawOrder([&](zorvi::Node* n) {
            if (!n->getPictureName().empty()) out.push_back(n->getPictureName());
        });
        return out;
    }
    // The colour layer of that colour below the node, z 2; null when there is none.
    static zorvi::LayerColor* greyOn(zorvi::Node* node) {
        for (zorvi::Node* child : node->getChildren()) {
            auto* layer = dynamic_cast<zorvi::LayerColor*>(child);
            if (layer && layer->getZOrder() == 2 && layer->getColor() == zorvi::Color3B(0, 0, 0) &&
                layer->getOpacity() == 128)
                return layer;
        }
        return nullptr;
    }
    static zorvi::Node* veilOn(zorvi::Node* node) {
        return node ? node->getChildByTag(AlbumTableView::HIGHLIGHT_TAG) : nullptr;
    }
};

}  // namespace album_test
