#pragma once
// The version bookkeeping of each launch. Static operations only.
class VersionUpManager {
public:
    // True when the installed version code is above the stored "old_version", which is then
    // raised to it (and the review prompt starts over). A fresh install ("old_version" 0)
    // also marks the old transfer records as cleaned and the current language's privacy
    // policy as not yet consented to.
    static bool checkVersionUp();
    // The first-run flags: the new-user values when oldVersion is 0, the old-user values
    // (and at least six login days) for an update from an install that predates them,
    // nothing otherwise. The second argument is not used.
    static void initUserData(int oldVersion, int unused);
    // True when the installed version code is at least the configuration's "latest_version".
    static bool isAppLatestVersion();

    VersionUpManager() = delete;
};
