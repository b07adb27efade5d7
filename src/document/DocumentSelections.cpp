// The dialogs that a diagram window opens over its document's items: settings for
// many classes at once, and owner groups for many items.
#include "dialogs/ClassSelectionDialog.h"
#include "dialogs/OwnerGroupDialog.h"
#include "document/ProjectDocument.h"

namespace modelyard {

void ProjectDocument::chooseClassesAndModules(KitWindow* parent, DiagramView& view)
{
    ClassSelectionDialog dialog(parent, view, *this);
    dialog.execute();
}

void ProjectDocument::markedObjectsDialog(KitWindow* parent, DiagramView& view)
{
    OwnerGroupDialog dialog(parent, view, *this);
    dialog.execute();
}

}  // namespace modelyard
