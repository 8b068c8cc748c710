#pragma once
// The game's clock for everything that depends on the date.
//
// It holds the device's local wall-clock time as the time service last gave it (seconds
// from 1970-01-01 00:00:00 local time, so getTime breaks it down as UTC), advanced by the
// frame time between answers. Before the first answer it holds the device's calendar time.
// A time request goes out at construction, after every 300 s of frames and at each return
// to the foreground; every answer overwrites the clock.
//
// One clock for the process, made by the first getInstance() (the splash screen) and never
// freed: its per-frame update and its foreground observation last for the whole process.
// Rendering thread.
#include <ctime>

#include "Classes/foundation/NtpManager.h"
#include "engine/base/Ref.h"

class TimeManager : public zorvi::Ref, public NtpNowTimeCallBack {
public:
    // Frame time between two re-synchronisations.
    static constexpr float kResyncInterval = 300.0f;

    static TimeManager* getInstance();

    // A clock of its own, started as the process's clock is; the caller holds its one
    // reference and calls stop() before releasing it. For tests and benchmarks.
    static TimeManager* createUnshared();

    // The clock truncated to whole seconds, broken down as UTC (years since 1900, month
    // 0-11): after a synchronisation, the device's local date and time.
    std::tm getTime() const;
    double getClock() const { return _clock; }

    // Test seam: the clock jumps to these local wall-clock seconds, as an answer would set
    // it, without the answer's other work.
    void setTime(double localSeconds) { _clock = localSeconds; }

    // An answer of the time client.
    void callback(NtpManager* manager, double seconds) override;
    void update(float dt);
    void onWindowForeground(zorvi::Ref* object);

    // Ends the per-frame update and the observation, and detaches the time client, whose
    // answers in flight then tell nobody.
    void stop();

    NtpManager* getNtpManager() const { return _ntp.get(); }
    float getElapsed() const { return _elapsed; }

    ~TimeManager() override;

private:
    TimeManager();
    void start();
    void sync();

    zorvi::RefPtr<NtpManager> _ntp;
    double _clock = 0.0;
    float _elapsed = 0.0f;
};
