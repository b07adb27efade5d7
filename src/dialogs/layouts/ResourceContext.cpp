/*
 * Passes the window to the library's shared resource manager for release.
 */
#include "dialogs/layouts/ResourceContext.h"

#include "kit/KitTopWindow.h"

namespace modelyard {

void releaseResourceContext(KitWindow& window)
{
    KitResourceManager::instance().releaseResource(window);
}

}  // namespace modelyard
