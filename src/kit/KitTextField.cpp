/*
 * Implements the editable controls on Qt's line edit, plain text edit and spin boxes, and a pair
 * of arrow buttons. Each public constructor makes its widget and delegates to one that takes the
 * finished Impl and connects signals, so both ways of building behave alike. User actions arrive
 * through those signals or overridden events and end in the control's delegates, whose setters
 * return the previous handler. Pastes into a KitLineEdit and calls of pasteText share pasteInto,
 * which applies the length limit. Spin fields and spin buttons only report steps; KitNumberField
 * lets Qt keep the number.
 */
#include "kit/KitTextField.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitQtConvert.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <limits>

namespace modelyard {
namespace {

// A spin box whose arrows only report; the field's handlers step the text.
class KitSpinBox : public QAbstractSpinBox {
public:
    using QAbstractSpinBox::QAbstractSpinBox;
    using QAbstractSpinBox::lineEdit;

    // Set by the KitSpinField constructor; while it is empty, steps are ignored.
    std::function<void(int)> stepped;

    void stepBy(int steps) override
    {
        if (stepped)
            stepped(steps);
    }

protected:
    // The box knows no number and no range, so both arrows stay enabled and the handlers decide
    // where to stop.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// Two arrow buttons, one above the other.
class KitArrowPair : public QWidget {
public:
    explicit KitArrowPair(QWidget* parent) : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this))
    {
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(up);
        layout->addWidget(down);
    }

    QToolButton* up;
    QToolButton* down;
};

// One handler serves all fields, so it gets the field as an argument. The local static is built on
// first use.
KitTextField::PasteCutHandler& pasteCutHandler()
{
    static KitTextField::PasteCutHandler handler;
    return handler;
}

// The text in place of the selection, as much as the limit leaves room for; the
// handler hears of a cut. A one-line field takes a pasted text up to its first
// line break, as Qt pastes it.
void pasteInto(KitTextField& field, QLineEdit* edit, QString text)
{
    // A program's paste obeys the same rule as the user's: a disabled or read-only field takes
    // nothing and reports no cut.
    if (!edit->isEnabled() || edit->isReadOnly())
        return;
    // The cut at the first LF comes before the CRs are removed, so "ab\r\ncd" becomes "ab".
    text.truncate(text.indexOf(QLatin1Char('\n')) < 0 ? text.size() : text.indexOf(QLatin1Char('\n')));
    text.remove(QLatin1Char('\r'));
    // The selected text is about to be replaced, so its length counts as free. With a limit of 10,
    // a text of 8 and 3 of them selected, room is 10 - (8 - 3) = 5; a paste of 7 characters puts
    // in 5 and counts as cut.
    const qsizetype room = edit->maxLength() - (edit->text().size() - edit->selectedText().size());
    const bool cut = text.size() > room;
    // The line edit reports the change as an edit, which runs the modify handler.
    edit->insert(text.left(std::max<qsizetype>(room, 0)));
    // The handler runs after the insert, so it sees the field with its shortened text already in
    // place.
    if (cut && pasteCutHandler())
        pasteCutHandler()(field, static_cast<std::uint32_t>(edit->maxLength()));
}

// The keys, the context menu and the middle button paste through pasteInto,
// which knows when the text is cut.
class KitLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // When paste returns false, the key goes on to Qt's own handling.
        if (event->matches(QKeySequence::Paste) && paste(QApplication::clipboard()->text()))
            return;
        QLineEdit::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        // Qt's paste action would bypass pasteInto, so a look-alike takes its place in the menu.
        // It is found by its object name; without a match the standard menu is shown unchanged.
        if (QAction* standard = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            auto* checked = new QAction(standard->icon(), standard->text(), menu);
            checked->setShortcut(standard->shortcut());
            checked->setEnabled(standard->isEnabled());
            // The clipboard is read when the action is chosen, not when the menu opens.
            connect(checked, &QAction::triggered, this, [this] { paste(QApplication::clipboard()->text()); });
            menu->insertAction(standard, checked);
            menu->removeAction(standard);
        }
        // popup returns at once, so the menu has to delete itself when it closes; the new action,
        // its child, goes with it.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The middle button pastes the mouse selection, which only some platforms have. Returning
        // here keeps the base class from pasting the same text a second time.
        if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() &&
            paste(QApplication::clipboard()->text(QClipboard::Selection)))
            return;
        QLineEdit::mouseReleaseEvent(event);
    }

private:
    bool paste(const QString& text)
    {
        // False means that nothing was done, either because no KitTextField belongs to this widget
        // or because it is read-only. True means that the paste was handled, even if no character
        // fitted.
        auto* field = dynamic_cast<KitTextField*>(kitWindowOf(this));
        if (!field || isReadOnly())
            return false;
        KitDispatchScope scope;
        pasteInto(*field, this, text);
        return true;
    }
};

// Finds the editor behind either kind of text field: a spin field's widget is the box around it,
// any other field's widget is the line edit itself. The final cast is unchecked, so a new kind of
// widget for a text field needs its own branch here.
QLineEdit* lineEdit(const KitWindow& window)
{
    QWidget* widget = window.impl().widget;
    if (auto* spin = dynamic_cast<KitSpinBox*>(widget))
        return spin->lineEdit();
    return static_cast<QLineEdit*>(widget);
}

std::unique_ptr<KitWindow::Impl> makeLineEdit(KitWindow* parent, const KitControlPlan& plan)
{
    auto impl = kitMakeControl<KitLineEdit>(parent, plan);
    auto* edit = static_cast<QLineEdit*>(impl->widget.data());
    // The password and read-only bits of the style are applied here, so they count for resource
    // and code-built fields alike.
    if (plan.style & KitTextField::passwordStyle)
        edit->setEchoMode(QLineEdit::Password);
    edit->setReadOnly(plan.style & KitTextField::readOnlyStyle);
    // Qt's own default limit is 32767 characters; this raises it to the longest text a KitString
    // can hold.
    edit->setMaxLength(KitString::maxLength);
    return impl;
}

// Invokes the up handler for a step up, the down handler for a step down.
void runStep(KitWindow& window, const Delegate& up, const Delegate& down, int steps)
{
    // Only the sign of steps matters. Page Up, which Qt reports as 10 steps, runs the up handler
    // once, just like a click on the arrow.
    if (window.isEnabled())
        (steps > 0 ? up : down).invoke(&window);
}

}  // namespace

KitTextField::KitTextField(KitWindow* parent, ResId id)
    : KitTextField(makeLineEdit(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitTextField::KitTextField(KitWindow* parent, std::uint32_t style)
    : KitTextField(makeLineEdit(parent, kitControlPlan(controlKind, style)))
{
}

// KitSpinField also comes through here, which is why the signal is taken from lineEdit() and not
// from the control's widget.
KitTextField::KitTextField(std::unique_ptr<Impl> impl) : KitControl(std::move(impl))
{
    // Qt emits textEdited for the user's edits but not for a text set by the program, so filling a
    // field with setText does not count as a modification.
    kitOnSignal(*this, lineEdit(*this), &QLineEdit::textEdited,
                [](KitWindow& w, const QString&) { static_cast<KitTextField&>(w).modified(); });
}

void KitTextField::modified()
{
    modifyHandler_.invoke(this);
}

Delegate KitTextField::setModifyHandler(Delegate handler)
{
    // Returning the old handler lets a caller put it back later or call it from the new one.
    return std::exchange(modifyHandler_, handler);
}

Delegate KitTextField::setLeaveHandler(Delegate handler)
{
    return std::exchange(leaveHandler_, handler);
}

void KitTextField::onFocusLost()
{
    // The base class deals with the loss of focus before the program's leave handler runs.
    KitControl::onFocusLost();
    leaveHandler_.invoke(this);
}

void KitTextField::enterText(const KitString& text)
{
    QLineEdit* edit = lineEdit(*this);
    // Acts like a user typing, so a field the user could not change stays as it is and no handler
    // runs.
    if (!edit->isEnabled() || edit->isReadOnly())
        return;
    setText(text);
    // The direct call stands in for textEdited, which a text set from code does not cause.
    modified();
}

void KitTextField::setMaxTextLength(std::uint16_t length)
{
    // 0 means no limit of its own, which is stored as KitString::maxLength; 0xFFFF is lowered to
    // the same value.
    lineEdit(*this)->setMaxLength(length == 0 || length > KitString::maxLength ? KitString::maxLength : length);
}

std::uint16_t KitTextField::maxTextLength() const
{
    int length = lineEdit(*this)->maxLength();
    // Turns the stored limit back into 0, so a field set to 0 reports 0 and one set to 20 reports
    // 20.
    return length >= KitString::maxLength ? 0 : static_cast<std::uint16_t>(length);
}

void KitTextField::pasteText(const KitString& text)
{
    // Takes the same path as a paste from the keyboard, so the limit, the cut at the first line
    // break and the cut handler all apply.
    pasteInto(*this, lineEdit(*this), kitqt::toQString(text));
}

void KitTextField::setPasteCutHandler(PasteCutHandler handler)
{
    // Replaces the handler for all text fields at once, and an empty one switches the reports off.
    pasteCutHandler() = std::move(handler);
}

void KitTextField::showNote(const KitString& text)
{
    QLineEdit* edit = lineEdit(*this);
    // The tooltip vanishes by itself, so the text is also kept as a property for shownNote. It
    // stays there until the next note, even when the tooltip is long gone.
    edit->setProperty("kitNote", kitqt::toQString(text));
    // The tooltip appears at the editor's lower left corner. An empty text hides one that is
    // showing.
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), kitqt::toQString(text), edit);
}

KitString KitTextField::shownNote() const
{
    // A field that never had a note has no such property, and the result is the empty text.
    return kitqt::fromQString(lineEdit(*this)->property("kitNote").toString());
}

void KitTextField::setPassword(bool password)
{
    lineEdit(*this)->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

bool KitTextField::isPassword() const
{
    return lineEdit(*this)->echoMode() == QLineEdit::Password;
}

void KitTextField::setReadOnly(bool readOnly)
{
    // pasteInto and enterText look at this same flag, so it holds back their changes as well as
    // typing.
    lineEdit(*this)->setReadOnly(readOnly);
}

KitMultiLineEdit::KitMultiLineEdit(KitWindow* parent, ResId id)
    : KitMultiLineEdit(kitMakeControl<QPlainTextEdit>(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitMultiLineEdit::KitMultiLineEdit(KitWindow* parent, std::uint32_t style)
    : KitMultiLineEdit(kitMakeControl<QPlainTextEdit>(parent, kitControlPlan(controlKind, style)))
{
}

KitMultiLineEdit::KitMultiLineEdit(std::unique_ptr<Impl> impl) : KitControl(std::move(impl))
{
    // QPlainTextEdit has no counterpart to textEdited; textChanged is emitted for any change of
    // the contents, not just for typing.
    kitOnSignal(*this, kitWidget<QPlainTextEdit>(*this), &QPlainTextEdit::textChanged,
                [](KitWindow& w) { static_cast<KitMultiLineEdit&>(w).modifyHandler_.invoke(&w); });
}

Delegate KitMultiLineEdit::setModifyHandler(Delegate handler)
{
    return std::exchange(modifyHandler_, handler);
}

void KitMultiLineEdit::enterText(const KitString& text)
{
    auto* edit = kitWidget<QPlainTextEdit>(*this);
    // The same rule as in KitTextField::enterText: no change and no handler call where the user
    // could not type.
    if (!edit->isEnabled() || edit->isReadOnly())
        return;
    setText(text);
    modifyHandler_.invoke(this);
}

void KitMultiLineEdit::setReadOnly(bool readOnly)
{
    kitWidget<QPlainTextEdit>(*this)->setReadOnly(readOnly);
}

KitSpinField::KitSpinField(KitWindow* parent, ResId id)
    : KitSpinField(kitMakeControl<KitSpinBox>(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitSpinField::KitSpinField(KitWindow* parent, std::uint32_t style)
    : KitSpinField(kitMakeControl<KitSpinBox>(parent, kitControlPlan(controlKind, style)))
{
}

KitSpinField::KitSpinField(std::unique_ptr<Impl> impl) : KitTextField(std::move(impl))
{
    // The lambda is stored in the widget, so it holds a guarded pointer to the bridge instead of
    // this, which could dangle. The this-> is needed because the parameter of the same name hides
    // impl() and has already been moved from.
    QPointer<KitEventBridge> bridge = this->impl().bridge;
    kitWidget<KitSpinBox>(*this)->stepped = [bridge](int steps) {
        // The QPointer turns null when the bridge is deleted, and the window behind it is checked
        // too, so a late step is dropped.
        if (bridge && bridge->window)
            bridge->run([&](KitWindow& w) {
                auto& field = static_cast<KitSpinField&>(w);
                // No text changes here; the up or down handler has to set the new value.
                steps > 0 ? field.spinUp() : field.spinDown();
            });
    };
}

Delegate KitSpinField::setUpHandler(Delegate handler)
{
    return std::exchange(upHandler_, handler);
}

Delegate KitSpinField::setDownHandler(Delegate handler)
{
    return std::exchange(downHandler_, handler);
}

void KitSpinField::spinUp()
{
    // Also the way for a program to step the field: the arrows of the box end up in this same
    // method.
    runStep(*this, upHandler_, downHandler_, 1);
}

void KitSpinField::spinDown()
{
    runStep(*this, upHandler_, downHandler_, -1);
}

std::int32_t KitSpinField::value() const
{
    // Parsed from the text at each call, so "12 mm" gives 12 and a text without leading digits
    // gives 0.
    return text().toInt32();
}

void KitSpinField::setValue(std::int32_t value)
{
    setText(KitString::fromNumber(value));
}

KitNumberField::KitNumberField(KitWindow* parent, ResId id)
    : KitNumberField(kitMakeControl<QSpinBox>(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitNumberField::KitNumberField(KitWindow* parent, std::uint32_t style)
    : KitNumberField(kitMakeControl<QSpinBox>(parent, kitControlPlan(controlKind, style)))
{
}

KitNumberField::KitNumberField(std::unique_ptr<Impl> impl) : KitControl(std::move(impl))
{
    // A new QSpinBox covers only 0 to 99, so the range is widened to signed 16-bit values. This
    // happens before the signal is connected.
    setRange(-32768, 32767);
    kitOnSignal(*this, kitWidget<QSpinBox>(*this), &QSpinBox::valueChanged,
                [](KitWindow& w, int) { static_cast<KitNumberField&>(w).modifyHandler_.invoke(&w); });
}

Delegate KitNumberField::setModifyHandler(Delegate handler)
{
    return std::exchange(modifyHandler_, handler);
}

std::int32_t KitNumberField::value() const
{
    return kitWidget<QSpinBox>(*this)->value();
}

void KitNumberField::setValue(std::int32_t value)
{
    auto* spin = kitWidget<QSpinBox>(*this);
    // valueChanged is held back so that the modify handler does not run for the program's own
    // change. Qt moves a value outside the range to the nearest bound.
    QSignalBlocker quiet(spin);
    spin->setValue(value);
}

void KitNumberField::setRange(std::int32_t minimum, std::int32_t maximum)
{
    auto* spin = kitWidget<QSpinBox>(*this);
    // A narrower range can move the value, for instance from 50 to 10 when the range becomes 0 to
    // 10. That happens without a call of the modify handler, so the caller has to read the value
    // again if it matters.
    QSignalBlocker quiet(spin);
    spin->setRange(minimum, maximum);
}

std::int32_t KitNumberField::minimum() const
{
    return kitWidget<QSpinBox>(*this)->minimum();
}

std::int32_t KitNumberField::maximum() const
{
    return kitWidget<QSpinBox>(*this)->maximum();
}

void KitNumberField::spinUp()
{
    // Unlike setValue this leaves the signal on, so a step runs the modify handler as a click on
    // the arrow does. At the maximum nothing changes and no handler runs.
    if (isEnabled())
        kitWidget<QSpinBox>(*this)->stepUp();
}

void KitNumberField::spinDown()
{
    if (isEnabled())
        kitWidget<QSpinBox>(*this)->stepDown();
}

KitSpinButton::KitSpinButton(KitWindow* parent, ResId id)
    : KitSpinButton(kitMakeControl<KitArrowPair>(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitSpinButton::KitSpinButton(KitWindow* parent, std::uint32_t style)
    : KitSpinButton(kitMakeControl<KitArrowPair>(parent, kitControlPlan(controlKind, style)))
{
}

KitSpinButton::KitSpinButton(std::unique_ptr<Impl> impl) : KitControl(std::move(impl))
{
    auto* arrows = kitWidget<KitArrowPair>(*this);
    // The clicks go through spinUp and spinDown, so the user's clicks and the program's calls
    // follow the same rules.
    kitOnSignal(*this, arrows->up, &QToolButton::clicked,
                [](KitWindow& w, bool) { static_cast<KitSpinButton&>(w).spinUp(); });
    kitOnSignal(*this, arrows->down, &QToolButton::clicked,
                [](KitWindow& w, bool) { static_cast<KitSpinButton&>(w).spinDown(); });
}

Delegate KitSpinButton::setUpHandler(Delegate handler)
{
    return std::exchange(upHandler_, handler);
}

Delegate KitSpinButton::setDownHandler(Delegate handler)
{
    return std::exchange(downHandler_, handler);
}

void KitSpinButton::spinUp()
{
    // A disabled button pair ignores the call, since runStep checks the control's state first.
    runStep(*this, upHandler_, downHandler_, 1);
}

void KitSpinButton::spinDown()
{
    // The negative step is what makes runStep choose the down handler.
    runStep(*this, upHandler_, downHandler_, -1);
}

}  // namespace modelyard
