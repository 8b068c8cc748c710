#pragma once
// The scene-graph node: a transform, children ordered for drawing, and the lifecycle hooks.
//
// Children are kept sorted by z-order, then by order of arrival (a child re-ordered with
// reorderChild or setZOrder arrives anew). Draw order, used for "frontmost" and the back key,
// is: children with z < 0, the node itself, then children with z >= 0.
//
// Drawing. A renderer walks the tree in draw order (DrawContext) and calls draw() of each
// visible node; a node draws only itself (its children are drawn by the walk). An invisible
// node hides its whole subtree; a node whose displayed opacity is 0 draws nothing itself.
// Opacity and colour apply to the node itself: its displayed opacity and colour are its own
// times what its parent passes down (channel by channel, as value / 255). A parent passes its
// displayed opacity (colour) down only when it says so with setCascadeOpacityEnabled
// (setCascadeColorEnabled): a menu to its items, a menu item to its pictures. Nodes that draw
// parts of their own (a Scale9Sprite's slices, a label's glyphs) apply theirs to the parts.
// Everything else passes nothing: its children start from opaque white.
//
// Lifecycle. The hooks run in the order onEnter, onEnterTransitionDidFinish,
// onExitTransitionDidStart, onExit; overrides call the base. A node is marked running at the
// start of its onEnter (before its children enter) and unmarked at the start of its onExit.
// A child added to a running parent gets onEnter and, when the parent has finished its own
// enter transition, onEnterTransitionDidFinish at once; while the parent is still inside an
// enter transition (a scene fading in), the child gets it together with the parent when the
// fade ends, so it never gets it twice. A child removed from a running parent gets
// onExitTransitionDidStart then onExit; with cleanup its actions and schedules are stopped.
//
// Lifetime. A parent retains its children. Removing a node never destroys it while a call
// into it is on the stack: the scheduler, the action manager and the dispatchers retain their
// target for the duration of each call, and a node may remove itself (or its parent) from
// inside its own callback.
//
// Schedules and actions run on the director's scheduler and action manager. They are paused
// while the node is not running and resume when it enters the running tree; a parentless
// node can be marked running by hand (setRunning) so that they fire.
//
// Transform: the node's rectangle (0, 0, content size) is placed in its parent by position,
// anchor point, scale and rotation (degrees, clockwise). The anchor point (a fraction of the
// content size) is the point that sits at the position and the centre of scale and rotation.
// When the anchor point is ignored for position (layers and scenes), the position is the
// bottom-left corner instead, and scale and rotation still turn around the anchor point.
//
// Render thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/AffineTransform.h"

namespace zorvi {

class Action;
class DrawContext;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ZORVI_CREATE_FUNC(Node)
    Node() = default;
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ---------------------------------------------------------------------------------
    // Adding null, a node that already has a parent, the node itself or one of its ancestors
    // is logged and ignored.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Not a child of this node: nothing happens.
    virtual void removeChild(Node* child, bool cleanup = true);
    // Removes the first child with that tag; none: nothing happens.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);

    // The first child with that tag in child order, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // With a parent, this re-orders the node among its siblings.
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }

    // Calls fn for this node and its descendants in draw order (see the top of this file).
    // Scenes that show other scenes (transitions) visit those too.
    virtual void visitInDrawOrder(const std::function<void(Node*)>& fn);

    // --- running state and lifecycle ----------------------------------------------------------
    bool isRunning() const { return running_; }
    // Marks the node running (or not) by hand, without the lifecycle hooks, and resumes (or
    // pauses) its schedules and actions. For retained nodes that are in no scene.
    void setRunning(bool running);

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and schedules, and those of its descendants.
    virtual void cleanup();

    // --- transform ----------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (scale x and y are the same unless set apart).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    virtual uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    virtual const Color3B& getColor() const { return color_; }

    // Whether the node's displayed opacity (colour) multiplies its children's (see the top).
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Draws the node itself with the context's state for it (transform to the frame, displayed
    // colour and opacity). A plain node draws nothing.
    virtual void draw(DrawContext& context);

    // From the node's own space to its parent's.
    AffineTransform getNodeToParentTransform() const;
    // From the node's own space to the space of its topmost ancestor (the window, for a node
    // in the running scene).
    AffineTransform getNodeToWorldTransform() const;
    // The node's rectangle (0, 0, content size) in its parent's space.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // --- user data ----------------------------------------------------------------------------
    // Retained; replaced objects are released.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- actions ------------------------------------------------------------------------------
    // Starts the action on this node (paused while the node is not running); returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules ----------------------------------------------------------------------------
    // The per-frame update calls update(dt); a lower priority runs earlier in the frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // A named callback, as Scheduler::schedule: every `interval` seconds (0: every frame),
    // first after `delay` (0: after one interval), `repeat` more times after the first call.
    // Scheduling a key again replaces it.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                  unsigned repeat = Scheduler::REPEAT_FOREVER, float delay = 0);
    // Once, after `delay` seconds.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every named callback and the per-frame update.
    void unscheduleAllSelectors();
    // Pauses (resumes) this node's schedules and actions; the running flag does this itself.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- what the node shows (host dump and picture matching) ---------------------------------
    // The relative file name of the picture the node shows, or "".
    virtual std::string getPictureName() const { return ""; }
    // The text the node shows, or "".
    virtual std::string getDisplayText() const { return ""; }
    // The class name without namespace, as the host prints it ("Node", "TitleScene").
    std::string getClassName() const;

private:
    void insertChild(Node* child, int zOrder);
    // Takes the child out of the list; the caller releases it.
    void detachChild(Node* child, bool cleanup);
    // A copy of the children, each retained, for loops whose callbacks may change the tree.
    std::vector<RefPtr<Node>> childrenSnapshot() const;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    int tag_ = INVALID_TAG;
    int zOrder_ = 0;
    bool running_ = false;
    // Set by onEnterTransitionDidFinish, cleared by onEnter and onExit.
    bool enterTransitionFinished_ = false;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    RefPtr<Ref> userObject_;
    void* userData_ = nullptr;
};

}  // namespace zorvi
