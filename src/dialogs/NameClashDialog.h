#pragma once
// NameClashDialog: how a pasted class whose name the document has already goes on.

#include "dialogs/layouts/NameClashDialogLayout.h"
#include "document/NameClashQuestion.h"
#include "foundation/DynString.h"

#include <cstdint>

namespace modelyard {

// Shows the taken name and a free one that the user may change. Ends with
// renameThis (also when closed otherwise), renameAll, keepThis, keepAll or
// stopAsking.
class NameClashDialog : public NameClashDialogLayout, public NameClashAnswers {
public:
    NameClashDialog(KitWindow* parent, const DynString& takenName, const DynString& freeName);

    std::uint16_t execute() override;
    // The name in the edit field.
    DynString chosenName() const;

private:
    long onAnswer(KitButton* button);
};

}  // namespace modelyard
