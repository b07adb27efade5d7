/*
 * Passes a control's help text to the program shell's status text when its status handler runs; a
 * null argument changes nothing.
 */
#include "ui/StatusText.h"

#include "kit/KitControl.h"
#include "ui/ProgramShell.h"

namespace modelyard {
namespace {

long showStatusText(void*, void* argument)
{
    auto* element = static_cast<KitControl*>(argument);
    if (element)
        programShell().setStatusText(element->helpText());
    return 0;
}

}  // namespace

void bindStatusText(KitControl& element)
{
    element.setStatusHandler(Delegate(&element, &showStatusText));
}

}  // namespace modelyard
