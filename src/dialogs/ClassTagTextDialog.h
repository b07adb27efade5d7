#pragma once
// ClassTagTextDialog: the modal dialog of a class's tag text.

#include "dialogs/layouts/ClassTagTextDialogLayout.h"

namespace modelyard {

class ModelClass;

// Run by ModelClass::openTagTextDialog. OK writes the text and ends with 1; Cancel
// ends with 0 and writes nothing. For a class the user may not change the text is
// read-only and OK stays disabled.
class ClassTagTextDialog : public ClassTagTextDialogLayout {
public:
    static constexpr std::int32_t placeholderMenuType = 5;

    ClassTagTextDialog(KitWindow* parent, ModelClass& modelClass);

private:
    long onOk(KitButton*);
    long onModified(void*);

    ModelClass& class_;
};

}  // namespace modelyard
