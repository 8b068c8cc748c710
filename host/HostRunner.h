#pragma once
// Runs the game headless: the frame loop, the script, the scene-change report and the dump.
#include <ostream>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/HostScript.h"
#include "host/HostServices.h"

namespace zorvi {

class Node;
class Scene;

namespace host {

// Exit statuses of the host.
enum HostStatus { kExitOk = 0, kExitUsage = 2, kExitScriptStep = 3, kExitStart = 4 };

class HostRunner {
public:
    // Lines for the user (scene changes, dumps, script failures) go to `out`.
    HostRunner(const HostOptions& options, std::ostream& out);
    ~HostRunner();

    // Prepares the director and the first scene; false (with a message on `out`) when the
    // start scene or the script cannot be had.
    bool start();
    // Runs frames until the game ends, the script completes or fails, or the frame count is
    // reached; returns the exit status.
    int run();

    // The frontmost visible node showing `picture` (matched by relative file name) among
    // `root` and its descendants, or null.
    static Node* findPicture(Node* root, const std::string& picture);

private:
    enum class Step { Next, Wait, Fail };

    Step runCommand(ScriptCommand& cmd);
    Step failStep(const ScriptCommand& cmd, const std::string& why);
    void tapAt(float x, float y);
    void reportSceneChange();
    void dumpNow();

    HostOptions options_;
    HostServices services_;
    std::ostream& out_;
    std::vector<ScriptCommand> script_;
    bool hasScript_ = false;
    std::size_t pc_ = 0;
    long budget_ = -1;     // frames or taps left for the current waiting command
    long cooldown_ = 0;    // frames until tap-until-picture taps again
    Scene* lastScene_ = nullptr;  // only compared, never dereferenced
    std::string failure_;
};

}  // namespace host
}  // namespace zorvi
