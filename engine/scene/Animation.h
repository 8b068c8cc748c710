#pragma once
// A frame animation: sprite frames shown one after another, each for the same delay.
//
// Frames are whole pictures (addSpriteFrameWithFileName, loaded through the texture cache)
// or frames made elsewhere. A missing picture is logged by the cache and skipped, so the
// animation runs with the frames it has. One loop lasts frames × delay; an Animate of the
// animation lasts that times the loops. With restore-original-frame on, the sprite shows
// again what it showed before the animation when the Animate stops (also between the cycles
// of a Repeat or RepeatForever).
// Render thread only.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace zorvi {

class Animation : public Ref {
public:
    // No frames, a delay of 0, one loop, original frame not restored.
    ZORVI_CREATE_FUNC(Animation)
    // `frames` may hold nulls, which are skipped.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);

    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    // False (the cache logged it) when the picture is missing; the frame is skipped.
    bool addSpriteFrameWithFileName(const std::string& file);
    // Null is logged and skipped.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    // Seconds each frame shows; a negative or non-finite value is logged and ignored.
    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    // Times the frames run in one Animate; 0 is logged and taken as 1.
    void setLoops(unsigned loops);
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // One loop: frames × delay.
    float getDuration() const;

    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace zorvi
