/*
 * Reads one sample text and its hero from a TAB-separated line, and copies or prints such a
 * record.
 */
#include "Classes/transfer/ReviewMsgData.h"

#include <cstdlib>
#include <vector>

#include "Classes/transfer/TextListDownload.h"

ReviewMsgData::ReviewMsgData() = default;

ReviewMsgData* ReviewMsgData::parse(const std::string& line) {
    ReviewMsgData* record = create();
    const std::vector<std::string> fields = TextListDownload::fields(line, '\t');
    if (line.empty() || fields.size() < 2) return record;
    record->text = fields[0];
    // atoi gives 0 for a field that is not a number, which offers the text to every hero.
    record->chara = std::atoi(fields[1].c_str());
    return record;
}

void ReviewMsgData::copy(ReviewMsgData& destination, const ReviewMsgData& source) {
    destination.text = source.text;
    destination.chara = source.chara;
}

std::string ReviewMsgData::toString() const {
    return "chara_id[" + std::to_string(chara) + "]:review_msg[" + text + "]";
}
