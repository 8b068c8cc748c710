/*
 * Collects ad and id settings into one text and shows it in a scrollable panel on a given node.
 * getDebugInfoString() builds the text anew on each call; the load functions put a panel with it
 * on the node, and reloadDebugInfoView() replaces that panel while carrying over the scroll
 * offset. The panel is found again through PANEL_TAG alone, so no other child of the node should
 * use that tag.
 */
#include "Classes/foundation/DebugUtil.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/DrawUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ScrollView.h"

using namespace zorvi;

namespace {

// Has to equal the tag of the scroll view inside the panel; if the search finds none, a reload
// starts again at offset (0, 0).
constexpr int kScrollViewTag = 100;

// One line per candidate of the request code, in the order they would be tried.
std::string candidateLines(int code) {
    std::vector<ad_movie_ecpm_info> movies;
    AppConfigUtils::createAndSortEcpmAdMovies(code, movies);
    std::string lines;
    int position = 1;
    for (const ad_movie_ecpm_info& movie : movies) {
        // Room for the longest name and two of the widest doubles.
        char line[1024];
        // A double printed this way takes at most 314 characters, so two take 628 of the 1023
        // available. A name too long for the rest is cut, along with the line's end, and does not
        // overrun the buffer.
        std::snprintf(line, sizeof line, "    [順序: %d] %s(%s) : ecpm=%.3lf wait=%.3lf\n", position++,
                      movie.name.c_str(), movie.isReady ? "再生○" : "再生×", movie.ecpm, movie.wait);
        lines += line;
    }
    return lines;
}

const char* maioPriorityText(int priority) { return priority != 0 ? "優先zoneId通常ZoneId逆転" : "通常"; }

}  // namespace

bool DebugUtil::is_adcolony_play = false;

void DebugUtil::DebugEngineLog(const char* function, const char* pattern, ...) {
    char text[LOG_TEXT_MAX + 1];
    va_list args;
    va_start(args, pattern);
    // Text beyond LOG_TEXT_MAX bytes is cut. The finished text is then logged through "%s", so
    // percent signs in it are not read as formats again.
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    log("(%s) %s", function ? function : "", text);
}

std::string DebugUtil::getDebugInfoString() {
    char vungle[128];
    // The label and two ints of up to 11 characters each fit well within the 128 bytes.
    std::snprintf(vungle, sizeof vungle, "    Vungle視聴制限     : %d / %d\n",
                  SideStoryMovieAdController::getVungleMoviePlayCount(), AppConfigUtils::getVungleLimitForSide());
    std::string text = "=== debug info ===\n  MovieMode          : ";
    text += AppConfigUtils::getMovieMode() != 0 ? "動画無効" : "動画直接";
    text += "\n  欠片用 動画\n" + candidateLines(E_AD_REQ_PIECE);
    text += "  外伝用 動画\n" + candidateLines(E_AD_REQ_SIDE);
    text += vungle;
    text += "    maio優先タイプ\n        欠片: ";
    text += maioPriorityText(AppConfigUtils::getMaioPriorityForPiece());
    text += "\n        外伝: ";
    text += maioPriorityText(AppConfigUtils::getMaioPriorityForSide());
    text += "\n------- ID info -----\n" + CommonBridge::getIdInfoString() + "\n";
    return text;
}

void DebugUtil::loadDebugInfoView(Node* node, const Size& size, const Vec2& position) {
    loadDebugInfoView(node, getDebugInfoString(), size, position, Vec2(0, 0), false);
}

// Does not look for an earlier panel, so a second call adds another one under the same tag; use
// reloadDebugInfoView() to replace it.
void DebugUtil::loadDebugInfoView(Node* node, const std::string& text, const Size& size, const Vec2& position,
                                  const Vec2& offset, bool keepOffset) {
    if (!node) {
        log("DebugUtil::loadDebugInfoView: no node");
        return;
    }
    const Size window = Director::getInstance()->getWinSize();
    // The 20 applies to a window 640 wide and grows with it: a width of 960 gives 30.
    LayerColor* panel = createScrollView(size, Color4B(178, 255, 255, 178), text, 20 * (window.width / 640),
                                         Color3B::BLACK, offset, keepOffset);
    // Puts the panel's top edge at the top of the window when position.y is 0: a panel 400 high in
    // a window of 1136 sits at 736. A positive y moves it further up.
    panel->setPosition(Vec2(position.x, window.height - size.height + position.y));
    node->addChild(panel, PANEL_Z, PANEL_TAG);
}

void DebugUtil::reloadDebugInfoView(Node* node, const std::string& text, const Size& size, const Vec2& position) {
    if (!node) {
        log("DebugUtil::reloadDebugInfoView: no node");
        return;
    }
    if (Node* panel = node->getChildByTag(PANEL_TAG)) {
        Vec2 offset(0, 0);
        // Read before the panel is removed, since the removal can destroy the scroll view.
        if (auto* view = dynamic_cast<ScrollView*>(panel->getChildByTag(kScrollViewTag))) offset = view->getContentOffset();
        panel->removeFromParentAndCleanup(true);
        loadDebugInfoView(node, text, size, position, offset, true);
        return;
    }
    loadDebugInfoView(node, text, size, position, Vec2(0, 0), false);
}

void DebugUtil::removeDebugInfoView(Node* node) {
    // A null node is accepted silently here, while the load functions log it.
    if (!node) return;
    if (Node* panel = node->getChildByTag(PANEL_TAG)) panel->removeFromParentAndCleanup(true);
}
