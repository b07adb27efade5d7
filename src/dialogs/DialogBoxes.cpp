#include "dialogs/DialogBoxes.h"

#include "foundation/StringCatalog.h"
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

}  // namespace modelyard
