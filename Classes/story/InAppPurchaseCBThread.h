#pragma once
// The polling layer the heart shop carries: while it is in a running scene, each frame that
// finds isRunExe raised clears it and has InAppPurchaseManager deliver what waits. So store
// answers reach the shop only while a shop is open.
//
// isRunExe is raised by the manager's intake (any thread) after the answer is stored. Making
// a polling layer lowers it without dropping anything: answers that came while no shop was
// open are delivered with the first answer to the new shop (its product list).
#include <atomic>

#include "engine/scene/Layer.h"

class InAppPurchaseCBThread : public zorvi::Layer {
public:
    static std::atomic<bool> isRunExe;

    ZORVI_CREATE_FUNC(InAppPurchaseCBThread)
    ~InAppPurchaseCBThread() override = default;

    bool init() override;
    void update(float dt) override;
    // Raises isRunExe.
    void callbackExec();
};
