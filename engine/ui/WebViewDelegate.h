#pragma once
#include <string>

namespace zorvi {

class WebView;

// The receiver of messages that page scripts send (see WebView's receiver slot). The default
// handler ignores them. A receiver that is destroyed while it holds the slot releases it.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate();
    virtual void callbackFromJS(WebView*, const std::string&) {}
};

}  // namespace zorvi
