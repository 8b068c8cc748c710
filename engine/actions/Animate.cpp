/*
 * Maps the progress of the action to a frame number counted over all loops, and sets the sprite's
 * frame only when that number changes. The start finds the sprite and, if asked, keeps its current
 * frame; stop() puts that frame back and drops the sprite, after which update() does nothing until
 * the next start.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace zorvi {

namespace {
// Summed frame times carry rounding: a frame due within a microsecond shows now.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return false;
    }
    animation_.reset(animation);
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame number computed while running matches -1, so the first update sets a frame even if
    // it is frame 0.
    shown_ = -1;
    original_.reset();
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) {
        log("Animate: target %s is not a sprite; nothing to animate",
            target ? target->getClassName().c_str() : "(none)");
        return;
    }
    if (animation_->getRestoreOriginalFrame()) original_.reset(sprite_->getSpriteFrame());
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const long units = static_cast<long>(frames.size()) * animation_->getLoops();
    long index = units - 1;
    const double delay = animation_->getDelayPerUnit();
    if (t < 1 && delay > 0) {
        const double position = static_cast<double>(t) * static_cast<double>(units);
        // With 4 frames, 2 loops and a delay of 0.1, units is 8. At t = 0.4999999 the position is
        // 3.9999992; the tolerance adds 0.00001, so the index is 4, the first frame of the second
        // loop.
        index = std::min(units - 1, static_cast<long>(std::floor(position + kTimeTolerance / delay)));
        index = std::max(0L, index);
    }
    if (index == shown_) return;
    shown_ = index;
    sprite_->setSpriteFrame(frames[static_cast<std::size_t>(index) % frames.size()].get());
}

void Animate::stop() {
    if (sprite_ && original_) sprite_->setSpriteFrame(original_.get());
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

}  // namespace zorvi
