#include "dialogs/ListChoiceDialog.h"

#include "document/ProjectDocument.h"
#include "document/ProjectMerge.h"
#include "foundation/FilePaths.h"

#include <string>

namespace modelyard {

ListChoiceDialog::ListChoiceDialog(KitWindow* parent, ProjectMerge& merge)
    : ListChoiceDialogLayout(parent, ResId(resourceId), true), merge_(merge)
{
    ProjectDocument& source = merge.source();
    const std::string caption = fixedText547.text().chars();
    const DynString path = joinPathChars(source.documentFolder().chars(), source.fileName().chars());
    fixedText547.setText(KitString((caption + " " + path.chars()).c_str()));
    merge.fillChoiceList(multiListBox556);
    okButton1.disable();
    multiListBox556.swapSelectHandler(Delegate::to<&ListChoiceDialog::onSelect>(this));
    pushButton557.setClickHandler(Delegate::to<&ListChoiceDialog::onSelectAll>(this));
    pushButton558.setClickHandler(Delegate::to<&ListChoiceDialog::onSelectNone>(this));
    pushButton99.setClickHandler(Delegate::to<&ListChoiceDialog::onDependencies>(this));
    okButton1.setClickHandler(Delegate::to<&ListChoiceDialog::onOk>(this));
}

void ListChoiceDialog::enableOk()
{
    if (multiListBox556.selectedCount() > 0)
        okButton1.enable();
    else
        okButton1.disable();
}

long ListChoiceDialog::onSelect(KitWindow*)
{
    enableOk();
    return 1;
}

long ListChoiceDialog::onSelectAll(KitWindow*)
{
    multiListBox556.control().selectAll();
    enableOk();
    return 1;
}

long ListChoiceDialog::onSelectNone(KitWindow*)
{
    multiListBox556.clearSelection();
    enableOk();
    return 1;
}

long ListChoiceDialog::onDependencies(KitWindow*)
{
    merge_.selectDependencies(multiListBox556);
    enableOk();
    return 1;
}

long ListChoiceDialog::onOk(KitWindow*)
{
    merge_.perform(multiListBox556, checkBox466.isChecked());
    endDialog(1);
    return 1;
}

}  // namespace modelyard
