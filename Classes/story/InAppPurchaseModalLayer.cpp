/*
 * Builds the shop window, shows the store's products in it and ties the shop's lifetime to its
 * scene. init takes the scale from the screen width and runs exec, which creates the elements,
 * starts the scale-in and requests the products. Two things then finish independently: the
 * animation, which attaches the heart layer and the tab to the window, and the store's answer,
 * which puts the table into the heart layer. Entering the scene makes the purchase callback hold
 * the shop; closing or leaving ends that hold.
 */
#include "Classes/story/InAppPurchaseModalLayer.h"

#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupSupport.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/InAppPurchaseCBThread.h"
#include "Classes/story/InAppPurchaseCallback.h"
#include "Classes/story/InAppPurchaseManager.h"
#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPopup.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"

using namespace zorvi;

namespace {

// Sizes are in design units for a screen 640 wide and are multiplied by m_scale: on a screen 960
// wide m_scale is 1.5 and the window 846 by 1074.
constexpr float kWindowWidth = 564;
constexpr float kWindowHeight = 716;
constexpr float kBodyHeight = 636;
constexpr float kFrameOffset = 338;
constexpr float kPanelWidth = 500;
constexpr float kPanelHeight = 350;
// Centre of the window to the panel's (and the table's) bottom-left corner.
constexpr float kPanelLeft = -250;
// The panel reaches from 187 below the centre to 163 above it (350 - 187). That keeps it clear of
// the 40-high labels centred at 188 and -212, whose near edges lie at 168 and -192.
constexpr float kPanelBottom = -187;

}  // namespace

InAppPurchaseModalLayer* InAppPurchaseModalLayer::create() {
    return create(E_PURCHASE_TABLEVIEW_HEART, 0);
}

InAppPurchaseModalLayer* InAppPurchaseModalLayer::create(_e_purchase_tableview_type tab, int storyId) {
    return createAutoreleased<InAppPurchaseModalLayer>(tab, storyId);
}

// The callback's hold has ended by now: it lasts from entering the scene to leaving it.
InAppPurchaseModalLayer::~InAppPurchaseModalLayer() = default;

bool InAppPurchaseModalLayer::init(_e_purchase_tableview_type tab, int storyId) {
    if (!Layer::init()) return false;
    _tab = tab;
    _storyId = storyId;
    popup_support::prepareModal(this, Color4B(0, 0, 0, 128));
    m_winSize = Director::getInstance()->getWinSize();
    m_scale = m_winSize.width / 640;
    if (InAppPurchaseCBThread* polling = InAppPurchaseCBThread::create()) addChild(polling);
    // Needs m_winSize and m_scale, both set above. The shop is not in a scene yet, so the callback
    // does not hold it until onEnter.
    exec();
    return true;
}

Vec2 InAppPurchaseModalLayer::windowPoint(float dx, float dy) const {
    // At m_scale 1 the window's centre is (282, 358), so (-250, -187) gives (32, 171), counted
    // from the window's bottom-left corner.
    return Vec2(m_windowSize.width / 2 + dx * m_scale, m_windowSize.height / 2 + dy * m_scale);
}

void InAppPurchaseModalLayer::exec() {
    // Set before the builders run, because windowPoint measures from it.
    m_windowSize = Size(kWindowWidth * m_scale, kWindowHeight * m_scale);
    LayerColor* window = popup_support::makeFramedWindow(kWindowHeight, kFrameOffset, kBodyHeight, m_scale);
    if (!window) return;
    // Centres the window by its bottom-left corner: on a 640 by 1136 screen it stands at (38,
    // 210).
    window->setPosition(Vec2(m_winSize.width / 2 - kWindowWidth / 2 * m_scale,
                             m_winSize.height / 2 - kWindowHeight / 2 * m_scale));
    // The heart layer joins the window only when this sequence ends, after POP_IN_DURATION; until
    // then m_heartLayer's reference keeps it.
    window->runAction(Sequence::create(ScaleTo::create(POP_IN_DURATION, 1.0f),
                                       CallFunc::create([this] { initAnimationEndCallback(); })));
    addChild(window, WINDOW_Z, WINDOW_TAG);
    m_window = window;

    const int owned = TicketManager::getInstance()->getTicketNum();
    m_header = createHeaderTitle(243);
    m_haveLabel = createHaveLabel(
        replace(LanguageManager::LocalizedString("ハート所持数 : %d 個", "none"), "%d", std::to_string(owned)), 188);
    m_linkLabel = createLinkLabel(-212);
    m_btnLink = createBtnLink(-212);
    m_btnCancel = createBtnCancel(-275);
    // Comes after the builders above because it collects the elements they stored in the members;
    // one that is null is left out.
    m_heartLayer = createNormalPurchaseLayer();

    // The callback points here from entering the scene (onEnter) to leaving it.
    if (!g_InAppPurchaseCallback) g_InAppPurchaseCallback = new InAppPurchaseCallback();
    switchHeartLayerOn();
    // The callback has to exist by now, as requestProducts hands it to the manager.
    if (_tab == E_PURCHASE_TABLEVIEW_HEART) requestProducts();
}

Sprite* InAppPurchaseModalLayer::createHeaderTitle(float y) {
    Sprite* header = Sprite::create("Purchase/inapp_purchase_header.png");
    if (header) header->setPosition(windowPoint(0, y));
    return header;
}

Label* InAppPurchaseModalLayer::createHaveLabel(const std::string& text, float y) {
    Label* label = Label::create(text, "arial", 24 * m_scale, Size(500 * m_scale, 40 * m_scale),
                                 TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!label) return nullptr;
    label->setColor(Color3B(255, 255, 255));
    label->setPosition(windowPoint(0, y));
    return label;
}

Label* InAppPurchaseModalLayer::createLinkLabel(float y) {
    Label* label = Label::create(LanguageManager::LocalizedString("【特定商取引法に基づく表記】", "none"), "arial",
                                 20 * m_scale, Size(300 * m_scale, 40 * m_scale), TextHAlignment::CENTER,
                                 TextVAlignment::CENTER);
    if (!label) return nullptr;
    label->setColor(Color3B(255, 212, 63));
    label->setPosition(windowPoint(0, y));
    return label;
}

CustomMenu* InAppPurchaseModalLayer::createBtnLink(float y) {
    CustomMenu* button = CustomMenu::create("Purchase/inapp_purchase_link.png", this,
                                            menuSelector(this, &InAppPurchaseModalLayer::onLinkCallBack),
                                            Color4B(255, 128, 128, 128));
    if (button) button->setPosition(windowPoint(0, y));
    return button;
}

CustomMenu* InAppPurchaseModalLayer::createBtnCancel(float y) {
    CustomMenu* button = CustomMenu::create("Common/btn_cancel.png", this,
                                            menuSelector(this, &InAppPurchaseModalLayer::onCloseCallback));
    if (button) button->setPosition(windowPoint(0, y));
    return button;
}

Layer* InAppPurchaseModalLayer::createNormalPurchaseLayer() {
    Layer* layer = Layer::create();
    if (!layer) return nullptr;
    layer->setContentSize(m_windowSize);
    layer->setPosition(Vec2(0, 0));
    if (LayerColor* panel = LayerColor::create(Color4B(0, 0, 0, 128), kPanelWidth * m_scale, kPanelHeight * m_scale)) {
        panel->setPosition(windowPoint(kPanelLeft, kPanelBottom));
        // The panel shares z 1 with the labels and menus; the product table later goes in at z 2.
        layer->addChild(panel, 1);
    }
    for (Node* element : {static_cast<Node*>(m_header.get()), static_cast<Node*>(m_haveLabel.get()),
                          static_cast<Node*>(m_linkLabel.get())}) {
        if (element) layer->addChild(element, 1);
    }
    for (CustomMenu* button : {m_btnLink.get(), m_btnCancel.get()}) {
        if (button) layer->addChild(button->getMenu(), 1);
    }
    return layer;
}

void InAppPurchaseModalLayer::switchHeartLayerOn() {
    if (m_heartLayer) {
        m_heartLayer->setTouchEnabled(true);
        m_heartLayer->setVisible(true);
    }
    if (m_tableView) m_tableView->enableTableView(true);
}

void InAppPurchaseModalLayer::requestProducts() {
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    // Set before the request, so the answer finds a callback; runCallback delivers nothing without
    // one.
    manager->setCallback(g_InAppPurchaseCallback);
    manager->requestGetAllProducts();
}

void InAppPurchaseModalLayer::initAnimationEndCallback() {
    if (!m_window) return;
    // A table that arrived during the scale-in is already in this layer and appears with it.
    if (m_heartLayer) m_window->addChild(m_heartLayer.get());
    MenuItemSprite* on = MenuItemSprite::create(Sprite::create("Purchase/zorviforeign_tab_heart.png"), nullptr);
    MenuItemSprite* off = MenuItemSprite::create(Sprite::create("Purchase/zorviforeign_tab_heart_off.png"), nullptr);
    if (!on || !off) return;
    MenuItemToggle* toggle =
        MenuItemToggle::create(menuSelector(this, &InAppPurchaseModalLayer::toggleActionNormal), {on, off}, this);
    if (!toggle) return;
    toggle->setPosition(Vec2(m_windowSize.width / 2 - 141 * m_scale, m_windowSize.height - 40 * m_scale));
    toggle->setSelectedIndex(0);
    // Hearts enough for every story: the tab shows as disabled, the products stay on sale.
    if (TicketPopup::isEnoughTicket()) toggle->setEnabled(false);
    m_heartToggle = toggle;
    if (Menu* menu = Menu::create(toggle)) {
        menu->setPosition(Vec2(0, 0));
        m_window->addChild(menu);
    }
}

void InAppPurchaseModalLayer::toggleActionNormal(Ref*) {
    log("toggleActionNormal()");
    _tab = E_PURCHASE_TABLEVIEW_HEART;
    // A tap on the lit tab moves the index from 0 to 1; it is put back to 0 here and the method
    // ends without a new request.
    if (m_heartToggle && m_heartToggle->getSelectedIndex() != 0) {
        log("menu %d: OnからOffになりました", 0);
        m_heartToggle->setSelectedIndex(0);
        return;
    }
    log("menu %d: OffからOnになりました", 0);
    switchHeartLayerOn();
    // The store is asked again only while no table has been built.
    if (!m_tableView) requestProducts();
}

void InAppPurchaseModalLayer::onGetPurchaseProductInfoCallback(const PurchaseProductInfo* products, int count) {
    InAppPurchaseTableView* table = InAppPurchaseTableView::create(products, count, TABLE_VIEW_HEIGHT);
    // Checked before the older table is touched, so a failure leaves that one in use.
    if (!table) {
        log("InAppPurchaseModalLayer: the product table could not be made");
        return;
    }
    // A later list replaces the table it finds.
    if (m_tableView) m_tableView->removeFromParent();
    // The same corner as the dark panel, whose height of 350 is also TABLE_VIEW_HEIGHT.
    table->setPosition(windowPoint(kPanelLeft, kPanelBottom));
    m_tableView = table;
    if (m_heartLayer) m_heartLayer->addChild(table, 2, InAppPurchaseTableView::TABLE_TAG);
    switchHeartLayerOn();
}

void InAppPurchaseModalLayer::onCloseCallback(Ref* sender) {
    // The callback's hold may be the last one.
    RefPtr<InAppPurchaseModalLayer> self(this);
    if (g_InAppPurchaseCallback) g_InAppPurchaseCallback->releaseShop(this);
    if (sender) AudioManager::getInstance()->playSE(E_SE_CANCEL);
    // Leaving the scene runs onExit, whose releaseShop call finds the hold already gone and does
    // nothing. The lines after this one still use the shop, which is why self is held to the end.
    removeFromParent();
    log("removeDelegate : %s() Line(%d) )", __func__, __LINE__);
    setTouchEnabled(false);
}

void InAppPurchaseModalLayer::onLinkCallBack(Ref*) {
    log("InAppPurchaseModalLayer::onLinkCallBack()");
    const std::string url = LanguageManager::LocalizedString("app/tokutei.html", "none");
    BrowserLauncher::launchUrl(url.c_str());
}

void InAppPurchaseModalLayer::onEnter() {
    Layer::onEnter();
    // Held from here and not from create, so a shop that never enters a scene is not kept alive by
    // the callback.
    if (g_InAppPurchaseCallback) g_InAppPurchaseCallback->setShop(this);
}

void InAppPurchaseModalLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Hidden while the shop is up; onExit shows the icon again.
    AdManager::getInstance()->setVisibleAmoadIcon(false, -1, -1);
}

void InAppPurchaseModalLayer::onExit() {
    AdManager::getInstance()->setVisibleAmoadIcon(true, -1, -1);
    // Whichever way the shop leaves (closed, or its scene replaced), it is no longer open.
    if (g_InAppPurchaseCallback) g_InAppPurchaseCallback->releaseShop(this);
    Layer::onExit();
}

bool InAppPurchaseModalLayer::onTouchBegan(Touch* touch) {
    // The table's own answer is not used: the touch is claimed either way.
    if (_tab == E_PURCHASE_TABLEVIEW_HEART && m_tableView) m_tableView->onTouchBegan(touch);
    return true;
}
