#pragma once
#include <string>

namespace zorvi {

class EditBox;

// What an edit box tells its owner while the player types. Not retained by the box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    // The return key closed the keyboard (after editBoxEditingDidEnd).
    virtual void editBoxReturn(EditBox*) {}
};

}  // namespace zorvi
