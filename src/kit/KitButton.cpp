/*
 * Wraps Qt's button widgets in the kit's button classes. A constructor turns its resource id or
 * style into a plan, from which a helper or kitMakeControl builds the Qt widget, and KitButton's
 * constructor then connects that widget's clicked signal. A user's click and click() thus arrive
 * by the same road at handleClick(), which runs the click handler or else the virtual
 * defaultClick(). Check states live in the Qt widgets and are read from there, while radio buttons
 * also share group objects kept by their parent window.
 */
#include "kit/KitButton.h"

#include "kit/KitApplication.h"
#include "kit/KitControlPrivate.h"
#include "kit/KitDialog.h"
#include "kit/KitMenu.h"
#include "kit/KitQtConvert.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace modelyard {
namespace {

// Looks only at the direct parent: a button placed on another window inside a dialog ends nothing,
// nor does one without a parent.
void endParentDialog(KitWindow& button, std::uint16_t code)
{
    if (auto* dialog = dynamic_cast<KitDialog*>(button.parent()))
        dialog->endDialog(code);
}

std::unique_ptr<KitWindow::Impl> makePushButton(KitWindow* parent, const KitControlPlan& plan)
{
    auto impl = kitMakeControl<QPushButton>(parent, plan);
    auto* button = static_cast<QPushButton*>(impl->widget.data());
    // Qt would otherwise let a focused push button in a dialog take over as the default, and
    // Return would click that one instead of the one marked here.
    button->setAutoDefault(false);
    // An OK button is the default whatever its style; another kind needs the 0x100 bit, so style
    // 0x103 gives a default button and 0x003 does not.
    button->setDefault(plan.kind == KitControlKind::okButton || (plan.style & KitPushButton::defaultStyle));
    return impl;
}

std::unique_ptr<KitWindow::Impl> makeImageButton(KitWindow* parent, const KitControlPlan& plan)
{
    auto impl = kitMakeControl<QToolButton>(parent, plan);
    // Only a button without a resource entry gets the fixed size here.
    if (!plan.entry)
        impl->widget->resize(16, 16);
    return impl;
}

std::unique_ptr<KitWindow::Impl> makeThreeStateBox(KitWindow* parent, const KitControlPlan& plan)
{
    auto impl = kitMakeControl<QCheckBox>(parent, plan);
    static_cast<QCheckBox*>(impl->widget.data())->setTristate(true);
    return impl;
}

// Consecutive radio buttons of a resource share a group; those built in code
// share group 0 of their parent.
void joinGroup(KitWindow& radio, std::uint16_t group)
{
    KitWindow* parent = radio.parent();
    if (!parent)
        return;
    // A reference into the parent's table, so that the group made below is stored there for the
    // next radio button with the same number.
    QButtonGroup*& buttons = parent->impl().radioGroups[group];
    // The parent's widget owns the group and deletes it with itself.
    if (!buttons)
        buttons = new QButtonGroup(parent->impl().widget);
    auto* button = kitWidget<QRadioButton>(radio);
    // Qt makes all auto-exclusive radio buttons under one parent exclude each other, which would
    // join separate groups; the QButtonGroup alone must decide.
    button->setAutoExclusive(false);
    buttons->addButton(button);
}

}  // namespace

KitButton::KitButton(std::unique_ptr<Impl> impl) : KitControl(std::move(impl))
{
    // The virtual defaultClick() is reached when the signal comes, long after construction, so the
    // derived class's version runs.
    kitOnSignal(*this, kitWidget<QAbstractButton>(*this), &QAbstractButton::clicked,
                [](KitWindow& w, bool) { static_cast<KitButton&>(w).handleClick(); });
}

Delegate KitButton::setClickHandler(Delegate handler)
{
    // The caller gets the former handler and can put it back later.
    return std::exchange(clickHandler_, handler);
}

void KitButton::click()
{
    // Qt's click() emits clicked, which leads to handleClick(), and does nothing on a disabled
    // button.
    if (auto* button = kitWidget<QAbstractButton>(*this))
        button->click();
}

// A handler replaces the default action altogether: an OK button with one no longer ends its
// dialog unless the handler does so.
void KitButton::handleClick()
{
    if (clickHandler_.isSet())
        clickHandler_.invoke(this);
    else
        defaultClick();
}

KitPushButton::KitPushButton(KitWindow* parent, ResId id)
    : KitButton(makePushButton(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitPushButton::KitPushButton(KitWindow* parent, std::uint32_t style)
    : KitButton(makePushButton(parent, kitControlPlan(controlKind, style)))
{
}

KitPushButton::KitPushButton(std::unique_ptr<Impl> impl) : KitButton(std::move(impl)) {}

// The name controlKind means this class's own constant here, so makePushButton sees okButton and
// makes the button the default. The ready widget goes up through KitPushButton's protected
// constructor, which builds none itself.
KitOkButton::KitOkButton(KitWindow* parent, ResId id)
    : KitPushButton(makePushButton(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitOkButton::KitOkButton(KitWindow* parent, std::uint32_t style)
    : KitPushButton(makePushButton(parent, kitControlPlan(controlKind, style)))
{
}

void KitOkButton::defaultClick()
{
    endParentDialog(*this, 1);
}

KitCancelButton::KitCancelButton(KitWindow* parent, ResId id)
    : KitPushButton(makePushButton(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitCancelButton::KitCancelButton(KitWindow* parent, std::uint32_t style)
    : KitPushButton(makePushButton(parent, kitControlPlan(controlKind, style)))
{
}

void KitCancelButton::defaultClick()
{
    endParentDialog(*this, 0);
}

KitHelpButton::KitHelpButton(KitWindow* parent, ResId id)
    : KitPushButton(makePushButton(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitHelpButton::KitHelpButton(KitWindow* parent, std::uint32_t style)
    : KitPushButton(makePushButton(parent, kitControlPlan(controlKind, style)))
{
}

void KitHelpButton::defaultClick()
{
    KitWindow* window = parent();
    // The button's own id wins: own 7 and window 120 give 7, own 0 and window 120 give 120.
    // Without a parent the own id is used even when it is 0.
    std::int32_t id = helpId() != 0 || !window ? helpId() : window->helpId();
    if (KitApplication* application = KitApplication::instance())
        application->requestHelp(id);
}

KitMenuButton::KitMenuButton(KitWindow* parent, ResId id)
    : KitButton(makePushButton(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitMenuButton::KitMenuButton(KitWindow* parent, std::uint32_t style)
    : KitButton(makePushButton(parent, kitControlPlan(controlKind, style)))
{
}

Delegate KitMenuButton::setSelectHandler(Delegate handler)
{
    return std::exchange(selectHandler_, handler);
}

void KitMenuButton::selectItem(std::uint16_t itemId)
{
    // Stored before the call, because the handler reads the choice through selectedItem().
    selectedItem_ = itemId;
    selectHandler_.invoke(this);
}

KitPopupMenu* KitMenuButton::setPopupMenu(KitPopupMenu* menu)
{
    return std::exchange(popupMenu_, menu);
}

void KitMenuButton::defaultClick()
{
    if (!popupMenu_)
        return;
    // The menu opens at the button's lower left corner: for a button 25 high the point is (0, 25).
    // A result of 0 means no choice, so selectedItem() keeps its value and no handler runs.
    std::uint16_t chosen = popupMenu_->execute(this, Point16(0, size().getHeight()));
    if (chosen != 0)
        selectItem(chosen);
}

KitImageButton::KitImageButton(KitWindow* parent, ResId id)
    : KitButton(makeImageButton(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitImageButton::KitImageButton(KitWindow* parent, std::uint32_t style)
    : KitButton(makeImageButton(parent, kitControlPlan(controlKind, style)))
{
}

void KitImageButton::setImage(const KitBitmap& image)
{
    // Kept for image(), since the icon below is a converted pixmap.
    image_ = image;
    auto* button = kitWidget<QToolButton>(*this);
    button->setIcon(QIcon(QPixmap::fromImage(kitqt::toQImage(image))));
    // Without this Qt would shrink a larger picture to the style's standard icon size.
    button->setIconSize(kitqt::toQSize(image.size()));
}

KitCheckBox::KitCheckBox(KitWindow* parent, ResId id)
    : KitButton(kitMakeControl<QCheckBox>(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitCheckBox::KitCheckBox(KitWindow* parent, std::uint32_t style)
    : KitButton(kitMakeControl<QCheckBox>(parent, kitControlPlan(controlKind, style)))
{
}

bool KitCheckBox::isChecked() const
{
    return kitWidget<QCheckBox>(*this)->isChecked();
}

void KitCheckBox::setChecked(bool checked)
{
    // Qt emits clicked for clicks only, so setting the state from code does not run the click
    // handler.
    kitWidget<QCheckBox>(*this)->setChecked(checked);
}

KitRadioButton::KitRadioButton(KitWindow* parent, ResId id)
    : KitButton(kitMakeControl<QRadioButton>(parent, kitControlPlan(parent, controlKind, id)))
{
    // The group number is in the resource entry, so the plan is worked out again here; without an
    // entry the button joins group 0.
    const KitControlTemplate* entry = kitControlPlan(parent, controlKind, id).entry;
    joinGroup(*this, entry ? entry->group : 0);
}

KitRadioButton::KitRadioButton(KitWindow* parent, std::uint32_t style)
    : KitButton(kitMakeControl<QRadioButton>(parent, kitControlPlan(controlKind, style)))
{
    joinGroup(*this, 0);
}

bool KitRadioButton::isChecked() const
{
    return kitWidget<QRadioButton>(*this)->isChecked();
}

void KitRadioButton::setChecked(bool checked)
{
    auto* button = kitWidget<QRadioButton>(*this);
    QButtonGroup* group = button->group();
    // An exclusive group keeps its checked button on.
    if (group && !checked)
        group->setExclusive(false);
    button->setChecked(checked);
    if (group)
        group->setExclusive(true);
}

KitThreeStateBox::KitThreeStateBox(KitWindow* parent, ResId id)
    : KitButton(makeThreeStateBox(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitThreeStateBox::KitThreeStateBox(KitWindow* parent, std::uint32_t style)
    : KitButton(makeThreeStateBox(parent, kitControlPlan(controlKind, style)))
{
}

std::uint8_t KitThreeStateBox::state() const
{
    // The inverse of setState(): Qt numbers partly checked as 1 and checked as 2, the other way
    // round from mixed and set, so the values must not be cast.
    switch (kitWidget<QCheckBox>(*this)->checkState()) {
    case Qt::Checked: return set;
    case Qt::PartiallyChecked: return mixed;
    default: return clear;
    }
}

void KitThreeStateBox::setState(std::uint8_t state)
{
    // A value other than 1 or 2 counts as clear, so setState(7) followed by state() gives 0.
    kitWidget<QCheckBox>(*this)->setCheckState(state == set     ? Qt::Checked
                                               : state == mixed ? Qt::PartiallyChecked
                                                                : Qt::Unchecked);
}

}  // namespace modelyard
