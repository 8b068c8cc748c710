#pragma once

namespace zorvi {

// What the keypad dispatcher calls for the phone's keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

}  // namespace zorvi
