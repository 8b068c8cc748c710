// Edit boxes: what typing leaves in the box (input modes, maximum length in characters), what
// the box shows, and the order in which the delegate hears of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EditBox.h"
#include "tests/support/ScreenFixture.h"

namespace zorvi::testing {
namespace {

// Writes "<name>.begin", ".changed(<text>)", ".end", ".return" into the journal.
class DelegateProbe : public EditBoxDelegate {
public:
    DelegateProbe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void editBoxEditingDidBegin(EditBox*) override { journal_.add(name_ + ".begin"); }
    void editBoxEditingDidEnd(EditBox*) override { journal_.add(name_ + ".end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        journal_.add(name_ + ".changed(" + text + ")");
    }
    void editBoxReturn(EditBox* box) override {
        journal_.add(name_ + ".return");
        if (removeOnReturn) box->removeFromParent();
    }
    bool removeOnReturn = false;

private:
    Journal& journal_;
    std::string name_;
};

class EditBoxTest : public ScreenFixture {
protected:
    EditBox* addBox(DelegateProbe& probe, const Vec2& centre) {
        EditBox* box = EditBox::create(Size(200, 40));
        box->setPosition(centre);
        box->setDelegate(&probe);
        screen_->addChild(box);
        return box;
    }
};

TEST_F(EditBoxTest, TypingKeepsWhatTheModeAllowsUpToTheMaximumInCharacters) {
    using Mode = EditBox::InputMode;
    struct Case {
        Mode mode;
        int maxLength;
        const char* typed;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {Mode::SingleLine, 5, "あいうえおか", "あいうえお"},           // 3 bytes each
        {Mode::SingleLine, 4, "a\xE2\x82\xAC\xF0\x9D\x84\x9E" "bcd", "a\xE2\x82\xAC\xF0\x9D\x84\x9E" "b"},
        {Mode::SingleLine, 2, "名前", "名前"},
        {Mode::SingleLine, 0, "あいうえおかきくけこ", "あいうえおかきくけこ"},  // no limit
        {Mode::SingleLine, -1, "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
        {Mode::SingleLine, 0, "two\nlines\r", "twolines"},
        {Mode::Any, 0, "two\nlines", "two\nlines"},
        {Mode::Numeric, 4, "1a2-3\xEF\xBC\x94" "45", "1234"},  // a full-width digit is not a digit key
        {Mode::Decimal, 0, "-3.14.15", "3.1415"},
        {Mode::SingleLine, 3, "ab\xFF" "cd", "ab\xEF\xBF\xBD"},  // a stray byte becomes U+FFFD
    };
    DelegateProbe probe(journal_, "box");
    EditBox* box = addBox(probe, Vec2(320, 500));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText("");
        box->setInputMode(c.mode);
        box->setMaxLength(c.maxLength);
        box->typeText(c.typed);
        EXPECT_EQ(box->getText(), c.kept);
    }
    // The program's own text is shown as it is.
    box->setMaxLength(2);
    box->setInputMode(Mode::Numeric);
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abcdef");
}

TEST_F(EditBoxTest, DisplayTextMasksPasswordsAndShowsThePlaceholder) {
    DelegateProbe probe(journal_, "box");
    EditBox* box = addBox(probe, Vec2(320, 500));
    box->setPlaceHolder("パスワード");
    EXPECT_EQ(box->getDisplayText(), "パスワード");
    box->setText("pässwörd€");
    EXPECT_EQ(box->getDisplayText(), "pässwörd€");
    box->setInputFlag(EditBox::InputFlag::Password);
    EXPECT_EQ(box->getDisplayText(), "*********");  // one per character, not per byte
    EXPECT_EQ(box->getText(), "pässwörd€");
    box->setText("");
    EXPECT_EQ(box->getDisplayText(), "パスワード");
}

TEST_F(EditBoxTest, DelegateHearsTheKeyboardSessionInOrder) {
    DelegateProbe a(journal_, "a"), b(journal_, "b");
    EditBox* boxA = addBox(a, Vec2(320, 500));  // covers x 220-420, y 480-520
    EditBox* boxB = addBox(b, Vec2(320, 300));
    journal_.take();

    boxA->typeText("山田");
    EXPECT_EQ(journal_.take(), "a.begin a.changed(山田) a.end a.return");
    boxA->typeText("山田");
    EXPECT_EQ(journal_.take(), "a.begin a.end a.return");  // nothing changed

    // A tap on the box begins editing; a tap on another box moves the keyboard to it.
    touches()->tap(Vec2(400, 510));
    EXPECT_TRUE(boxA->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), boxA);
    touches()->tap(Vec2(320, 300));
    EXPECT_EQ(journal_.take(), "a.begin a.end b.begin");
    boxB->typeText("x", false);
    boxB->endEditing(false);
    EXPECT_EQ(journal_.take(), "b.changed(x) b.end");

    // Leaving the scene while editing stops editing without a word to the delegate.
    boxB->beginEditing();
    boxB->removeFromParent();
    EXPECT_EQ(journal_.take(), "b.begin");
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);

    // The delegate may remove the box from its return handler.
    a.removeOnReturn = true;
    boxA->typeText("z");
    frame();
    EXPECT_EQ(journal_.take(), "a.begin a.changed(z) a.end a.return");
    EXPECT_EQ(screen_->getChildrenCount(), 0u);
}

TEST_F(EditBoxTest, TapsOffTheBoxOrOnAHiddenBoxGoOn) {
    DelegateProbe probe(journal_, "box");
    EditBox* box = addBox(probe, Vec2(320, 500));
    journal_.take();
    touches()->tap(Vec2(430, 500));
    EXPECT_EQ(journal_.take(), "screen.began screen.ended");
    box->setVisible(false);
    touches()->tap(Vec2(320, 500));
    EXPECT_EQ(journal_.take(), "screen.began screen.ended");
    // Began on the box, ended off it: claimed, but no editing.
    box->setVisible(true);
    touches()->touchBegan(1, Vec2(320, 500));
    touches()->touchEnded(1, Vec2(320, 600));
    EXPECT_EQ(journal_.take(), "");
    EXPECT_FALSE(box->isEditing());
}

}  // namespace
}  // namespace zorvi::testing
