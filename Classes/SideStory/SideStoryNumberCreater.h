#pragma once
// Small numbers from digit pictures for the title's count badges: the new side stories and
// the reward movies left today.
//
// Layout: pictures from x = 0 left to right, each standing on the bottom line with its centre
// at (x + width / 2, height / 2), x growing by each width (truncated). The returned layer's
// content size is (final x, height of the last digit): the digits only, never the background.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class SideStoryNumberCreater {
public:
    // The badge of a count: the tens digit from 10 on (9 from 100 on), the units digit (n mod
    // 10) at z 1, over "Numbers/Badge/zorviforeign_icon_badge.png" centred on the digits at z
    // 0. Callers keep n within 0-99; a negative count shows 0.
    static zorvi::Layer* createBadge(int n);
    // Minutes and seconds as two digits each with a colon; dashes when neither is above 0.
    static zorvi::Layer* createTime(int minutes, int seconds);
    // A picture placed with its left edge at x, which then grows by its width; null when the
    // picture is missing (x unchanged).
    static zorvi::Sprite* createSprite(const std::string& file, int& x);

    SideStoryNumberCreater() = delete;
};
