#pragma once
// One line of the start page's recommendation button: where the button starts and comes to
// rest (640-wide design units), how long it flies, when the line is valid (Japan time held as
// device-local dates; a date is given when its year is above 0), its text and the address it
// opens. A new record is empty: an ordinary line valid at all times.
#include <string>

#include "Classes/foundation/TimeServiceText.h"

#include "engine/scene/Node.h"

class StartPageSerifData : public zorvi::Node {
public:
    ZORVI_CREATE_FUNC(StartPageSerifData)
    StartPageSerifData();

    // 0 an ordinary line; any other value a special line, preferred over ordinary ones.
    int type = 0;
    int s_pos[2] = {0, 0};
    int e_pos[2] = {0, 0};
    float time = 0;
    __time_st start{};
    __time_st end{};
    std::string text;
    std::string link;

    // A list line: type, start x, start y, end x, end y, seconds, start, end, text, link,
    // TAB-separated; "\\n" in the text becomes a line break. Fewer than six fields give an
    // empty record; missing fields from the seventh on keep their defaults. Never null.
    static StartPageSerifData* parse(const std::string& line);

    // Valid at `now`: not before a given start and not after a given end (both inclusive).
    bool isEnableSerif(const __time_st& now) const;
    // Every field of `source` into `destination`.
    static void copy(StartPageSerifData& destination, const StartPageSerifData& source);
};
