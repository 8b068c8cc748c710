#pragma once
// The outcome of a protected call into Lua: the results on success, or the error.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/script/LuaValue.h"

namespace zorvi {

struct LuaCallResult {
    // 0 on success, else the Lua status (LUA_ERRRUN, LUA_ERRMEM, LUA_ERRERR, LUA_ERRSYNTAX,
    // LUA_ERRFILE).
    int status = 0;
    // The error message ("file.lua:3: attempt to call a nil value"), empty on success.
    std::string error;
    // The stack at the error ("stack traceback:\n\t..."), when one was taken.
    std::string traceback;
    // Exactly the number of results asked for (missing ones are nil), or all of them for
    // LUA_MULTRET.
    std::vector<LuaValue> values;

    bool ok() const { return status == 0; }
    explicit operator bool() const { return ok(); }
    // The i-th result, nil when there is none.
    const LuaValue& operator[](std::size_t i) const {
        static const LuaValue nil;
        return i < values.size() ? values[i] : nil;
    }
};

}  // namespace zorvi
