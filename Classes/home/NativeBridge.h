#pragma once
// The mail hand-over to the Java side: the device's mail composer opens addressed and filled
// in. Static operations only; synchronous, on the calling thread.
class NativeBridge {
public:
    // MainActivity.sendMail(to, subject, body); nothing when the Java side lacks it. The texts
    // are not logged: the body may carry the player's transfer ID and password.
    static void sendMail(const char* to, const char* subject, const char* body);

    NativeBridge() = delete;
};
