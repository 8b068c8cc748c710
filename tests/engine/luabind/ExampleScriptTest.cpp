// The example scene script of content/lua/README.md runs as written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/luabind/LuaBindFixture.h"

namespace zorvi::testing {
namespace {

// The first Lua block after the "## Example" heading.
std::string exampleScript() {
    std::ifstream in(std::string(ZORVI_SOURCE_DIR) + "/content/lua/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const auto section = readme.find("\n## Example");
    const auto begin = readme.find("```lua\n", section);
    const auto end = readme.find("```", begin + 7);
    if (section == std::string::npos || begin == std::string::npos || end == std::string::npos) return "";
    return readme.substr(begin + 7, end - begin - 7);
}

TEST_F(LuaBindTest, TheReadmeExampleBuildsItsWindowAndAnswersATap) {
    const std::string script = exampleScript();
    ASSERT_FALSE(script.empty());
    director()->setWinSize(Size(1080, 1920));
    auto* layer = Layer::create();
    scene()->addChild(layer);
    setGlobal("layer", layer);
    ASSERT_EQ(engine()->executeString(script, "=example"), 0);  // its pictures are missing: it goes on

    auto* window = dynamic_cast<LayerColor*>(layer->getChildByTag(20));
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->getContentSize().width, 600 * 1080 / 640.0f);
    auto* slot = dynamic_cast<Label*>(window->getChildByTag(3));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getString(), "Good morning.");
    EXPECT_TRUE(layer->isTouchEnabled());

    director()->getTouchDispatcher()->tap(Vec2(500, 500));
    frames(13);  // a 0.2 s fade, then the window removes itself
    EXPECT_EQ(layer->getChildByTag(20), nullptr);
}

}  // namespace
}  // namespace zorvi::testing
