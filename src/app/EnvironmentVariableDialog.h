#pragma once
// EnvironmentVariableDialog: the class path variable of the running program
// (layout 9219).

#include "dialogs/layouts/EnvironmentVariableDialogLayout.h"

#include <cstdint>

namespace modelyard {

// Shows the value of the class path variable (classPathVariable), empty when it
// is not defined. OK starts disabled and any edit enables it; OK defines the
// variable with the field's text (an empty text too) for the rest of the run, so
// that the analysis and every tool started afterwards see it (end code 1);
// nothing is stored. Cancel changes nothing (0).
class EnvironmentVariableDialog : public EnvironmentVariableDialogLayout {
public:
    static constexpr std::int32_t helpId = 98;

    explicit EnvironmentVariableDialog(KitWindow* parent);

private:
    long onEdited(KitWindow*);
    long onOk(KitButton*);
};

}  // namespace modelyard
