#pragma once
// The heart shop over the main story's title screen on a 640 x 1136 window, in English, with
// the build's pictures and strings and a settings store of its own; the store's answers fed
// straight into InAppPurchaseManager, as the Java side's entries hand them over.
//
// Everything still waiting in the purchase bridge is dropped after each test, and the advert
// facade's busy flag starts down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/InAppPurchaseCBThread.h"
#include "Classes/story/InAppPurchaseCallback.h"
#include "Classes/story/InAppPurchaseManager.h"
#include "Classes/story/InAppPurchaseModalLayer.h"
#include "Classes/story/InAppPurchaseProducts.h"
#include "Classes/story/TicketManager.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TempInstall.h"

namespace shop_test {

// A callback that forgets what it gets.
class DropCallback : public PurchaseCallback {
public:
    void onGetAllProducts(const PurchaseProductInfo*, int) override {}
    void onPurchase(const char*) override {}
    void onFinishedPurchase(bool, const char*) override {}
};

// Drops whatever waits in the bridge, the stored purchases too.
inline void drainBridge() {
    DropCallback drop;
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    manager->setCallback(&drop);
    manager->runCallback();
    manager->setCallback(nullptr);
    InAppPurchaseCBThread::isRunExe = false;
}

// The store's record of a product, the way the stand-in describes it.
inline PurchaseProductInfo product(int slot) {
    return {g_purchase_data[slot], std::to_string(g_purchase_data_add_num[slot]) + " hearts", "",
            "$" + std::to_string(slot) + ".99"};
}

inline std::vector<PurchaseProductInfo> products(const std::vector<int>& slots) {
    std::vector<PurchaseProductInfo> list;
    for (int slot : slots) list.push_back(product(slot));
    return list;
}

class ShopFixture : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("shop", false);
        ASSERT_TRUE(install_->ok());
        director()->setWinSize(zorvi::Size(640, 1136));
        director()->setContentScaleFactor(1);
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        drainBridge();
        AdManager::getInstance()->isExternalScreenOpen = false;
        TicketManager::getInstance()->load();
        title_ = TitleScene::scene(-1);
        director()->runWithScene(title_);
        frame();
    }

    void TearDown() override {
        director()->reset();
        drainBridge();
        AdManager::getInstance()->isExternalScreenOpen = false;
        install_.reset();
        DirectorFixture::TearDown();
    }

    static zorvi::SettingsStore* store() { return zorvi::SettingsStore::getInstance(); }
    static int ownedHearts() { return store()->getIntegerForKey("ticket_num", 0); }

    // Opens the shop as its callers do and lets it scale in.
    static void openShop() {
        TicketManager::getInstance()->callPurchase();
        frames(15);
    }

    // The shop in the running scene, or null.
    static InAppPurchaseModalLayer* shop() {
        zorvi::Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (zorvi::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<InAppPurchaseModalLayer*>(child)) return found;
        }
        return nullptr;
    }

    // The message popups' texts on the running scene, in the order added.
    static std::vector<std::string> popupTexts() {
        std::vector<std::string> texts;
        for (zorvi::Node* child : director()->getRunningScene()->getChildren()) {
            auto* popup = dynamic_cast<PopupModalLayer*>(child);
            if (popup && popup->getMessageLabel()) texts.push_back(popup->getMessageLabel()->getString());
        }
        return texts;
    }

    // The store lists `slots` (in that order) and the next frame delivers it.
    static void storeLists(const std::vector<PurchaseProductInfo>& list) {
        InAppPurchaseManager::getInstance()->onSuccessGetProductId(list.data(), static_cast<int>(list.size()));
        frame();
    }

    // The picture of each cell the table has, in cell order.
    static std::vector<std::string> cellPictures(InAppPurchaseTableView* table) {
        std::vector<std::string> pictures;
        zorvi::TableView* view = table->getTableView();
        for (int i = 0; i < table->numberOfCellsInTableView(view); ++i) {
            zorvi::TableViewCell* cell = table->tableCellAtIndex(view, i);
            zorvi::Node* layer = cell->getChildByTag(InAppPurchaseTableView::CELL_LAYER_TAG);
            zorvi::Node* picture = layer->getChildByTag(InAppPurchaseTableView::CELL_PICTURE_TAG);
            std::string price;
            if (picture && !picture->getChildren().empty()) price = picture->getChildren().front()->getDisplayText();
            pictures.push_back((picture ? picture->getPictureName() : "<none>") + " " + price);
        }
        return pictures;
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
    zorvi::Scene* title_ = nullptr;
};

}  // namespace shop_test
