#pragma once
// The game's message box: a framed window with a message, an optional smaller second text
// and zero, one or two buttons over a half-transparent black screen, with a 0.2 s pop-in
// (none for the no-button type).
//
// Opener protocol: create, the setters (setType is required), setCallBack, add the popup to a
// node, then exec(). Type and rectangle-advert flag must be set before the popup is added:
// the advert decision is taken when it enters the scene graph. While a close, OK or
// no-button popup with the flag on is in the scene graph it shows the rectangle advert,
// hides the footer banner and sits 200 design units higher.
//
// Touches: the popup registers no touch handler of its own; taps outside its buttons reach
// the nodes below it. Its button menus take touches at priority BUTTON_TOUCH_PRIORITY, ahead
// of the modal popups at -128.
//
// Observer ownership. A plain heap observer given to setCallBack is owned: the popup deletes
// it when the popup is destroyed (exactly once). An observer that is an engine object
// (reference counted: a layer, a popup) is never deleted by the popup; instead the popup keeps
// it alive while the popup is in the scene graph, so a button pressed after its opener left
// the screen still reaches a live object. setCallBack(nullptr) detaches without deleting, and
// so does replacing an observer with another. A button pressed without observer closes the
// popup.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

#include "foundation/CustomMenu.h"
#include "foundation/PopupObserver.h"

class PopupModalLayer : public zorvi::Layer {
public:
    static constexpr int BUTTON_TOUCH_PRIORITY = -130;
    static constexpr int WINDOW_TAG = 100;
    static constexpr int BODY_TAG = 50;

    static PopupModalLayer* create();
    ~PopupModalLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setText(const std::string& text) { m_text = text; }
    void setFontSize(int size) { m_fontSize = size; }
    void setFontColor(const zorvi::Color3B& color) { m_fontColor = color; }
    void setSubText(const std::string& text) { m_subText = text; }
    void setSubFontSize(int size) { m_subFontSize = size; }
    void setSubFontColor(const zorvi::Color3B& color) { m_subFontColor = color; }
    void setType(_e_popup_type type) { m_Type = type; }
    // Takes ownership of a plain observer (see the top of this file); null detaches.
    void setCallBack(PopupObserver* observer);
    void setRectAdShow(bool show) { m_rectAdShow = show; }
    void setBtnFlash(bool flash) { m_btnFlash = flash; }

    // Builds and shows the window. Without a type it only logs.
    void exec();
    // Removes the popup from its parent with cleanup (this destroys it unless held).
    void close();

    int getType() const { return m_Type; }
    PopupObserver* getCallBack() const { return m_observer; }
    const zorvi::Size& getPopupWindowSize() const { return m_popupSize; }
    zorvi::Label* getMessageLabel() const { return m_messageLabel.get(); }
    zorvi::Label* getSubLabel() const { return m_subLabel.get(); }
    CustomMenu* getButton1() const { return m_button1.get(); }
    CustomMenu* getButton2() const { return m_button2.get(); }

private:
    // The rectangle advert shows while the popup is open.
    bool showsRectAd() const;
    void buildItems(float bodyWidth, float bodyHeight);
    CustomMenu* makeButton(const char* image, int index, float x, float y);
    // End of the pop-in: labels and button menus go into the window's body.
    void initAnimationEndCallback();
    void onButton(int index);
    // Holds or lets go of an engine-object observer while the popup is in the scene graph.
    void holdObserver(bool hold);

    zorvi::RefPtr<zorvi::Label> m_messageLabel;
    zorvi::RefPtr<zorvi::Label> m_subLabel;
    zorvi::RefPtr<CustomMenu> m_button1;
    zorvi::RefPtr<CustomMenu> m_button2;
    zorvi::RefPtr<CustomMenu> m_button3;  // never built
    bool m_rectAdShow = true;
    bool m_btnFlash = false;
    float m_scale = 1.0f;
    zorvi::Size m_winSize;
    zorvi::Size m_popupSize;
    PopupObserver* m_observer = nullptr;
    // The observer as an engine object (then not owned), or null for an owned observer.
    zorvi::Ref* m_observerRef = nullptr;
    bool m_observerHeld = false;
    int m_Type = -1;
    std::string m_text;
    std::string m_subText;
    int m_fontSize = 26;
    int m_subFontSize = 24;
    zorvi::Color3B m_fontColor{255, 255, 255};
    zorvi::Color3B m_subFontColor{255, 255, 255};
};
