#pragma once
// DisplayOptionsDialog: which members the class boxes of a view show, in which order
// and notation (layout 263).

#include "dialogs/layouts/DisplayOptionsDialogLayout.h"

#include <array>
#include <cstdint>

namespace modelyard {

class ViewSettings;

// Starts from the settings and writes them back on OK (end code 1); Cancel (0)
// leaves them as they were. OK is enabled by the first click on any choice. The
// inherited-members box shows only for settings with a value. Bits of the flag word
// that the dialog does not show, the filter switch among them, are kept.
class DisplayOptionsDialog : public DisplayOptionsDialogLayout {
public:
    DisplayOptionsDialog(KitWindow* parent, ViewSettings& settings);

private:
    struct FlagBox {
        KitCheckBox DisplayOptionsDialog::* box;
        std::int32_t bit;
    };
    static const std::array<FlagBox, 10> flagBoxes;
    static const std::array<KitRadioButton DisplayOptionsDialog::*, 5> orderButtons;
    static const std::array<KitRadioButton DisplayOptionsDialog::*, 3> notationButtons;

    long onChange(KitWindow*);
    long onOk(KitWindow*);

    ViewSettings& settings_;
};

// Runs the dialog on the settings over the parent; true after OK.
bool runDisplayOptions(ViewSettings& settings, KitWindow* parent);

}  // namespace modelyard
