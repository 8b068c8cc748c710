#pragma once
// The transfer payload: the whole saved progress as one line of text, fields separated by one
// TAB, no TAB after the last field, no header, version, count or names. A field is known only
// by its position, so the writer and the reader walk the one table below.
//
// Integers are decimal, booleans "1"/"0", strings as the store holds them (a TAB inside one is
// written as a space, since it would shift every later field). A field's value comes from the
// settings store (its fallback when the key is absent) or, for the values a manager owns, from
// the manager's getter, and is restored through the manager's setter.
//
// Reading checks first and writes nothing when it refuses: fewer than MIN_FIELD_NUM fields,
// or an integer or boolean field that is not an optional "-" and decimal digits within the
// int range. Fields past FIELD_NUM are ignored and not checked; a payload shorter than the
// table restores as far as it goes. An accepted payload, "takeover_payload" and the resets of
// the values that belong to one device are one settings transaction (under TicketManager's
// lock, taken first), flushed before the reader returns: a killed process leaves all the old
// values or all the new ones.
//
// Rendering thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TakeoverPayload {
public:
    static constexpr int FIELD_NUM = 3029;
    // Everything up to the twelve event prologue states: a shorter payload was cut.
    static constexpr int MIN_FIELD_NUM = 3003;

    enum Type { STRING, INT, BOOL };

    // A value a manager owns. `get` gives the field's text; `set` restores an already checked
    // field text (null: stored under the field's key like a store value). `setTickets` sets
    // the owned hearts inside the restore's transaction.
    struct Owner {
        std::string (*get)();
        void (*set)(const std::string& text, const std::function<void(int)>& setTickets);
    };

    struct Field {
        std::string key;       // where the reader stores it, and the writer reads it without an owner
        Type type;
        std::string fallback;  // the writer's text for an absent key
        const Owner* owner;
    };

    // The fields in payload order, built once from the story tables.
    static const std::vector<Field>& fields();

    static std::string create();
    // True when the payload was accepted and its restore committed. False when it was refused
    // or the commit failed: every old value stays, in the store and in the managers.
    static bool parse(const std::string& payload);

    // Appends a field: `value` with any TAB in it as a space, then a TAB unless `isLast`.
    static void appendField(std::string& payload, const std::string& value, bool isLast);
    // An optional "-" and decimal digits within the int range; the value in *value.
    static bool readInt(std::string_view text, int* value);

    TakeoverPayload() = delete;
};
