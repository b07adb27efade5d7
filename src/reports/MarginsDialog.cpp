/*
 * Lets the user edit four margins kept as number keys in a section of a profile. The constructor
 * selects the section and fills the fields; OK checks all four fields before it writes the first
 * key, so a bad entry leaves the stored margins untouched. The profile is borrowed and must
 * outlive the dialog.
 */
#include "reports/MarginsDialog.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "reports/PrintJob.h"

#include <cstdlib>

namespace modelyard {
namespace {

// In the order of the edit fields 1 to 4; reading and writing both pair them by index.
constexpr std::uint32_t marginKeys[4] = {PrintJob::leftMarginKey, PrintJob::rightMarginKey, PrintJob::topMarginKey,
                                         PrintJob::bottomMarginKey};

// A number of decimal digits that fits 16 bits; false for anything else.
bool readDigits(const KitString& text, std::uint16_t& value)
{
    // Five digits make at most 99999, so the sum below cannot overflow 32 bits before the range
    // check.
    if (text.isEmpty() || text.length() > 5)
        return false;
    std::uint32_t number = 0;
    for (char c : text.view()) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + std::uint32_t(c - '0');
    }
    if (number > 0xFFFF)
        return false;
    value = std::uint16_t(number);
    return true;
}

}  // namespace

MarginsDialog::MarginsDialog(KitWindow* parent, KitProfile& profile, bool useReportSection, std::uint16_t shownDefault)
    : MarginsDialogLayout(parent, ResId(resourceId), true), profile_(profile), useReportSection_(useReportSection ? 1 : 0)
{
    selectSection();
    KitTextField* fields[4] = {&editField1, &editField2, &editField3, &editField4};
    for (int i = 0; i < 4; ++i) {
        const KitString text = profile_.readKey(StringCatalog::kitText(marginKeys[i]), KitString::fromNumber(shownDefault));
        // A stored text is cut to its leading number: "25mm" shows as 25, and a text without one
        // as 0.
        fields[i]->setText(KitString::fromNumber(std::uint16_t(std::strtoul(text.chars(), nullptr, 10))));
    }
    okButton1.setClickHandler(Delegate::to<&MarginsDialog::onOk>(this));
}

void MarginsDialog::selectSection()
{
    profile_.selectSection(
        StringCatalog::kitText(useReportSection_ ? PrintJob::reportMarginsSection : PrintJob::diagramMarginsSection));
}

long MarginsDialog::onOk(KitWindow*)
{
    const KitTextField* fields[4] = {&editField1, &editField2, &editField3, &editField4};
    std::uint16_t values[4];
    for (int i = 0; i < 4; ++i)
        if (!readDigits(fields[i]->text(), values[i]))
            return 1;
    // Selected again because the profile is shared and its current section could have changed
    // while the dialog was open.
    selectSection();
    for (int i = 0; i < 4; ++i)
        profile_.writeKey(StringCatalog::kitText(marginKeys[i]), KitString::fromNumber(values[i]));
    endDialog(1);
    return 1;
}

}  // namespace modelyard
