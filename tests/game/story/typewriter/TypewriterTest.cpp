// The message label: reveal steps by frame rate and speed, UTF-8 counting, the skip, and the
// hand-off to its end function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/story/LabelAttributedTTF.h"
#include "engine/base/Ref.h"
#include "tests/support/DirectorFixture.h"

using namespace zorvi;
using zorvi::testing::DirectorFixture;

namespace {

// Frame lengths in seconds for frame(). At speed 2 the table below expects two characters per
// frame of 1/30 s, but two only every second frame of 1/60 s, so the pace follows elapsed time and
// not the number of frames.
constexpr float k30Fps = 1.0f / 30;
constexpr float k60Fps = 1.0f / 60;

// The end function is a plain function, so what it sees goes through globals.
int g_endCalls = 0;
// A plain pointer that holds no reference. addLabel points it at the newest label, and after that
// label is removed it may dangle, so an end function may use it only while its own label is the
// newest one.
LabelAttributedTTF* g_label = nullptr;
std::string g_textAtEnd;
bool g_allDisplayedAtEnd = false;

void countEnd() { ++g_endCalls; }

// Copies the label's state at the moment of the call, so a test can tell that the text was whole
// and the flag already set before the end function ran, not just afterwards.
void recordEnd() {
    ++g_endCalls;
    g_textAtEnd = g_label->getString();
    g_allDisplayedAtEnd = g_label->getIsAllCharDisplayed();
}

// As a story scene does when the script moves on to the next message.
void removeLabelAtEnd() {
    ++g_endCalls;
    // This can drop the last reference to the label while its own step or skip is still running,
    // so nothing here touches the label afterwards.
    g_label->removeFromParent();
}

class TypewriterTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // Globals outlive a test, so each one starts from a zero count and no label.
        g_endCalls = 0;
        g_label = nullptr;
        g_textAtEnd.clear();
        g_allDisplayedAtEnd = false;
        scene_ = runEmptyScene();
    }

    // A label as the story scenes make it (speed 2), in the running scene.
    LabelAttributedTTF* addLabel(const std::string& text, unsigned int speed = 2,
                                 LabelAttributedTTF::AnimationEndFunc end = countEnd) {
        LabelAttributedTTF* label = LabelAttributedTTF::create(text, "arial", 20);
        // A fatal ASSERT_NE compiles only in a function returning void, and this helper returns
        // the label.
        EXPECT_NE(label, nullptr);
        label->setDispSpeed(speed);
        label->setAnimationEnd(end);
        // Added last, so the first step in the running scene already has the speed and the end
        // function.
        scene_->addChild(label);
        g_label = label;
        return label;
    }

    Scene* scene_ = nullptr;
};

// What one frame must leave behind. endCalls is the running total since the case began, not the
// calls made in that frame.
struct Shown {
    std::string text;
    int endCalls;
};

// afterEachFrame also sets how many frames a case runs. A last entry that repeats the one before
// it checks that a completed label neither changes nor calls its end again.
struct RevealCase {
    const char* name;
    std::string text;
    unsigned int speed;
    float dt;
    std::vector<Shown> afterEachFrame;
};

TEST_F(TypewriterTest, RevealsByStepsAndCallsTheEndOnce) {
    // At speed 2 a step adds two characters. Five kana go 2, 4, and then a step that would reach 6
    // stops at 5 and completes; four go 2, 4 and complete on reaching the count, with no extra
    // step. In 41 80 41 42 the byte 80 is taken as the start of a two-byte character, so the text
    // counts as 41, 80 41 and 42: the first step shows three bytes and the second the last one.
    const std::vector<RevealCase> cases = {
        {"five kana at 30 fps: two per frame, the third step completes",
         "あいうえお", 2, k30Fps,
         {{"あい", 0}, {"あいうえ", 0}, {"あいうえお", 1}, {"あいうえお", 1}}},
        {"five kana at 60 fps: two every second frame, nothing before the first step",
         "あいうえお", 2, k60Fps,
         {{"", 0}, {"あい", 0}, {"あい", 0}, {"あいうえ", 0}, {"あいうえ", 0}, {"あいうえお", 1},
          {"あいうえお", 1}}},
        {"four characters: the second step reaches the count and completes",
         "かきくけ", 2, k30Fps, {{"かき", 0}, {"かきくけ", 1}, {"かきくけ", 1}}},
        {"speed 1 at 60 fps: one character every frame", "abc", 1, k60Fps,
         {{"a", 0}, {"ab", 0}, {"abc", 1}, {"abc", 1}}},
        {"two-byte characters count once each", "\xC3\xA9\xC3\xA0\xC3\xBC", 2, k30Fps,
         {{"\xC3\xA9\xC3\xA0", 0}, {"\xC3\xA9\xC3\xA0\xC3\xBC", 1}}},
        {"a stray continuation byte swallows the next byte", "\x41\x80\x41\x42", 2, k30Fps,
         {{"\x41\x80\x41", 0}, {"\x41\x80\x41\x42", 1}}},
        {"a truncated last character completes with the bytes there are",
         "あい\xE3\x81", 2, k30Fps, {{"あい", 0}, {"あい\xE3\x81", 1}}},
        {"an empty text never completes", "", 2, k30Fps, {{"", 0}, {"", 0}, {"", 0}}},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the running total has to restart here.
        g_endCalls = 0;
        LabelAttributedTTF* label = addLabel(c.text, c.speed);
        for (std::size_t i = 0; i < c.afterEachFrame.size(); ++i) {
            frame(c.dt);
            SCOPED_TRACE("after frame " + std::to_string(i + 1));
            EXPECT_EQ(label->getString(), c.afterEachFrame[i].text);
            EXPECT_EQ(g_endCalls, c.afterEachFrame[i].endCalls);
        }
        // By its last frame every text has completed except the empty one, which stepping leaves
        // unfinished.
        EXPECT_EQ(label->getIsAllCharDisplayed(), !c.text.empty());
        // Takes the label out of the scene so that the next case's frames drive only its own
        // label.
        label->removeFromParent();
    }
}

TEST_F(TypewriterTest, StartsEmptyWithTheTextHeldBack) {
    // Made directly and not through addLabel, which would set speed 2 and hide the default of 1.
    LabelAttributedTTF* label = LabelAttributedTTF::create(
        "あいう", "arial", 45, Size(300, 0), TextHAlignment::CENTER, TextVAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getFullText(), "あいう");
    EXPECT_EQ(label->getDispIndex(), 0u);
    EXPECT_EQ(label->getDispCycle(), 5u);
    EXPECT_EQ(label->getDispSpeed(), 1u);
    EXPECT_FALSE(label->getIsAllCharDisplayed());
    EXPECT_FLOAT_EQ(label->getFontSize(), 45);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label->getDimensions().width, 300);
}

TEST_F(TypewriterTest, SkipShowsEverythingAndCallsTheEndOnlyTheFirstTime) {
    LabelAttributedTTF* label = addLabel("あいうえお");
    label->dispAllCharacters();  // before the first step
    EXPECT_EQ(label->getString(), "あいうえお");
    EXPECT_TRUE(label->getIsAllCharDisplayed());
    EXPECT_EQ(g_endCalls, 1);

    // Three steps would reveal these five kana, so six frames would bring a second end call if
    // stepping went on after the skip.
    frames(6, k30Fps);
    EXPECT_EQ(label->getString(), "あいうえお");
    EXPECT_EQ(g_endCalls, 1);

    label->dispAllCharacters();
    EXPECT_EQ(label->getString(), "あいうえお");
    EXPECT_EQ(g_endCalls, 1);
}

// The counterpart of the empty row in the reveal table: frames never complete an empty text, but a
// skip does and calls the end.
TEST_F(TypewriterTest, SkipOfAnEmptyTextCallsTheEnd) {
    LabelAttributedTTF* label = addLabel("");
    label->dispAllCharacters();
    EXPECT_EQ(g_endCalls, 1);
    EXPECT_EQ(label->getString(), "");
}

TEST_F(TypewriterTest, WithoutAnEndFunctionCompletionOnlyMarksAllDisplayed) {
    LabelAttributedTTF* label = addLabel("かき", 2, nullptr);
    // The first frame completes the two kana with no function to call, and the second runs a step
    // on the finished label.
    frames(2, k30Fps);
    EXPECT_TRUE(label->getIsAllCharDisplayed());
    EXPECT_EQ(label->getString(), "かき");
    label->dispAllCharacters();
    EXPECT_EQ(label->getString(), "かき");
}

TEST_F(TypewriterTest, ClearingAllDisplayedLetsTheNextStepCompleteAgain) {
    LabelAttributedTTF* label = addLabel("かき");
    frame(k30Fps);
    ASSERT_EQ(g_endCalls, 1);
    // The flag is what holds back a repeated end call: once it is cleared, the next step finds the
    // text complete and calls the end a second time.
    label->setIsAllCharDisplayed(false);
    frame(k30Fps);
    EXPECT_EQ(g_endCalls, 2);
    EXPECT_TRUE(label->getIsAllCharDisplayed());
}

TEST_F(TypewriterTest, TheEndFunctionSeesTheWholeTextAndMayRemoveTheLabel) {
    // This label stays in the scene after it completes, which is why one child is still counted
    // further down.
    addLabel("あいう", 2, recordEnd);
    frames(2, k30Fps);
    EXPECT_EQ(g_endCalls, 1);
    EXPECT_EQ(g_textAtEnd, "あいう");
    EXPECT_TRUE(g_allDisplayedAtEnd);

    // Removed from inside its own step and from inside a skip: both leave it alone after.
    g_endCalls = 0;
    addLabel("あいう", 2, removeLabelAtEnd);
    frames(2, k30Fps);
    EXPECT_EQ(g_endCalls, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);  // the first label only
    // Frames after the removal must add no end call. The total of 2 checked below is one from the
    // step and one from the skip.
    frames(3, k30Fps);

    LabelAttributedTTF* skipped = addLabel("あいう", 2, removeLabelAtEnd);
    // The skip removes the label from its parent, so this reference keeps it alive for the
    // getParent check.
    RefPtr<LabelAttributedTTF> keep(skipped);
    skipped->dispAllCharacters();
    EXPECT_EQ(g_endCalls, 2);
    EXPECT_EQ(skipped->getParent(), nullptr);
}

TEST_F(TypewriterTest, RevealsOnlyWhileInTheRunningScene) {
    LabelAttributedTTF* label = addLabel("あいうえお");
    // Holds the label while it has no parent, so that it can be read and added again.
    RefPtr<LabelAttributedTTF> keep(label);
    frame(k30Fps);
    ASSERT_EQ(label->getString(), "あい");

    label->removeFromParent();
    // Two more steps would finish the text, so four frames without a change show that stepping
    // stopped.
    frames(4, k30Fps);
    EXPECT_EQ(label->getString(), "あい");

    scene_->addChild(label);
    // The reveal goes on from the two characters already shown and does not start over.
    frame(k30Fps);
    EXPECT_EQ(label->getString(), "あいうえ");
}

TEST_F(TypewriterTest, SetStringStartsANewMessage) {
    LabelAttributedTTF* label = addLabel("かき");
    frame(k30Fps);
    ASSERT_EQ(g_endCalls, 1);

    // Hides the new text and clears the flag, but keeps the speed and the end function: two
    // characters come per frame again, and the end count rises to 2.
    label->setString("あいう");
    EXPECT_EQ(label->getString(), "");
    EXPECT_FALSE(label->getIsAllCharDisplayed());
    frame(k30Fps);
    EXPECT_EQ(label->getString(), "あい");
    frame(k30Fps);
    EXPECT_EQ(label->getString(), "あいう");
    EXPECT_EQ(g_endCalls, 2);
}

// length is the character count of the whole text; front is what remains when it is cut to its
// first count characters.
struct Utf8Case {
    const char* name;
    std::string text;
    unsigned int length;
    unsigned int count;
    std::string front;
};

// The first byte of a character decides how many bytes it takes. In 41 80 41 the first 41 stands
// alone and 80 takes two bytes, giving length 2, so a cut at 1 gives "A" and a cut at 2 gives all
// three bytes. A character that needs more bytes than are left still counts as one and ends with
// the text.
TEST(TypewriterUtf8Test, CountsAndCutsByLeadByte) {
    const std::vector<Utf8Case> cases = {
        {"empty", "", 0, 3, ""},
        {"C3 A9 is one character", "\xC3\xA9", 1, 1, "\xC3\xA9"},
        {"41 80 41 is two characters", "\x41\x80\x41", 2, 1, "A"},
        {"the stray byte takes the next one with it", "\x41\x80\x41", 2, 2, "\x41\x80\x41"},
        {"kana, first two", "あいう", 3, 2, "あい"},
        {"count 0 is the whole text", "あいう", 3, 0, "あいう"},
        {"a count past the end is the whole text", "あいう", 3, 9, "あいう"},
        {"four-byte characters", "\xF0\x9F\x98\x80x", 2, 1, "\xF0\x9F\x98\x80"},
        {"a truncated last character counts and keeps its bytes", "A\xE3\x81", 2, 2, "A\xE3\x81"},
        {"a lone four-byte lead", "\xF0", 1, 1, "\xF0"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getMuitiByteStringLengthTTF(c.text), c.length);
        EXPECT_EQ(getFrontMuitiByteStringTTF(c.text, c.count), c.front);
    }
}

}  // namespace
