#pragma once
// Named notifications from anywhere in the game to whoever observes them.
//
// An observation is (target, name, optional object). A post of a name calls the observations
// of that name in the order they were added; one with an object only hears posts that carry
// that same object. The handler gets the post's object (may be null).
//
// Targets are retained while they observe and during each call, so an observer can never be
// called after it was destroyed; targets remove their observations (usually when they leave
// the scene). Adding the same (target, name) twice is ignored. An observation removed during a
// post is not called afterwards, not even later in the same post; one added during a post is
// first called by the next post.
//
// Render thread only. A call from another thread is logged and handed to the render thread
// (Director::runOnRenderThread), so it takes effect at the start of the next frame; an object
// passed along must stay alive until then.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace zorvi {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    void addObserver(Ref* target, Handler handler, const std::string& name, Ref* object = nullptr);
    // A member function of the target, called with the post's object.
    template <class T>
    void addObserver(T* target, void (T::*selector)(Ref*), const std::string& name, Ref* object = nullptr) {
        addObserver(
            target, [target, selector](Ref* o) { (target->*selector)(o); }, name, object);
    }
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observations were removed.
    int removeAllObservers(Ref* target);
    // Every observation of every target (Director::reset).
    void clear();
    bool hasObserver(const Ref* target, const std::string& name) const;

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    NotificationCenter() = default;

    struct Observer {
        RefPtr<Ref> target;
        std::string name;
        Ref* object;
        Handler handler;
        bool removed = false;
    };

    Observer* find(const Ref* target, const std::string& name) const;
    void markRemoved(Observer& o);
    void settle();

    std::vector<std::shared_ptr<Observer>> observers_;
    int posting_ = 0;
    bool dirty_ = false;
};

}  // namespace zorvi
