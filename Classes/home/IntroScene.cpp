/*
 * Shows a name box with an OK button and saves the accepted name under "first_name". init() runs
 * in a fixed order: the base layer, the font path and window size that the panel needs, the
 * progress reset or the back button, then addNamePanel(). The box reports to
 * editBoxEditingDidEnd(), which writes the cleaned and cut name back into it; onBtnEnter() later
 * finds the box through the node tags and reads that text. From there the name change stays on the
 * screen with a message, while the first run moves on to the story scene.
 */
#include "Classes/home/IntroScene.h"

#include <cstdio>

#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/DrawUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/StoryScene.h"
#include "Classes/story/TicketManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// What editing trims from both ends of a name.
constexpr const char* kTrimmed = "; \t\v\r\n\"'";
// Trimming works byte by byte, so this three-byte UTF-8 character cannot simply join kTrimmed: its
// first byte, E3, also begins characters such as "あ" (E3 81 82), which would be torn apart.
constexpr const char* kIdeographicSpace = "\xE3\x80\x80";

// The Japanese texts are also the lookup keys passed to localized(), so rewording one here loses
// its entry in the strings.
constexpr const char* kTooLong = "文字数オーバーのため\nテキストの一部を削除しました";
constexpr const char* kEmptyName = "名前を入力してください";
constexpr const char* kNameChanged = "名前を変更しました";

constexpr int kMessageZ = 1000;
constexpr int kBannerStripTag = 560;
// Used inside this layer, where it lies above the name panel at 1; kMessageZ is for messages added
// to the parent.
constexpr int kChangedMessageZ = 11;

std::string localized(const char* key) { return LanguageManager::LocalizedString(key, "none"); }

}  // namespace

Scene* IntroScene::scene(bool fromMenu) {
    log("IntroScene::scene(%d)", fromMenu ? 1 : 0);
    Scene* scene = Scene::create();
    IntroScene* layer = IntroScene::create(fromMenu);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

IntroScene* IntroScene::create(bool fromMenu) { return createAutoreleased<IntroScene>(fromMenu); }

bool IntroScene::init(bool fromMenu) {
    if (!BackToTitleLayer::init("IntroScene", fromMenu)) return false;
    m_fromMenu = fromMenu;
    m_fontPath = FileUtils::getInstance()->fullPathForFilename("arial");
    m_winSize = Director::getInstance()->getWinSize();

    // The reset happens while the layer is being created, not when it is shown or OK is pressed,
    // so creating the first-run form is enough to wipe the saved progress.
    if (m_fromMenu) {
        addBackButton();
        showTextAdvert();
    } else {
        resetProgress();
    }
    addChild(LayerColor::create(Color4B(0, 2, 27, 255), m_winSize.width, m_winSize.height), 0);
    addNamePanel();
    return true;
}

// Writes the new-game values over the old ones: 5 hearts, empty names, "1,1,1" as the progress of
// characters 0 to 3, and three ending flags for each of them, 12 in all.
void IntroScene::resetProgress() {
    SettingsStore* settings = SettingsStore::getInstance();
    TicketManager::getInstance()->reset();
    settings->setIntegerForKey("select_character_id", 0);
    settings->setStringForKey("last_name", "");
    settings->setStringForKey("first_name", "");
    settings->setIntegerForKey("album_old_tab", 0);
    settings->setIntegerForKey("story_no_progress", 0);
    RecoveryTimeManager::updateHeartStockNum(5);
    settings->setIntegerForKey("temp_continue_login_days_update", 0);
    settings->setStringForKey("temp_last_login_update_time", "");
    // The longest key, "story_cleared_flag_super_happy_3", takes 33 bytes with its terminator; a
    // longer flag name must still fit.
    char key[64];
    for (int chara = 0; chara < 4; ++chara) {
        std::snprintf(key, sizeof key, "story_progress_%d", chara);
        settings->setStringForKey(key, "1,1,1");
        for (const char* flag : {"super_happy", "happy", "normal"}) {
            std::snprintf(key, sizeof key, "story_cleared_flag_%s_%d", flag, chara);
            settings->setIntegerForKey(key, 0);
        }
    }
}

void IntroScene::addNamePanel() {
    const float s = m_scale;
    const float w = m_winSize.width;
    LayerColor* panel = LayerColor::create(Color4B(0, 0, 255, 128), w, 752 * s);
    // With a scale of 1 and a window 1136 high, the panel starts at (1136 - 294) / 2 - 182 = 239
    // and reaches 991.
    panel->setPosition(0, (m_winSize.height - 294 * s) / 2 - 182 * s);
    const std::pair<const char*, float> pieces[] = {
        {"Intro/name_top_navi.jpg", 629}, {"Intro/name_frame_top.png", 486}, {"Intro/name_frame_bottom.png", 20}};
    for (const auto& piece : pieces) {
        if (Sprite* sprite = Sprite::create(piece.first)) {
            sprite->setPosition(w / 2, piece.second * s);
            panel->addChild(sprite, 1);
        }
    }

    LayerColor* inner = LayerColor::create(Color4B(122, 0, 46, 255), w, 426 * s);
    inner->setPosition(0, 40 * s);
    // The input box hangs on this picture. If it fails to load there is no box, getEditBox()
    // returns null and OK reports an empty name.
    if (Sprite* label = Sprite::create("Intro/name_firstname.png")) {
        label->setPosition(w / 2, 198 * s);
        inner->addChild(label, 1, FIRST_NAME_TAG);
        EditBox* box = EditBox::create(Size(238 * s, 38 * s), Scale9Sprite::create("Intro/name_form.png"));
        box->setFontColor(Color3B(65, 15, 22));
        box->setFontName(m_fontPath);
        box->setFontSize(static_cast<int>(24 * s));
        box->setPosition(266 * s, label->getContentSize().height / 2);
        // Wider than MAX_NAME_CHARS, so the player can type past 10 characters; the cut comes when
        // editing ends.
        box->setMaxLength(128);
        box->setInputMode(EditBox::InputMode::SingleLine);
        box->setReturnType(EditBox::KeyboardReturnType::Done);
        box->setDelegate(this);
        box->setText(m_fromMenu ? SettingsStore::getInstance()->getStringForKey("first_name", "")
                                : getRandomFirstName());
        label->addChild(box, 0, EDIT_BOX_TAG);
    }

    const char* okPicture = m_fromMenu ? "Intro/btn_change_confirm.png" : "Intro/btn_start.png";
    if (CustomMenu* ok = CustomMenu::create(okPicture, this, menuSelector(this, &IntroScene::onBtnEnter))) {
        ok->setPosition(w / 2, 63 * s);
        inner->addChild(ok->getMenu(), 1);
        if (!m_fromMenu) {
            // The flashing copy of the button picture is a child of the menu item, centred on it,
            // so it follows the button.
            if (Sprite* hint = createFillSpriteWithFlashing(okPicture, Color3B(255, 255, 255))) {
                CustomMenuItem* item = ok->getItem();
                const Size size = item->getContentSize();
                hint->setPosition(size.width / 2, size.height / 2);
                item->addChild(hint);
            }
        }
    }
    panel->addChild(inner, 1, INNER_PANEL_TAG);
    addChild(panel, 1, NAME_PANEL_TAG);
}

void IntroScene::onEnter() {
    BackToTitleLayer::onEnter();
    // onEnter() can run more than once for the same layer; the tag check keeps a second strip from
    // being added.
    if (!getChildByTag(kBannerStripTag))
        addChild(LayerColor::create(Color4B(0, 0, 0, 255), m_winSize.width, 100 * m_scale), 1, kBannerStripTag);
}

EditBox* IntroScene::getEditBox() const {
    Node* node = getChildByTag(NAME_PANEL_TAG);
    // Each step looks among the direct children of the node before it, so moving a node to another
    // parent or changing its tag makes the result null.
    for (int tag : {INNER_PANEL_TAG, FIRST_NAME_TAG, EDIT_BOX_TAG}) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return dynamic_cast<EditBox*>(node);
}

// A name typed as ' "Aki Ko"; ' becomes 'Aki Ko': the inner space stays. Text made up of trimmed
// characters alone gives an empty string, which OK then refuses.
std::string IntroScene::normalizeName(const std::string& typed) {
    const std::string spaced = replace(typed, kIdeographicSpace, " ");
    const auto first = spaced.find_first_not_of(kTrimmed);
    if (first == std::string::npos) return "";
    const auto last = spaced.find_last_not_of(kTrimmed);
    return spaced.substr(first, last - first + 1);
}

void IntroScene::editBoxEditingDidEnd(EditBox* box) {
    const std::string name = normalizeName(box->getText());
    box->setText(sub_str_m(name, MAX_NAME_CHARS));
    // The length is measured after trimming, so 10 characters followed by two spaces bring no
    // message, while 12 real characters do.
    if (str_len_m(name) > MAX_NAME_CHARS && getParent()) addMessage(getParent(), localized(kTooLong), kMessageZ);
}

// Returns the message so that the caller can tag it, as showPopup() does. It is added to the
// parent before exec() runs.
Node* IntroScene::addMessage(Node* parent, const std::string& text, int z) {
    PopupModalLayer* message = PopupModalLayer::create();
    message->setType(E_POPUP_TYPE_OK);
    message->setText(text);
    parent->addChild(message, z);
    message->exec();
    return message;
}

void IntroScene::showPopup(const std::string& text) {
    if (Node* parent = getParent()) addMessage(parent, text, kMessageZ)->setTag(EMPTY_NAME_POPUP_TAG);
}

void IntroScene::onBtnEnter(Ref*) {
    log("IntroScene::onBtnEnter");
    EditBox* box = getEditBox();
    // The text is taken as editing left it, with no further cleaning; a missing box counts as an
    // empty name.
    const std::string name = box ? box->getText() : std::string();
    if (name.empty()) {
        showPopup(localized(kEmptyName));
        return;
    }
    SettingsStore::getInstance()->setStringForKey("first_name", name);
    if (m_fromMenu) {
        addMessage(this, localized(kNameChanged), kChangedMessageZ);
        return;
    }
    // Turns the back key off before the fade, so that it cannot act on a screen that is already
    // leaving.
    setKeypadEnabled(false);
    if (Scene* prologue = StoryScene::scene(4, "main", 1, 1, 1, 1, 100, false, 0))
        Director::getInstance()->replaceScene(TransitionFade::create(PROLOGUE_FADE_DURATION, prologue));
    AdManager::getInstance()->showAdmobHeader();
}
