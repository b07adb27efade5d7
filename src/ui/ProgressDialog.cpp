/*
 * Builds the dialog from its resource, shows it centred and passes a Cancel click to the busy
 * indicator.
 */
#include "ui/ProgressDialog.h"

#include "ui/BusyIndicator.h"
#include "ui/CenterWindow.h"

namespace modelyard {
namespace {

constexpr std::uint16_t firstLineId = 589;
constexpr std::uint16_t secondLineId = 590;
constexpr std::uint16_t frameId = 511;

}  // namespace

ProgressDialog::ProgressDialog(KitWindow* owner)
    : AppDialog(owner, ResId(resourceId)), firstLine_(this, ResId(firstLineId)), secondLine_(this, ResId(secondLineId)),
      cancel_(this, ResId(KitCancelButton::standardId)), frame_(this, ResId(frameId))
{
    // The controls above are built from the dialog's resource, so it is released only after them.
    KitResourceManager::instance().releaseResource(*this);
    centerWindow(this);
    show();
    cancel_.setClickHandler(Delegate::to<&ProgressDialog::onCancel>(this));
    // Asked once, at construction; the button does not follow later changes.
    if (!BusyIndicator::instance().canCancel())
        cancel_.hide();
}

// Only requests the cancel; the dialog stays open.
long ProgressDialog::onCancel(KitButton*)
{
    BusyIndicator::instance().requestCancel();
    return 1;
}

}  // namespace modelyard
