#pragma once
// Kit-private: the Qt side of a KitWindow (its widget, the bridge that turns
// Qt events into calls of the window's handlers, and its pixels). Only the
// Kit's own .cpp files include this header.

#include "kit/Delegate.h"
#include "kit/KitCaret.h"
#include "kit/KitDialogTemplate.h"
#include "kit/KitPaintTarget.h"
#include "kit/KitWindow.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <QtCore/QEvent>
#include <QtGui/QImage>
#include <QtCore/QObject>
#include <QtGui/QPainter>
#include <QtCore/QPointer>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class QDropEvent;
class QPaintEvent;

namespace modelyard {

// Counts the Kit handlers running on the stack. While one runs, a window that
// is deleted hands its widget to Qt's deferred deletion, because a widget
// (or its parent) may be inside its own event handling.
class KitDispatchScope {
public:
    KitDispatchScope() { ++depth_; }
    ~KitDispatchScope() { --depth_; }
    KitDispatchScope(const KitDispatchScope&) = delete;
    KitDispatchScope& operator=(const KitDispatchScope&) = delete;
    static bool isActive() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// Lives on the widget as its child and filters its events. It outlives the
// KitWindow when the window is deleted inside a handler: window is then none
// and the bridge lets the rest of the event pass untouched.
class KitEventBridge : public QObject {
    Q_OBJECT

public:
    KitEventBridge(QWidget* widget, KitWindow* window);

    KitWindow* window;
    // Set by a default handler: the event goes on to Qt.
    bool passOn = false;
    // The kind of input being dispatched (key or mouse), None otherwise.
    QEvent::Type dispatching = QEvent::None;
    // Events the Kit sends itself go straight to Qt.
    bool bypass = false;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs a handler of the window; returns false when the window was deleted
    // in it, after which nothing of the window may be touched.
    template <class Call>
    bool run(Call&& call)
    {
        KitDispatchScope scope;
        call(*window);
        return window != nullptr;
    }

private:
    // Runs an input handler; true when the event was used up.
    template <class Call>
    bool deliverInput(QEvent::Type type, Call&& call);
};

// The window of a widget, or none.
KitWindow* kitWindowOf(const QWidget* widget);

// Paints the invalidated part of a window's pixels and shows them.
void kitPaintWindow(QWidget* widget, QPaintEvent* event);

// The widget of plain, control and top-level windows.
class KitWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override { kitPaintWindow(this, event); }
};

struct KitWindow::Impl : KitPaintTarget {
    explicit Impl(QWidget* widget, std::uint32_t style = 0) : widget(widget), style(style) {}
    ~Impl() override;

    KitWindow* owner = nullptr;
    QPointer<QWidget> widget;
    QPointer<KitEventBridge> bridge;
    std::uint32_t style = 0;
    std::int32_t helpId = 0;
    KitString helpText;
    KitBrush background = KitBrush(KitColour(KitColour::white));
    KitPointer pointer;

    // The window's pixels and the part of them that wants onPaint().
    QImage surface;
    QRegion needsPaint;
    bool painting = false;
    // While the window paints, one painter serves every drawing call; outside
    // a paint, each call begins and ends its own and shows what it touched.
    std::optional<QPainter> painter;
    // Taken off the pixels while the window paints or scrolls.
    KitCaret* caret = nullptr;

    // The resource the window was built from, while its controls are made.
    std::optional<KitDialogTemplate> openTemplate;
    std::vector<KitControl*> controls;
    std::map<std::uint16_t, QButtonGroup*> radioGroups;

    // Controls: kind and id, whether the parent's resource held the control,
    // the caption as given, and the parent that lists the control.
    std::optional<KitControlKind> controlKind;
    std::uint16_t controlId = 0;
    bool fromResource = false;
    KitString caption;
    Delegate statusHandler;
    QPointer<KitEventBridge> parentBridge;

    void attach(KitWindow* window);
    // Runs onPaint() for the invalidated part of a region; false when the
    // window was deleted in it.
    bool paintPending(const QRegion& region);
    // Paints the invalidated part of the event's region, then shows it.
    void paint(QPaintEvent* event);
    void ensureSurface();
    QRect pixelRect(const Rect16& logical) const;

    QPainter* beginPaint() override;
    void endPaint(const QRect& touched) override;
    // Ends the painter kept open, before the pixels are drawn on otherwise.
    void finishDrawing() { painter.reset(); }
    QSize pixelSize() const override;
    const QImage* pixels() const override { return &surface; }
};

// A drag entering, moving over or dropped on the bridge's window: asks its
// drop handlers and answers Qt; true when the event is used up.
bool kitHandleDropEvent(KitEventBridge& bridge, QDropEvent* event);

// The parent window's widget, or none.
QWidget* kitParentWidget(KitWindow* parent);
// Takes the caption, size, style and help id of a window resource and keeps
// it open for the window's controls; false when there is no such resource.
bool kitApplyTemplate(KitWindow::Impl& impl, ResId id);
// The widget property of windows that keep the size the program gives them.
inline constexpr const char* kitFixedSizeProperty = "kitFixedSize";
// Resizes a widget; one with kitFixedSizeProperty set gets that size as its fixed size.
void kitResize(QWidget* widget, QSize size);

}  // namespace modelyard
