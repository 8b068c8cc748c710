/*
 * Drives the game frame by frame and tells the user what it shows. start() has to succeed before
 * run(): it opens the display, brings up the services, parses the script, then launches the
 * application or a chosen scene. In run() each turn polls the window, executes script commands
 * until one needs a frame, steps the director once, reports a scene change and paces itself. A
 * waiting command is called again on the next frame, its progress kept in budget_ and cooldown_
 * until run() advances pc_ and resets both. Breaking out of the loop leads to the closing dump,
 * the end screenshot and the exit status.
 */
#include "host/HostRunner.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/director/Application.h"
#include "engine/director/ApplicationFactory.h"
#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/WebView.h"
#include "host/SceneDump.h"
#include "host/WindowInput.h"

namespace zorvi {
namespace host {
namespace {

// Without a script, a frame count or a game that ends itself, the run stops here.
constexpr long kDefaultFrames = 60;
// tap-until-picture taps every this many frames.
constexpr long kTapInterval = 10;
// Frames a paced run may fall behind before it stops catching up.
constexpr int kMaxLag = 4;

// Accepts the exact name or a trailing part that begins right after a '/'. For shown
// "ui/title.png" and wanted "title.png" the sizes are 12 and 9, and index 2 holds the '/', so it
// matches; "mytitle.png" does not.
bool pictureMatches(const std::string& shown, const std::string& wanted) {
    if (shown.empty()) return false;
    if (shown == wanted) return true;
    return shown.size() > wanted.size() &&
           shown.compare(shown.size() - wanted.size(), wanted.size(), wanted) == 0 &&
           shown[shown.size() - wanted.size() - 1] == '/';
}

// The frontmost visible edit box that passes `accept`, or null.
EditBox* frontmostEditBox(Node* root, const std::function<bool(EditBox*)>& accept) {
    EditBox* found = nullptr;
    if (!root) return nullptr;
    // Nodes drawn later lie on top, so each match overwrites the one before and the last one left
    // is the frontmost.
    root->visitInDrawOrder([&](Node* n) {
        auto* box = dynamic_cast<EditBox*>(n);
        if (box && box->isVisibleInTree() && accept(box)) found = box;
    });
    return found;
}

// `root` must not be null here, unlike in the other two searches; runCommand checks the scene
// before calling.
Node* frontmostWithTag(Node* root, long tag) {
    Node* found = nullptr;
    root->visitInDrawOrder([&](Node* n) {
        if (n->getTag() == tag && n->isVisibleInTree()) found = n;
    });
    return found;
}

}  // namespace

HostRunner::HostRunner(const HostOptions& options, std::ostream& out)
    : options_(options), out_(out) {}

// The observer set in start() captures `this`, so it has to be removed before the runner goes
// away.
HostRunner::~HostRunner() { WebView::setObserver(nullptr); }

Node* HostRunner::findPicture(Node* root, const std::string& picture) {
    Node* found = nullptr;
    if (!root) return nullptr;
    root->visitInDrawOrder([&](Node* n) {
        if (n->isVisibleInTree() && pictureMatches(n->getPictureName(), picture)) found = n;
    });
    return found;
}

// The first failing step prints its reason and returns, so later steps can count on the earlier
// ones. The script is parsed before the application launches, which keeps a malformed script from
// starting a game at all.
bool HostRunner::start() {
    Director* director = Director::getInstance();
    WebView::setObserver([this](WebView* view, const std::string& event) {
        out_ << "webview " << view->getId() << ": " << event << "\n";
    });
    director->setWinSize(Size(static_cast<float>(options_.width),
                              static_cast<float>(options_.height)));

    out_ << "data: " << options_.dataDir << "\n";
    if (!options_.screenshotDir.empty()) out_ << "screenshots: " << options_.screenshotDir << "\n";
    std::string setUpError;
    if (!display_.open(options_, setUpError)) {
        out_ << "start: " << setUpError << "\n";
        // Other failures keep the initial kExitStart.
        if (display_.windowFailed()) startFailure_ = kExitUsage;
        return false;
    }
    // The || chain stops at the first failure, so setUpError holds the message of the step that
    // failed.
    if (!services_.setUpFolders(options_, setUpError) || !services_.startJava(options_, setUpError) ||
        !services_.startServers(options_, setUpError)) {
        out_ << "start: " << setUpError << "\n";
        return false;
    }

    if (!options_.scriptFile.empty() || !options_.scriptText.empty()) {
        std::string text = options_.scriptText;
        // A script file wins over the inline text when both are given.
        if (!options_.scriptFile.empty()) {
            std::ifstream in(options_.scriptFile);
            if (!in) {
                out_ << "script: cannot read " << options_.scriptFile << "\n";
                return false;
            }
            std::stringstream file;
            file << in.rdbuf();
            text = file.str();
        }
        std::string error;
        if (!parseHostScript(text, script_, error)) {
            out_ << "script: " << error << "\n";
            return false;
        }
        // Set even when the script holds nothing but comments; run() then finishes before its
        // first frame.
        hasScript_ = true;
    }

    Application* app = Application::getInstance();
    if (!app) app = makeRegisteredApplication();
    if (app && options_.startScene.empty()) {
        if (!app->applicationDidFinishLaunching()) {
            out_ << "start: the application did not launch\n";
            return false;
        }
    }
    if (!options_.startScene.empty()) {
        // The launch is skipped, not the window it sets up: the scene is laid out and its
        // pictures sized as in a player's game.
        if (app) app->applyWindowSettings();
        std::string error;
        Scene* scene =
            SceneRegistry::getInstance()->create(options_.startScene, options_.startSceneArgs, error);
        if (!scene) {
            out_ << "start-scene: " << error << "\n";
            for (const auto& line : SceneRegistry::getInstance()->describe())
                out_ << "  " << line << "\n";
            return false;
        }
        director->runWithScene(scene);
    } else if (!app) {
        // With neither an application nor a start scene, an empty scene gives the frame loop
        // something to run.
        director->runWithScene(Scene::create());
    }
    return true;
}

void HostRunner::tapAt(float x, float y) {
    Director::getInstance()->getTouchDispatcher()->tap(Vec2(x, y));
}

// The text is kept in failure_ and printed by run(), which also sets the exit status.
HostRunner::Step HostRunner::failStep(const ScriptCommand& cmd, const std::string& why) {
    failure_ = "script line " + std::to_string(cmd.line) + ": " + why + ": " + cmd.source;
    return Step::Fail;
}

// Executes one command, or one frame's share of a waiting one. Next lets run() go on to the
// following command, Wait keeps this one current for the next frame, and Fail ends the run.
HostRunner::Step HostRunner::runCommand(ScriptCommand& cmd) {
    using K = ScriptCommand::Kind;
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    // A condition already met passes even with a max of 0. Otherwise a max of 2 tests on three
    // calls with two frames between them: the budget goes 2, 1, 0, and the third unmet call fails.
    auto waitFrames = [&](long max, bool met, const char* what) {
        if (met) return Step::Next;
        if (budget_ < 0) budget_ = max;
        if (budget_-- == 0) return failStep(cmd, what);
        return Step::Wait;
    };
    switch (cmd.kind) {
        case K::Wait:
            // A negative budget_ marks the first call for this command. "wait 2" returns Wait
            // twice and Next on the third call, so two frames pass; "wait 0" passes at once.
            if (budget_ < 0) budget_ = cmd.count;
            if (budget_-- == 0) return Step::Next;
            return Step::Wait;
        case K::Tap:
            tapAt(cmd.x, cmd.y);
            return Step::Next;
        case K::Back:
            director->getKeypadDispatcher()->dispatchBackKey();
            return Step::Next;
        case K::Dump:
            dumpNow();
            return Step::Next;
        case K::Shot: {
            std::string error;
            if (!display_.saveNamedShot(scene, cmd.text, error)) return failStep(cmd, error);
            return Step::Next;
        }
        case K::TapPicture:
        case K::TapPictureUnder: {
            Node* root = scene;
            if (cmd.kind == K::TapPictureUnder) {
                // Narrows the search to the subtree of the tagged node, so the same picture
                // elsewhere in the scene is not tapped.
                root = scene ? frontmostWithTag(scene, cmd.tag) : nullptr;
                if (!root) return failStep(cmd, "no visible node with that tag");
            }
            Node* node = findPicture(root, cmd.text);
            if (!node) return failStep(cmd, "no visible node shows that picture");
            const Size& s = node->getContentSize();
            // The centre is taken in the node's own space, (50, 20) for a 100 by 40 node, and
            // converted to world space so that the positions of its parents are taken into
            // account.
            const Vec2 centre = node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
            tapAt(centre.x, centre.y);
            return Step::Next;
        }
        case K::TapUntilPicture: {
            // Looked for on each call, also between taps, so the command ends as soon as the
            // picture shows.
            if (findPicture(scene, cmd.text)) return Step::Next;
            if (budget_ < 0) budget_ = cmd.count;
            if (cooldown_ > 0) {
                --cooldown_;
                return Step::Wait;
            }
            // The budget counts taps, not frames. With a MAX of 2 the taps fall on the command's
            // frames 0 and 10, and frame 20 fails if the picture is still absent.
            if (budget_-- == 0) return failStep(cmd, "the picture did not show");
            tapAt(cmd.x, cmd.y);
            // The tap's own frame is one of the interval, hence the minus one.
            cooldown_ = kTapInterval - 1;
            return Step::Wait;
        }
        case K::WaitPicture:
            return waitFrames(cmd.count, findPicture(scene, cmd.text) != nullptr,
                              "the picture did not show");
        case K::WaitScene: {
            bool met = false;
            // A running transition never counts as the awaited scene. The tag compared is that of
            // the scene's first child, its layer, not of the scene itself.
            if (scene && !dynamic_cast<TransitionScene*>(scene) && !scene->getChildren().empty())
                met = scene->getChildren().front()->getTag() == cmd.tag;
            return waitFrames(cmd.count, met, "the scene did not come");
        }
        case K::Type:
        case K::TypeTag:
        case K::TypeAt: {
            // Plain "type" takes the frontmost visible box whatever its tag or place; the other
            // two forms narrow the choice.
            EditBox* box = frontmostEditBox(scene, [&](EditBox* b) {
                if (cmd.kind == K::TypeTag) return b->getTag() == cmd.tag;
                if (cmd.kind == K::TypeAt) return b->containsWindowPoint(Vec2(cmd.x, cmd.y));
                return true;
            });
            if (!box) return failStep(cmd, "no visible edit box");
            box->typeText(cmd.text);
            return Step::Next;
        }
        case K::PageMessage: {
            WebView* view = WebView::getFrontmostShown();
            if (!view) return failStep(cmd, "no web view is shown");
            view->deliverPageMessage(cmd.text);
            return Step::Next;
        }
    }
    return Step::Next;
}

bool HostRunner::reportSceneChange() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // Returning without touching lastScene_ during a transition leaves the change to be reported
    // once the real scene runs.
    if (!scene || scene == lastScene_ || dynamic_cast<TransitionScene*>(scene)) return false;
    lastScene_ = scene;
    const auto& children = scene->getChildren();
    const Node* layer = children.empty() ? scene : children.front();
    // Kept for run(), which hands it to saveSceneShot right after this returns true. A scene
    // without children is reported as itself.
    lastLayerClass_ = layer->getClassName();
    out_ << "scene: " << lastLayerClass_ << " tag=" << layer->getTag() << "\n";
    if (options_.dump) dumpNow();
    return true;
}

long HostRunner::runningLayerTag() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<TransitionScene*>(scene) || scene->getChildren().empty()) return -1;
    return scene->getChildren().front()->getTag();
}

void HostRunner::screenshotFailed(const std::string& why) {
    out_ << "screenshot: " << why << "\n";
    // Only noted here, so the run continues; run() turns it into an exit status at the end.
    screenshotFailed_ = true;
}

void HostRunner::dumpNow() {
    out_ << dumpTree(Director::getInstance()->getRunningScene());
    out_.flush();
}

int HostRunner::run() {
    Director* director = Director::getInstance();
    // The game is stepped by this same interval each frame, however long the frame really took,
    // paced or not.
    const float dt = static_cast<float>(director->getAnimationInterval());
    long frameLimit = options_.frames;
    // An application, a script or a window can end the run by itself, so the default limit applies
    // when there is none of them.
    if (frameLimit < 0 && !hasScript_ && !Application::getInstance() && !display_.isWindow())
        frameLimit = kDefaultFrames;
    const bool paced = options_.realtime || display_.isWindow();
    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(director->getAnimationInterval()));
    WindowInput windowInput(static_cast<float>(options_.height));

    auto next = std::chrono::steady_clock::now();
    int status = kExitOk;
    for (long frame = 0;; ++frame) {
        // Tested before the frame runs: a limit of 3 steps frames 0, 1 and 2, and a limit of 0
        // steps none.
        if (frameLimit >= 0 && frame >= frameLimit) break;
        if (display_.isWindow() && !windowInput.pollEvents()) break;
        // Commands that need no frame run back to back; a tap or a wait ends the turn.
        while (hasScript_ && pc_ < script_.size()) {
            ScriptCommand& cmd = script_[pc_];
            // Input reaches the game one event a frame, as on a phone.
            const bool input = cmd.kind != ScriptCommand::Kind::Wait &&
                               cmd.kind != ScriptCommand::Kind::Dump &&
                               cmd.kind != ScriptCommand::Kind::Shot &&
                               cmd.kind != ScriptCommand::Kind::WaitPicture &&
                               cmd.kind != ScriptCommand::Kind::WaitScene &&
                               cmd.kind != ScriptCommand::Kind::TapUntilPicture;
            // tap-until-picture is left out of `input` because it returns Wait after tapping,
            // which already ends the turn; when its picture is found, the next command may run in
            // the same frame.
            const Step step = runCommand(cmd);
            if (step == Step::Fail) {
                out_ << failure_ << "\n";
                status = kExitScriptStep;
                break;
            }
            if (step == Step::Wait) break;
            ++pc_;
            // The next command must find a negative budget_, or it would take up the leftover
            // count as its own.
            budget_ = -1;
            cooldown_ = 0;
            if (input) break;
        }
        if (status != kExitOk) break;
        // No frame follows the last command, so the closing dump and screenshot show the state it
        // left.
        if (hasScript_ && pc_ >= script_.size()) break;

        director->mainLoop(dt);
        // reportSceneChange() has to stand first: it prints the change even when there is no
        // screenshot folder.
        if (reportSceneChange() && display_.hasScreenshotFolder()) {
            std::string error;
            if (!display_.saveSceneShot(director->getRunningScene(), lastLayerClass_, error))
                screenshotFailed(error);
        }
        display_.showFrame(director->getRunningScene());
        if (director->isEnded()) {
            out_ << "end: director\n";
            break;
        }
        if (paced) {
            // A run that fell behind (a slow frame, a stopped process) starts pacing afresh
            // rather than rushing through the frames it missed.
            const auto now = std::chrono::steady_clock::now();
            // With 20 ms frames, a lag of 50 ms keeps the old schedule, and the sleeps return at
            // once until it has caught up. A lag of 100 ms exceeds the 80 ms allowed, so the next
            // frame is due 20 ms from now.
            next = now - next > kMaxLag * frameTime ? now + frameTime : next + frameTime;
            std::this_thread::sleep_until(next);
        }
    }
    // Reached after a failed script step too, so the dump shows the scene in which it failed.
    if (options_.dump) {
        out_ << "-- end of run\n";
        dumpNow();
    }
    if (display_.hasScreenshotFolder()) {
        std::string error;
        if (!display_.saveEndShot(director->getRunningScene(), error)) screenshotFailed(error);
    }
    // A failed script step keeps its own status even if a screenshot failed as well.
    if (status == kExitOk && screenshotFailed_) status = kExitScreenshot;
    // The line stands for full success: closing the window early, reaching the frame limit first
    // or a failed screenshot suppresses it.
    if (status == kExitOk && hasScript_ && pc_ >= script_.size() && !options_.completionLine.empty() &&
        (options_.completionSceneTag < 0 || runningLayerTag() == options_.completionSceneTag))
        out_ << options_.completionLine << "\n";
    return status;
}

}  // namespace host
}  // namespace zorvi
