#pragma once
// A node that shows part of a sprite as a bar: at percentage p the bar covers p % of the
// sprite along the axes its change rate names.
//
// Bar geometry, in fractions of the sprite (x from the left, y from the bottom):
// - the midpoint is where the bar grows from: (0, 0) fills from the left or the bottom,
//   (1, 1) from the right or the top, 0.5 from the middle both ways;
// - the bar change rate says how much each axis takes part: (1, 0) grows along x only and
//   keeps the full height; a rate of 0 on an axis keeps that axis whole.
// Along an axis with rate r the shown fraction is f = 1 - r + r·p/100, placed around the
// midpoint m as [m·(1 - f), m + f·(1 - m)].
// Midpoint and rate components are clamped to 0-1, the percentage to 0-100; a value that is
// not a number is logged and ignored. Only the bar type is built.
//
// The timer holds its sprite (retained, not a child), has the sprite's content size, and
// shows the sprite's picture (getPictureName). Anchor point (0.5, 0.5). Render thread only.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace zorvi {

class ProgressTimer : public Node {
public:
    enum class Type { BAR };

    // Null (logged) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    static ProgressTimer* createWithSprite(Sprite* sprite) { return create(sprite); }
    bool init() override;
    bool init(Sprite* sprite);

    // Takes the sprite's content size; null is logged and ignored.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // The part of the timer shown, in its own space (points, origin bottom-left).
    Rect getVisibleRect() const;
    // The same part in the sprite's texture pixels (origin top-left), flips applied.
    Rect getVisibleTextureRect() const;

    std::string getPictureName() const override;
    // The visible part of the sprite's picture, in the sprite's colour and opacity times the
    // timer's displayed ones, with the sprite's flips and blend function.
    void draw(DrawContext& context) override;

private:
    // The shown part in fractions of the sprite, x from the left and y from the bottom.
    Rect visibleFraction() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::BAR;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace zorvi
