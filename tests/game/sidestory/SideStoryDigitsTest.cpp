// The side-story digit rows: the count badge and the minutes-and-seconds row.
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryNumberCreater.h"
#include "tests/game/sidestory/SideStoryFixture.h"

using namespace zorvi;
using namespace sidestory_test;

namespace {

// One sprite as it was placed: its picture's file name, its position and its z order.
struct Laid {
    std::string picture;
    float centreX;
    float centreY;
    int z;
};

// Keeps the order of the row's children and skips those that are not sprites, so an index into the
// result is a place in the row.
std::vector<Laid> laidOut(Node* row) {
    std::vector<Laid> out;
    for (Node* child : row->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (!sprite) continue;
        std::string name = sprite->getPictureName();
        // Cuts the folder off. Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the
        // whole name stays.
        name = name.substr(name.rfind('/') + 1);
        out.push_back({name, sprite->getPosition().x, sprite->getPosition().y, sprite->getZOrder()});
    }
    return out;
}

std::string badgeDigit(int digit) { return "zorviforeign_badge_number_" + std::to_string(digit) + ".png"; }

}  // namespace

using SideStoryDigits = SideStoryFixture;

TEST_F(SideStoryDigits, BadgeShowsTensFromTenCappedAtNineOverTheBackground) {
    struct Case {
        int n;
        std::vector<int> digits;
    };
    // 10 is the smallest number with a tens digit. 135 has 13 tens, cut to 9, and keeps its own 5,
    // so it reads 95 and not 99. 0 still shows one digit.
    for (const Case& c : {Case{7, {7}}, Case{10, {1, 0}}, Case{135, {9, 5}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.n);
        // The badge has no parent here, so the RefPtr is what keeps it alive during the checks.
        RefPtr<Layer> badge(SideStoryNumberCreater::createBadge(c.n));
        ASSERT_NE(badge, nullptr);
        // Children come in z order: the background, then the digits left to right.
        const std::vector<Laid> laid = laidOut(badge.get());
        // The extra one is the background. Stopping here on a wrong count also keeps the indexes
        // below in range.
        ASSERT_EQ(laid.size(), c.digits.size() + 1);
        // The left edge of the next digit. For 10, the 1 is 21 wide with its centre at 10.5, the 0
        // is 20 wide with its centre at 31, and x ends at 41.
        float x = 0;
        for (std::size_t i = 1; i < laid.size(); ++i) {
            const float width = static_cast<float>(badgeDigitWidth(c.digits[i - 1]));
            EXPECT_EQ(laid[i].picture, badgeDigit(c.digits[i - 1]));
            EXPECT_FLOAT_EQ(laid[i].centreX, x + width / 2);
            EXPECT_FLOAT_EQ(laid[i].centreY, 15);
            EXPECT_EQ(laid[i].z, 1);
            x += width;
        }
        // The content size is the digits' alone; the 60 x 60 background sits behind their
        // centre, in whole points.
        EXPECT_FLOAT_EQ(badge->getContentSize().width, x);
        EXPECT_FLOAT_EQ(badge->getContentSize().height, 30);
        const Laid& background = laid.front();
        EXPECT_EQ(background.picture, "zorviforeign_icon_badge.png");
        EXPECT_EQ(background.z, 0);
        // Integer division drops the half point: the 41 points of "10" put the background at 20,
        // not 20.5.
        EXPECT_FLOAT_EQ(background.centreX, static_cast<float>(static_cast<int>(x) / 2));
        EXPECT_FLOAT_EQ(background.centreY, 15);
    }
}

TEST_F(SideStoryDigits, TimeShowsTwoDigitsEachOrDashes) {
    struct Case {
        int minutes, seconds;
        std::vector<std::string> pictures;
        float height;  // of the last picture
    };
    // Dashes stand only for 0:00. With 0 minutes and 7 seconds the minutes are written as 00.
    const Case cases[] = {
        {0, 0, {"time_hyphen.png", "time_hyphen.png", "time_colon.png", "time_hyphen.png", "time_hyphen.png"}, 6},
        {3, 5,
         {"time_number_0.png", "time_number_3.png", "time_colon.png", "time_number_0.png", "time_number_5.png"},
         26},
        {0, 7,
         {"time_number_0.png", "time_number_0.png", "time_colon.png", "time_number_0.png", "time_number_7.png"},
         26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minutes << ":" << c.seconds);
        RefPtr<Layer> row(SideStoryNumberCreater::createTime(c.minutes, c.seconds));
        const std::vector<Laid> laid = laidOut(row.get());
        std::vector<std::string> pictures;
        for (const Laid& l : laid) pictures.push_back(l.picture);
        EXPECT_EQ(pictures, c.pictures);
        // Four figures and the 8-wide colon: 4 * 18 + 8 = 80 with digits, 4 * 14 + 8 = 64 with
        // dashes.
        const float width = c.minutes > 0 || c.seconds > 0 ? 4 * 18 + 8 : 4 * 14 + 8;
        EXPECT_FLOAT_EQ(row->getContentSize().width, width);
        EXPECT_FLOAT_EQ(row->getContentSize().height, c.height);
        // The colon follows two figures, so its centre is at 36 + 4 = 40 with digits or 28 + 4 =
        // 32 with dashes.
        EXPECT_FLOAT_EQ(laid[2].centreX, (c.minutes > 0 || c.seconds > 0 ? 36 : 28) + 4);
    }
}

TEST_F(SideStoryDigits, SpriteAdvancesByItsWholeWidthAndMissingPicturesLeaveX) {
    // x is both the left edge to start from and the result. The 8-wide colon from 11 has its
    // centre at 15 and moves x to 19.
    int x = 11;
    RefPtr<Sprite> colon(SideStoryNumberCreater::createSprite("Numbers/time_colon.png", x));
    ASSERT_NE(colon, nullptr);
    EXPECT_FLOAT_EQ(colon->getPosition().x, 15);
    EXPECT_FLOAT_EQ(colon->getPosition().y, 13);
    EXPECT_EQ(colon->getParent(), nullptr);
    EXPECT_EQ(x, 19);
    // A picture that can't be loaded gives null and leaves x alone, so a row built this way has no
    // gap for it.
    EXPECT_EQ(SideStoryNumberCreater::createSprite("Numbers/none.png", x), nullptr);
    EXPECT_EQ(x, 19);
}
