#pragma once
// The daily refill on a new calendar day, and the one writer of the daily story count
// ("heart_stock_num").
//
// A process-wide node: the first getInstance() (the splash screen) makes it, which sends
// the first time request, and keeps one reference for the life of the process; it is never
// placed in a scene but marked running, so its 1 s timer fires. Each return to the
// foreground raises a flag that the timer turns into a time request within about a second.
// Every answer goes to RecoveryHeartNtpResult, which decides whether a new day began.
// Rendering thread.
#include <memory>

#include "Classes/foundation/NtpManager.h"
#include "Classes/story/RecoveryHeartNtpResult.h"
#include "engine/scene/Node.h"

class RecoveryTimeManager : public zorvi::Node {
public:
    static RecoveryTimeManager* getInstance();
    // Made and initialised like the singleton, but not kept as it.
    ZORVI_CREATE_FUNC(RecoveryTimeManager)

    bool init() override;

    // Sends a time request now.
    void syncNtp();
    // Every 1.0 s: a raised re-sync flag becomes a time request.
    void RecoveryHeartTimerHandler(float dt);
    void onWindowForeground(zorvi::Ref* object);

    // Writes the daily story count as given; callers keep it within 0-5.
    static void updateHeartStockNum(int n);

    // Ends the timer and the observation and detaches the time client (for managers made by
    // create(); the singleton lives to the end of the process).
    void stop();

    bool isResyncRequested() const { return m_resync; }
    NtpManager* getNtpManager() const { return m_ntp.get(); }

    ~RecoveryTimeManager() override;

private:
    std::unique_ptr<RecoveryHeartNtpResult> m_result;
    zorvi::RefPtr<NtpManager> m_ntp;
    bool m_resync = false;
};
