#pragma once
// Rows of digit pictures: counts (owned hearts, the daily story count) and clock times.
//
// Layout: pictures from x = 0 left to right, each centred at (x + width / 2, height / 2),
// x growing by each width (truncated). The returned layer's content size is (final x, height
// of the last picture), so callers centre the row by its content size. A picture that is
// missing is logged by the engine and left out.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class NumberCreater {
public:
    // n with at most two digits; 100 and more read as 99 and a plus picture. Negative counts
    // show 0. With `flashing` each picture carries a pulsing white silhouette of itself.
    zorvi::Layer* createNum(int n, bool flashing);
    // a and b as two digits each with a colon between them; hyphens in place of the four
    // digits when neither is above 0.
    zorvi::Layer* createTime(int a, int b);
    // A sprite of `file` placed at the running x, which grows by its width; null when the
    // picture is missing (x unchanged).
    zorvi::Sprite* createSprite(const std::string& file, int& x);
};
