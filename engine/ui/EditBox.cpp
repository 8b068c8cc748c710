/*
 * Runs a one-line text field's editing session, its typing rules and its drawing. A tap or
 * typeText leads to beginEditing, which ends the session of the box held in g_editing before
 * taking its place. Typed text passes through limitTypedText before it replaces text_, while
 * setText skips that filter. Delegate calls can run program code that removes the box, so the
 * methods making them first hold a reference to it. Drawing goes through a label made on demand.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/HitTest.h"

namespace zorvi {

namespace {
// Holds no reference, so it must be cleared before the box it points to is gone;
// stopEditingQuietly and the destructor do that.
EditBox* g_editing = nullptr;  // render thread only
}  // namespace

EditBox::~EditBox() {
    // Covers a box destroyed while still editing, for example one typed into with finish false
    // outside a scene. The next beginEditing would otherwise call endEditing through a dangling
    // pointer.
    if (g_editing == this) g_editing = nullptr;
}

bool EditBox::init(const Size& size, Node* background) {
    if (!Layer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (background) {
        if (background->getParent()) {
            log("EditBox: a background that already has a parent, not used");
        } else {
            background_ = background;
            background->setAnchorPoint(Vec2());
            background->setPosition(Vec2());
            addChild(background, -1);
        }
    }
    // Comes after background_ is set, because the override passes the size on to the background as
    // well.
    setContentSize(size);
    setTouchPriority(DEFAULT_TOUCH_PRIORITY);
    setTouchEnabled(true);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    if (background_) background_->setContentSize(size);
}

EditBox* EditBox::getEditingBox() { return g_editing; }

void EditBox::beginEditing() {
    if (editing_) return;
    RefPtr<EditBox> self(this);
    if (g_editing) g_editing->endEditing(false);
    editing_ = true;
    g_editing = this;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing(bool returnKey) {
    if (!editing_) return;
    RefPtr<EditBox> self(this);
    // The state is cleared before the delegate hears of it, so isEditing() is already false in the
    // callbacks and a nested endEditing returns at once. delegate_ is tested again for the return
    // key because the first callback may have cleared it.
    stopEditingQuietly();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    if (returnKey && delegate_) delegate_->editBoxReturn(this);
}

void EditBox::stopEditingQuietly() {
    editing_ = false;
    if (g_editing == this) g_editing = nullptr;
}

// In the switch, continue drops the character and break lets it through to the length check.
// Dropped characters therefore do not count towards the limit: in Decimal mode with a maximum of
// 4, "1a2.3.4" loses the 'a' and the second '.', and stops at the '4', giving "12.3".
std::string EditBox::limitTypedText(const std::string& text) const {
    std::u32string kept;
    bool point = false;
    for (char32_t c : utf8::toUtf32(text)) {
        const bool digit = c >= U'0' && c <= U'9';
        switch (inputMode_) {
            case InputMode::Any: break;
            case InputMode::SingleLine:
                if (c == U'\n' || c == U'\r') continue;
                break;
            case InputMode::Numeric:
                if (!digit) continue;
                break;
            case InputMode::Decimal:
                if (c == U'.' && !point) {
                    point = true;
                } else if (!digit) {
                    continue;
                }
                break;
        }
        if (maxLength_ > 0 && kept.size() >= static_cast<std::size_t>(maxLength_)) break;
        kept.push_back(c);
    }
    return utf8::fromUtf32(kept);
}

void EditBox::typeText(const std::string& text, bool finish) {
    RefPtr<EditBox> self(this);
    beginEditing();
    // Worked out after beginEditing, so an input mode or maximum length that the delegate sets in
    // editBoxEditingDidBegin already applies to this text.
    const std::string typed = limitTypedText(text);
    if (typed != text_) {
        text_ = typed;
        if (delegate_) delegate_->editBoxTextChanged(this, text_);
    }
    if (finish) endEditing(true);
}

std::string EditBox::getDisplayText() const {
    if (text_.empty()) return placeHolder_;
    if (inputFlag_ == InputFlag::Password) return std::string(utf8::length(text_), '*');
    return text_;
}

bool EditBox::containsWindowPoint(const Vec2& windowPoint) const {
    return nodeContainsWindowPoint(*this, windowPoint);
}

bool EditBox::onTouchBegan(Touch* touch) {
    return isVisibleInTree() && containsWindowPoint(touch->getLocation());
}

void EditBox::onTouchEnded(Touch* touch) {
    if (containsWindowPoint(touch->getLocation())) beginEditing();
}

void EditBox::onExit() {
    stopEditingQuietly();
    Layer::onExit();
}

void EditBox::draw(DrawContext& context) {
    const Size& box = getContentSize();
    const bool placeholder = text_.empty();
    const std::string& shown = placeholder ? placeHolder_ : text_;
    if (shown.empty() || box.width <= 0 || box.height <= 0) return;
    if (!textLabel_) textLabel_.reset(Label::create());
    Label* label = textLabel_.get();
    // A placeholder without a size of its own borrows the text's size. If that is 0 too, the box
    // height decides: a box 50 high gives 30.
    const int size = placeholder && placeholderFontSize_ > 0 ? placeholderFontSize_ : fontSize_;
    label->setFontName(placeholder && !placeholderFontName_.empty() ? placeholderFontName_ : fontName_);
    label->setFontSize(size > 0 ? static_cast<float>(size) : box.height * 0.6f);
    label->setColor(placeholder ? placeholderFontColor_ : fontColor_);
    // Masking makes a new string; only when what is shown changed.
    const bool masked = !placeholder && inputFlag_ == InputFlag::Password;
    if (masked) {
        const std::size_t stars = utf8::length(text_);
        // The length alone is not enough: a label still showing "abc" from before the password
        // flag was set has the right length, 3, and only the search for a character other than '*'
        // gets it masked.
        if (label->getString().size() != stars || label->getString().find_first_not_of('*') != std::string::npos) {
            label->setString(std::string(stars, '*'));
        }
    } else if (label->getString() != shown) {
        label->setString(shown);
    }
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(Vec2(TEXT_INSET, box.height / 2));
    context.clipChildren(Rect(Vec2(), box));
    context.drawPart(label);
}

}  // namespace zorvi
