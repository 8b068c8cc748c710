#pragma once
// A debug screen showing DebugUtil's panel over the whole window. It fetches the remote
// configuration as the start page does: the request goes out when the enter transition has
// finished; a failure shows AppConfigErrorPopup with this layer as its retry callback, and a
// retry sends the request again; a success shows the panel (or refreshes it, keeping its
// scroll position). The host reaches it with `--start-scene debug-info`.
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AppConfigErrorPopup.h"
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class DebugInfoLayer : public zorvi::Layer, public AppConfigResultCallBack, public AppConfigErrorPopupCallBack {
public:
    static constexpr int TAG = 10100;

    // A scene holding a new layer tagged TAG; null when the layer cannot be made.
    static zorvi::Scene* scene();

    ZORVI_CREATE_FUNC(DebugInfoLayer)
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void callback(_e_AppConfigResult_ result) override;
    void onRetry() override;
};
