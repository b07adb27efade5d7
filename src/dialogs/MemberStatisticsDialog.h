#pragma once
// MemberStatisticsDialog: the modal window that shows a finished statistics table.

#include "ui/ModalDialog.h"

#include <memory>

namespace modelyard {

class TableControl;
class TextTable;

// A window the size of the screen holding nothing but a table control with the
// table's cells; it has no buttons and is closed as a window is.
class MemberStatisticsDialog : public ModalDialog {
public:
    static constexpr std::uint32_t windowStyle = 292;
    static constexpr std::int32_t helpIdentifier = 95;
    // What the table leaves free at the right and at the bottom of the window.
    static constexpr std::int16_t margin = 4;

    MemberStatisticsDialog(KitWindow* parent, TextTable& table);
    ~MemberStatisticsDialog() override;
    MemberStatisticsDialog(const MemberStatisticsDialog&) = delete;
    MemberStatisticsDialog& operator=(const MemberStatisticsDialog&) = delete;

    TableControl& table() const { return *table_; }

private:
    std::unique_ptr<TableControl> table_;
};

}  // namespace modelyard
