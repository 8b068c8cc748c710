/*
 * Reveals a message step by step and draws it against a layout of the whole text. setString resets
 * the reveal, update advances _dispIndex and hands the base label a longer prefix, and complete
 * shows the rest and calls the end function. draw uses the base label's string only to learn how
 * much is revealed. The step runs between onEnter and onExit.
 */
#include "Classes/story/LabelAttributedTTF.h"

#include <climits>
#include <limits>

#include "Classes/foundation/TextHelpers.h"

using namespace zorvi;

// The story texts follow the same character rule as the game's text helpers.
unsigned int getMuitiByteStringLengthTTF(const std::string& text) {
    return static_cast<unsigned int>(str_len_m(text));
}

std::string getFrontMuitiByteStringTTF(const std::string& text, unsigned int count) {
    // A count above INT_MAX would not survive the cast to int, and no such limit can cut a text
    // here, so the whole text is returned.
    if (count > static_cast<unsigned int>(INT_MAX)) return text;
    return sub_str_m(text, static_cast<int>(count));
}

LabelAttributedTTF* LabelAttributedTTF::create(const std::string& text, const std::string& fontName,
                                               float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
}

LabelAttributedTTF* LabelAttributedTTF::create(const std::string& text, const std::string& fontName,
                                               float fontSize, const Size& dimensions,
                                               TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<LabelAttributedTTF>(text, fontName, fontSize, dimensions, hAlignment,
                                                  vAlignment);
}

bool LabelAttributedTTF::init(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
    // The base starts with an empty string; the text goes through setString so that the reveal
    // state is set up in one place.
    if (!Label::init("", fontName, fontSize, dimensions, hAlignment, vAlignment)) return false;
    setString(text);
    return true;
}

void LabelAttributedTTF::setString(const std::string& text) {
    _fullText = text;
    _shownText.clear();
    _elapsed = 0.0f;
    _dispIndex = 0;
    _isAllCharDisplayed = false;
    Label::setString("");
}

void LabelAttributedTTF::dispAllCharacters() { complete(); }

void LabelAttributedTTF::complete() {
    bool wasAllDisplayed = _isAllCharDisplayed;
    _isAllCharDisplayed = true;
    Label::setString(_fullText);
    // The callback runs last, after the flag and string are set, so a callback that starts a new
    // message is not overwritten.
    if (!wasAllDisplayed && _animationEnd) _animationEnd();
}

void LabelAttributedTTF::update(float dt) {
    _elapsed += dt;
    if (!(_elapsed * 100.0f > static_cast<float>(_dispSpeed))) return;
    // Surplus time is dropped rather than carried over, so a slow frame still reveals just one
    // step.
    _elapsed = 0.0f;
    if (_fullText.empty()) {
        _isAllCharDisplayed = false;
        return;
    }
    if (_isAllCharDisplayed) return;

    // The addition stops at the largest unsigned value instead of wrapping round to the start of
    // the text.
    unsigned int room = std::numeric_limits<unsigned int>::max() - _dispIndex;
    _dispIndex += _dispSpeed < room ? _dispSpeed : room;
    // With five characters and speed 2 the index goes 2, 4, 6; the third step passes the end and
    // completes the message.
    if (_dispIndex < getMuitiByteStringLengthTTF(_fullText)) {
        _shownText = getFrontMuitiByteStringTTF(_fullText, _dispIndex);
        Label::setString(_shownText);
    } else {
        complete();
    }
}

void LabelAttributedTTF::onEnter() {
    Label::onEnter();
    scheduleUpdate();
}

void LabelAttributedTTF::onExit() {
    unscheduleUpdate();
    Label::onExit();
}

void LabelAttributedTTF::draw(zorvi::DrawContext& context) {
    const zorvi::TextStyle& style = getTextStyle();
    // The layout is remade only when the text or style changes, not for each revealed character.
    if (!_fullLayoutMade || _fullLayoutText != _fullText || _fullLayoutStyle != style) {
        _fullLayout = zorvi::TextLayout::layout(style, _fullText);
        _fullLayoutText = _fullText;
        _fullLayoutStyle = style;
        _fullLayoutMade = true;
        invalidateInk();
    }
    // The shown string is a prefix of the full text (or the full text itself).
    const std::size_t revealed = getString().size();
    // This lines up the top edges: a label 100 high with a layout 60 high puts the layout's origin
    // at 40.
    const float top = getContentSize().height - _fullLayout.contentSize.height;
    drawText(context, _fullLayout, revealed, zorvi::Vec2(0, top));
}
