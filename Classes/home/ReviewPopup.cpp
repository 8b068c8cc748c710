#include "Classes/home/ReviewPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/ReviewManager.h"

using namespace zorvi;

bool ReviewPopup::is_dismiss = false;

void ReviewPopup::setPopupContent(Node* frame) {
    home_popup::addCloseButton(frame, m_width, m_height, this, menuSelector(this, &ReviewPopup::onClickBtnClose));
}

void ReviewPopup::onClickBtnClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    ReviewManager::onLater();
    dismiss();
}
