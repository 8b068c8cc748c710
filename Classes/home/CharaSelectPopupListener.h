#pragma once
// The opener of the character choice popup: told the hero chosen (0-3).
class CharaSelectPopupListener {
public:
    virtual ~CharaSelectPopupListener() = default;
    virtual void onCharaSelect(int chara) = 0;
};
