#pragma once
// Told the answer of the language confirmation (LangChangePopup).
class LangChangePopupListener {
public:
    virtual ~LangChangePopupListener() = default;
    virtual void onClickOk() = 0;
    virtual void onClickCancel() = 0;
};
