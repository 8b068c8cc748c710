// Composite nodes drawn: nine-slice pictures keep their corners, scroll views cut their
// content, fades cover the scenes as their time goes, progress bars show their part, menus
// pass opacity to their buttons, edit boxes show their text, web views lie over the scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"
#include "tests/engine/render/RenderFixture.h"

namespace zorvi::testing {
namespace {

const Color3B kYellow{255, 255, 0};
const Color3B kGrey{128, 128, 128};

using WidgetDrawTest = RenderFixture;

TEST_F(WidgetDrawTest, AStretchedNineSliceKeepsItsCorners) {
    // 30 x 30: 10-pixel corners red, green, blue, yellow; edges and centre grey.
    RefPtr<Image> image(Image::createFilled(30, 30, Color4B(kGrey, 255)));
    const Color3B corners[4] = {kRed, kGreen, kBlue, kYellow};  // TL, TR, BL, BR
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            if ((x >= 10 && x < 20) || (y >= 10 && y < 20)) continue;
            // Picture rows count from the top, so y below 10 is the top row of corners. Pixel (25,
            // 3) gives 0 + 1 = 1, green for the top right; (3, 25) gives 2 + 0 = 2, blue for the
            // bottom left.
            image->setPixel(x, y, Color4B(corners[(y < 10 ? 0 : 2) + (x < 10 ? 0 : 1)], 255));
        }
    }
    const std::string file = pictureFile("frame9.png", *image);
    resize(584, 324);
    struct Case {
        const char* name;
        Rect insets;
        // With no caps a corner block of 10 pixels grows with the rest: 10 x 564 / 30 = 188 wide
        // and 10 x 304 / 30 = 101.3 high. Only 187 x 101 are checked, which leaves out the column
        // next to the grey.
        int cornerWidth, cornerHeight;  // pixels of each corner that keep its colour
    };
    const Case cases[] = {{"10-pixel caps", Rect(10, 10, 10, 10), 10, 10},
                          // No caps: the whole picture is the centre, stretched 18.8 x 10.1 times.
                          {"inset equal to the picture", Rect(0, 0, 30, 30), 187, 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Scale9Sprite> frame(Scale9Sprite::create(file, Rect(), c.insets));
        ASSERT_TRUE(frame);
        frame->setAnchorPoint(Vec2());
        frame->setPosition(10, 10);
        frame->setContentSize(Size(564, 304));
        draw(frame.get());
        const int w = c.cornerWidth, h = c.cornerHeight;
        // Frame rows count from the bottom, so the picture's top corners are looked for just below
        // row 314. The right and upper limits are exclusive.
        EXPECT_EQ(mismatches(10, 314 - h, 10 + w, 314, kRed), "");
        EXPECT_EQ(mismatches(574 - w, 314 - h, 574, 314, kGreen), "");
        EXPECT_EQ(mismatches(10, 10, 10 + w, 10 + h, kBlue), "");
        EXPECT_EQ(mismatches(574 - w, 10, 574, 10 + h, kYellow), "");
        EXPECT_EQ(rgbAt(292, 162), kGrey);
        EXPECT_EQ(inkBox(), "10 10 574 314");
        if (c.cornerWidth == 10) {
            EXPECT_EQ(rgbAt(20, 313), kGrey);  // the top edge starts right after the corner
            EXPECT_EQ(rgbAt(10, 303), kGrey);
        }
    }
}

TEST_F(WidgetDrawTest, AScrollViewDrawsNoContentOutsideItsView) {
    RefPtr<Node> root(Node::create());
    ScrollView* view = ScrollView::create(Size(30, 20));
    view->setPosition(10, 10);
    view->setContainerSize(Size(100, 100));
    view->getContainer()->addChild(LayerColor::create(Color4B(kRed, 255), 100, 100));
    // The container of 100 x 100 now spans -20 to 80 across and -30 to 70 up within the view. It
    // covers the 30 x 20 view completely and sticks out on all four sides, so a missing cut would
    // show.
    view->setContentOffset(Vec2(-20, -30));
    root->addChild(view);
    // Drawn after the view: not cut.
    root->addChild(plainRect(Rect(50, 40, 4, 4), kGreen));
    draw(root.get());
    EXPECT_EQ(mismatches(10, 10, 40, 30, kRed), "");
    // The box only joins the view (10 to 40, 10 to 30) with the green square (50 to 54, 40 to 44).
    // Red spilled between them would not change it, hence the single pixels next to the view's
    // left, right and upper edges.
    EXPECT_EQ(inkBox(), "10 10 54 44");
    EXPECT_EQ(rgbAt(9, 10), kBlack);
    EXPECT_EQ(rgbAt(40, 29), kBlack);
    EXPECT_EQ(rgbAt(10, 30), kBlack);
    EXPECT_EQ(mismatches(50, 40, 54, 44, kGreen), "");
}

TEST_F(WidgetDrawTest, AFadeCoversTheScenesAsItsTimeGoes) {
    Scene* outgoing = Scene::create();
    outgoing->addChild(LayerColor::create(Color4B(kGreen, 255)));
    director()->runWithScene(outgoing);
    frame();
    Scene* incoming = Scene::create();
    incoming->addChild(LayerColor::create(Color4B(kBlue, 255)));
    TransitionFade* fade = TransitionFade::create(1, incoming, Color3B(255, 255, 255));
    director()->replaceScene(fade);
    // Fifteen frames are a quarter of the one-second fade and so half of its covering half: 255 /
    // 2 = 127.5, rounded to 128.
    frames(15);
    ASSERT_EQ(director()->getRunningScene(), fade);
    ASSERT_EQ(fade->getFadeOpacity(), 128);
    draw(director()->getRunningScene());
    // A quarter of the way: the outgoing green half covered by white.
    const Color3B quarter = rgbAt(32, 24);
    EXPECT_NEAR(quarter.r, 128, 2);
    EXPECT_NEAR(quarter.g, 255, 2);
    EXPECT_NEAR(quarter.b, 128, 2);
    EXPECT_EQ(mismatches(0, 0, width_, height_, quarter), "");

    frames(15);
    ASSERT_EQ(fade->getFadeOpacity(), 255);
    draw(director()->getRunningScene());
    EXPECT_EQ(mismatches(0, 0, width_, height_, Color3B(255, 255, 255)), "");

    frames(15);
    draw(director()->getRunningScene());
    const Color3B threeQuarters = rgbAt(32, 24);
    EXPECT_NEAR(threeQuarters.r, 128, 2);
    EXPECT_NEAR(threeQuarters.g, 128, 2);
    EXPECT_NEAR(threeQuarters.b, 255, 2);
}

TEST_F(WidgetDrawTest, AProgressBarShowsItsPart) {
    RefPtr<Image> image(Image::createFilled(40, 10, Color4B(kRed, 255)));
    for (int y = 0; y < 10; ++y) {
        for (int x = 20; x < 40; ++x) image->setPixel(x, y, Color4B(kGreen, 255));
    }
    RefPtr<Texture2D> texture(Texture2D::createWithImage(image.get()));
    struct Case {
        const char* name;
        Vec2 midpoint;
        bool flipX;
        const char* ink;
        Color3B first;  // the colour at the bar's left end
    };
    // Half of the 40-pixel bar is 20 pixels: columns 10 to 30 from the left, 30 to 50 from the
    // right. Flipping mirrors the picture but not the direction of growth, so the third bar fills
    // the same columns as the first, with green instead of red.
    const Case cases[] = {{"from the left", Vec2(0, 0), false, "10 10 30 20", kRed},
                          {"from the right", Vec2(1, 0), false, "30 10 50 20", kGreen},
                          {"flipped, from the left", Vec2(0, 0), true, "10 10 30 20", kGreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setFlipX(c.flipX);
        RefPtr<ProgressTimer> bar(ProgressTimer::create(sprite));
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(50);
        bar->setAnchorPoint(Vec2());
        bar->setPosition(10, 10);
        draw(bar.get());
        EXPECT_EQ(inkBox(), c.ink);
        // stoi reads the leading number of the ink string and stops at the space, so "30 10 50 20"
        // gives column 30.
        EXPECT_EQ(rgbAt(std::stoi(c.ink), 15), c.first);
    }
}

TEST_F(WidgetDrawTest, AMenuPassesItsOpacityToItsButtonsPictures) {
    RefPtr<Texture2D> white(plainTexture(10, 10, Color4B(255, 255, 255, 255)));
    MenuItemSprite* item =
        MenuItemSprite::create(Sprite::createWithTexture(white.get()), Sprite::createWithTexture(white.get()));
    item->setPosition(32, 24);
    RefPtr<Menu> menu(Menu::create());
    menu->addChild(item);
    // The opacity is set on the menu alone, so white dimmed to 128 over black shows that it
    // reached the sprite two levels down.
    menu->setOpacity(128);
    draw(menu.get());
    EXPECT_NEAR(rgbAt(32, 24).r, 128, 1);
    // Only the picture of the item's state is drawn.
    item->getSelectedImage()->setColor(kRed);
    item->selected();
    menu->setOpacity(255);
    draw(menu.get());
    EXPECT_EQ(rgbAt(32, 24), kRed);
}

TEST_F(WidgetDrawTest, AnEditBoxShowsItsTextPlaceholderOrMask) {
    resize(160, 60);
    auto box = [](const std::string& text, EditBox::InputFlag flag) {
        EditBox* b = EditBox::create(Size(140, 40));
        b->setAnchorPoint(Vec2());
        b->setPosition(10, 10);
        b->setFontSize(20);
        b->setFontColor(Color3B(255, 0, 0));
        b->setPlaceHolder("name");
        b->setInputFlag(flag);
        b->setText(text);
        // The RefPtr returned here is a temporary that lives to the end of the calling statement,
        // long enough for draw to use the raw pointer.
        return RefPtr<EditBox>(b);
    };
    draw(box("", EditBox::InputFlag::None).get());
    const std::string placeholder = inkBox(20);
    ASSERT_NE(placeholder, "none");
    EXPECT_EQ(at(10 + static_cast<int>(EditBox::TEXT_INSET) - 1, 30).r, 0);
    bool grey = false;  // the placeholder's own colour
    // One pixel of the exact shade is enough, since smoothed glyph edges take other shades. The
    // font colour is red, so grey cannot come from it.
    for (int x = 10; x < 150 && !grey; ++x) {
        for (int y = 10; y < 50 && !grey; ++y) grey = rgbAt(x, y) == Color3B(127, 127, 127);
    }
    EXPECT_TRUE(grey);

    draw(box("WWW", EditBox::InputFlag::Password).get());
    const std::string masked = inkBox(20);
    draw(box("***", EditBox::InputFlag::None).get());
    // The password WWW must take up the same box as three typed asterisks, so the mask has one
    // asterisk per character.
    EXPECT_EQ(masked, inkBox(20));
    EXPECT_EQ(at(25, 30).g, 0);  // in the font colour

    // A text longer than the box is cut at its edge.
    draw(box(std::string(40, 'W'), EditBox::InputFlag::None).get());
    EXPECT_EQ(rgbAt(150, 30), kBlack);
    EXPECT_NE(inkBox(20), "none");
}

TEST_F(WidgetDrawTest, ShownWebViewsAreFramedRectanglesOverTheScene) {
    resize(200, 120);
    RefPtr<LayerColor> scene(LayerColor::create(Color4B(kBlue, 255), 200, 120));
    RefPtr<WebView> view(WebView::create());
    // In a window 120 high, a top at 10 and a height of 60 put the lower edge at 120 - 10 - 60 =
    // 50, counted from the bottom. The columns run from 20 to 180.
    view->setRect(20, 10, 160, 60);  // from the window's top-left
    view->loadURL("https://example.com/notice");
    draw(scene.get());
    // Frame rows from the bottom: the view spans y 50 to 110.
    EXPECT_EQ(rgbAt(100, 55), Color3B(255, 255, 255));
    EXPECT_EQ(rgbAt(20, 80), Color3B(64, 64, 64));
    EXPECT_EQ(rgbAt(19, 80), kBlue);
    EXPECT_EQ(rgbAt(100, 111), kBlue);
    bool address = false;  // dark ink near the top-left inside
    // The search starts at column 25, clear of the dark frame line at column 20, which would
    // otherwise count as text.
    for (int y = 80; y < 105 && !address; ++y) {
        for (int x = 25; x < 120 && !address; ++x) address = rgbAt(x, y).r < 100;
    }
    EXPECT_TRUE(address);

    view->setVisible(false);
    draw(scene.get());
    EXPECT_EQ(mismatches(0, 0, width_, height_, kBlue), "");
    // Shown again first, so that the empty result after destroy comes from destroy and not from
    // the view still being hidden.
    view->setVisible(true);
    view->destroy();
    draw(scene.get());
    EXPECT_EQ(mismatches(0, 0, width_, height_, kBlue), "");
}

}  // namespace
}  // namespace zorvi::testing
