#pragma once
// The time-service client: asks the public time service for the current Japan time, falls
// back from address to address (HTTPS primary, HTTPS secondary, HTTP primary, HTTP
// secondary) and finally to the device clock, keeps the login-day bookkeeping in the
// settings store, and hands the result to its callbacks.
//
// A value object (Ref): its owner holds one reference, and every request in flight holds
// another until its answer has been handled. The callbacks are not owned (close() deletes
// the time-callback); an owner that goes away before its answers clears its callback first.
//
// Rendering thread, except timezone_diff, which the Java side's thread writes.
#include <atomic>
#include <string>

#include "engine/base/Ref.h"

namespace zorvi {
class HttpClient;
class HttpResponse;
}  // namespace zorvi

class NtpManager;

// Told how many calendar days (after forceUpdate: whole hours) passed since the previous
// stored sync.
class NtpCallBack {
public:
    virtual ~NtpCallBack() = default;
    virtual void callback(NtpManager* manager, int count) = 0;
};

// Told the device's local wall-clock time: seconds from 1970-01-01 00:00:00 local time, so
// that breaking them down as UTC gives the device's local date and time.
class NtpNowTimeCallBack {
public:
    virtual ~NtpNowTimeCallBack() = default;
    virtual void callback(NtpManager* manager, double seconds) = 0;
};

class NtpManager : public zorvi::Ref {
public:
    using ResponseSelector = void (NtpManager::*)(zorvi::HttpClient*, zorvi::HttpResponse*);
    static constexpr int kAddressCount = 4;

    // The device's offset from UTC in minutes, east positive; 540 until the Java side
    // reports the device's offset (entry point setTimezoneOffset).
    static inline std::atomic<int> timezone_diff{540};

    NtpManager(NtpCallBack* timeCallBack, NtpNowTimeCallBack* nowCallBack);
    explicit NtpManager(NtpNowTimeCallBack* nowCallBack);
    ~NtpManager() override;

    // Starts again at the first address and sends the request.
    void request();
    // Sends the request to the current address with the given response handler.
    void request(ResponseSelector selector);
    // Counts whole hours from the device clock instead of asking the service.
    void forceUpdate();
    // Deletes the time-callback and clears it.
    void close();
    // Replaces the now-callback (null: answers still keep the bookkeeping but tell nobody).
    void setNowTimeCallBack(NtpNowTimeCallBack* nowCallBack) { _nowCallBack = nowCallBack; }

    // The response handler of every request.
    virtual void callback(zorvi::HttpClient* client, zorvi::HttpResponse* response);

    const std::string& getAddress(int index) const { return _addresses[index]; }
    int getAddressIndex() const { return _index; }

private:
    void updateDaysUpdateData(const std::string& text);
    int countOverStandardTime(const std::string& text);
    int countOverHourTime(const std::string& text);
    void tellNowTime(const std::string& text);

    NtpCallBack* _timeCallBack = nullptr;
    NtpNowTimeCallBack* _nowCallBack = nullptr;
    std::string _addresses[kAddressCount];
    int _index = 0;
};
