/*
 * Changes a node's position, scale, rotation, opacity, colour or visibility over a duration.
 * Creation stores the end value or the change, startWithTarget() reads what the node has at that
 * moment, and update() works out the value for t from the two. Starting an action again therefore
 * begins from the node's state at that time. MoveBy and JumpBy also carry a position from one
 * update to the next, so that they can combine with other movement.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace zorvi {

namespace {

// Ends on `to` exactly; eases may take t outside 0..1.
float lerp(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    if (t == 1) return to;
    // Rounds to the nearest step, then clamps, because an overshooting ease can leave the byte
    // range: 0 to 250 at t = 1.1 gives 275, stored as 255.
    const float v = std::round(lerp(from, to, t));
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

int nonNegativeCount(int count, const char* action) {
    if (count >= 0) return count;
    log("%s: count %d is negative, using 0", action, count);
    return 0;
}

}  // namespace

// ---- MoveBy ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin equal, so the first update sees only movement made after the start.
    start_ = previous_ = target->getPosition();
}

Vec2 MoveBy::offsetAt(float t) const { return delta_ * t; }

// A node at x = 10 with a delta of 100 stands at 60 when t = 0.5. If something else then pushes it
// to 65, start_ becomes 15 and the move ends at 115. Two such actions on one node therefore add
// up.
void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since the last update moves the path with it.
    start_ += target_->getPosition() - previous_;
    const Vec2 position = start_ + offsetAt(t);
    target_->setPosition(position);
    previous_ = position;
}

// ---- MoveTo ----

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

// Positions are absolute, so a change made to the node from elsewhere is overwritten by the next
// update.
void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

// ---- JumpBy ----

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    height_ = height;
    // With zero jumps the phase in offsetAt() stays 0, which leaves a straight move by delta.
    jumps_ = nonNegativeCount(jumps, "JumpBy");
    return MoveBy::init(duration, delta);
}

Vec2 JumpBy::offsetAt(float t) const {
    // Each hop is a parabola of its own; at t = 1 the phase is 0 and only delta remains.
    const float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The factor 4 makes the peak equal height_: with 2 jumps and a height of 50, t = 0.25 gives
    // phase 0.5 and a hop of 50.
    const float hop = height_ * 4 * phase * (1 - phase);
    return {delta_.x * t, hop + delta_.y * t};
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return createAutoreleased<ScaleBy>(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // The real ends depend on the node's scale, so these values only stand in until
    // startWithTarget() replaces them.
    return ScaleTo::init(duration, 1, 1);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, since it reads the start scale multiplied below. A node at 2 with a factor
    // of 1.5 ends at 3, and a second run would take it to 4.5.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// ---- RotateTo / RotateBy ----

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Picks the shorter way round: from 350 to 10 the difference is -340, which becomes 20, so the
    // node turns 20 degrees forward. Exactly 180 either way keeps its sign.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
}

void RotateTo::update(float t) {
    // start_ + diff_ can be whole turns away from end_, 370 against 10 in that case, so the last
    // update stores the requested angle itself.
    if (target_) target_->setRotation(t == 1 ? end_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced, so 720 makes two full turns.
    if (target_) target_->setRotation(start_ + angle_ * t);
}

// ---- FadeTo / FadeIn / FadeOut ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade begins at the current opacity, so a node already at the end value shows no change.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, uint8_t{255});
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, uint8_t{0});
}

// ---- TintTo ----

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // The channels are blended separately, each rounded and clamped on its own.
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                       lerpByte(start_.b, end_.b, t)});
}

// ---- Blink ----

Blink* Blink::create(float duration, int blinks) {
    return createAutoreleased<Blink>(duration, blinks);
}

bool Blink::init(float duration, int blinks) {
    blinks_ = nonNegativeCount(blinks, "Blink");
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    // Zero blinks leave the visibility alone and would otherwise divide by zero below.
    if (!target_ || blinks_ == 0) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is hidden for its first half and shown for its second.
    const float slice = 1.0f / static_cast<float>(blinks_);
    // A negative t from an ease counts as 0. With 2 blinks a slice is 0.5, so t = 0.1 is hidden,
    // 0.3 shown and 0.6 hidden again.
    const float phase = std::fmod(std::max(t, 0.0f), slice);
    target_->setVisible(phase > slice / 2);
}

void Blink::stop() {
    // A blink cut short may have the node hidden. Its visibility is restored before the base
    // stop() clears the target.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// ---- DelayTime ----

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

}  // namespace zorvi
