#pragma once
// Starts the process's Java VM for the host and the tests, with the Java stand-in on its
// class path, and hands it to JniHelper. Linked by programs, never by the game library: it
// is the one piece that needs libjvm.
//
// One VM per process, and never a second one, even after the first has gone: the JVM does
// not allow it. The VM lives until the process ends.
//
// Signals: the VM keeps SIGSEGV, SIGBUS, SIGFPE and SIGILL for its own use (null checks,
// safepoints), so programs that run it under ASan need handle_segv=0 and
// allow_user_segv_handler=1. It is started with -Xrs, which leaves SIGINT, SIGTERM, SIGHUP and
// SIGQUIT to the program: Ctrl-C and a time-out stop the program itself rather than
// running Java's shutdown in its place.
#include <jni.h>

#include <string>
#include <vector>

namespace zorvi {

struct JvmOptions {
    std::string classPath;    // empty: the build's stand-in jar
    std::string libraryPath;  // empty: the build's library folder (java.library.path)
    std::vector<std::string> extraOptions;  // passed on as they stand, e.g. "-Xcheck:jni"
};

class JvmLauncher {
public:
    static std::string defaultClassPath();
    static std::string defaultLibraryPath();

    // Creates the VM and gives it to JniHelper. False, with the reason in `error` and the
    // log, when it cannot (a VM already runs in the process, or the JVM refused).
    static bool start(const JvmOptions& options, std::string* error = nullptr);
    static JavaVM* getJavaVM();

    // Has the stand-in load its device profile (MainActivity.loadProfile); an empty path
    // restores the defaults. The profile's relative paths point into the writable folder of
    // FileUtils, the game's data folder. The stand-in sends setTimezoneOffset before this
    // returns. A file that cannot be used gives false with the stand-in's
    // reason ("device profile <path>: ...") in `error` and the log, and the profile in use
    // stays as it was. The first call also loads the game library into the VM.
    static bool loadDeviceProfile(const std::string& path, std::string* error = nullptr);
};

}  // namespace zorvi
