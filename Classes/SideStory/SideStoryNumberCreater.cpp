/*
 * Turns a count into a row of digit pictures with a badge behind it. One running x goes by
 * reference through createSprite for each digit, and its final value becomes the row's width,
 * which then centres the background. Clock rows and single pictures are passed on to a temporary
 * NumberCreater.
 */
#include "Classes/SideStory/SideStoryNumberCreater.h"

#include <vector>

#include "Classes/foundation/NumberCreater.h"

using namespace zorvi;

namespace {

std::string badgeDigit(int digit) { return "Numbers/Badge/zorviforeign_badge_number_" + std::to_string(digit) + ".png"; }

// Lays the pictures out on a new layer at z `z`.
Layer* makeRow(const std::vector<std::string>& files, int z) {
    Layer* row = Layer::create();
    int x = 0;
    float lastHeight = 0;
    for (const std::string& file : files) {
        Sprite* sprite = SideStoryNumberCreater::createSprite(file, x);
        // A missing digit leaves no gap, because x has not moved and the next picture takes its
        // place.
        if (!sprite) continue;
        lastHeight = sprite->getContentSize().height;
        row->addChild(sprite, z);
    }
    row->setContentSize(Size(static_cast<float>(x), lastHeight));
    return row;
}

}  // namespace

Layer* SideStoryNumberCreater::createBadge(int n) {
    const int count = n < 0 ? 0 : n;
    // Only the tens are capped: 7 gives "7", 42 gives "42", and 123 gives "93".
    const int tens = count >= 100 ? 9 : count / 10;
    std::vector<std::string> files;
    if (tens >= 1) files.push_back(badgeDigit(tens));
    files.push_back(badgeDigit(count % 10));
    Layer* badge = makeRow(files, 1);
    if (Sprite* background = Sprite::create("Numbers/Badge/zorviforeign_icon_badge.png")) {
        const Size size = badge->getContentSize();
        // Halves are cut to whole units, so a row 25 wide puts the centre at 12.
        background->setPosition(static_cast<float>(static_cast<int>(size.width) / 2),
                                static_cast<float>(static_cast<int>(size.height) / 2));
        badge->addChild(background, 0);
    }
    return badge;
}

Layer* SideStoryNumberCreater::createTime(int minutes, int seconds) {
    // The same pictures and rules as the title's clock row.
    return NumberCreater().createTime(minutes, seconds);
}

Sprite* SideStoryNumberCreater::createSprite(const std::string& file, int& x) {
    return NumberCreater().createSprite(file, x);
}
