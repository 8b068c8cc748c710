/*
 * Assembles the backgrounds and windows of page popups from shared pictures and adds them to the
 * caller's frame. Positions given in design units are multiplied by `scale`, while winSize is used
 * as it is. A picture that cannot be made is skipped, and the remaining pieces are still added.
 */
#include "Classes/home/PagePopupParts.h"

#include "Classes/foundation/CustomMenu.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

namespace page_popup {

namespace {

// Both are measured down from windowTop. With windowTop 800 the bottom piece stands at 200 and the
// body at 240; the body is 560 high, so it ends at 800, exactly where the top piece begins.
constexpr float kBottomBelowTop = 600;
constexpr float kBodyBelowTop = 560;

Scale9Sprite* windowBody(float width, float height, float scale) {
    const Rect slice(0, 0, 564, 2);
    Scale9Sprite* body = Scale9Sprite::create("Common/popup_window_body.png", slice, slice);
    if (body) body->setContentSize(Size(width * scale, height * scale));
    return body;
}

void addPiece(Node* frame, Node* piece, const Vec2& anchor, const Vec2& position) {
    if (!piece) return;
    piece->setAnchorPoint(anchor);
    piece->setPosition(position);
    frame->addChild(piece);
}

}  // namespace

void addFullScreenWindow(Node* frame, const Size& winSize, float scale, float windowTop) {
    addPiece(frame, Sprite::create("Start/zorviforeign_startpage_bg.png"), Vec2(0, 0), Vec2(0, 0));
    // The pieces are added back to front with no z of their own, so this order is what stacks
    // them.
    frame->addChild(LayerColor::create(Color4B(0, 0, 0, 128), winSize.width, winSize.height));
    const float x = winSize.width / 2;
    addPiece(frame, Sprite::create("Common/popup_window_top.png"), Vec2(0.5f, 0), Vec2(x, windowTop * scale));
    addPiece(frame, Sprite::create("Common/popup_window_bottom.png"), Vec2(0.5f, 0),
             Vec2(x, (windowTop - kBottomBelowTop) * scale));
    addPiece(frame, windowBody(564, 560, scale), Vec2(0.5f, 0), Vec2(x, (windowTop - kBodyBelowTop) * scale));
}

void addFullScreenCloseButton(Node* frame, const Size& winSize, float scale, float y, Ref* target,
                              const MenuCallback& handler) {
    CustomMenu* close = CustomMenu::create("Common/btn_x_close.png", target, handler);
    if (!close) return;
    close->setAnchorPoint(Vec2(0.5f, 0.5f));
    // 282 is half the 564 width, which puts the button's centre on the window's right edge.
    close->setPosition(winSize.width / 2 + 282 * scale, y * scale);
    frame->addChild(close->getMenu());
}

void addFramedPageBody(Node* frame, float scale) {
    // Centred on 400 and 720 high, the body spans 40 to 760 design units.
    addPiece(frame, windowBody(564, 720, scale), Vec2(0.5f, 0.5f), Vec2(282 * scale, 400 * scale));
}

}  // namespace page_popup
