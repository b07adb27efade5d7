/*
 * Implements top-level windows as KitWidgets with the Qt::Window flag and maps their states onto
 * Qt's window state bits. Queries read the widget directly and fall back to false or an empty
 * rectangle when it is gone. A window built from a resource can hold an open template in its Impl,
 * which KitResourceManager drops on request.
 */
#include "kit/KitTopWindow.h"

#include "kit/KitQtConvert.h"
#include "kit/KitWindowPrivate.h"

#include <QGuiApplication>
#include <QScreen>

namespace modelyard {
namespace {

std::unique_ptr<KitWindow::Impl> makeTopWindow(KitWindow* parent, std::uint32_t style)
{
    return std::make_unique<KitWindow::Impl>(new KitWidget(kitParentWidget(parent), Qt::Window), style);
}

}  // namespace

KitTopWindow::KitTopWindow(KitWindow* parent, std::uint32_t style) : KitWindow(makeTopWindow(parent, style)) {}

// Starts with style 0 because the template is applied afterwards, once the base class has its
// widget.
KitTopWindow::KitTopWindow(KitWindow* parent, ResId id) : KitWindow(makeTopWindow(parent, 0))
{
    kitApplyTemplate(impl(), id);
}

KitTopWindow::KitTopWindow(std::unique_ptr<Impl> impl) : KitWindow(std::move(impl)) {}

void KitTopWindow::minimise()
{
    // Clears the maximised bit while setting the minimised one, so the two are not set together;
    // other state bits, such as full screen, are kept.
    if (QWidget* widget = impl().widget)
        widget->setWindowState((widget->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
}

void KitTopWindow::maximise()
{
    if (QWidget* widget = impl().widget)
        widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void KitTopWindow::restore()
{
    if (QWidget* widget = impl().widget)
        widget->setWindowState(widget->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

bool KitTopWindow::isMinimised() const
{
    return impl().widget && impl().widget->isMinimized();
}

bool KitTopWindow::isMaximised() const
{
    return impl().widget && impl().widget->isMaximized();
}

Rect16 KitTopWindow::normalRect() const
{
    QWidget* widget = impl().widget;
    if (!widget)
        return Rect16();
    QRect normal = widget->normalGeometry();
    // Qt can report an invalid normal geometry, in which case the current geometry stands in.
    return kitqt::fromQRect(normal.isValid() ? normal : widget->geometry());
}

Rect16 KitTopWindow::screenArea() const
{
    QWidget* widget = impl().widget;
    QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? kitqt::fromQRect(screen->availableGeometry()) : Rect16();
}

bool KitTopWindow::holdsResource() const
{
    return impl().openTemplate.has_value();
}

KitResourceManager& KitResourceManager::instance()
{
    static KitResourceManager manager;
    return manager;
}

void KitResourceManager::releaseResource(KitWindow& window)
{
    // Resetting an empty optional does nothing, so releasing twice, or releasing a window without
    // a template, has no effect.
    window.impl().openTemplate.reset();
}

}  // namespace modelyard
