#pragma once
// MarginsDialog: the four page margins of a profile section, in millimetres (layout 9104).

#include "dialogs/layouts/MarginsDialogLayout.h"

#include <cstdint>

namespace modelyard {

class KitProfile;

// Shows the section's four keys, a missing one as the given default. OK stores
// the four numbers and ends with 1 when every field holds decimal digits only;
// otherwise the dialog stays open.
class MarginsDialog : public MarginsDialogLayout {
public:
    MarginsDialog(KitWindow* parent, KitProfile& profile, bool useReportSection, std::uint16_t shownDefault = 0);

private:
    long onOk(KitWindow*);
    void selectSection();

    KitProfile& profile_;
    std::uint8_t useReportSection_;
};

}  // namespace modelyard
