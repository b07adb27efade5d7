#pragma once
// ViewGridDialog: the modal dialog that edits a diagram's snapping grid (layout 9096).

#include "dialogs/layouts/ViewGridDialogLayout.h"

namespace modelyard {

class ViewGrid;

// The on switch, the width and the height. The two fields take only what the grid
// can snap to (1 to 32767), and are enabled only while the switch is on; OK is
// disabled until something changes. OK writes all three and ends with 1, Cancel
// changes nothing and ends with 0.
class ViewGridDialog : public ViewGridDialogLayout {
public:
    static constexpr std::int32_t smallestStep = 1;
    static constexpr std::int32_t largestStep = 32767;

    ViewGridDialog(KitWindow* parent, ViewGrid& grid);

private:
    long onSwitch(KitWindow*);
    long onEdit(KitWindow*);
    long onOk(KitWindow*);
    void enableFields();

    ViewGrid& grid_;
};

}  // namespace modelyard
