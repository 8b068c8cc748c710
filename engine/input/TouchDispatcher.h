#pragma once
// Hands touches to the registered delegates (the director owns one).
//
// Targeted delegates are asked in order of priority, lowest number first; among equal
// priorities the most recently registered is asked first. A delegate that claims a touch
// (onTouchBegan answers true) gets its moves, its end or its cancel. A swallowing delegate's
// claim stops the touch: later targeted delegates and the standard delegates do not see it.
// Standard delegates, in the same order, get the touches that were not swallowed.
//
// A delegate that is a Node is skipped while the node is not running (it is in no running
// scene), so a handler left registered by a node that has left the screen cannot take touches.
//
// Changes during a dispatch (delegates registering, removing themselves or others, from
// inside a callback) are safe. A delegate added during a dispatch is first asked in the next
// one; a delegate removed during a dispatch is not called again, not even later in the same
// dispatch, and its claims are dropped. Delegates that are Refs are retained while registered
// and for the duration of each call.
//
// With dispatching off (setDispatchEvents(false); the director does this during a scene
// transition) touches are tracked but no delegate is called.
//
// Touch input comes from the host or tests: window points, origin bottom-left. Render thread.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace zorvi {

class Node;
class Touch;
class TouchDelegate;

class TouchDispatcher : public Ref {
public:
    struct Point {
        int id;
        Vec2 location;
    };

    TouchDispatcher();
    ~TouchDispatcher() override;

    // Registering a delegate that is already registered is logged and ignored.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    // Keeps the delegate's place among equal priorities (its registration order).
    void setPriority(int priority, TouchDelegate* delegate);
    // True when registered (also when added during the current dispatch).
    bool hasDelegate(const TouchDelegate* delegate) const;

    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Input. A began with an id that is down, or a move/end/cancel with an id that is not, is
    // logged and ignored.
    void touchesBegan(const std::vector<Point>& points);
    void touchesMoved(const std::vector<Point>& points);
    void touchesEnded(const std::vector<Point>& points);
    void touchesCancelled(const std::vector<Point>& points);
    void touchBegan(int id, const Vec2& location) { touchesBegan({{id, location}}); }
    void touchMoved(int id, const Vec2& location) { touchesMoved({{id, location}}); }
    void touchEnded(int id, const Vec2& location) { touchesEnded({{id, location}}); }
    void touchCancelled(int id, const Vec2& location) { touchesCancelled({{id, location}}); }
    // A touch that begins and ends at `location` (id 0).
    void tap(const Vec2& location);

    // Touches that are down, for tests.
    std::size_t getActiveTouchCount() const { return active_.size(); }
    // Forgets the touches that are down without telling anyone (reset).
    void clearTouches();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;
    using Handlers = std::vector<std::unique_ptr<Handler>>;

    void add(std::unique_ptr<Handler> handler);
    void insertSorted(Handlers& list, std::unique_ptr<Handler> handler);
    Handler* find(const TouchDelegate* delegate) const;
    void dispatch(Phase phase, const std::vector<Point>& points);
    void dispatchTargeted(Phase phase, Touch* touch, bool& swallowed);
    void dispatchStandard(Phase phase, const std::vector<Touch*>& touches);
    // Applies what changed during a dispatch.
    void settle();
    static bool skipped(const Handler& h);

    Handlers targeted_;
    Handlers standard_;
    Handlers added_;  // registered during a dispatch
    std::map<int, RefPtr<Touch>> active_;
    std::uint64_t nextSequence_ = 0;
    int dispatching_ = 0;
    bool dirty_ = false;
    bool dispatchEvents_ = true;
};

}  // namespace zorvi
