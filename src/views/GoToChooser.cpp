/*
 * Each row carries its unit's pointer as the row tag, so the one handler bound to Return, double
 * click and OK gets from the selected row to the unit without comparing labels.
 */
#include "views/GoToChooser.h"

#include "model/ModuleUnit.h"
#include "document/ProjectDocument.h"
#include "ui/CenterWindow.h"
#include "ui/DrawingResources.h"

namespace modelyard {

GoToItemChooser::GoToItemChooser(KitWindow* parent, ProjectDocument& document, const std::vector<ModuleUnit*>& units)
    : GoToItemChooserLayout(parent, ResId(resourceId), true), document_(document)
{
    centerWindow(this);
    for (ModuleUnit* unit : units)
        itemList524.insertRowWithTag(unit, unit->label().toKitString(), &drawingResources().imageById(unit->icon()));
    if (!units.empty())
        itemList524.setRowSelectedAt(0, true);
    const Delegate open = Delegate::to<&GoToItemChooser::onOpen>(this);
    itemList524.swapReturnHandler(open);
    itemList524.swapDoubleClickHandler(open);
    okButton1.setClickHandler(open);
}

long GoToItemChooser::onOpen(void*)
{
    // Without a selection, npos becomes a null unit before dataAt is asked, and the dialog ends
    // without opening an item.
    const ItemListControl::Index row = itemList524.selectedRow(0);
    if (auto* unit = static_cast<ModuleUnit*>(row == ItemListControl::npos ? nullptr : itemList524.dataAt(row)))
        document_.openItem(*unit);
    endDialog(0);
    return 1;
}

}  // namespace modelyard
