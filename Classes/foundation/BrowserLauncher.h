#pragma once
// Opens a web address in the external browser through the activity's static `launchUrl`,
// and the two web-view calls that share its lookup. The lookup is its own rather than the
// engine's: it asks the VM for the calling thread's environment, attaching the thread when it
// has none, so any thread may call. Its failures go to the log under "BrowserLauncher:"; a
// failed lookup opens nothing.
class BrowserLauncher {
public:
    static void launchUrl(const char* url);

    BrowserLauncher() = delete;
};

void launchUrlJNI(const char* url);
void addWebViewJNI(const char* url);
void closeWebViewJNI();
