#pragma once
// Kit-private: how the controls find their template and make their Impl.
// Only the Kit's own .cpp files include this header.

#include "kit/KitControl.h"
#include "kit/KitWindowPrivate.h"

#include <QObject>

namespace modelyard {

// What a control is made from: its template entry, or the style of one built
// in code.
struct KitControlSpec {
    KitControlKind kind = KitControlKind::label;
    std::uint16_t id = 0;
    std::uint32_t style = 0;
    const KitControlTemplate* entry = nullptr;
};

KitControlSpec kitControlSpec(KitWindow* parent, KitControlKind kind, ResId id);
KitControlSpec kitControlSpec(KitControlKind kind, std::uint32_t style);

// The Impl of a control over its widget, placed and captioned from the spec.
std::unique_ptr<KitWindow::Impl> kitMakeControl(const KitControlSpec& spec, QWidget* widget);

// Calls a handler of a control when a Qt signal fires, unless the control is
// gone by then; the handler may delete the control or its dialog.
template <class Sender, class Signal, class Handler>
void kitOnSignal(KitWindow& window, Sender* sender, Signal signal, Handler handler)
{
    QPointer<KitEventBridge> bridge = window.impl().bridge;
    QObject::connect(sender, signal, bridge, [bridge, handler](auto&&... arguments) {
        if (bridge && bridge->window)
            bridge->run([&](KitWindow& w) { handler(w, arguments...); });
    });
}

// The control's widget as its Qt type.
template <class Widget>
Widget* kitWidget(const KitWindow& window)
{
    return static_cast<Widget*>(window.impl().widget.data());
}

}  // namespace modelyard

namespace modelyard {

// A control over a new Qt widget of the given type under the parent.
template <class Widget>
std::unique_ptr<KitWindow::Impl> kitMakeControl(KitWindow* parent, const KitControlSpec& spec)
{
    return kitMakeControl(spec, new Widget(kitParentWidget(parent)));
}

}  // namespace modelyard
