#pragma once
// A one-field text input box. Headless, there is no keyboard: a tap on the box begins editing,
// and the host and tests type through typeText(), as a player would on a phone.
//
// Typing (typeText) goes like a phone's keyboard session: editing begins if it has not
// (editBoxEditingDidBegin), the typed text replaces the box's text after the input mode has
// kept only the characters its keyboard offers and the maximum length has cut it
// (editBoxTextChanged, when that changes the text), then editing ends (editBoxEditingDidEnd)
// and the return key is reported (editBoxReturn).
//   Any: every character; SingleLine: no line breaks; Numeric: the digits 0-9; Decimal: the
//   digits and the first '.'.
// The maximum length counts characters (UTF-8 code points), not bytes; 0 or less means no
// limit (the default). The limits apply to typing only: setText shows what the program gives
// it, as it is, and tells the delegate nothing.
//
// One box edits at a time: beginning to edit a box ends the editing of the one before (without
// a return). A box that leaves the scene stops editing without telling its delegate, which
// is going away with it.
//
// Shown text (getDisplayText, what the host prints): the placeholder while the text is empty;
// otherwise the text, or one '*' per character for a password box.
//
// Touches: a targeted, swallowing delegate at priority -128 (DEFAULT_TOUCH_PRIORITY) while
// running. It claims a touch that begins on the box while the box is visible with all its
// ancestors; editing begins when that touch ends on the box.
//
// The box is positioned by its anchor point (the centre); its content size is the box size.
// The background (a nine-slice sprite, or any node) is stretched to that size with
// setContentSize and placed under the text at the box's origin.
//
// Drawing: the background (a child), then the shown text on one line, left-aligned
// TEXT_INSET points in and centred in height, cut to the box: the text in the font colour, or
// the placeholder in its own font and colour. A font size of 0 or less draws at 0.6 of the
// box's height.
//
// The delegate is not retained; the box holds itself during delegate calls, which may
// remove it. Render thread only.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace zorvi {

class EditBox : public Layer {
public:
    enum class InputMode { Any, SingleLine, Numeric, Decimal };
    enum class InputFlag { None, Password, Sensitive };
    enum class KeyboardReturnType { Default, Done, Send, Search, Go };
    static constexpr int DEFAULT_TOUCH_PRIORITY = -128;
    static constexpr float TEXT_INSET = 6;

    static EditBox* create(const Size& size, Node* background = nullptr) {
        return createAutoreleased<EditBox>(size, background);
    }
    ~EditBox() override;

    bool init() override { return init(Size(), nullptr); }
    bool init(const Size& size, Node* background);

    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeHolder_ = text; }
    const std::string& getPlaceHolder() const { return placeHolder_; }

    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(int size) { fontSize_ = size; }
    int getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontName(const std::string& name) { placeholderFontName_ = name; }
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    void setPlaceholderFontSize(int size) { placeholderFontSize_ = size; }
    int getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderFontColor_ = color; }
    const Color3B& getPlaceholderFontColor() const { return placeholderFontColor_; }

    void setMaxLength(int characters) { maxLength_ = characters; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    Node* getBackground() const { return background_; }

    // --- typing -------------------------------------------------------------------------------
    bool isEditing() const { return editing_; }
    // The box that is editing now, or null.
    static EditBox* getEditingBox();
    // Opens the keyboard: editBoxEditingDidBegin, unless editing already.
    void beginEditing();
    // Closes it: editBoxEditingDidEnd, then editBoxReturn when the return key did it.
    void endEditing(bool returnKey = true);
    // What the player types: replaces the text within the box's limits; with `finish`, then
    // ends editing with the return key.
    void typeText(const std::string& text, bool finish = true);
    // The text as typing would leave it: filtered by the input mode, cut to the maximum length.
    std::string limitTypedText(const std::string& text) const;

    std::string getDisplayText() const override;
    // True when the window point is on the box (its size, edges included).
    bool containsWindowPoint(const Vec2& windowPoint) const;

    void setContentSize(const Size& size) override;
    void draw(DrawContext& context) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onExit() override;

private:
    void stopEditingQuietly();

    std::string text_;
    std::string placeHolder_;
    std::string fontName_;
    int fontSize_ = 0;
    Color3B fontColor_ = Color3B::WHITE;
    std::string placeholderFontName_;
    int placeholderFontSize_ = 0;
    Color3B placeholderFontColor_ = Color3B(127, 127, 127);
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::None;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    Node* background_ = nullptr;  // a child
    bool editing_ = false;
    // The shown text, drawn as a part of the box (not in the tree); made on first draw.
    RefPtr<Label> textLabel_;
};

}  // namespace zorvi
