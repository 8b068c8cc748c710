#pragma once
// One value crossing between C++ and a script: the arguments of a call into Lua and the
// results read back. Plain data: nil, boolean, number, string (bytes, may hold NULs), an
// engine object with its binding type, or "other" for what C++ cannot hold (tables,
// functions, coroutines, foreign userdata), kept only as its Lua type name.
#include <optional>
#include <string>
#include <type_traits>

#include <lua.hpp>

#include "engine/base/Ref.h"

namespace zorvi {

class LuaValue {
public:
    enum class Type { Nil, Boolean, Number, String, Object, Other };

    LuaValue() = default;
    LuaValue(std::nullptr_t) {}  // NOLINT: nil
    LuaValue(bool b) : type_(Type::Boolean), boolean_(b) {}  // NOLINT
    template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
    LuaValue(N n) : type_(Type::Number), number_(static_cast<double>(n)) {}  // NOLINT
    LuaValue(const char* s);  // NOLINT: null gives nil
    LuaValue(std::string s) : type_(Type::String), string_(std::move(s)) {}  // NOLINT

    // An engine object pushed as userdata of the binding type `typeName` (see LuaBindings);
    // the value keeps the object alive while it exists. A null object is nil.
    static LuaValue object(Ref* object, const char* typeName);

    // Reads the value at `index` without changing the stack. Strings that Lua reads as
    // numbers remember that number (see toNumber).
    static LuaValue fromStack(lua_State* L, int index);
    // Pushes the value; objects through LuaBindings::pushRef. "Other" values push nil.
    void push(lua_State* L) const;

    Type type() const { return type_; }
    bool isNil() const { return type_ == Type::Nil; }
    // Lua truth: everything except nil and false.
    bool toBoolean() const { return !(type_ == Type::Nil || (type_ == Type::Boolean && !boolean_)); }
    // A number, or a string that the engine read as a number when it took the value off the
    // stack ("480", " 0x1E0 "). Strings built in C++ are arguments and are not converted.
    std::optional<double> toNumber() const;
    // Strings as they are, numbers in Lua's "%.14g" form, booleans "true"/"false", else "".
    std::string toString() const;
    // The object of an Object value, else null.
    Ref* toObject() const { return object_.get(); }
    // Binding type name for objects ("Node"), Lua type name for Other ("table"), else "".
    const std::string& typeName() const { return typeName_; }

private:
    Type type_ = Type::Nil;
    bool boolean_ = false;
    double number_ = 0;
    std::optional<double> numericString_;
    std::string string_;
    RefPtr<Ref> object_;
    std::string typeName_;
};

}  // namespace zorvi
