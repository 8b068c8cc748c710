#pragma once
// The missing-pieces number of the side-story movie popups: up to two digits, each
// overlapping the one before by 5 design units. The node is placed by its bottom-left corner;
// its content size is the laid-out width by the last digit's height.
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class SideStoryMovieAdNumberCreater {
public:
    // The tens digit ((n / 10) mod 10) from 1 up, then the units digit; hundreds are not drawn.
    static zorvi::Layer* createNum(int n);
    // A digit with its left edge at x and its bottom at 0; x then moves on by its width less 5
    // design units, in whole pixels. Null when the picture is missing (x unchanged).
    static zorvi::Sprite* createSprite(const std::string& file, int& x);

    SideStoryMovieAdNumberCreater() = delete;
};
