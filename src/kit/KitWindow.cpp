/*
 * Connects the library's windows to Qt widgets. An event filter on each widget turns Qt events
 * into calls of the window's virtual handlers, and a default handler sets a flag on the filter to
 * let Qt handle the input as well. Drawing goes into an image kept per window: invalidated areas
 * gather in needsPaint, paintPending() erases them and calls onPaint(), and the widget's paint
 * event then copies the image to the screen. Handlers may delete their window, so code after a
 * handler call first learns whether the window is still there.
 */
#include "kit/KitWindow.h"

#include "kit/KitApplication.h"
#include "kit/KitApplicationFont.h"
#include "kit/KitControl.h"
#include "kit/KitQtConvert.h"
#include "kit/KitWindowPrivate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace modelyard {

// The widget is the bridge's Qt parent and so deletes it. The same link lets kitWindowOf() find
// the window from a widget, and lets eventFilter() tell its own widget's events from others.
KitEventBridge::KitEventBridge(QWidget* widget, KitWindow* window) : QObject(widget), window(window)
{
    widget->installEventFilter(this);
}

// Runs one input handler and answers whether Qt should be kept from the event. passOn starts
// false, so a handler that does not call its base version consumes the event; the base version
// sets passOn and the answer becomes false.
template <class Call>
bool KitEventBridge::deliverInput(QEvent::Type type, Call&& call)
{
    // Handlers can nest when one of them causes further input to this window, so the outer event's
    // two values are kept here and put back afterwards.
    bool outerPassOn = std::exchange(passOn, false);
    QEvent::Type outerType = std::exchange(dispatching, type);
    // A false result means the handler deleted the window. The event counts as consumed, and the
    // members are left alone from here on.
    if (!run(call))
        return true;
    bool pass = passOn;
    passOn = outerPassOn;
    dispatching = outerType;
    return !pass;
}

namespace {

// A top-level window with a parent stays over it: on an X server the window
// manager learns of the parent (the transient-for relation). Qt tells it only for
// dialogs and tool windows, whose kinds would give a document window another frame
// and other rules of placement, and takes the relation away from other windows as
// it shows them: it is told once Qt is done.
void keepOverParent(QWidget* widget)
{
    // The offscreen platform answers for X as well, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The property is set just for real top-level windows on a live X connection; a child window
    // or a window without a parent has no relation to tell.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection() ||
        !widget->parentWidget() || widget->windowType() != Qt::Window)
        return;
    // Queued, so that it runs after Qt has finished showing the widget. With the widget as context
    // object, the call is dropped if the widget is destroyed first.
    QMetaObject::invokeMethod(
        widget,
        [widget, x11] {
            // The window may have been hidden or given another parent since the call was queued,
            // so both are looked up again.
            QWidget* parent = widget->parentWidget();
            if (!parent || !widget->isVisible())
                return;
            const auto self = static_cast<xcb_window_t>(widget->winId());
            const auto over = static_cast<xcb_window_t>(parent->window()->winId());
            xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, self, XCB_ATOM_WM_TRANSIENT_FOR,
                                XCB_ATOM_WINDOW, 32, 1, &over);
            // xcb buffers its requests; without the flush the window manager might learn of the
            // relation much later.
            xcb_flush(x11->connection());
        },
        Qt::QueuedConnection);
}

// Moves the pixels of an area of a window's 32-bit pixels by (dx, dy) inside
// the area, in place: a copy of the area and a painter cost several times more.
void movePixels(QImage& pixels, const QRect& area, int dx, int dy)
{
    // The target rows and columns, cut to the area. With an area of rows 0 to 9 and dy = 3 these
    // are rows 3 to 9, filled from rows 0 to 6. A shift as large as the area leaves nothing to
    // move.
    const QRect to = area.translated(dx, dy).intersected(area);
    if (to.isEmpty())
        return;
    uchar* bits = pixels.bits();
    const qsizetype stride = pixels.bytesPerLine();
    const std::size_t bytes = std::size_t(to.width()) * 4;
    // memmove, because with dy = 0 the source and target overlap within the same row.
    auto moveRow = [&](int y) {
        std::memmove(bits + y * stride + to.left() * 4, bits + (y - dy) * stride + (to.left() - dx) * 4, bytes);
    };
    // Rows moving down are taken from the bottom, so that none is overwritten first.
    if (dy > 0) {
        // With dy = 3, row 9 takes row 6 first. Starting at the top, row 3 would be overwritten
        // with row 0 before row 6 had taken it.
        for (int y = to.bottom(); y >= to.top(); --y)
            moveRow(y);
    } else {
        for (int y = to.top(); y <= to.bottom(); ++y)
            moveRow(y);
    }
}

}  // namespace

// Returning true keeps the event from the widget. Input events leave that choice to the handler
// through deliverInput(); state changes such as resize, move and focus are reported to the window
// and still go on to Qt.
bool KitEventBridge::eventFilter(QObject* watched, QEvent* event)
{
    // window is null once the KitWindow is gone while its widget waits for deletion. bypass is set
    // while onKeyInput() sends a key of its own, which must reach the widget directly.
    if (watched != parent() || !window || bypass)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click arrives as a second onMouseDown() with a click count of 2.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        std::uint16_t clicks = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
        return deliverInput(QEvent::MouseButtonPress,
                            [&](KitWindow& w) { w.onMouseDown(kitqt::toMouseInput(*mouse, clicks)); });
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Press, release and move share MouseButtonPress as their mark, which passMouseOn() tests
        // for; another type here would stop the default handlers from passing the event on.
        return deliverInput(QEvent::MouseButtonPress,
                            [&](KitWindow& w) { w.onMouseUp(kitqt::toMouseInput(*mouse, 1)); });
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return deliverInput(QEvent::MouseButtonPress,
                            [&](KitWindow& w) { w.onMouseMove(kitqt::toMouseInput(*mouse, 1)); });
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        return deliverInput(QEvent::Wheel, [&](KitWindow& w) { w.onMouseWheel(kitqt::toWheelInput(*wheel)); });
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        return deliverInput(QEvent::KeyPress, [&](KitWindow& w) { w.onKeyInput(kitqt::toKeyInput(*key)); });
    }
    case QEvent::Resize:
        // The image gets its new size before the handler runs, so that onResize() can already draw
        // on the whole window.
        window->impl().ensureSurface();
        run([](KitWindow& w) { w.onResize(); });
        return false;
    case QEvent::Show:
        keepOverParent(static_cast<QWidget*>(parent()));
        return false;
    case QEvent::Move: run([](KitWindow& w) { w.onMove(); }); return false;
    case QEvent::WindowActivate: run([](KitWindow& w) { w.onActivate(); }); return false;
    case QEvent::WindowDeactivate: run([](KitWindow& w) { w.onDeactivate(); }); return false;
    case QEvent::FocusIn: run([](KitWindow& w) { w.onFocusGained(); }); return false;
    case QEvent::FocusOut: run([](KitWindow& w) { w.onFocusLost(); }); return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return kitHandleDropEvent(*this, static_cast<QDropEvent*>(event));
    case QEvent::Close:
        // The Kit hides (or deletes) the window itself.
        event->ignore();
        run([](KitWindow& w) { w.close(); });
        return true;
    default: return false;
    }
}

// Gives null for a widget without a bridge and for one whose window has been destroyed. The search
// stops at direct children, since a deeper one could return the window of a child widget.
KitWindow* kitWindowOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    auto* bridge = widget->findChild<KitEventBridge*>(QString(), Qt::FindDirectChildrenOnly);
    return bridge ? bridge->window : nullptr;
}

QWidget* kitParentWidget(KitWindow* parent)
{
    return parent ? parent->impl().widget.data() : nullptr;
}

void kitResize(QWidget* widget, QSize size)
{
    // A dialog keeps the size its program gives it: the user cannot resize it, so
    // the desktop shows no maximise button and no resize border.
    if (widget->property(kitFixedSizeProperty).toBool())
        widget->setFixedSize(size);
    else
        widget->resize(size);
}

// Without a template the widget is left as it was and the answer is false. Scaling comes before
// the size is read, so the window gets the scaled size. The template stays open in openTemplate.
bool kitApplyTemplate(KitWindow::Impl& impl, ResId id)
{
    impl.openTemplate = KitDialogTemplate::load(id);
    if (!impl.openTemplate)
        return false;
    impl.openTemplate->scale(kitTemplateScaleX(), kitTemplateScaleY());
    impl.widget->setWindowTitle(kitqt::toQString(impl.openTemplate->caption()));
    kitResize(impl.widget, kitqt::toQSize(impl.openTemplate->size()));
    impl.style = impl.openTemplate->style();
    impl.helpId = impl.openTemplate->helpId();
    return true;
}

void kitPaintWindow(QWidget* widget, QPaintEvent* event)
{
    if (KitWindow* window = kitWindowOf(widget))
        window->impl().paint(event);
}

KitWindow::Impl::~Impl()
{
    painter.reset();
}

// Paints the invalid part of the region into the image. Answers false just when onPaint() deleted
// the window; nothing to paint, or updates switched off, gives true, and in the latter case the
// invalid area is kept for later.
bool KitWindow::Impl::paintPending(const QRegion& region)
{
    ensureSurface();
    QRegion todo = needsPaint.intersected(region);
    if (todo.isEmpty() || !widget->updatesEnabled())
        return true;
    // Taken out before onPaint(), so that what the handler invalidates itself stays pending for
    // the next round.
    needsPaint -= todo;
    QRect area = todo.boundingRect();
    finishDrawing();
    if (!background.isHollow()) {
        // Erasing is clipped to the invalid parts, while onPaint() gets their bounding rectangle:
        // invalid columns 0 to 9 and 90 to 99 are erased alone, but the handler is asked for 0 to
        // 99. This painter must end before another one opens on the image.
        QPainter erase(&surface);
        erase.setClipRegion(todo);
        erase.fillRect(area, kitqt::toQBrush(background));
    }
    if (caret)
        caret->takeOff();
    // While this is set, endPaint() neither closes the painter nor asks for a repaint, so the
    // drawing calls in onPaint() share one painter.
    painting = true;
    owner->setPaintClip(kitqt::fromQRect(area));
    // Nothing of the window may be touched once it is deleted in onPaint().
    if (!bridge->run([&](KitWindow& w) { w.onPaint(w.pixelToLogic(kitqt::fromQRect(area))); }))
        return false;
    finishDrawing();
    owner->clearPaintClip();
    painting = false;
    if (caret)
        caret->putOn();
    return true;
}

void KitWindow::Impl::paint(QPaintEvent* event)
{
    // The widget's painter is opened after onPaint() has returned, and not at all when the window
    // was deleted there.
    if (!paintPending(event->region()))
        return;
    QPainter screen(widget);
    screen.drawImage(event->rect(), surface, event->rect());
}

void KitWindow::Impl::attach(KitWindow* window)
{
    owner = window;
    bridge = new KitEventBridge(widget, window);
}

// Keeps the image as large as the widget, at least 1 x 1 because an image without pixels cannot be
// painted on. On a change of size the old pixels stay at the top left until repainted: growing
// from 200 to 300 columns fills the 100 new ones with the background colour. The whole window
// becomes invalid.
void KitWindow::Impl::ensureSurface()
{
    QSize size = widget ? widget->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
    if (surface.size() == size)
        return;
    // An open painter still draws on the old image, so it is finished before that is replaced.
    finishDrawing();
    // Four bytes a pixel, which movePixels() counts on.
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(kitqt::toQColor(background.colour()));
    if (!surface.isNull()) {
        QPainter copy(&grown);
        copy.drawImage(0, 0, surface);
    }
    surface = grown;
    needsPaint = QRegion(QRect(QPoint(0, 0), size));
}

QRect KitWindow::Impl::pixelRect(const Rect16& logical) const
{
    return kitqt::toQRect(owner->logicToPixel(logical)).normalized();
}

// The painter stays open between calls and is set up by painterBegun() just when it is new.
QPainter* KitWindow::Impl::beginPaint()
{
    ensureSurface();
    if (!painter) {
        painter.emplace(&surface);
        painterBegun();
    }
    return &*painter;
}

// Outside onPaint() the drawing is already in the image, so updating the widget is enough to show
// it. needsPaint is not changed, and the drawing alone therefore causes no onPaint().
void KitWindow::Impl::endPaint(const QRect& touched)
{
    if (painting)
        return;
    painter.reset();
    if (widget)
        widget->update(touched);
}

QSize KitWindow::Impl::pixelSize() const
{
    return widget ? widget->size() : QSize();
}

KitWindow::KitWindow(KitWindow* parent, std::uint32_t style)
    : KitWindow(std::make_unique<Impl>(new KitWidget(kitParentWidget(parent)), style))
{
    if (!parent)
        impl_->widget->setWindowFlag(Qt::Window);
}

KitWindow::KitWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl))
{
    impl_->attach(this);
    setPaintTarget(impl_.get());
}

// Everything that points to the window is detached before the widget goes. The widget may already
// be gone, and then the rest is skipped.
KitWindow::~KitWindow()
{
    if (impl_->caret)
        impl_->caret->setWindow(nullptr);
    setPaintTarget(nullptr);
    if (KitApplication* application = KitApplication::instance(); application && application->mainWindow() == this)
        application->setMainWindow(nullptr);
    // Events the widget still receives, while hiding or being destroyed, now stop in eventFilter()
    // instead of reaching a half-destroyed window.
    if (impl_->bridge)
        impl_->bridge->window = nullptr;
    QWidget* widget = impl_->widget;
    if (!widget)
        return;
    if (widget == QWidget::mouseGrabber())
        widget->releaseMouse();
    // Inside a dispatched event Qt still uses the widget after the handler returns, so it is
    // hidden now and deleted once control is back in the event loop.
    if (KitDispatchScope::isActive()) {
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget;
    }
}

std::uint32_t KitWindow::style() const
{
    return impl_->style;
}

Point16 KitWindow::position() const
{
    return impl_->widget ? kitqt::fromQPoint(impl_->widget->pos()) : Point16();
}

void KitWindow::setPosition(Point16 position)
{
    if (impl_->widget)
        impl_->widget->move(kitqt::toQPoint(position));
}

Size16 KitWindow::size() const
{
    return impl_->widget ? kitqt::fromQSize(impl_->widget->size()) : Size16();
}

Size16 KitWindow::setSize(Size16 size)
{
    Size16 previous = this->size();
    if (impl_->widget)
        kitResize(impl_->widget, kitqt::toQSize(size));
    return previous;
}

void KitWindow::setPosSize(Point16 position, Size16 size)
{
    if (impl_->widget) {
        // The size is set first because setGeometry() keeps within a fixed size: a dialog fixed at
        // 200 x 100 and asked for 300 x 150 would otherwise stay at 200 x 100.
        kitResize(impl_->widget, kitqt::toQSize(size));
        impl_->widget->setGeometry(QRect(kitqt::toQPoint(position), kitqt::toQSize(size)));
    }
}

void KitWindow::show(bool visible)
{
    if (impl_->widget)
        impl_->widget->setVisible(visible);
}

bool KitWindow::isShown() const
{
    return impl_->widget && !impl_->widget->isHidden();
}

void KitWindow::enable(bool enabled)
{
    if (impl_->widget)
        impl_->widget->setEnabled(enabled);
}

bool KitWindow::isEnabled() const
{
    // Tests the window's own setting; Qt's isEnabled() would also be false under a disabled
    // parent.
    return impl_->widget && !impl_->widget->testAttribute(Qt::WA_ForceDisabled);
}

void KitWindow::grabFocus()
{
    if (impl_->widget)
        impl_->widget->setFocus(Qt::OtherFocusReason);
}

bool KitWindow::hasFocus() const
{
    return impl_->widget && impl_->widget->hasFocus();
}

void KitWindow::toTop()
{
    if (!impl_->widget)
        return;
    impl_->widget->raise();
    if (impl_->widget->isWindow())
        impl_->widget->activateWindow();
}

KitString KitWindow::title() const
{
    return impl_->widget ? kitqt::fromQString(impl_->widget->windowTitle()) : KitString();
}

void KitWindow::setTitle(const KitString& title)
{
    if (impl_->widget)
        impl_->widget->setWindowTitle(kitqt::toQString(title));
}

std::int32_t KitWindow::helpId() const
{
    return impl_->helpId;
}

void KitWindow::setHelpId(std::int32_t id)
{
    impl_->helpId = id;
}

const KitString& KitWindow::helpText() const
{
    return impl_->helpText;
}

void KitWindow::setHelpText(const KitString& text)
{
    impl_->helpText = text;
}

KitWindow* KitWindow::parent() const
{
    return impl_->widget ? kitWindowOf(impl_->widget->parentWidget()) : nullptr;
}

void KitWindow::setParent(KitWindow* parent)
{
    QWidget* widget = impl_->widget;
    if (!widget)
        return;
    // Qt hides a widget and moves it to (0, 0) when its parent changes, so both are noted here and
    // restored below.
    bool shown = !widget->isHidden();
    QPoint position = widget->pos();
    // The window type bits are cleared so that a former top-level window becomes a plain child;
    // without a parent, Qt::Window is set again.
    Qt::WindowFlags flags = widget->windowFlags() & ~Qt::WindowType_Mask;
    widget->setParent(kitParentWidget(parent), parent ? flags : flags | Qt::Window);
    widget->move(position);
    widget->setVisible(shown);
}

void KitWindow::invalidate()
{
    if (!impl_->widget)
        return;
    // Both steps are needed: update() alone would copy the existing pixels to the screen without
    // calling onPaint().
    impl_->needsPaint += impl_->widget->rect();
    impl_->widget->update();
}

void KitWindow::invalidate(const Rect16& rect)
{
    if (!impl_->widget || rect.isEmpty())
        return;
    QRect pixels = impl_->pixelRect(rect);
    impl_->needsPaint += pixels;
    impl_->widget->update(pixels);
}

// The widget is held by a guarded pointer of its own, since onPaint() may delete this window and
// impl_ with it. repaint() then normally finds nothing pending and just copies the image.
void KitWindow::update()
{
    // Painted into the window's pixels at once, even before the window
    // system has exposed the window; the screen shows them when it can.
    QPointer<QWidget> widget = impl_->widget;
    if (!widget || !impl_->paintPending(QRegion(widget->rect())) || !widget->isVisible())
        return;
    widget->repaint();
}

void KitWindow::setUpdateMode(bool on)
{
    if (impl_->widget)
        impl_->widget->setUpdatesEnabled(on);
}

bool KitWindow::updateMode() const
{
    return impl_->widget && impl_->widget->updatesEnabled();
}

void KitWindow::scroll(std::int16_t dx, std::int16_t dy, const Rect16& rect)
{
    if (!impl_->widget)
        return;
    impl_->ensureSurface();
    // The caret is lifted first, or its pixels would move along with the contents.
    if (impl_->caret)
        impl_->caret->takeOff();
    QRect whole(QPoint(0, 0), impl_->surface.size());
    QRect area = rect.isEmpty() ? whole : kitqt::toQRect(rect).intersected(whole);
    impl_->finishDrawing();
    movePixels(impl_->surface, area, dx, dy);
    // Areas still waiting for paint move with their pixels. Scrolling a 100-row window by dy = -10
    // turns pending rows 50 to 59 into 40 to 49, and the uncovered rows 90 to 99 are added.
    // Pending parts outside the area stay.
    QRegion inside = impl_->needsPaint.intersected(area);
    impl_->needsPaint -= area;
    impl_->needsPaint += inside.translated(dx, dy).intersected(area);
    impl_->needsPaint += QRegion(area).subtracted(QRegion(area.translated(dx, dy)));
    impl_->widget->update(area);
    if (impl_->caret)
        impl_->caret->putOn();
}

const KitBrush& KitWindow::background() const
{
    return impl_->background;
}

void KitWindow::setBackground(const KitBrush& brush)
{
    // Nothing is invalidated here; pixels already painted keep the old background until they are
    // next painted.
    impl_->background = brush;
}

void KitWindow::captureMouse()
{
    if (impl_->widget)
        impl_->widget->grabMouse();
}

void KitWindow::releaseMouse()
{
    // Tested first, so that a window which does not hold the mouse leaves another's capture alone.
    if (impl_->widget && QWidget::mouseGrabber() == impl_->widget)
        impl_->widget->releaseMouse();
}

bool KitWindow::isMouseCaptured() const
{
    return impl_->widget && QWidget::mouseGrabber() == impl_->widget;
}

const KitPointer& KitWindow::pointer() const
{
    return impl_->pointer;
}

void KitWindow::setPointer(const KitPointer& pointer)
{
    impl_->pointer = pointer;
    if (impl_->widget)
        impl_->widget->setCursor(kitqt::toQCursor(pointer));
}

Point16 KitWindow::toScreen(Point16 pixel) const
{
    return impl_->widget ? kitqt::fromQPoint(impl_->widget->mapToGlobal(kitqt::toQPoint(pixel))) : pixel;
}

Point16 KitWindow::fromScreen(Point16 screenPixel) const
{
    return impl_->widget ? kitqt::fromQPoint(impl_->widget->mapFromGlobal(kitqt::toQPoint(screenPixel)))
                         : screenPixel;
}

KitBitmap KitWindow::screenshot() const
{
    if (!impl_->widget)
        return KitBitmap();
    return kitqt::toKitBitmap(impl_->widget->grab().toImage());
}

KitControl* KitWindow::findControl(KitControlKind kind, std::uint16_t id) const
{
    // The kind must match as well as the id, because control() casts the result to the class of
    // that kind without a further test.
    auto found = std::find_if(impl_->controls.begin(), impl_->controls.end(),
                              [&](KitControl* c) { return c->controlKind() == kind && c->controlId() == id; });
    return found == impl_->controls.end() ? nullptr : *found;
}

// A refused request leaves the window as it is. An accepted one hides it but keeps the object, so
// show() can bring it back.
bool KitWindow::close()
{
    if (!onCloseRequest())
        return false;
    hide();
    return true;
}

void KitWindow::onPaint(const Rect16&) {}
void KitWindow::onResize() {}
void KitWindow::onMove() {}
void KitWindow::onActivate() {}
void KitWindow::onDeactivate() {}
void KitWindow::onFocusGained() {}
void KitWindow::onFocusLost() {}

namespace {

// A default handler hands the event being dispatched on to Qt.
void passMouseOn(KitWindow::Impl& impl)
{
    // A handler called directly by the program, outside a mouse event, leaves the flag alone.
    if (impl.bridge && impl.bridge->dispatching == QEvent::MouseButtonPress)
        impl.bridge->passOn = true;
}

}  // namespace

void KitWindow::onMouseDown(const MouseInput&)
{
    passMouseOn(*impl_);
}

void KitWindow::onMouseUp(const MouseInput&)
{
    passMouseOn(*impl_);
}

void KitWindow::onMouseMove(const MouseInput&)
{
    passMouseOn(*impl_);
}

void KitWindow::onMouseWheel(const WheelInput&)
{
    if (impl_->bridge && impl_->bridge->dispatching == QEvent::Wheel)
        impl_->bridge->passOn = true;
}

void KitWindow::onKeyInput(const KeyInput& input)
{
    // During this window's own key event the key is just passed on. Otherwise, as when a frame
    // forwards a key to a child window, a new Qt key event is built and sent to the widget. The
    // guarded pointer tells afterwards whether the bridge still exists.
    QPointer<KitEventBridge> bridge = impl_->bridge;
    if (!bridge || !impl_->widget)
        return;
    if (bridge->dispatching == QEvent::KeyPress) {
        bridge->passOn = true;
        return;
    }
    KitKeyCode key = input.keyCode();
    char byte = input.character();
    // A zero byte stands for a key without a character and gives an empty text.
    QString character = byte ? kitqt::toQString(std::string_view(&byte, 1)) : QString();
    QKeyEvent event(QEvent::KeyPress, kitqt::toQtKey(key), Qt::KeyboardModifiers(kitqt::toQtModifiers(key.modifiers())),
                    character);
    // The window may be deleted by what the key does.
    KitDispatchScope scope;
    // Without this, eventFilter() would turn the sent key into another onKeyInput() call instead
    // of letting the widget have it.
    bridge->bypass = true;
    QCoreApplication::sendEvent(bridge->parent(), &event);
    if (bridge)
        bridge->bypass = false;
}

bool KitWindow::onCloseRequest()
{
    return true;
}

bool KitWindow::onQueryDrop(KitDropEvent&)
{
    return false;
}

bool KitWindow::onDrop(KitDropEvent&)
{
    return false;
}

void KitWindow::setDropTarget(bool on)
{
    if (impl_->widget)
        impl_->widget->setAcceptDrops(on);
}

bool KitWindow::isDropTarget() const
{
    return impl_->widget && impl_->widget->acceptDrops();
}


}  // namespace modelyard
