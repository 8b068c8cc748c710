/*
 * Keeps one entry per target in a list, in order of first action, and a map from the target to its
 * list position for lookup. The map can hold list iterators because adding or erasing other
 * entries of a std::list leaves them valid. Adding lists an action and then starts it. Removal
 * goes the other way: the action leaves these structures first and is stopped after that, so
 * whatever stop() calls here finds consistent data. update() works from a copy of what is due and
 * checks each item against the live entries before stepping it.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace zorvi {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &*it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &*it->second;
}

bool ActionManager::isRegistered(const Action* action, const Node* target) const {
    const Entry* entry = find(target);
    return entry && std::find(entry->actions.begin(), entry->actions.end(), action) !=
                        entry->actions.end();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("action manager: addAction needs an action and a target");
        return;
    }
    // A non-null target is the mark of a running action, so it also refuses a second add on the
    // same node.
    if (action->getTarget()) {
        log("action manager: the action already runs on a node; not added again");
        return;
    }
    auto it = index_.find(target);
    if (it == index_.end()) {
        target->retain();
        entries_.push_back(Entry{target, {}, paused});
        it = index_.emplace(target, std::prev(entries_.end())).first;
    }
    action->retain();
    it->second->actions.push_back(action);
    // Starting comes last: the action is already listed if its start calls back into the manager,
    // and `it`, which such a call could invalidate, is not used again.
    action->startWithTarget(target);
}

void ActionManager::detach(Entries::iterator entry, std::size_t index) {
    entry->actions.erase(entry->actions.begin() + static_cast<std::ptrdiff_t>(index));
    // Once the last action is gone the entry is too, so callers must not use the iterator or a
    // reference to its action list after this call.
    if (entry->actions.empty()) removeEntry(entry);
}

void ActionManager::removeEntry(Entries::iterator entry) {
    Node* target = entry->target;
    index_.erase(target);
    entries_.erase(entry);
    // Released last, since this may destroy the node; by then neither the map nor the list refers
    // to it.
    target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (action->getTarget()) {
        removeFromTarget(action, action->getTarget());
        return;
    }
    // Stopped by hand while registered: look for it everywhere.
    for (const Entry& entry : entries_) {
        // A hit must end the loop at once, because the removal may have erased the entry being
        // visited. A miss changes nothing, so the loop can go on.
        if (removeFromTarget(action, entry.target)) return;
    }
}

bool ActionManager::removeFromTarget(Action* action, const Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return false;
    auto& actions = it->second->actions;
    auto pos = std::find(actions.begin(), actions.end(), action);
    if (pos == actions.end()) return false;
    // Hold the action: stop() runs after the entry (and its reference) is gone.
    RefPtr<Action> keep(action);
    detach(it->second, static_cast<std::size_t>(pos - actions.begin()));
    // Gives back the reference taken in addAction(); `keep` still holds the action for stop().
    action->release();
    action->stop();
    return true;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = index_.find(target);
    if (it == index_.end()) return;
    // Keep the target alive while its actions stop; they may hold its last reference.
    RefPtr<Node> keep(target);
    // The list takes over the references before the entry goes. An action that a stop() below adds
    // to this target gets a new entry and is not stopped by this loop.
    std::vector<Action*> actions = std::move(it->second->actions);
    removeEntry(it->second);
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
}

// Takes the front entry afresh each time, because stop() may add or remove entries; ones added
// meanwhile are cleared too.
void ActionManager::removeAllActions() {
    while (!entries_.empty()) removeAllActionsFromTarget(entries_.front().target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    // Without an entry nothing is remembered: a node paused before its first action depends on the
    // `paused` argument of addAction().
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    // The actions due this frame, fixed before any of them runs: actions added by a step wait
    // for the next frame, and ones removed by a step are skipped.
    struct Due {
        RefPtr<Node> target;
        RefPtr<Action> action;
    };
    std::vector<Due> due;
    for (const Entry& entry : entries_) {
        if (entry.paused) continue;
        for (Action* action : entry.actions) due.push_back({entry.target, action});
    }
    for (Due& d : due) {
        Node* target = d.target.get();
        Action* action = d.action.get();
        // Looked up again for each item, as an earlier step may have erased the entry. If action
        // A's step removes B, B is still alive in `due` but no longer registered, and is skipped.
        const Entry* entry = find(target);
        if (!entry || entry->paused || !isRegistered(action, target)) continue;
        action->step(dt);
        // When the step already removed the action, this finds nothing and stop() is not called a
        // second time.
        if (action->isDone()) removeFromTarget(action, target);
    }
}

}  // namespace zorvi
