/*
 * Lets the user pick classes for new links and hands them back as qualified names pushed on the
 * document. The constructor fills the list and the link defaults, any later change enables OK, and
 * OK pushes the names before it ends the dialog. The flag, access and keep-as-default choices are
 * not written to the document here; they are read through the accessors, so the dialog object must
 * outlive its own run.
 */
#include "dialogs/ClassChoiceDialog.h"

#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "model/ModelClass.h"

namespace modelyard {
namespace {

constexpr std::int32_t helpBaseMode = 4;
constexpr std::int32_t helpDerivedMode = 3;

}  // namespace

ClassChoiceDialog::ClassChoiceDialog(KitWindow* parent, DocumentBase& document, bool derivedMode)
    : ClassChoiceDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    setTitle(StringCatalog::kitText(derivedMode ? derivedTitleText : baseTitleText));
    setHelpId(derivedMode ? helpDerivedMode : helpBaseMode);
    document.fillClassChoices(multiListBox483, true);
    checkBox494.setChecked(document.newLinkFlag() != 0);
    // The same mapping as in checkedOption: 1, 2, and radioButton641 for everything else.
    const std::int32_t access = document.newLinkAccess();
    (access == 1 ? radioButton640 : access == 2 ? radioButton8817 : radioButton641).setChecked(true);
    okButton1.disable();
    multiListBox483.swapSelectHandler(Delegate::to<&ClassChoiceDialog::onChange>(this));
    checkBox494.setClickHandler(Delegate::to<&ClassChoiceDialog::onChange>(this));
    radioButton640.setClickHandler(Delegate::to<&ClassChoiceDialog::onChange>(this));
    radioButton8817.setClickHandler(Delegate::to<&ClassChoiceDialog::onChange>(this));
    radioButton641.setClickHandler(Delegate::to<&ClassChoiceDialog::onChange>(this));
    okButton1.setClickHandler(Delegate::to<&ClassChoiceDialog::onOk>(this));
}

std::int32_t ClassChoiceDialog::checkedOption() const
{
    if (radioButton640.isChecked())
        return 1;
    return radioButton8817.isChecked() ? 2 : 0;
}

long ClassChoiceDialog::onChange(KitWindow*)
{
    okButton1.enable();
    return 1;
}

long ClassChoiceDialog::onOk(KitWindow*)
{
    // The loop counts selections, not list rows: with rows 2 and 5 chosen, n is 0 and 1 and
    // selectedPos turns these into the rows. A row without class data is passed over.
    for (std::uint16_t n = 0; n < multiListBox483.selectedCount(); ++n)
        if (auto* modelClass = static_cast<ModelClass*>(multiListBox483.dataAt(multiListBox483.selectedPos(n))))
            document_.pushChosenName(modelClass->qualifiedName().chars());
    endDialog(1);
    return 1;
}

}  // namespace modelyard
