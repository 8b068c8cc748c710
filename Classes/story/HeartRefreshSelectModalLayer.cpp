/*
 * Lays out the refill popup, trades hearts for stories at a tap and reports the result in a second
 * popup. The owned hearts come from TicketManager and the daily count from the settings store;
 * both are read when the buttons are built and again at the tap. After a refill this object has to
 * stay alive though hidden, because it is the message's callback. onClickButton then closes the
 * message and dismisses this popup, while the X dismisses it directly.
 */
#include "Classes/story/HeartRefreshSelectModalLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/NumberCreater.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/TicketManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// Ceiling of the daily count, shared by the gauge picture, the button states and the check at the
// tap.
constexpr int kStockMax = 5;

int heartStockNum() { return SettingsStore::getInstance()->getIntegerForKey("heart_stock_num", 0); }

// The format must take exactly one int; a result longer than 95 characters is cut.
std::string numberedFile(const char* format, int n) {
    char name[96];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// A child of `frame` at `z`, anchored and placed; nothing when it could not be made.
void place(Node* frame, Node* node, const Vec2& anchor, float x, float y, int z = 0) {
    if (!node) return;
    node->setAnchorPoint(anchor);
    node->setPosition(Vec2(x, y));
    frame->addChild(node, z);
}

// Drops the fraction, so scaled positions land on whole units: 222 at scale 1.25 is 277.5 and
// becomes 277.
int truncated(float value) { return static_cast<int>(value); }

}  // namespace

HeartRefreshSelectModalLayer* HeartRefreshSelectModalLayer::create() {
    return createAutoreleased<HeartRefreshSelectModalLayer>();
}

HeartRefreshSelectModalLayer::~HeartRefreshSelectModalLayer() = default;

int HeartRefreshSelectModalLayer::popupHeight() { return POPUP_HEIGHT; }

bool HeartRefreshSelectModalLayer::withRectangleAD() { return true; }

void HeartRefreshSelectModalLayer::setPopupContent(Node* frame) {
    const float s = m_scale;
    const auto at = [s](float design) { return static_cast<float>(truncated(design * s)); };
    const float centre = static_cast<float>(m_width / 2);
    const int owned = TicketManager::getInstance()->getTicketNum();
    const int stock = heartStockNum();

    place(frame,
          Label::create(LanguageManager::LocalizedString(
                            "所持しているハートを使って\nストーリー残数を回復しよう！！", "none"),
                        "Helvetica", 24 * s, Size(), TextHAlignment::CENTER),
          Vec2(0.5f, 0.5f), centre, at(294));
    place(frame, Label::create(LanguageManager::LocalizedString("ハート所持数", "none"), "Helvetica", 26 * s),
          Vec2(0, 0), at(128), at(222));
    place(frame, Sprite::create("Title/Refresh/zorviforeign_line.png"), Vec2(0.5f, 0), centre, at(216));
    place(frame, Sprite::create("Title/Refresh/zorviforeign_heart_icon_s.png"), Vec2(0, 0), at(328), at(218));
    place(frame, NumberCreater().createNum(owned, false), Vec2(0, 0), at(382), at(222));
    // The gauge has pictures for 0-5 only.
    place(frame,
          Sprite::create(numberedFile("Title/Refresh/zorviforeign_heart_r_%d.png", std::clamp(stock, 0, kStockMax))),
          Vec2(0.5f, 0), centre, at(34));

    // With a count of 3 and 4 hearts owned this is min(2, 4) = 2, so buttons 1 and 2 react. A full
    // count or no hearts gives 0 or less, which disables all five.
    const int enabledUpTo = std::min(kStockMax - stock, owned);
    // Truncated before it is multiplied, so the gaps between the buttons stay equal at any scale.
    const int step = truncated(100 * s);
    for (int i = 1; i <= CHOICE_NUM; ++i) {
        const std::string normal = numberedFile("Title/Refresh/zorviforeign_recovery_%d.png", i);
        const std::string disabled = numberedFile("Title/Refresh/zorviforeign_recovery_%d_off.png", i);
        CustomMenu* button = CustomMenu::create(normal.c_str(), normal.c_str(), disabled.c_str(), this,
                                                menuSelector(this, &HeartRefreshSelectModalLayer::onBtnRefreshSelect),
                                                false);
        // A button that fails is skipped; the others keep their places, since x depends on i
        // alone.
        if (!button) {
            log("HeartRefreshSelectModalLayer::setPopupContent: button %d could not be made", i);
            continue;
        }
        button->setIndexTag(i - 1);
        button->setEnabled(i <= enabledUpTo);
        // Button 3 sits at the centre, with 1 and 5 two steps to its left and right.
        button->setPosition(centre + static_cast<float>((i - 3) * step), at(160));
        frame->addChild(button->getMenu(), 1);
    }

    if (CustomMenu* close = CustomMenu::create("Common/btn_x_close.png", this,
                                               menuSelector(this, &HeartRefreshSelectModalLayer::onCloseCallback))) {
        close->setAnchorPoint(Vec2(0.6f, 0.6f));
        close->setPosition(static_cast<float>(m_width), static_cast<float>(m_height));
        frame->addChild(close->getMenu());
    }
}

void HeartRefreshSelectModalLayer::onBtnRefreshSelect(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    // Undoes the i - 1 set on the button: tag 2 is the third button, a refill of 3.
    const int choice = tag + 1;
    const int stock = heartStockNum();
    TicketManager* tickets = TicketManager::getInstance();
    const int owned = tickets->getTicketNum();
    // Checked again: the store may have changed since the buttons were built.
    if (choice < 1 || choice > kStockMax - stock || owned <= 0) return;

    AudioManager::getInstance()->playSE(E_SE_OK);
    // The number the message will show, lowered below when the hearts run short.
    int refilled = choice;
    // Either branch spends as many hearts as it adds stories. With a count of 1, 2 hearts and a
    // choice of 4, the count becomes 3 and the hearts 0. The second branch cannot pass the
    // ceiling, because owned is below a choice that already fits.
    if (owned >= choice) {
        RecoveryTimeManager::updateHeartStockNum(stock + choice);
        tickets->deleteTicket(choice, true);
    } else {
        RecoveryTimeManager::updateHeartStockNum(stock + owned);
        tickets->setTicketNum(0, true);
        refilled = owned;
    }

    // The message becomes a sibling, not a child, so that it stays on screen when this popup is
    // hidden below. The refill is already stored here, so having no parent costs only the message.
    if (Node* parent = getParent()) {
        PopupModalLayer* message = PopupModalLayer::create();
        message->setType(E_POPUP_TYPE_OK);
        message->setText(replace(LanguageManager::LocalizedString(
                                     "所持しているハートを使って\nストーリー残数を%d回復しました", "none"),
                                 "%d", std::to_string(refilled)));
        message->setCallBack(this);
        parent->addChild(message, MESSAGE_Z);
        message->exec();
        // The message has taken the rectangle advert over.
        keepRectAdOnExit = true;
    } else {
        log("HeartRefreshSelectModalLayer::onBtnRefreshSelect: not in a scene; no message shown");
    }

    log("removeDelegate : %s() Line(%d) )", __func__, __LINE__);
    // Hidden, not dismissed: the message still has to call onClickButton on this object.
    setTouchEnabled(false);
    setVisible(false);
    log("sellected item : %d", tag);
}

void HeartRefreshSelectModalLayer::onCloseCallback(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
}

void HeartRefreshSelectModalLayer::onClickButton(PopupModalLayer* popup, _e_onclick_event_) {
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setIntegerForKey("is_recovery_btn_notify", 0);
    // The second key is set together with the first, so this branch does not run again while that
    // key stays 1.
    if (settings->getIntegerForKey("is_recovery_time_notify", 0) == 0 &&
        settings->getIntegerForKey("is_already_recovery_time_notify_view", 0) == 0 &&
        settings->getIntegerForKey("is_already_recovery_btn_notify_view", 0) == 1) {
        settings->setIntegerForKey("is_recovery_time_notify", 1);
        settings->setIntegerForKey("is_already_recovery_time_notify_view", 1);
    }
    // This popup is no heap observer of the message: detach before closing it.
    popup->setCallBack(nullptr);
    // The message closes first and dismiss comes last, so nothing here is used after this popup
    // starts to leave.
    popup->close();
    dismiss();
}
