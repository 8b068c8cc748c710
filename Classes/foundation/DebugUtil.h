#pragma once
// Debugging helpers: the switch that sends reward movies to AdColony instead of the eCPM
// order, a log line naming its function, and a scrolling panel of the reward-movie
// configuration as the game sees it (candidates in order with eCPM and wait, the movie mode,
// the Vungle limit, Maio's priorities and the Java side's device identifiers).
//
// The panel is a child of the node it is shown on, tag PANEL_TAG at z 10, its top edge
// position.y above the window's top edge (so a position of (0, 0) puts it at the top left);
// its scroll view is the panel's child tag 100.
//
// All static; rendering thread.
#include <string>

#include "engine/base/Geometry.h"

namespace zorvi {
class Node;
}

class DebugUtil {
public:
    static constexpr int PANEL_TAG = 956321;
    static constexpr int PANEL_Z = 10;
    // Longest formatted text of one DebugEngineLog line, in bytes.
    static constexpr int LOG_TEXT_MAX = 16384;

    // Reward movies go to AdColony while set; false at process start.
    static bool is_adcolony_play;
    static void setAdColonyPlayMode(bool on) { is_adcolony_play = on; }
    static bool isAdColonyPlayMode() { return is_adcolony_play; }

    // Logs "(" + function + ") " + the formatted text, cut to LOG_TEXT_MAX bytes.
    static void DebugEngineLog(const char* function, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    // The panel's text.
    static std::string getDebugInfoString();

    // The panel of getDebugInfoString(), scrolled to the top of its text.
    static void loadDebugInfoView(zorvi::Node* node, const zorvi::Size& size, const zorvi::Vec2& position);
    // The panel of `text`; with keepOffset at `offset`, else scrolled to the top.
    static void loadDebugInfoView(zorvi::Node* node, const std::string& text, const zorvi::Size& size,
                                  const zorvi::Vec2& position, const zorvi::Vec2& offset, bool keepOffset);
    // Replaces the panel with one of `text` scrolled as far as the old one was; without a
    // panel, shows a new one scrolled to the top.
    static void reloadDebugInfoView(zorvi::Node* node, const std::string& text, const zorvi::Size& size,
                                    const zorvi::Vec2& position);
    // Nothing when the node has no panel.
    static void removeDebugInfoView(zorvi::Node* node);

    DebugUtil() = delete;
};
