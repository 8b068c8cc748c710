/*
 * Turns a count into a row of digit pictures on one layer, whose size lets the caller align it.
 * createSprite moves the x position along from digit to digit through its reference argument.
 */
#include "Classes/SideStory/SideStoryMovieAdNumberCreater.h"

#include <cstdlib>
#include <vector>

#include "engine/director/Director.h"

using namespace zorvi;

namespace {

std::string digitFile(int digit) {
    return "Album/Story/SideTicket/Number/zorviforeign_side_movie_ad_num_" + std::to_string(digit) + ".png";
}

// Design units to points: k = window width / 640.
float designScale() { return Director::getInstance()->getWinSize().width / 640.0f; }

}  // namespace

Layer* SideStoryMovieAdNumberCreater::createNum(int n) {
    // The sign is dropped, so -3 draws 3; 12 draws two digits, while 105 has a tens digit of 0 and
    // draws just 5.
    const int count = std::abs(n);
    std::vector<int> digits;
    if ((count / 10) % 10 >= 1) digits.push_back((count / 10) % 10);
    digits.push_back(count % 10);
    Layer* number = Layer::create();
    int x = 0;
    int right = 0;
    float lastHeight = 0;
    for (int digit : digits) {
        Sprite* sprite = createSprite(digitFile(digit), x);
        if (!sprite) continue;
        const Size size = sprite->getContentSize();
        // Taken from the sprite, as x has already stepped back by the overlap: two digits 30 wide
        // at scale 1 start at 0 and 25, giving a width of 55 while x is 50.
        right = static_cast<int>(sprite->getPosition().x + size.width);
        lastHeight = size.height;
        number->addChild(sprite);
    }
    number->setContentSize(Size(static_cast<float>(right), lastHeight));
    return number;
}

Sprite* SideStoryMovieAdNumberCreater::createSprite(const std::string& file, int& x) {
    Sprite* sprite = Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(Vec2(static_cast<float>(x), 0));
    x = static_cast<int>(static_cast<float>(x) + sprite->getContentSize().width - 5 * designScale());
    return sprite;
}
