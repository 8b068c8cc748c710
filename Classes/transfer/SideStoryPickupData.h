#pragma once
// One side story featured in notices during a window of every calendar year. The dates are
// Japan time held as device-local dates; a date is given when its day is above 0, and only its
// month, day and time matter (the years are replaced at every test). A new record is side story
// 0 featured at all times.
#include <string>

#include "Classes/SideStory/SideStoryTables.h"
#include "Classes/foundation/TimeServiceText.h"
#include "engine/scene/Node.h"

class SideStoryPickupData : public zorvi::Node {
public:
    ZORVI_CREATE_FUNC(SideStoryPickupData)
    SideStoryPickupData();

    // Kept as read: a number outside 1-13 gives an id outside 0-12.
    _e_side_story_id sideStory = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    __time_st start{};
    __time_st end{};

    // A list line: side story number 1-13, start date, end date, TAB-separated (either date may
    // be empty). Fewer than three fields give an empty record. Autoreleased, never null.
    static SideStoryPickupData* parse(const std::string& line);

    // Featured at `now`: from the start (or the year's beginning) to the end (or the year's
    // end), both inclusive. A window whose end falls before its start crosses the new year: it
    // runs from its start to its end in the next year, and also from 1 January to its end.
    // Sets the dates' years to the year of `now`. Logs "SideStoryPickupData::isEnable() data=%s".
    bool isEnable(const __time_st& now);

    static void copy(SideStoryPickupData& destination, const SideStoryPickupData& source);
    // "side[%d],[%ld]=>[%ld]": the id, the start and the end in seconds (0 when not given).
    std::string toString() const;
};
