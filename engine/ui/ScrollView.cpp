/*
 * Moves a container node inside a clipped view, by program, by tween or by dragging. These paths
 * meet in applyOffset, which moves the container and calls didScroll when the offset really
 * changes. Offsets are clamped first, except during a bounceable drag, whose overshoot endTouch
 * later animates away. A drag is measured from the offset and point saved when the touch began,
 * and a touch or a new offset stops a running tween.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/HitTest.h"

namespace zorvi {

namespace {
const char* const kAnimationKey = "ScrollView.animation";
}  // namespace

bool ScrollView::init() { return init(Size(200, 200), nullptr); }

bool ScrollView::init(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setContentSize(viewSize);
    setTouchPriority(DEFAULT_TOUCH_PRIORITY);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setContainer(container ? container : Node::create());
    return true;
}

void ScrollView::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    // init sets the size before it sets a container, and getContentOffset reads the container,
    // hence the test.
    if (container_) applyOffset(clampOffset(getContentOffset()));
}

void ScrollView::setContainer(Node* container) {
    if (!container) {
        log("ScrollView: null container, ignored");
        return;
    }
    if (container == container_) return;
    stopAnimation();
    if (container_) removeChild(container_, true);
    container_ = container;
    container->setAnchorPoint(Vec2());
    addChild(container);
    // The offset read here is the new container's own position. An empty container in a view 200
    // high is moved to (0, 200), as both vertical ends are then 200.
    applyOffset(clampOffset(getContentOffset()));
}

void ScrollView::setContainerSize(const Size& size) {
    container_->setContentSize(size);
    applyOffset(clampOffset(getContentOffset()));
}

Size ScrollView::getContainerSize() const {
    const Size& size = container_->getContentSize();
    return Size(size.width * container_->getScaleX(), size.height * container_->getScaleY());
}

Vec2 ScrollView::minContainerOffset() const {
    const Size& view = getViewSize();
    const Size content = getContainerSize();
    // A view of 200 x 200 over content of 150 x 500 gives (0, -300), with the maximum at (0, 0).
    // Content only 120 high gives y = 80 for both ends.
    return Vec2(std::min(0.0f, view.width - content.width), view.height - content.height);
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2(0, std::max(0.0f, minContainerOffset().y));
}

// std::clamp needs lo <= hi. That holds on both axes: the minimum x is never above 0, and the
// maximum y is never below the minimum y.
Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    setContentOffsetInDuration(offset, animated ? ANIMATION_DURATION : 0);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    stopAnimation();
    const Vec2 target = clampOffset(offset);
    if (duration <= 0 || target == getContentOffset()) {
        applyOffset(target);
        return;
    }
    animating_ = true;
    animationFrom_ = getContentOffset();
    animationTo_ = target;
    animationDuration_ = duration;
    animationElapsed_ = 0;
    schedule([this](float dt) { animationStep(dt); }, kAnimationKey);
}

void ScrollView::animationStep(float dt) {
    animationElapsed_ += dt;
    const float t = animationElapsed_ / animationDuration_;
    if (t >= 1) {
        // Stopped before the last move, so that a delegate which starts a new animation from
        // scrollViewDidScroll does not have it cancelled here.
        stopAnimation();
        applyOffset(animationTo_);
        return;
    }
    // Computed from the fixed ends rather than step by step, so rounding does not build up. From y
    // = -300 to 0, a third of the duration gives -200.
    applyOffset(animationFrom_ + (animationTo_ - animationFrom_) * t);
}

void ScrollView::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    unschedule(kAnimationKey);
}

void ScrollView::applyOffset(const Vec2& offset) {
    if (offset == getContentOffset()) return;
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::didScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (tracked_ || !isVisibleInTree()) return false;
    Vec2 point;
    if (!nodeContainsWindowPoint(*this, touch->getLocation()) ||
        !windowToNodeSpace(*this, touch->getLocation(), point)) {
        return false;
    }
    stopAnimation();
    tracked_ = touch;
    touchMoved_ = false;
    touchStartOffset_ = getContentOffset();
    touchStartPoint_ = point;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (tracked_ != touch) return;
    // The distance is measured in both axes, so moving across the scroll direction also ends the
    // tap. Once touchMoved_ is set, coming back near the start does not make it a tap again.
    if (!touchMoved_ && touch->getLocation().distance(touch->getStartLocation()) < TAP_THRESHOLD) return;
    Vec2 point;
    if (!windowToNodeSpace(*this, touch->getLocation(), point)) return;
    touchMoved_ = true;
    Vec2 delta = point - touchStartPoint_;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    // The points covered below the threshold are included: with a start offset of y = -300, a
    // finger that has gone from 50 to 62 puts the content at -288.
    const Vec2 offset = touchStartOffset_ + delta;
    RefPtr<ScrollView> self(this);
    applyOffset(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (tracked_ != touch) return;
    endTouch();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (tracked_ != touch) return;
    endTouch();
}

void ScrollView::unregisterWithTouchDispatcher() {
    if (tracked_) endTouch();
    Layer::unregisterWithTouchDispatcher();
}

void ScrollView::endTouch() {
    // Tracking ends before the content settles, so the view can claim a new touch while the tween
    // runs; that touch then stops it.
    tracked_.reset();
    touchMoved_ = false;
    const Vec2 offset = getContentOffset();
    if (clampOffset(offset) != offset) setContentOffset(offset, true);
}

void ScrollView::draw(DrawContext& context) { context.clipChildren(Rect(Vec2(), getViewSize())); }

}  // namespace zorvi
