#pragma once
// What the touch dispatcher calls. Targeted delegates get one touch at a time and claim it by
// answering true from onTouchBegan; standard delegates get every touch that no swallowing
// targeted delegate took, several at once.
#include <vector>

namespace zorvi {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}

    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

}  // namespace zorvi
