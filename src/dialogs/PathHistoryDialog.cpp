/*
 * Keeps recently confirmed texts in the program profile and offers them in a combo box. The
 * constructor loads them through readHistory; onOk puts the current text in front of the listed
 * ones and writes the result back. Both directions share the section, the count key and the
 * numbering from 0, so these have to change together.
 */
#include "dialogs/PathHistoryDialog.h"

#include "kit/KitProfile.h"
#include "ui/ProgramShell.h"

#include <string>

namespace modelyard {
namespace {

KitString entryKey(std::size_t index)
{
    return KitString((std::string(PathHistoryDialog::entryKeyPrefix) + std::to_string(index)).c_str());
}

}  // namespace

std::vector<KitString> PathHistoryDialog::readHistory(KitProfile& profile)
{
    profile.selectSection(KitString(section));
    // A missing count reads as "0", and zero or a negative number skips the loop, so the history
    // is then empty.
    const std::int32_t count = profile.readKey(KitString(countKey), KitString("0")).toInt32();
    std::vector<KitString> history;
    // A count from a damaged profile cannot make the dialog read past what it keeps.
    for (std::int32_t index = 0; index < count && index < std::int32_t(maxEntries); ++index) {
        KitString entry = profile.readKey(entryKey(std::size_t(index)));
        if (!entry.isEmpty())
            history.push_back(entry);
    }
    return history;
}

PathHistoryDialog::PathHistoryDialog(KitWindow* parent) : Dialog9208Layout(parent, ResId(resourceId), true)
{
    okButton1.setClickHandler(Delegate::to<&PathHistoryDialog::onOk>(this));
    KitProfile* profile = programShell().programProfile();
    if (!profile)
        return;
    const std::vector<KitString> history = readHistory(*profile);
    for (const KitString& entry : history)
        comboBox8011.insertText(entry);
    if (!history.empty())
        comboBox8011.setText(history.front());
}

long PathHistoryDialog::onOk(KitWindow*)
{
    if (KitProfile* profile = programShell().programProfile()) {
        const KitString first = comboBox8011.text();
        std::vector<KitString> history{first};
        // The new text takes one place, so at most nine listed entries (positions 0 to 8) are
        // looked at. With A, B, C listed and B confirmed, the result is B, A, C.
        for (std::uint16_t position = 0; position < comboBox8011.entryCount() && position + 1u < maxEntries;
             ++position) {
            const KitString entry = comboBox8011.entryText(position);
            if (!(entry == first))
                history.push_back(entry);
        }
        profile->selectSection(KitString(section));
        // Keys left over from a longer history need no removal, since readHistory stops at this
        // count.
        profile->writeKey(KitString(countKey), KitString::fromNumber(std::int32_t(history.size())));
        for (std::size_t index = 0; index < history.size(); ++index)
            profile->writeKey(entryKey(index), history[index]);
    }
    endDialog(1);
    return 1;
}

}  // namespace modelyard
