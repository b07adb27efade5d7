/*
 * Wraps the error and question boxes used by dialogs and reads the module behind a list's selected
 * entry. requireChosenModule combines them: it looks up the module, and on failure reports the
 * error and moves the focus to the list.
 */
#include "dialogs/DialogBoxes.h"

#include "foundation/StringCatalog.h"
#include "ui/ItemDataList.h"
#include "ui/MessageBox.h"

namespace modelyard {

void showDialogError(KitWindow* parent, std::uint32_t textId, std::int32_t helpId)
{
    ErrorBox box(parent, MessageBoxStyle::ok, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
}

bool askDialogQuestion(KitWindow* parent, std::uint32_t textId, std::int32_t helpId)
{
    QueryBox box(parent, MessageBoxStyle::yesNo, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    return box.execute() == resultYes;
}

SourceModule* chosenModule(const ItemDataList& list)
{
    const std::uint16_t chosen = list.selectedPos();
    // The position is tested first, so dataAt is not asked for an entry when nothing is selected.
    // The cast relies on the list's data being SourceModule pointers.
    return chosen == ItemDataList::npos ? nullptr : static_cast<SourceModule*>(list.dataAt(chosen));
}

SourceModule* requireChosenModule(KitWindow* parent, ItemDataList& list, std::uint32_t textId, std::int32_t helpId)
{
    SourceModule* module = chosenModule(list);
    // Also reached when the selected entry carries null data. The focus moves after the box has
    // closed, and the caller still gets null and must stop.
    if (!module) {
        showDialogError(parent, textId, helpId);
        list.control().grabFocus();
    }
    return module;
}

}  // namespace modelyard
