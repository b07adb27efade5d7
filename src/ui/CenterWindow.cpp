/*
 * Places a window over the middle of the main window, or of the screen, working out each axis
 * separately with centredOn().
 */
#include "ui/CenterWindow.h"

#include "kit/KitApplication.h"
#include "kit/KitTopWindow.h"
#include "ui/ProgramShell.h"

namespace modelyard {
namespace {

// One axis: the window's coordinate over the reference span, kept on the screen.
std::int16_t centredOn(std::int32_t screen, std::int32_t extent, std::int32_t referenceStart,
                       std::int32_t referenceExtent)
{
    if (extent >= screen)
        return 0;
    // On a 1920 wide screen, a 400 wide window over a main window at 100 that is 1000 wide goes to
    // (1000 - 400) / 2 + 100 = 400. With the main window at 1700 the result is 2000, which the
    // last check pulls back to 1520.
    std::int32_t at = static_cast<std::int16_t>((referenceExtent - extent) / 2 + referenceStart);
    if (at < 0)
        at = 0;
    // The extent is smaller than the screen here, so this cannot push the position below 0.
    if (at + extent > screen)
        at = screen - extent;
    return static_cast<std::int16_t>(at);
}

}  // namespace

void centerWindow(KitWindow* window)
{
    KitApplication* application = KitApplication::instance();
    if (!window || !application)
        return;
    Size16 screen = application->screenSize();
    Size16 size = window->size();
    Point16 referencePosition;
    Size16 referenceSize = screen;
    KitTopWindow* main = programShell().mainWindow();
    if (main && !main->isMinimised()) {
        referencePosition = main->position();
        referenceSize = main->size();
    }
    window->setPosition(Point16(
        centredOn(screen.getWidth(), size.getWidth(), referencePosition.getX(), referenceSize.getWidth()),
        centredOn(screen.getHeight(), size.getHeight(), referencePosition.getY(), referenceSize.getHeight())));
}

}  // namespace modelyard
