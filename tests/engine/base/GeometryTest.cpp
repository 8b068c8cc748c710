/*
 * Checks that a Rect includes its far edges: Rect(10, 20, 100, 50) reaches x 110 and y 70, so
 * contact there counts, while 110.5 and 111 fall outside.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using namespace zorvi;

TEST(Rect, ContainsAndIntersects) {
    const Rect r(10, 20, 100, 50);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({110, 70}));
    EXPECT_FALSE(r.containsPoint({110.5f, 70}));
    EXPECT_FALSE(r.containsPoint({9, 30}));
    EXPECT_TRUE(r.intersectsRect(Rect(110, 70, 5, 5)));  // touching corner
    EXPECT_TRUE(r.intersectsRect(Rect(0, 0, 500, 500)));  // contains it
    EXPECT_FALSE(r.intersectsRect(Rect(111, 20, 5, 5)));
    EXPECT_EQ(r.getMidX(), 60);
    EXPECT_EQ(r.getMidY(), 45);
}
