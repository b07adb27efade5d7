/*
 * Runs a modal dialog whose controls come from one resource; the dialog lives on the stack while
 * it executes, and its result goes back to the caller.
 */
#include "editor/LargeEditorDialog.h"

#include "editor/EditorText.h"
#include "kit/KitTopWindow.h"

namespace modelyard {

LargeEditorDialog::LargeEditorDialog(KitWindow* parent)
    : ModalDialog(parent, ResId(resourceId)), ok(this, ResId(1)), cancel(this, ResId(2)), editor(this, ResId(3))
{
    KitResourceManager::instance().releaseResource(*this);
    setPosition(centredOnScreen(size()));
}

std::uint16_t openLargeEditorDialog(KitWindow* parent)
{
    LargeEditorDialog dialog(parent);
    dialog.setHelpId(LargeEditorDialog::editorHelpId);
    return dialog.execute();
}

}  // namespace modelyard
