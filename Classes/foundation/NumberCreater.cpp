/*
 * Turns counts and times into rows of digit sprites. The two public row builders only choose a
 * list of picture files, left to right; makeRow turns that list into sprites through createSprite,
 * whose running x places each picture and ends up as the row's width. Nothing is kept between
 * calls.
 */
#include "foundation/NumberCreater.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/DrawUtils.h"

using namespace zorvi;

namespace {

std::string digitFile(const char* format, int digit) {
    char name[64];
    std::snprintf(name, sizeof name, format, digit);
    return name;
}

// Lays the pictures out in a row on a new layer (see the header).
Layer* makeRow(const std::vector<std::string>& files, bool flashing) {
    Layer* row = Layer::create();
    NumberCreater creater;
    int x = 0;
    float lastHeight = 0;
    for (const std::string& file : files) {
        Sprite* sprite = creater.createSprite(file, x);
        // A missing picture moves neither x nor lastHeight, so later pictures close the gap; if
        // none loads, the row is an empty layer of size 0 x 0.
        if (!sprite) continue;
        lastHeight = sprite->getContentSize().height;
        if (flashing) {
            if (Sprite* flash = createFillSpriteWithFlashing(file, Color3B::WHITE)) {
                const Size size = sprite->getContentSize();
                // The silhouette is a child of the digit, so it is centred on the digit's own size
                // and not on the row's x.
                flash->setPosition(Vec2(size.width / 2, size.height / 2));
                sprite->addChild(flash, 0);
            }
        }
        row->addChild(sprite);
    }
    row->setContentSize(Size(static_cast<float>(x), lastHeight));
    return row;
}

}  // namespace

Layer* NumberCreater::createNum(int n, bool flashing) {
    const int count = std::clamp(n, 0, 99);
    std::vector<std::string> files;
    if (count >= 10) files.push_back(digitFile("Numbers/num_number_%d.png", count / 10));
    files.push_back(digitFile("Numbers/num_number_%d.png", count % 10));
    // The digits come from the clamped count but this test needs the raw n: 7 gives one picture,
    // 42 gives 4 and 2, 250 gives 9, 9 and the plus.
    if (n >= 100) files.emplace_back("Numbers/num_over_plus.png");
    return makeRow(files, flashing);
}

Layer* NumberCreater::createTime(int a, int b) {
    std::vector<std::string> files;
    // One part above 0 is enough for digits: (0, 5) reads 00:05, while (0, 0) gives hyphens.
    if (a > 0 || b > 0) {
        // Two digits each: a part above 99 shows 99, a negative one 0.
        const int first = std::clamp(a, 0, 99);
        const int second = std::clamp(b, 0, 99);
        files = {digitFile("Numbers/time_number_%d.png", first / 10),
                 digitFile("Numbers/time_number_%d.png", first % 10), "Numbers/time_colon.png",
                 digitFile("Numbers/time_number_%d.png", second / 10),
                 digitFile("Numbers/time_number_%d.png", second % 10)};
    } else {
        files = {"Numbers/time_hyphen.png", "Numbers/time_hyphen.png", "Numbers/time_colon.png",
                 "Numbers/time_hyphen.png", "Numbers/time_hyphen.png"};
    }
    return makeRow(files, false);
}

Sprite* NumberCreater::createSprite(const std::string& file, int& x) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) return nullptr;
    const Size size = sprite->getContentSize();
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(Vec2(static_cast<float>(x) + size.width / 2, size.height / 2));
    x += static_cast<int>(size.width);
    return sprite;
}
