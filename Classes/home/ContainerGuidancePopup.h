#pragma once
// The guidance page "url_container_guidance_android" in a framed popup, opened from a notice
// page's "show_container_popup" message or from the transfer screen. It does not claim the
// delegate slot: messages of the guidance page go to the popup or screen that opened it.
// Behaviour: FramedPagePopup. The caller sets parentNode and calls show().
#include <string>

#include "Classes/home/FramedPagePopup.h"

class ContainerGuidancePopup : public FramedPagePopup {
public:
    // A new popup (the int is kept; every caller gives 800); null when it cannot be made.
    static ContainerGuidancePopup* create(int height) { return zorvi::createAutoreleased<ContainerGuidancePopup>(height); }

    // The page probe of `url`, answered by onContainerGuidanceHttpRequestCompleted.
    void getContainerGuidanceFromServer(const std::string& url) { probePage(url); }
    void onContainerGuidanceHttpRequestCompleted(bool succeeded) { onProbeCompleted(succeeded); }

protected:
    const char* pageKey() const override { return "url_container_guidance_android"; }
    const char* owner() const override { return "ContainerGuidancePopup"; }
};
