#pragma once
// Actions that act at once: visibility, removal, and calls back into the game.
//
// Inside a Sequence they run when the sequence reaches them, so a call placed after a move
// runs in the frame the move ends. A callback may stop its own action or its node's actions,
// or remove the node: the action manager keeps both alive until the step returns.
#include <functional>
#include <utility>

#include "engine/actions/Action.h"

namespace zorvi {

class Show : public ActionInstant {
public:
    ZORVI_CREATE_FUNC(Show)
    bool init() { return true; }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    ZORVI_CREATE_FUNC(Hide)
    bool init() { return true; }
    void update(float t) override;
};

// Takes the node out of its parent; with `cleanup` (the default) its actions and schedules
// stop as well, this one included.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;

private:
    bool cleanup_ = true;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

// Calls back with an object the action keeps retained for as long as it lives.
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(std::function<void(Ref*)> fn, Ref* object);
    bool init(std::function<void(Ref*)> fn, Ref* object);
    ~CallFuncO() override;
    void update(float t) override;
    Ref* getObject() const { return object_; }

private:
    std::function<void(Ref*)> fn_;
    Ref* object_ = nullptr;  // retained
};

// A value in a Ref, to hand plain data (a face number, a chapter) to a CallFuncO.
template <class T>
class Boxed : public Ref {
public:
    static Boxed* create(T value) { return createAutoreleased<Boxed>(std::move(value)); }
    bool init(T value) {
        value_ = std::move(value);
        return true;
    }
    const T& getValue() const { return value_; }

private:
    T value_{};
};

}  // namespace zorvi
