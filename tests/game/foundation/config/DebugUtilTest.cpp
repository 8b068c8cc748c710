// The debug panel and its helpers without a Java side: the text with no configuration,
// placing, replacing and removing the panel, the log line and the AdColony switch.
#include <gtest/gtest.h>

#include <string>

#include "Classes/foundation/DebugUtil.h"
#include "ConfigFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace config_test {
namespace {

using DebugUtilTest = ConfigTest;

// Builds the seven lines expected for one request code when nothing is configured. The rank starts
// at 1, while ecpm and wait print as 0.000 and the mark after the name stands for a movie that is
// not ready.
std::string lines(const char* const names[7]) {
    std::string text;
    for (int i = 0; i < 7; ++i)
        text += "    [順序: " + std::to_string(i + 1) + "] " + names[i] + "(再生×) : ecpm=0.000 wait=0.000\n";
    return text;
}

TEST_F(DebugUtilTest, WithoutConfigurationEveryCandidateReadsZeroInTheListOrder) {
    const char* const order[7] = {"Vungle", "Maio", "Adcolony", "Smaad", "Chartboost", "Admob", "AppLovin"};
    // With every ecpm at zero the sort has only ties, so both sections show the same unsorted
    // order and can share one list.
    const std::string expected = "=== debug info ===\n"
                                 "  MovieMode          : 動画直接\n"
                                 "  欠片用 動画\n" + lines(order) +
                                 "  外伝用 動画\n" + lines(order) +
                                 "    Vungle視聴制限     : 0 / 0\n"
                                 "    maio優先タイプ\n"
                                 "        欠片: 通常\n"
                                 "        外伝: 通常\n"
                                 "------- ID info -----\n"
                                 "\n";
    EXPECT_EQ(DebugUtil::getDebugInfoString(), expected);

    // Only the side setting gets a priority. The piece line must therefore stay as it was, which
    // shows that the panel reads the two settings separately.
    ASSERT_EQ(AppConfig::getInstance()->loadText(
                  R"({"ad": {"movie": {"movie_mode": 1, "side_setting": {"maio_priority": 2, "vungle_limit": 3}}}})"),
              E_APP_CONFIG_RESULT_SUCCESS);
    const std::string text = DebugUtil::getDebugInfoString();
    EXPECT_NE(text.find("  MovieMode          : 動画無効\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    Vungle視聴制限     : 0 / 3\n"), std::string::npos) << text;
    // Both lines are searched for as one string, so they must also stand next to each other in
    // this order.
    EXPECT_NE(text.find("        欠片: 通常\n        外伝: 優先zoneId通常ZoneId逆転\n"), std::string::npos) << text;
}

std::string numberedLines(int count, const std::string& word) {
    std::string text;
    for (int i = 0; i < count; ++i) text += word + " " + std::to_string(i) + "\n";
    return text;
}

// Returns null both when the holder has no panel and when the panel's child with tag 100 is not a
// ScrollView, so callers check the result before using it.
zorvi::ScrollView* scrollViewOf(zorvi::Node* node) {
    zorvi::Node* panel = node->getChildByTag(DebugUtil::PANEL_TAG);
    return panel ? dynamic_cast<zorvi::ScrollView*>(panel->getChildByTag(100)) : nullptr;
}

TEST_F(DebugUtilTest, PanelIsPlacedFromTheTopAndAReloadKeepsWhereItWasScrolled) {
    zorvi::Layer* holder = zorvi::Layer::create();
    director()->getRunningScene()->addChild(holder);
    const zorvi::Size size(400, 300);

    // Nothing to remove, nothing to keep.
    DebugUtil::removeDebugInfoView(holder);
    EXPECT_TRUE(holder->getChildren().empty());
    DebugUtil::reloadDebugInfoView(holder, numberedLines(60, "line"), size, zorvi::Vec2(10, -20));
    zorvi::Node* panel = holder->getChildByTag(DebugUtil::PANEL_TAG);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getZOrder(), DebugUtil::PANEL_Z);
    EXPECT_FLOAT_EQ(panel->getPosition().x, 10);
    // The offset is measured from the top of the window, while y grows upwards: 1136 - 300 - 20
    // puts the panel's lower edge at 816.
    EXPECT_FLOAT_EQ(panel->getPosition().y, 1136 - 300 - 20);
    zorvi::ScrollView* view = scrollViewOf(holder);
    ASSERT_NE(view, nullptr);
    // The offset places the container's lower edge. For a container 1500 high in the 300-high view
    // it is -1200, which brings the first line to the top. Adding to it moves the view further
    // down the text.
    const float top = 300 - view->getContainerSize().height;
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top);  // the first line at the top

    // The player scrolled down some way; a new text keeps that place.
    view->setContentOffset(zorvi::Vec2(0, top + 250));
    DebugUtil::reloadDebugInfoView(holder, numberedLines(60, "row"), size, zorvi::Vec2(10, -20));
    // A single child means the old panel was taken out and not covered by the new one. The view is
    // looked up again afterwards because the earlier pointer belongs to the removed panel.
    ASSERT_EQ(holder->getChildren().size(), 1u);
    view = scrollViewOf(holder);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top + 250);

    // A fresh load starts at the top again.
    DebugUtil::removeDebugInfoView(holder);
    EXPECT_TRUE(holder->getChildren().empty());
    // Unlike the reload, this call is given no text. With the panel removed first there is also no
    // scroll position to carry over.
    DebugUtil::loadDebugInfoView(holder, size, zorvi::Vec2(0, 0));
    view = scrollViewOf(holder);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 300 - view->getContainerSize().height);
    EXPECT_FLOAT_EQ(holder->getChildByTag(DebugUtil::PANEL_TAG)->getPosition().y, 1136 - 300);
}

TEST_F(DebugUtilTest, LogLineNamesItsFunctionAndIsCut) {
    zorvi::LogCapture log;
    DebugUtil::DebugEngineLog("showMovie", "code=%d network=%s", 1, "maio");
    EXPECT_TRUE(log.contains("(showMovie) code=1 network=maio"));
    log.clear();
    // The text is 100 characters too long. The expected line below keeps LOG_TEXT_MAX of them
    // after "(f) ", so the limit applies to the text and not to the function name in front.
    const std::string longText(DebugUtil::LOG_TEXT_MAX + 100, 'x');
    DebugUtil::DebugEngineLog("f", "%s", longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "(f) " + std::string(DebugUtil::LOG_TEXT_MAX, 'x'));
}

TEST_F(DebugUtilTest, AdColonySwitch) {
    EXPECT_FALSE(DebugUtil::isAdColonyPlayMode());
    DebugUtil::setAdColonyPlayMode(true);
    EXPECT_TRUE(DebugUtil::isAdColonyPlayMode());
    // The switch is static and would stay on for later tests. Reading the field directly
    // afterwards shows that the setter writes the same value the getter reports.
    DebugUtil::setAdColonyPlayMode(false);
    EXPECT_FALSE(DebugUtil::is_adcolony_play);
}

}  // namespace
}  // namespace config_test
