#pragma once
// What the prologue skip question reports to the story scene that opened it. Each call comes
// after the popup has been dismissed, so the scene may replace itself at once.
class PrologueSkipPopupListener {
public:
    virtual ~PrologueSkipPopupListener() {}
    virtual void onClickOk() = 0;
    virtual void onClickCancel() = 0;
};
