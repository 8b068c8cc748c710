#pragma once
// One speech-bubble line of the home page.
#include <string>

// Bubble types; E_MYPAGE_FUKIDASHI_TYPE_ANY matches every requested type.
enum _E_MYPAGE_FUKIDASHI_TYPE : int {
    E_MYPAGE_FUKIDASHI_TYPE_ANY = 2,
};

class MyPageFukidashiSerifData {
public:
    int id = 0;
    int chara = 0;             // an _e_chara_id
    int condition = 0;         // 0 = any
    int type = E_MYPAGE_FUKIDASHI_TYPE_ANY;
    int minCount = 0;
    int maxCount = 0;          // -1 = no maximum
    std::string text;

    // "%d,%d,%d,%d,%d,%d,%s" of the fields in order.
    std::string toString() const;
};
