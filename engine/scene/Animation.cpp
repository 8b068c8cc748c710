/*
 * Holds a list of sprite frames with their timing, and checks each value as it is set.
 */
#include "engine/scene/Animation.h"

#include <cmath>

#include "engine/base/Log.h"

namespace zorvi {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

// Goes through the checking methods, so bad arguments do not make it fail: null frames are left
// out, an invalid delay leaves the default 0, and 0 loops become 1.
bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    SpriteFrame* frame = SpriteFrame::create(file);
    if (!frame) return false;
    frames_.emplace_back(frame);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Animation: no sprite frame; skipped");
        return;
    }
    frames_.emplace_back(frame);
}

void Animation::setDelayPerUnit(float seconds) {
    // Written as !(seconds >= 0) so that NaN is refused too.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        log("Animation: delay %g is not valid; kept %g", static_cast<double>(seconds),
            static_cast<double>(delayPerUnit_));
        return;
    }
    delayPerUnit_ = seconds;
}

void Animation::setLoops(unsigned loops) {
    if (loops == 0) {
        log("Animation: 0 loops; using 1");
        loops = 1;
    }
    loops_ = loops;
}

// Leaves the loops out: 4 frames at 0.1 s give 0.4 s even with 3 loops. Without frames it is 0.
float Animation::getDuration() const {
    return delayPerUnit_ * static_cast<float>(frames_.size());
}

}  // namespace zorvi
