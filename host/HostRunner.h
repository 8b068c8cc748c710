#pragma once
// Runs the game, headless or in a desktop window: the frame loop, the script, the scene-change
// report, the dump and the screenshots.
#include <ostream>
#include <string>
#include <vector>

#include "host/HostDisplay.h"
#include "host/HostOptions.h"
#include "host/HostScript.h"
#include "host/HostServices.h"

namespace zorvi {

class Node;
class Scene;

namespace host {

// Exit statuses of the host.
// Exit statuses of the host. A window that cannot be opened is a usage error (the options ask
// for a display there is not); a screenshot that cannot be written fails the run at its end.
enum HostStatus {
    kExitOk = 0,
    kExitUsage = 2,
    kExitScriptStep = 3,
    kExitStart = 4,
    kExitScreenshot = 5,
};

class HostRunner {
public:
    // Lines for the user (scene changes, dumps, script failures) go to `out`.
    HostRunner(const HostOptions& options, std::ostream& out);
    ~HostRunner();

    // Prepares the director, the window or screenshot folder and the first scene; false (with
    // a message on `out`) when one of them cannot be had. startFailure() is then the status.
    bool start();
    int startFailure() const { return startFailure_; }
    // Runs frames until the game ends, the script completes or fails, the frame count is
    // reached or the window is closed; returns the exit status.
    int run();

    // The frontmost visible node showing `picture` (matched by relative file name) among
    // `root` and its descendants, or null.
    static Node* findPicture(Node* root, const std::string& picture);

private:
    enum class Step { Next, Wait, Fail };

    Step runCommand(ScriptCommand& cmd);
    Step failStep(const ScriptCommand& cmd, const std::string& why);
    void tapAt(float x, float y);
    // Prints the change of the running scene, once its transition has finished; true then.
    bool reportSceneChange();
    void dumpNow();
    // The tag of the running scene's first layer; -1 during a transition or without one.
    long runningLayerTag() const;
    // Prints why a screenshot was not written and fails the run at its end.
    void screenshotFailed(const std::string& why);

    HostOptions options_;
    HostServices services_;
    HostDisplay display_;
    std::ostream& out_;
    std::vector<ScriptCommand> script_;
    bool hasScript_ = false;
    std::size_t pc_ = 0;
    long budget_ = -1;     // frames or taps left for the current waiting command
    long cooldown_ = 0;    // frames until tap-until-picture taps again
    Scene* lastScene_ = nullptr;  // only compared, never dereferenced
    std::string failure_;
    std::string lastLayerClass_;
    int startFailure_ = kExitStart;
    bool screenshotFailed_ = false;
};

}  // namespace host
}  // namespace zorvi
