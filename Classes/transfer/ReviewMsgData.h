#pragma once
// One sample text of the store-review prompt and the hero it suits: 0 every hero, 1-4 one
// hero (the character id plus 1). A new record is the empty text for every hero.
#include <string>

#include "engine/scene/Node.h"

class ReviewMsgData : public zorvi::Node {
public:
    ZORVI_CREATE_FUNC(ReviewMsgData)
    ReviewMsgData();

    std::string text;
    int chara = 0;

    // A list line: text, hero, TAB-separated. Fewer than two fields give an empty record
    // (whose empty text then takes a turn for every hero). Autoreleased, never null.
    static ReviewMsgData* parse(const std::string& line);
    static void copy(ReviewMsgData& destination, const ReviewMsgData& source);
    // "chara_id[%d]:review_msg[%s]".
    std::string toString() const;
};
