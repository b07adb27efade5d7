/*
 * Collects names for new classes, with the flag and access of their links, and leaves making the
 * classes to the caller. The constructor loads the document's link defaults before attaching the
 * handlers, then any handled change enables OK. After the dialog ends, the caller reads the result
 * through the accessors.
 */
#include "dialogs/Dialog298.h"

#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"

namespace modelyard {

Dialog298::Dialog298(KitWindow* parent, bool derivedMode, DocumentBase& document)
    : Dialog298Layout(parent, ResId(resourceId), true)
{
    setTitle(StringCatalog::kitText(derivedMode ? derivedTitleText : baseTitleText));
    setHelpId(derivedMode ? 6 : 7);
    checkBox494.setChecked(document.newLinkFlag() != 0);
    // Codes 1 and 2 have their own buttons, and any other value selects the last one. access()
    // reverses this, so a stored 3 would be read back as 0.
    const std::int32_t access = document.newLinkAccess();
    (access == 1 ? radioButton640 : access == 2 ? radioButton8817 : radioButton641).setChecked(true);
    okButton1.disable();
    editField484.setModifyHandler(Delegate::to<&Dialog298::onChange>(this));
    checkBox494.setClickHandler(Delegate::to<&Dialog298::onChange>(this));
    radioButton640.setClickHandler(Delegate::to<&Dialog298::onChange>(this));
    radioButton8817.setClickHandler(Delegate::to<&Dialog298::onChange>(this));
    radioButton641.setClickHandler(Delegate::to<&Dialog298::onChange>(this));
    editField484.grabFocus();
}

std::int32_t Dialog298::access() const
{
    if (radioButton640.isChecked())
        return 1;
    return radioButton8817.isChecked() ? 2 : 0;
}

long Dialog298::onChange(KitWindow*)
{
    okButton1.enable();
    return 1;
}

}  // namespace modelyard
