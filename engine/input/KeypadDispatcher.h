#pragma once
// Hands the phone's back and menu keys to the delegates that enabled them (the director owns
// one; layers register with setKeypadEnabled).
//
// Every registered delegate gets the key, the topmost first: delegates that are nodes of the
// running scene in reverse draw order (the node drawn last first), then the others (nodes
// marked running by hand, non-node delegates), the most recently registered first. A node
// that is not running is skipped. Registering and removing during a dispatch follow the touch
// dispatcher's rule: added delegates are first called in the next dispatch, removed ones are
// not called again. Delegates that are Refs are retained while registered and during each call.
//
// The back key also reaches the game as the notification "EVENT_KEY_BACK": dispatchBackKey()
// posts it on the notification centre after the delegates, so one call is one press of the
// phone's back key as the game sees it (the engine's key handlers and the activity's report of
// the same key). The host's `back` command calls dispatchBackKey() and nothing else. The game's
// Java entry for the back key (reached on a Java thread) posts the notification alone, through
// Director::runOnRenderThread.
//
// Render thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace zorvi {

class KeypadDelegate;
class Node;

class KeypadDispatcher : public Ref {
public:
    static constexpr const char* BACK_KEY_NOTIFICATION = "EVENT_KEY_BACK";

    KeypadDispatcher();
    ~KeypadDispatcher() override;

    // Registering a delegate twice is ignored.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;

    // One press of the back key: the delegates, then the notification "EVENT_KEY_BACK".
    void dispatchBackKey();
    void dispatchMenuKey();

private:
    struct Handler;

    Handler* find(const KeypadDelegate* delegate) const;
    // The registered handlers in the order they are asked.
    std::vector<Handler*> callOrder() const;
    void dispatch(bool back);
    void settle();

    std::vector<std::unique_ptr<Handler>> handlers_;
    std::uint64_t nextSequence_ = 0;
    int dispatching_ = 0;
    bool dirty_ = false;
};

}  // namespace zorvi
