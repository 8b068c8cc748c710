#pragma once
// The shape of the albums' hero choices: a framed selector popup 564 x 640 with a header at
// (282, 568) of the window, one button per hero 0-3 at x 282 and y 481, 357, 233, 109 (the
// centre 320 plus 161, 37, -87, -211), whose item tag is the hero, and the close cross at
// (554, 634). Subclasses give the header, each hero's button and what a chosen hero does;
// the buttons and anything a subclass holds after them appear when the scale-in ends, the
// close cross last.
#include <string>

#include "Classes/Album/FramedSelectModalLayer.h"

class CharacterSelectModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 640;
    static constexpr int HERO_NUM = 4;

    // The window y of hero `hero`'s row (0-3).
    static float heroRowY(int hero);

    // A hero button: the hero is the sender's tag.
    void onBtnCharacterSelect(zorvi::Ref* sender);

protected:
    // Builds and shows the window with `header` and the rows of makeHeroButton.
    void openHeroChoice(const std::string& header);
    // Hero `hero`'s button (holdHeroButton); null leaves the row empty.
    virtual CustomMenu* makeHeroButton(int hero) = 0;
    // A one-picture button in hero `hero`'s row, item tag hero, calling onBtnCharacterSelect.
    CustomMenu* holdHeroButton(int hero, const std::string& picture);
    // The same with the veil press feedback of that colour.
    CustomMenu* holdHeroButton(int hero, const std::string& picture, const zorvi::Color4B& veil);
    // Called after every button is held, before the close cross: what a row shows beside its
    // button.
    virtual void holdRowExtras() {}
    // A hero button was pressed.
    virtual void chooseHero(int hero) = 0;
};
