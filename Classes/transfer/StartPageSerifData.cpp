#include "Classes/transfer/StartPageSerifData.h"

StartPageSerifData::StartPageSerifData() = default;

bool StartPageSerifData::isEnableSerif(const __time_st& now) const {
    const long startSeconds = start.year > 0 ? parseTime(start) : 0;
    const long endSeconds = end.year > 0 ? parseTime(end) : 0;
    const long nowSeconds = parseTime(now);
    return nowSeconds >= startSeconds && (endSeconds == 0 || endSeconds >= nowSeconds);
}

void StartPageSerifData::copy(StartPageSerifData& destination, const StartPageSerifData& source) {
    destination.type = source.type;
    destination.s_pos[0] = source.s_pos[0];
    destination.s_pos[1] = source.s_pos[1];
    destination.e_pos[0] = source.e_pos[0];
    destination.e_pos[1] = source.e_pos[1];
    destination.time = source.time;
    destination.start = source.start;
    destination.end = source.end;
    destination.text = source.text;
    destination.link = source.link;
}
