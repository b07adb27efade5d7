#pragma once
// NameClashDialog: how a pasted class whose name the document has already goes on.

#include "dialogs/layouts/NameClashDialogLayout.h"
#include "foundation/DynString.h"

#include <cstdint>

namespace modelyard {

// Shows the taken name and a free one that the user may change. Ends with
// renameThis (also when closed otherwise), renameAll, keepThis, keepAll or
// stopAsking.
class NameClashDialog : public NameClashDialogLayout {
public:
    // Rename to the name entered; rename this and every later clash to the free name.
    static constexpr std::uint16_t renameThis = 2;
    static constexpr std::uint16_t renameAll = 50;
    // Paste into the class of that name; do so for every later clash too.
    static constexpr std::uint16_t keepThis = 3;
    static constexpr std::uint16_t keepAll = 51;
    // No more clash handling in this paste.
    static constexpr std::uint16_t stopAsking = 449;

    NameClashDialog(KitWindow* parent, const DynString& takenName, const DynString& freeName);

    std::uint16_t execute() override;
    // The name in the edit field.
    DynString chosenName() const;

private:
    long onAnswer(KitButton* button);
};

}  // namespace modelyard
