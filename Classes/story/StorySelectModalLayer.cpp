/*
 * Builds the ending window in exec() and answers a tap on an ending in onBtnSelect(), which
 * charges for it, turns it down or resumes it. The label and buttons are made together with the
 * window, but this layer's members alone hold them until the scale-in ends and addItems() puts
 * them in. A button carries its ending as an index from 0, which picks the price and the love
 * point; the status key and StoryScene take that index plus 1 as the route. Once an ending is
 * recognised, both the refused and the accepted path leave through close().
 */
#include "Classes/story/StorySelectModalLayer.h"

#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/PopupSupport.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/HeartRefreshSelectModalLayer.h"
#include "Classes/story/LocalPush.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/StoryScene.h"
#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPopup.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr int kLastChapter = 20;
constexpr int kWarningZ = 1000;
// The shop opens at once from this shortfall on.
constexpr int kShopShortfall = 101;

const char* const kEndingNames[STORY_ENDING_NUM] = {"super_happy", "happy", "normal"};
// Height of each ending button above the window's centre, in design units.
const int kEndingY[STORY_ENDING_NUM] = {114, -37, -188};

std::string endingPicture(int ending, bool cleared) {
    return std::string("Title/LastSelect/btn_last_scenario_") + kEndingNames[ending] +
           (cleared ? "_clear.png" : "_start.png");
}

bool isCleared(int ending, int chara) {
    const std::string key = std::string("story_cleared_flag_") + kEndingNames[ending] + "_" + std::to_string(chara);
    // Only the exact value 1 counts as cleared, and a key never written reads as 0. For ending 1
    // and character 2 the key is "story_cleared_flag_happy_2".
    return SettingsStore::getInstance()->getIntegerForKey(key, 0) == 1;
}

Sprite* centredPiece(const char* file, float x, float y) {
    Sprite* sprite = Sprite::create(file);
    // A picture that cannot be loaded gives null, so callers test the result before adding it.
    if (sprite) sprite->setPosition(Vec2(x, y));
    return sprite;
}

}  // namespace

StorySelectModalLayer* StorySelectModalLayer::create(int chara) {
    // This check keeps m_chara a valid index: onBtnSelect() uses it on g_character_names without
    // testing it again.
    if (chara < E_CHARA_TEPPEI || chara > E_CHARA_NAOMI) {
        log("StorySelectModalLayer::create: no hero %d", chara);
        return nullptr;
    }
    return createAutoreleased<StorySelectModalLayer>(chara);
}

StorySelectModalLayer::~StorySelectModalLayer() = default;

bool StorySelectModalLayer::init(int chara) {
    if (!Layer::init()) return false;
    m_chara = chara;
    log("addTargetedDelegate : %s() Line(%d) )", __func__, __LINE__);
    popup_support::prepareModal(this, Color4B(0, 0, 0, 128));
    m_winSize = Director::getInstance()->getWinSize();
    // The layout is designed for a width of 640, and heights use the same factor to keep
    // proportions. On a screen 960 wide the scale is 1.5 and the window becomes 846 by 936.
    m_scale = m_winSize.width / 640;
    return true;
}

bool StorySelectModalLayer::onTouchBegan(Touch*) { return true; }

CustomMenu* StorySelectModalLayer::getEndingButton(int ending) const {
    return ending >= 0 && ending < STORY_ENDING_NUM ? m_endingButtons[ending].get() : nullptr;
}

void StorySelectModalLayer::exec() {
    // The window's tag doubles as the mark that exec() has run. Without this test a second call
    // would stack another window and replace the buttons held by the members.
    if (getChildByTag(WINDOW_TAG)) {
        log("StorySelectModalLayer::exec: already shown");
        return;
    }
    const float s = m_scale;
    LayerColor* window = LayerColor::create(Color4B(0, 0, 0, 0), 564 * s, 624 * s);
    m_windowSize = window->getContentSize();
    // 282 and 312 are half of the window's 564 by 624, which centres it on the screen.
    window->setPosition(Vec2(m_winSize.width / 2 - 282 * s, m_winSize.height / 2 - 312 * s));
    window->setScale(0);
    const float cx = m_windowSize.width / 2;
    const float cy = m_windowSize.height / 2;
    if (Sprite* top = centredPiece("Common/popup_window_top.png", cx, cy + 292 * s)) window->addChild(top);
    if (Sprite* bottom = centredPiece("Common/popup_window_bottom.png", cx, cy - 292 * s)) window->addChild(bottom);
    const Rect slice(0, 0, 564, 544);
    if (Scale9Sprite* body = Scale9Sprite::create("Common/popup_window_body.png", slice, slice)) {
        body->setContentSize(Size(564 * s, 544 * s));
        body->setPosition(Vec2(cx, cy));
        window->addChild(body);
    }

    // Neither the label nor the buttons below have a parent yet, so the RefPtr members are what
    // keeps them alive until addItems() runs.
    m_label = centredPiece("Title/LastSelect/last_scenario_select_label.png", cx, cy + 225 * s);
    for (int ending = 0; ending < STORY_ENDING_NUM; ++ending) {
        const bool cleared = isCleared(ending, m_chara);
        const std::string picture = endingPicture(ending, cleared);
        // A cleared ending cannot be chosen here: its button has no action.
        const MenuCallback action = cleared ? MenuCallback() : menuSelector(this, &StorySelectModalLayer::onBtnSelect);
        m_endingButtons[ending] = CustomMenu::create(picture.c_str(), this, action);
        // A button that could not be made leaves its slot null; the other endings still appear,
        // and addItems() passes over the gap.
        if (!m_endingButtons[ending]) continue;
        // At scale 1 the centre is at 312, so the three buttons stand at 426, 275 and 124 from top
        // to bottom.
        m_endingButtons[ending]->setPosition(cx, cy + static_cast<float>(kEndingY[ending]) * s);
        // The tag is how onBtnSelect() learns which ending was tapped, since the three buttons
        // share one handler.
        m_endingButtons[ending]->setIndexTag(ending);
    }
    m_closeButton =
        CustomMenu::create("Common/btn_x_close.png", this, menuSelector(this, &StorySelectModalLayer::onCloseCallback));
    if (m_closeButton) m_closeButton->setPosition(cx + 272 * s, cy + 314 * s);

    // The callback captures a bare pointer to this layer. It runs as an action of the window,
    // which is this layer's own child, so keep it there rather than on a node that can outlive the
    // layer.
    window->runAction(Sequence::create(ScaleTo::create(SCALE_IN_DURATION, 1.0f),
                                       CallFunc::create([this] { addItems(); })));
    addChild(window, WINDOW_Z, WINDOW_TAG);
}

void StorySelectModalLayer::addItems() {
    Node* window = getChildByTag(WINDOW_TAG);
    if (!window) return;
    if (m_label) window->addChild(m_label.get(), 1);
    // What joins the window is the node from getMenu(), not the CustomMenu itself. Z order 1 puts
    // the items above the window pieces, which were added without one.
    for (const auto& button : m_endingButtons) {
        if (button) window->addChild(button->getMenu(), 1);
    }
    if (m_closeButton) window->addChild(m_closeButton->getMenu(), 1);
}

void StorySelectModalLayer::onBtnSelect(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    // A sender that is not a Node becomes -1 and is refused like a tag out of range: nothing is
    // charged and the layer stays open.
    const int ending = item ? item->getTag() : -1;
    if (ending < 0 || ending >= STORY_ENDING_NUM) {
        log("StorySelectModalLayer::onBtnSelect: no ending %d", ending);
        return;
    }
    const int route = ending + 1;
    SettingsStore* settings = SettingsStore::getInstance();
    const std::string statusKey = makeStoryStatusKey(g_character_names[m_chara], kLastChapter, route, 1);
    // Status 0 means the ending's first episode was never started. With any other value the whole
    // block is skipped, so an ending already paid for opens even when the daily count is 0.
    if (settings->getIntegerForKey(statusKey, 0) == 0) {
        const int cost = g_last_story_use_ticket_num[ending];
        const int stock = settings->getIntegerForKey("heart_stock_num", 5);
        // With a cost of 3, a count of 2 is refused, while a count of 3 is accepted and leaves 0.
        if (stock < cost) {
            if (TicketManager::getInstance()->getTicketNum() >= 1) {
                if (HeartRefreshSelectModalLayer* refill = HeartRefreshSelectModalLayer::create()) refill->show();
            } else if (TicketManager::calcShortTicketNum() < kShopShortfall) {
                // The parent is fetched while this layer is still attached, because close() below
                // detaches it. The warning goes on the parent since a child of this layer would
                // disappear with it.
                Node* parent = getParent();
                TicketPopup* warning = TicketPopup::create(E_POPUP_TYPE_OK_CANCEL);
                if (parent && warning) parent->addChild(warning, kWarningZ);
            } else {
                TicketManager::getInstance()->callPurchase();
            }
            close(__func__, __LINE__);
            // Returning here leaves the episode status and the daily count as they were, so a
            // refused ending can be tried again later.
            return;
        }
        // Marking the status together with the charge is what sends the next tap on this ending
        // down the free path.
        settings->setIntegerForKey(statusKey, 1);
        RecoveryTimeManager::updateHeartStockNum(stock - cost);
        updateLocalPushForRecovery();
    }

    setKeypadEnabled(false);
    Scene* story = StoryScene::scene(m_chara, "main", kLastChapter, route, 1, 1, g_love_point[ending], false, 0);
    // This may drop the last reference to the layer. The scene is therefore built beforehand,
    // while m_chara can still be read, and the lines below use only locals and constants, no
    // members.
    close(__func__, __LINE__);
    if (story) {
        Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, story));
    } else {
        log("StorySelectModalLayer::onBtnSelect: the story scene cannot be made");
    }
}

void StorySelectModalLayer::onCloseCallback(Ref* sender) {
    if (sender) AudioManager::getInstance()->playSE(E_SE_CANCEL);
    close(__func__, __LINE__);
}

void StorySelectModalLayer::menuCloseCallback(Ref*) { close(__func__, __LINE__); }

void StorySelectModalLayer::close(const char* caller, int line) {
    // Leaving the parent can release the last reference, yet setTouchEnabled() below still needs
    // the object.
    RefPtr<StorySelectModalLayer> self(this);  // alive to the end of this call
    removeFromParentAndCleanup(true);
    log("removeDelegate : %s() Line(%d) )", caller, line);
    setTouchEnabled(false);
}
