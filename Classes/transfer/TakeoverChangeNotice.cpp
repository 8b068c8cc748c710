/*
 * Builds a framed popup that shows a fixed title and body and can only be closed. create() hands
 * the height to init(), setPopupContent() lays the texts out from that height, and the close
 * button leads to onClickClose(), which dismisses the popup.
 */
#include "Classes/transfer/TakeoverChangeNotice.h"

#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/home/HomePopupParts.h"
#include "engine/scene/Label.h"

using namespace zorvi;

namespace {

constexpr const char* kTitle = "＊＊＊【重要なお知らせ】＊＊＊";
// Its blank lines hold one space, so that each keeps its place.
constexpr const char* kBody =
    "　　引継ぎ機能の仕様を変更致しました。\n \n（１）旧バージョンで自動発行された引継ぎ\n　　　コードは使用できなくなりました。\n \n"
    "（２）ご自身で任意のIDとPasswordを登録\n　　　するように変更したため、引継ぎ機能\n　　　をご利用する場合は、スタート画面よ\n"
    "　　　り引継ぎメニューを選択し、新規登録\n　　　を行って下さい。\n \n（３）あらかじめ引継ぎデータの登録・メモ\n"
    "　　　をしますと、ゲームデータのバックア\n　　　ップができますので、ぜひ登録下さい\n　　　ますようお願い致します。";

}  // namespace

TakeoverChangeNotice* TakeoverChangeNotice::create(int height) {
    auto* notice = new TakeoverChangeNotice();
    // Until autorelease() is called nobody else holds the notice, so a failed set-up deletes it
    // directly.
    if (!notice->init(height)) {
        delete notice;
        return nullptr;
    }
    notice->autorelease();
    return notice;
}

bool TakeoverChangeNotice::init(int height) {
    // Stored before the base set-up, so that popupHeight() already gives the right height if it is
    // asked during it.
    m_popupHeight = height;
    return BasePopup::init();
}

void TakeoverChangeNotice::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float h = static_cast<float>(m_popupHeight);
    if (Label* title = Label::create(kTitle, "arial", 32 * s)) {
        title->setColor(Color3B(255, 240, 146));
        title->setAnchorPoint(Vec2(0.5f, 0.5f));
        title->setPosition(Vec2(282 * s, (h - 80) * s));
        frame->addChild(title, 1);
    }
    // Left-aligned 40 units in, 32 units from line to line, centred 20 units below the middle.
    const std::vector<std::string> lines = split(kBody, '\n');
    const float middle = (static_cast<float>(lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Label* label = Label::create(lines[i], "arial", 24 * s);
        // Positions come from the index, so a label that can't be made leaves a gap and the other
        // lines stay where they are.
        if (!label) continue;
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(Vec2(40 * s, (h / 2 - 20 + 32 * (middle - static_cast<float>(i))) * s));
        frame->addChild(label, 1);
    }
    home_popup::addCloseButton(frame, m_width, m_height, this, menuSelector(this, &TakeoverChangeNotice::onClickClose));
}

void TakeoverChangeNotice::onClickClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    dismiss();
}

void TakeoverChangeNotice::onInputFinish(Ref* sender) { onClickClose(sender); }
