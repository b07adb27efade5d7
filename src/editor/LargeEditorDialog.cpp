#include "editor/LargeEditorDialog.h"

#include "kit/KitApplication.h"
#include "kit/KitTopWindow.h"

#include <algorithm>

namespace modelyard {

Point16 centredOnScreen(Size16 size)
{
    Size16 screen = KitApplication::instance()->screenSize();
    auto axis = [](std::int16_t whole, std::int16_t part) {
        return static_cast<std::int16_t>(std::max(0, (whole - part) / 2));
    };
    return Point16(axis(screen.getWidth(), size.getWidth()), axis(screen.getHeight(), size.getHeight()));
}

LargeEditorDialog::LargeEditorDialog(KitWindow* parent)
    : ModalDialog(parent, ResId(resourceId)), ok(this, ResId(1)), cancel(this, ResId(2)), editor(this, ResId(3))
{
    KitResourceManager::instance().releaseResource(*this);
    setPosition(centredOnScreen(size()));
}

}  // namespace modelyard
