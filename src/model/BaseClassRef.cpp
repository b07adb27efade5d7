/*
 * Ends the tie between an inheritance link and its editor dialog, whichever goes first.
 */
#include "model/BaseClassRef.h"

#include "ui/AppDialog.h"

namespace modelyard {

BaseClassRef::~BaseClassRef()
{
    AppDialog* editor = editor_;
    // Cleared before the delete, so a forgetEditor call from the dying dialog matches nothing.
    editor_ = nullptr;
    delete editor;
}

void BaseClassRef::forgetEditor(const AppDialog* editor)
{
    if (editor_ == editor)
        editor_ = nullptr;
}

}  // namespace modelyard
