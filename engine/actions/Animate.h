#pragma once
// Runs a frame animation on a sprite: frame i of each loop shows from i × delay until the
// next one. The duration is frames × delay × loops, fixed when the action is made.
//
// The target must be a Sprite; any other node is logged when the action starts and the
// action then only lets its time pass. When the animation restores the original frame, stop()
// (the end, a removal, or the end of each cycle of a Repeat) puts back what the sprite
// showed when the action started. An animation without frames changes nothing.
#include "engine/actions/Action.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"

namespace zorvi {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null (logged) without an animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    RefPtr<SpriteFrame> original_;
    long shown_ = -1;           // the frame shown, counted over all loops
};

}  // namespace zorvi
