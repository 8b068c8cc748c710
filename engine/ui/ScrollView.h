#pragma once
// A window onto a larger container node, scrolled by dragging or by the program.
//
// Sizes. The scroll view's own content size is its view size (setViewSize and setContentSize
// are the same); the scrolled content is the container, a child of the view, whose content
// size (times its scale) is the content's size (setContainerSize). The container's anchor
// point is (0, 0), so its position is its bottom-left corner in the view.
//
// Content offset = the container's position. The offset is kept between its ends, exactly:
//   x from min(0, view width - content width) to 0 (a narrow content sits at the left);
//   y from view height - content height to max(0, view height - content height)
//     (a short content sits at the top: both ends are then view height - content height).
// So y = 0 shows the bottom of a tall content and y = view height - content height its top.
// setContentOffset clamps what it is given; changing the view or content size keeps the
// offset, clamped to the new ends. Animated changes move there in ANIMATION_DURATION seconds of
// frame time (a scheduled tween) and end on the exact value; a new offset, animated or not, or
// a touch stops a running animation. The delegate's scrollViewDidScroll follows every change
// of the offset (not calls that leave it where it is).
//
// Touches: a targeted delegate at priority -128 (DEFAULT_TOUCH_PRIORITY) that does not swallow,
// so the owner at the same priority, registered earlier, also sees the touch. It claims a touch
// that begins inside the view rectangle while the view is visible with all its ancestors, one
// touch at a time. The touch is a tap until it has moved TAP_THRESHOLD points from where it
// began; from then on it drags the content along the view's direction, following the finger.
// When bounceable (the default) a drag may pull the content past its ends; when the touch ends
// it settles back to the nearest end, animated. Without bounce the drag stops at the ends.
// There is no fling: the content stops where the finger leaves it. The direction is Both
// unless set.
//
// Drawing: the content is cut to the view rectangle (children with z < 0 excepted), so what
// is scrolled out of the view is not drawn.
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace zorvi {

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    static constexpr int DEFAULT_TOUCH_PRIORITY = -128;
    static constexpr float TAP_THRESHOLD = 10;
    static constexpr float ANIMATION_DURATION = 0.15f;

    // A view of 200 x 200 with an empty container.
    ZORVI_CREATE_FUNC(ScrollView)
    // A null container gives an empty node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr) {
        return createAutoreleased<ScrollView>(viewSize, container);
    }

    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;

    // Replaces the container (the old one is removed); null is logged and ignored.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setContainerSize(const Size& size);
    // The container's content size times its scale.
    Size getContainerSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    void setContentOffset(const Vec2& offset, bool animated = false);
    // Animated over `duration` seconds (0 or less: at once).
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const { return container_->getPosition(); }
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isAnimating() const { return animating_; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // True while a claimed touch is down, and once it has moved past the tap threshold.
    bool isDragging() const { return static_cast<bool>(tracked_); }
    bool isTouchMoved() const { return touchMoved_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void draw(DrawContext& context) override;

    // Leaving the dispatcher drops the touch being tracked; the content settles.
    void unregisterWithTouchDispatcher() override;

protected:
    // After every change of the offset; the base tells the delegate.
    virtual void didScroll();
    Vec2 clampOffset(const Vec2& offset) const;
    bool isTracking(const Touch* touch) const { return tracked_ == touch; }

private:
    // Moves the container; didScroll() when the offset changed.
    void applyOffset(const Vec2& offset);
    void stopAnimation();
    void animationStep(float dt);
    void endTouch();

    Node* container_ = nullptr;  // a child of the view
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    bool animating_ = false;
    Vec2 animationFrom_, animationTo_;
    float animationDuration_ = 0, animationElapsed_ = 0;

    RefPtr<Touch> tracked_;
    bool touchMoved_ = false;
    Vec2 touchStartOffset_;
    Vec2 touchStartPoint_;  // in the view's space
};

}  // namespace zorvi
