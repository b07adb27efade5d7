/*
 * Opens a screen-sized modal window and fills it with a TableControl loaded from the given table.
 */
#include "dialogs/MemberStatisticsDialog.h"

#include "kit/KitApplication.h"
#include "ui/TableControl.h"

#include <algorithm>

namespace modelyard {

MemberStatisticsDialog::MemberStatisticsDialog(KitWindow* parent, TextTable& table)
    : ModalDialog(parent, windowStyle), table_(std::make_unique<TableControl>(this, std::uint32_t(0)))
{
    setHelpId(helpIdentifier);
    const KitApplication* library = KitApplication::instance();
    // Without an application object a size of 1024 by 768 is used.
    setPosSize(Point16(0, 0), library ? library->screenSize() : Size16(1024, 768));
    const Size16 client = outputSizePixel();
    // At least one pixel is kept in each direction: a client width of 3 less the margin of 4 would
    // give -1.
    table_->setPosSize(Point16(0, 0),
                       Size16(static_cast<std::int16_t>(std::max(client.getWidth() - margin, 1)),
                              static_cast<std::int16_t>(std::max(client.getHeight() - margin, 1))));
    table_->loadTextTable(table);
    table_->show();
}

// Defined here because the header only declares TableControl, and the unique_ptr needs the
// complete type to delete it.
MemberStatisticsDialog::~MemberStatisticsDialog() = default;

}  // namespace modelyard
