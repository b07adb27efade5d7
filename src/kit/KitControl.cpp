/*
 * Builds a control from a plan, which carries its kind, id and style and, for a control made by
 * id, the matching entry of the parent's open template. The plan becomes an Impl around a Qt
 * widget, and KitControl's constructor then enters the control in its parent's list, which the
 * destructor leaves again. Text goes two ways: the program's writes reach both the stored caption
 * and the widget, while reads of editable widgets ask the widget, since the user may have typed
 * there.
 */
#include "kit/KitControl.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitDialog.h"
#include "kit/KitQtConvert.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace modelyard {
namespace {

// The line edit of an editable widget, if it has one.
QLineEdit* lineEditOf(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    // QAbstractSpinBox keeps its lineEdit() protected, so the edit is looked up among the children
    // instead.
    if (qobject_cast<QAbstractSpinBox*>(widget))
        return widget->findChild<QLineEdit*>();
    return nullptr;
}

// The program's own changes of a text are not the user's: no signals.
void showText(QWidget* widget, const KitString& text)
{
    // The blocker silences the widget until this function returns, so handlers connected to its
    // signals don't take a program change for user input.
    QSignalBlocker quiet(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(kitqt::toQtMnemonic(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(kitqt::toQtMnemonic(text));
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(kitqt::toQString(text));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->setPlainText(kitqt::toQString(text));
    else if (QLineEdit* edit = lineEditOf(widget))
        edit->setText(kitqt::toQString(text));
}

}  // namespace

KitControlPlan kitControlPlan(KitWindow* parent, KitControlKind kind, ResId id)
{
    KitControlPlan plan;
    plan.kind = kind;
    plan.id = id.id();
    // The entry points into the parent's template and is valid only as long as that template stays
    // unchanged. Without a parent, an open template or a match it stays null, and the style stays
    // 0.
    if (parent && parent->impl().openTemplate)
        plan.entry = parent->impl().openTemplate->find(kind, id.id());
    if (plan.entry)
        plan.style = plan.entry->style;
    return plan;
}

KitControlPlan kitControlPlan(KitControlKind kind, std::uint32_t style)
{
    KitControlPlan plan;
    plan.kind = kind;
    plan.style = style;
    return plan;
}

std::unique_ptr<KitWindow::Impl> kitMakeControl(const KitControlPlan& plan, QWidget* widget)
{
    auto impl = std::make_unique<KitWindow::Impl>(widget, plan.style);
    impl->controlKind = plan.kind;
    impl->controlId = plan.id;
    impl->fromResource = plan.entry != nullptr;
    if (plan.entry) {
        widget->setGeometry(QRect(kitqt::toQPoint(plan.entry->position), kitqt::toQSize(plan.entry->size)));
        // The caption keeps the '~' form of the template; only the text handed to a button or
        // group box is converted to Qt's mnemonics.
        impl->caption = plan.entry->text;
        showText(widget, plan.entry->text);
    } else if (plan.id != 0) {
        // A control by id that the resource lacks.
        widget->hide();
    }
    return impl;
}

KitControl::KitControl(std::unique_ptr<Impl> impl) : KitWindow(std::move(impl))
{
    // The parent is found through the Qt widget tree, so the widget must already have its parent
    // here. The control is still under construction when attachStatusText() gets it: a virtual
    // call on it there reaches KitControl's version, not that of a derived class.
    QWidget* parentWidget = this->impl().widget->parentWidget();
    KitWindow* parent = kitWindowOf(parentWidget);
    if (!parent)
        return;
    this->impl().parentBridge = parent->impl().bridge;
    parent->impl().controls.push_back(this);
    if (auto* dialog = dynamic_cast<KitDialog*>(parent))
        dialog->attachStatusText(this);
}

KitControl::~KitControl()
{
    // The parent is reached through its bridge, whose window may be null by now; then there is no
    // list left to leave.
    KitEventBridge* parentBridge = impl().parentBridge;
    if (!parentBridge || !parentBridge->window)
        return;
    std::vector<KitControl*>& siblings = parentBridge->window->impl().controls;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

KitControlKind KitControl::controlKind() const
{
    return *impl().controlKind;
}

std::uint16_t KitControl::controlId() const
{
    return impl().controlId;
}

bool KitControl::isFromResource() const
{
    return impl().fromResource;
}

KitString KitControl::text() const
{
    QWidget* widget = impl().widget;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return kitqt::fromQString(plain->toPlainText());
    if (QLineEdit* edit = lineEditOf(widget))
        return kitqt::fromQString(edit->text());
    // Labels, buttons and combo boxes that can't be edited end here and give back the caption as
    // it was set, with its '~'.
    return impl().caption;
}

void KitControl::setText(const KitString& text)
{
    impl().caption = text;
    if (QWidget* widget = impl().widget)
        showText(widget, text);
}

Delegate KitControl::setStatusHandler(Delegate handler)
{
    return std::exchange(impl().statusHandler, handler);
}

void KitControl::onFocusGained()
{
    impl().statusHandler.invoke(this);
}

void KitControl::fontChanged()
{
    QWidget* widget = impl().widget;
    if (!widget)
        return;
    // Only the height goes through logicToPixel(), as the font's size is in the window's logical
    // units while Qt is given pixels.
    widget->setFont(kitqt::toQFont(font(), logicToPixel(Size16(0, font().size().getHeight())).getHeight()));
    QPalette palette = widget->palette();
    // Both roles are set because labels draw with WindowText and entry fields with Text.
    palette.setColor(QPalette::WindowText, kitqt::toQColor(font().colour()));
    palette.setColor(QPalette::Text, kitqt::toQColor(font().colour()));
    widget->setPalette(palette);
}

KitControlWindow::KitControlWindow(KitWindow* parent, std::uint32_t style)
    : KitWindow(kitMakeControl(kitControlPlan(KitControlKind::control, style), new KitWidget(kitParentWidget(parent))))
{
    // StrongFocus lets the window take the focus by Tab as well as by click. The base is
    // KitWindow, so KitControl's registration with the parent doesn't run for it.
    impl().widget->setFocusPolicy(Qt::StrongFocus);
}

KitControlWindow::KitControlWindow(KitWindow* parent, ResId id, KitControlKind kind)
    : KitWindow(kitMakeControl(kitControlPlan(parent, kind, id),
                               new KitWidget(kitParentWidget(parent))))
{
    impl().widget->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace modelyard
