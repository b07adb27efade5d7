#include "ui/StatusText.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "kit/KitControl.h"

namespace modelyard {
namespace {

long showStatusText(void*, void* argument)
{
    auto* element = static_cast<KitControl*>(argument);
    if (MainWindow* main = Application::instance().mainWindow(); main && element)
        main->setStatusText(element->helpText());
    return 0;
}

}  // namespace

void bindStatusText(KitControl& element)
{
    element.setStatusHandler(Delegate(&element, &showStatusText));
}

}  // namespace modelyard
