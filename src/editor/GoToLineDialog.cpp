/*
 * Checks the typed line number and ends the dialog with a result the caller can use directly. The
 * Go handler tests for an empty field, then for digits, then for the range; each failure shows a
 * notice through refuse() and returns without ending the dialog.
 */
#include "editor/GoToLineDialog.h"

#include "editor/EditorText.h"
#include "foundation/StringCatalog.h"
#include "kit/KitTopWindow.h"
#include "ui/MessageBox.h"

#include <cstdlib>

namespace modelyard {

GoToLineDialog::GoToLineDialog(KitWindow* parent, std::int32_t lineCount)
    : ModalDialog(parent, ResId(resourceId)), group(this, ResId(324)), label(this, ResId(1)), number(this, ResId(2)), go(this, ResId(3)),
      cancel(this, ResId(4)), lineCount_(lineCount)
{
    KitResourceManager::instance().releaseResource(*this);
    setPosition(centredOnScreen(size()));
    go.setClickHandler(Delegate::to<&GoToLineDialog::onGo>(this));
    cancel.setClickHandler(Delegate::to<&GoToLineDialog::onCancel>(this));
}

// A refusal clears the flag, so closing is denied until a handler sets it again just before
// endDialog().
bool GoToLineDialog::onCloseRequest()
{
    return mayClose_ != 0;
}

long GoToLineDialog::onCancel(KitButton*)
{
    mayClose_ = 1;
    endDialog(0);
    return 0;
}

void GoToLineDialog::refuse(std::uint16_t text, std::int32_t helpId, const KitString& suffix)
{
    NoticeBox box(this, kitConcat(StringCatalog::kitText(text), suffix));
    box.setHelpId(helpId);
    box.execute();
    mayClose_ = 0;
}

long GoToLineDialog::onGo(KitButton*)
{
    chosenLine_ = 0;
    KitString typed = number.text();
    if (typed.isEmpty()) {
        refuse(emptyText, emptyHelp);
        return 0;
    }
    // Signs and blanks are refused here, so the conversion below sees digits alone.
    for (char c : typed.view()) {
        if (c < '0' || c > '9') {
            refuse(notDigitsText, notDigitsHelp);
            return 0;
        }
    }
    // Many digits are as far out of range as a large number.
    long value = typed.length() > 9 ? -1 : std::strtol(typed.chars(), nullptr, 10);
    // Zero stands for no valid line: with 200 lines, both 0 and 201 give 0.
    chosenLine_ = value < 1 || value > lineCount_ ? 0 : static_cast<std::int32_t>(value);
    if (!chosenLine_) {
        refuse(outOfRangeText, outOfRangeHelp, KitString::fromNumber(lineCount_));
        return 0;
    }
    mayClose_ = 1;
    endDialog(1);
    return 0;
}

}  // namespace modelyard
