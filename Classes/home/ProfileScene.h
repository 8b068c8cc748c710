#pragma once
// The profile screen: one hero's full-screen profile picture ("Profile/profile_<name>.jpg")
// with a button back to the title ("Common/btn_to_top.png"). The button and the back key go
// back to the title of the current mode, once (BackToTitleLayer).
#include "Classes/home/BackToTitleLayer.h"
#include "engine/scene/Scene.h"

class ProfileScene : public BackToTitleLayer {
public:
    static constexpr int TAG = 10002;

    // A new scene holding the profile of hero `chara` (0-3) tagged TAG; null when the layer
    // cannot be made.
    static zorvi::Scene* scene(int chara);
    // Null when init fails (a hero outside 0-3, or no layer).
    static ProfileScene* create(int chara);
    bool init(int chara);

    int getCharaId() const { return m_charaId; }

private:
    int m_charaId = 0;
};
