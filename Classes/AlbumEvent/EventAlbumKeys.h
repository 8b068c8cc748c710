#pragma once
// The read status of an event episode as the event albums read it:
// "story_<event id>_<hero name>_<part>_<route>_<episode>" (0 unread, 1 opened, 2 read); for the
// event made of sub-events the part is the sub-event number.
#include <cstdio>
#include <string>

inline std::string makeEventStoryStatusKey(int event, const char* chara_name, int part, int route, int episode) {
    char key[96];
    std::snprintf(key, sizeof key, "story_%d_%s_%d_%d_%d", event, chara_name, part, route, episode);
    return key;
}
