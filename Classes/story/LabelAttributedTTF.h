#pragma once
// The story scenes' message label: starts empty and reveals its text a few characters at a
// time from the frame loop, then calls a plain function once when the whole text is shown.
//
// Reveal: every frame adds dt to the gathered time; once more than disp speed hundredths of
// a second have gathered, disp speed more characters appear (so with speed 2, two characters
// every 0.02 s: every second frame at 60 frames per second, every frame at 30). The first
// characters appear at the first step; until then the label shows nothing. Disp cycle is
// kept for callers and has no effect on the reveal.
//
// The displayed string is always the shown prefix or the full text. setString starts a new
// message: the text becomes the full text and the reveal starts again from nothing.
//
// Drawing: the whole text is laid out in the label's style, its top-left at the label's, and
// only the revealed characters are drawn, so a word never jumps to the next line as it appears.
//
// Characters are counted by lead byte (see getMuitiByteStringLengthTTF), without further
// validation. The per-frame step runs while the label is in the running scene. Render thread.
#include <string>

#include "engine/scene/Label.h"

class LabelAttributedTTF : public zorvi::Label {
public:
    // Called once when the whole text has been shown.
    using AnimationEndFunc = void (*)();

    // Left and top aligned, sized to the text.
    static LabelAttributedTTF* create(const std::string& text, const std::string& fontName,
                                      float fontSize);
    static LabelAttributedTTF* create(const std::string& text, const std::string& fontName,
                                      float fontSize, const zorvi::Size& dimensions,
                                      zorvi::TextHAlignment hAlignment,
                                      zorvi::TextVAlignment vAlignment);

    using zorvi::Label::init;
    bool init(const std::string& text, const std::string& fontName, float fontSize,
              const zorvi::Size& dimensions, zorvi::TextHAlignment hAlignment,
              zorvi::TextVAlignment vAlignment) override;

    void setString(const std::string& text) override;

    void setAnimationEnd(AnimationEndFunc func) { _animationEnd = func; }
    // Shows the whole text; calls the end function when it had not been shown before.
    void dispAllCharacters();

    const std::string& getFullText() const { return _fullText; }

    virtual unsigned int getDispIndex() const { return _dispIndex; }
    virtual void setDispIndex(unsigned int index) { _dispIndex = index; }
    virtual unsigned int getDispCycle() const { return _dispCycle; }
    virtual void setDispCycle(unsigned int cycle) { _dispCycle = cycle; }
    virtual unsigned int getDispSpeed() const { return _dispSpeed; }
    virtual void setDispSpeed(unsigned int speed) { _dispSpeed = speed; }
    virtual bool getIsAllCharDisplayed() const { return _isAllCharDisplayed; }
    // Setting it back to false lets the next due step complete the text and call the end
    // function again.
    virtual void setIsAllCharDisplayed(bool displayed) { _isAllCharDisplayed = displayed; }

    ~LabelAttributedTTF() override = default;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw(zorvi::DrawContext& context) override;

private:
    // Shows the full text, sets all displayed and calls the end function on the first time.
    void complete();

    AnimationEndFunc _animationEnd = nullptr;
    std::string _fullText;
    std::string _shownText;
    // The full text laid out for drawing, and the text and style it was made from.
    zorvi::TextLayoutResult _fullLayout;
    std::string _fullLayoutText;
    zorvi::TextStyle _fullLayoutStyle;
    bool _fullLayoutMade = false;
    float _elapsed = 0.0f;
    unsigned int _dispIndex = 0;
    unsigned int _dispCycle = 5;
    unsigned int _dispSpeed = 1;
    bool _isAllCharDisplayed = false;
};

// Characters in UTF-8 text, by lead byte: below 0x80 one byte, up to 0xDF two, up to 0xEF
// three, else four. A stray continuation byte starts a two-byte character, and a truncated
// last character still counts as one.
unsigned int getMuitiByteStringLengthTTF(const std::string& text);

// The first `count` characters by the same rule (0: the whole text). A truncated last
// character keeps the bytes that are there; nothing past the end is read.
std::string getFrontMuitiByteStringTTF(const std::string& text, unsigned int count);
