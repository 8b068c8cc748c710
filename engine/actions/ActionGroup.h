#pragma once
// Actions made of other actions: Sequence runs them one after another, Spawn all at once.
//
// Children are retained for the life of the group and driven through update(), so a group
// behaves the same inside another group, a Repeat or an ease. A large dt that passes several
// children in one frame gives each of them its final update, in order. A child's callback
// may stop or remove the group's node: the group then stops driving its children at once.
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"

namespace zorvi {

class ActionGroup : public ActionInterval {
public:
    ~ActionGroup() override;
    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

protected:
    // Keeps the non-null actions (a null one is logged and left out).
    void adopt(const std::vector<FiniteTimeAction*>& actions, const char* group);

    std::vector<FiniteTimeAction*> actions_;  // retained
};

class Sequence : public ActionGroup {
public:
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        static_assert((std::is_base_of_v<FiniteTimeAction, Actions> && ...),
                      "Sequence takes finite-time actions");
        return createWithVector({actions...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<double> ends_;  // the time each child ends, from the start of the sequence
    std::size_t current_ = 0;   // the first child not finished
    bool currentStarted_ = false;
};

class Spawn : public ActionGroup {
public:
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        static_assert((std::is_base_of_v<FiniteTimeAction, Actions> && ...),
                      "Spawn takes finite-time actions");
        return createWithVector({actions...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<bool> finished_;
};

}  // namespace zorvi
