#pragma once
// Runs the actions of every node, once per frame (the Director owns one).
//
// The manager retains each target while it has actions, and retains each action while it is
// registered. For every step it also holds the target and the action, so an action that
// removes its node, stops itself or stops every action of its node stays valid until its
// step returns. A finished action is removed and its stop() called; removing an action that
// still runs also calls its stop(). Targets are stepped in the order they got their first
// action, their actions in the order they were added. Paused targets are not stepped.
// Render thread only.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace zorvi {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts `action` on `target`. `paused` applies when the target has no action yet;
    // otherwise the target keeps its current state. An action can run on one target at a
    // time: adding one that already runs is logged and ignored.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Removes the first action of `target` with that tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    // The first action of `target` with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every target that is not paused.
    void update(float dt);

private:
    struct Entry {
        Node* target;  // retained
        std::vector<Action*> actions;  // retained
        bool paused;
    };
    using Entries = std::list<Entry>;

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    bool isRegistered(const Action* action, const Node* target) const;
    // Removes and stops the action if `target` runs it; false otherwise.
    bool removeFromTarget(Action* action, const Node* target);
    // Takes the action out of the entry (the caller then stops and releases it) and drops the
    // entry when it is empty.
    void detach(Entries::iterator entry, std::size_t index);
    void removeEntry(Entries::iterator entry);

    Entries entries_;
    std::unordered_map<const Node*, Entries::iterator> index_;
};

}  // namespace zorvi
