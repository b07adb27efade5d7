/*
 * Builds the start-up picture window, sized from its bitmap, and asks for its painting before
 * returning.
 */
#include "app/SplashWindow.h"

#include "kit/KitApplication.h"
#include "ui/CenterWindow.h"
#include "ui/DrawingResources.h"

namespace modelyard {

SplashWindow::SplashWindow() : KitTopWindow(nullptr, std::uint32_t(0)), image_(this, std::uint32_t(0))
{
    KitBitmap picture{ResId(DrawingResources::splashImageId)};
    image_.setImage(picture);
    image_.setPosSize(Point16(0, 0), picture.size());
    setPosSize(Point16(0, 0), picture.size());
    centerWindow(this);
    show();
    update();
    // Start-up has not entered the event loop yet, so waiting events are handled here.
    if (KitApplication* library = KitApplication::instance())
        library->processPendingEvents();
}

}  // namespace modelyard
