/*
 * Builds the title menu from a table of pictures, heights and handlers, so one loop makes the five
 * entry buttons, and the footer and close button follow. A tap arrives at its handler through the
 * menu selector; the handler plays its sound first and then either fades to another scene or
 * closes the popup. Only the profile entry has to choose between those, by how many characters the
 * selected language offers.
 */
#include "Classes/home/MenuPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/home/ContactScene.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/HowtoScene.h"
#include "Classes/home/IntroScene.h"
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/ProfileScene.h"
#include "Classes/home/ProfileSelectPopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

// With version code 12 the untranslated text becomes "バージョン 12". A stray percent sign in a
// translation does no harm, because the text is never parsed as a format.
std::string MenuPopup::versionText() {
    // Filled by substitution: the format comes from a strings file.
    return replace(LanguageManager::LocalizedString("バージョン %d", "none"), "%d",
                   std::to_string(CommonBridge::getVersionCode()));
}

void MenuPopup::setPopupContent(Node* frame) {
    const float x = static_cast<float>(m_width / 2);
    if (Sprite* header = Sprite::create("Menu/zorviforeign_header_menu.png")) {
        header->setPosition(x, 630 * m_scale);
        frame->addChild(header);
    }
    // A row's height is given before scaling by m_scale; the rows stand 106 apart, from 534 down
    // to 110.
    struct Entry {
        const char* picture;
        int y;
        void (MenuPopup::*handler)(Ref*);
    };
    static const Entry entries[] = {
        {"Menu/zorviforeign_menu_chara_prof.png", 534, &MenuPopup::onClickBtnProfile},
        {"Menu/zorviforeign_menu_name_change.png", 428, &MenuPopup::onClickBtnNameChange},
        {"Menu/zorviforeign_menu_howto.png", 322, &MenuPopup::onClickBtnHowto},
        {"Menu/zorviforeign_menu_lang_change.png", 216, &MenuPopup::onClickBtnLangChange},
        {"Menu/zorviforeign_menu_contact.png", 110, &MenuPopup::onClickBtnContact},
    };
    for (const Entry& entry : entries) {
        CustomMenu* button = CustomMenu::create(entry.picture, this, menuSelector(this, entry.handler));
        // A button that cannot be made leaves a gap: the other rows keep their own fixed heights.
        if (!button) continue;
        button->setPosition(x, entry.y * m_scale);
        frame->addChild(button->getMenu());
    }
    Label* footer = Label::create(versionText(), "", 16 * m_scale);
    footer->setColor(Color3B(255, 255, 255));
    footer->setPosition(x, 50 * m_scale);
    frame->addChild(footer, 1);

    home_popup::addCloseButton(frame, m_width, m_height, this, menuSelector(this, &MenuPopup::onClickBtnClose));
}

void MenuPopup::onClickBtnProfile(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // A count of 0 or 1 goes straight to profile 0; from 2 up the player chooses first. The menu
    // is dismissed either way, even when the choice popup could not be made.
    if (LanguageManager::getEnableCharaNum(LanguageManager::getSelectedLanguage()) < 2) {
        home_popup::fadeTo(ProfileScene::scene(0));
    } else if (ProfileSelectPopup* choice = ProfileSelectPopup::create()) {
        choice->show();
    }
    dismiss();
}

void MenuPopup::onClickBtnNameChange(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    home_popup::fadeTo(IntroScene::scene(true));
}

void MenuPopup::onClickBtnHowto(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    home_popup::fadeTo(HowtoScene::scene(false));
}

void MenuPopup::onClickBtnLangChange(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    home_popup::fadeTo(LangSelectScene::scene(true));
}

void MenuPopup::onClickBtnContact(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    home_popup::fadeTo(ContactScene::scene());
}

void MenuPopup::onClickBtnClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
}
