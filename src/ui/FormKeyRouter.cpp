/*
 * Routes dialog keys among the controls a window has registered. install() fills the one shared
 * accelerator table from the entries present at that moment and points its handler at
 * onAccelerator(), so controls should be registered before it. Each key then finds the focused
 * entry, and the entry's kind decides whether the key is forwarded, moves the focus or clicks a
 * button. tableOwner records whose entries the shared table describes, which keeps a router that
 * has lost the table from changing it.
 */
#include "ui/FormKeyRouter.h"

#include "kit/KitAccelerator.h"
#include "kit/KitApplication.h"
#include "kit/KitButton.h"
#include "kit/KitInput.h"
#include "kit/KitListBox.h"
#include "ui/ItemDataList.h"

#include <algorithm>

namespace modelyard {
namespace {

// The router the shared table is built for.
FormKeyRouter* tableOwner = nullptr;

std::int32_t mnemonicOf(const KitControl& control)
{
    // The result is the distance from letterA: a caption with the mnemonic C gives 2, one without
    // a mnemonic gives -1.
    std::optional<KitKeyCode> key = kitMnemonicKey(control.text());
    return key ? key->code() - KeyCodeScheme::letterA : -1;
}

bool isUsable(const KitWindow* control)
{
    return control->isShown() && control->isEnabled();
}

bool isButtonKind(FormControlKind kind)
{
    return kind == FormControlKind::button || kind == FormControlKind::helpButton ||
           kind == FormControlKind::cancelButton;
}

// These kinds keep plain Tab for themselves, so onAccelerator() lets Ctrl+Tab move the focus out
// of them instead.
bool takesTab(FormControlKind kind)
{
    return kind == FormControlKind::textEditor || kind == FormControlKind::tabReturnControl;
}

bool takesReturn(FormControlKind kind)
{
    return takesTab(kind) || kind == FormControlKind::itemList || kind == FormControlKind::returnControl;
}

// What the key types when it reaches a control directly: an editor inserts
// only what a key types.
char typedCharacter(KitKeyCode key)
{
    // With Ctrl or Alt held the key code still arrives but no character does, so Ctrl+Return
    // reaches the control without '\r'.
    if (key.hasCtrl() || key.hasAlt())
        return '\0';
    switch (key.code()) {
    case KeyCodeScheme::tab: return '\t';
    case KeyCodeScheme::returnKey: return '\r';
    case KeyCodeScheme::escape: return '\x1b';
    default: return '\0';
    }
}

void forwardKey(KitWindow& control, const KitAcceleratorEvent& event)
{
    control.onKeyInput(KeyInput(typedCharacter(event.key), event.key, KeyFunction::none, event.repeat));
}

void clickButton(const FormKeyEntry& entry)
{
    // An entry holds a plain window pointer; a control that is not a KitButton is left unclicked.
    if (auto* button = dynamic_cast<KitButton*>(entry.control))
        button->click();
}

}  // namespace

void FormKeyEntry::takeMnemonic(const KitControl& window)
{
    mnemonic = mnemonicOf(window);
}

KitAccelerator& FormKeyRouter::sharedAccelerator()
{
    static KitAccelerator shared;
    return shared;
}

// Fetching the accelerator here creates it before the router is complete, so even a router with
// static storage is destroyed before the accelerator it uses.
FormKeyRouter::FormKeyRouter() : accelerator_(&sharedAccelerator()) {}

FormKeyRouter::~FormKeyRouter()
{
    // The accelerator outlives the router, and its handler must not keep pointing at a destroyed
    // object.
    uninstall();
}

void FormKeyRouter::setPendingMnemonic(const KitControl& label)
{
    pendingMnemonic_ = mnemonicOf(label);
}

void FormKeyRouter::addPending(KitWindow& control, FormControlKind kind)
{
    // The pending mnemonic is not reset, so further controls get the same letter until the next
    // setPendingMnemonic().
    entries_.push_back(std::make_unique<FormKeyEntry>(&control, pendingMnemonic_, kind, false));
}

void FormKeyRouter::addOwnCaption(KitControl& control, FormControlKind kind, bool isDefault)
{
    entries_.push_back(std::make_unique<FormKeyEntry>(&control, mnemonicOf(control), kind, isDefault));
}

void FormKeyRouter::removeControl(const KitWindow& control)
{
    std::erase_if(entries_, [&control](const auto& entry) { return entry->control == &control; });
    // Command ids are built from entry positions: once entry 1 is gone, the old entry 2 sits at 1
    // and its id must change. A router that does not own the table must not overwrite the owner's
    // keys.
    if (installed_ && tableOwner == this)
        buildAccelerators();
}

void FormKeyRouter::addListWrapper(ItemDataList& list)
{
    // The wrapper is not a window itself; the list box inside it is what gets tested for focus and
    // receives keys.
    addPending(list.control(), FormControlKind::listWrapper);
}

void FormKeyRouter::addComboBox(KitComboBox& combo)
{
    addPending(combo, FormControlKind::comboBox);
}

void FormKeyRouter::addCheckBox(KitCheckBox& box)
{
    addOwnCaption(box, FormControlKind::checkBox, false);
}

void FormKeyRouter::addRadioButton(KitRadioButton& button)
{
    addOwnCaption(button, FormControlKind::radioButton, false);
}

void FormKeyRouter::addButton(KitButton& button, bool isDefault)
{
    addOwnCaption(button, FormControlKind::button, isDefault);
}

void FormKeyRouter::addHelpButton(KitButton& button, bool isDefault)
{
    addOwnCaption(button, FormControlKind::helpButton, isDefault);
}

void FormKeyRouter::addCancelButton(KitButton& button, bool isDefault)
{
    addOwnCaption(button, FormControlKind::cancelButton, isDefault);
}

void FormKeyRouter::install()
{
    if (installed_)
        return;
    // The table is shared: the router installed last owns it.
    buildAccelerators();
    if (KitApplication* application = KitApplication::instance())
        application->insertAccelerator(accelerator_, false);
    installed_ = true;
    tableOwner = this;
}

void FormKeyRouter::uninstall()
{
    if (!installed_)
        return;
    // Cleared before the ownership test, so that a router which lost the table can be installed
    // again later.
    installed_ = false;
    // A router deactivated after another took the table over leaves it alone.
    if (tableOwner != this)
        return;
    tableOwner = nullptr;
    // The shared accelerator lives on, so the pointer to this router has to go with the
    // installation.
    accelerator_->setHandler(Delegate());
    if (KitApplication* application = KitApplication::instance())
        application->removeAccelerator(accelerator_);
}

void FormKeyRouter::buildAccelerators()
{
    using K = KeyCodeScheme;
    // The shared table may still hold the keys of another router or of entries since removed.
    accelerator_->clear();
    accelerator_->addKey(KitKeyCode(K::tab, 0), FormKeyCommand::tab);
    accelerator_->addKey(KitKeyCode(K::tab, K::shift), FormKeyCommand::shiftTab);
    accelerator_->addKey(KitKeyCode(K::tab, K::ctrl), FormKeyCommand::ctrlTab);
    accelerator_->addKey(KitKeyCode(K::tab, K::ctrl | K::shift), FormKeyCommand::ctrlShiftTab);
    accelerator_->addKey(KitKeyCode(K::returnKey, 0), FormKeyCommand::returnKey);
    accelerator_->addKey(KitKeyCode(K::returnKey, K::ctrl), FormKeyCommand::ctrlReturn);
    accelerator_->addKey(KitKeyCode(K::f1, 0), FormKeyCommand::help);
    accelerator_->addKey(KitKeyCode(K::escape, 0), FormKeyCommand::escape);
    // Entry 2 gets the id 703, from which onAccelerator() gets back 703 - 700 - 1 = 2. Entries
    // without a mnemonic add no key but still use up their number, so id and position stay in
    // step.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::int32_t mnemonic = entries_[i]->mnemonic;
        if (mnemonic >= 0)
            accelerator_->addKey(KitKeyCode(static_cast<std::uint16_t>(K::letterA + mnemonic), K::alt),
                                 static_cast<std::uint16_t>(FormKeyCommand::mnemonicBase + i + 1));
    }
    accelerator_->setHandler(Delegate::to<&FormKeyRouter::onAccelerator>(this));
}

// A hidden or disabled control does not count as focused even if it still holds the focus.
FormKeyEntry* FormKeyRouter::focusedEntry() const
{
    for (const auto& entry : entries_)
        if (isUsable(entry->control) && entry->control->hasFocus())
            return entry.get();
    return nullptr;
}

FormKeyEntry* FormKeyRouter::firstUsable(FormControlKind kind) const
{
    for (const auto& entry : entries_)
        if (entry->kind == kind && isUsable(entry->control))
            return entry.get();
    return nullptr;
}

void FormKeyRouter::focusStep(const FormKeyEntry* from, bool forward) const
{
    std::size_t count = entries_.size();
    std::size_t at = 0;
    // The entry passed in must be one of this router's, since nothing else ends this search.
    while (entries_[at].get() != from)
        ++at;
    for (std::size_t step = 1; step <= count; ++step) {
        // Wraps at both ends: with four entries, a backward step from 0 gives (0 + 4 - 1) % 4 = 3.
        // The last step comes back to the starting entry, so a lone usable control gets the focus
        // again.
        std::size_t next = forward ? (at + step) % count : (at + count - step % count) % count;
        if (isUsable(entries_[next]->control)) {
            entries_[next]->control->grabFocus();
            return;
        }
    }
}

void FormKeyRouter::switchWindow(const KitAcceleratorEvent& event)
{
    // The main window cycles the program's windows on Ctrl+Tab.
    KitApplication* application = KitApplication::instance();
    if (KitWindow* main = application ? application->mainWindow() : nullptr)
        forwardKey(*main, event);
}

void FormKeyRouter::clickDefaultOr(FormKeyEntry* focused) const
{
    // A focused button wins over the default button; otherwise the first default in registration
    // order is clicked.
    if (isButtonKind(focused->kind)) {
        clickButton(*focused);
        return;
    }
    for (const auto& entry : entries_)
        if (isButtonKind(entry->kind) && entry->isDefault) {
            clickButton(*entry);
            return;
        }
}

std::int32_t FormKeyRouter::onEscape(const KitAcceleratorEvent& event, FormKeyEntry* focused) const
{
    if (FormKeyEntry* cancel = firstUsable(FormControlKind::cancelButton)) {
        cancel->control->grabFocus();
        // The click comes last because it runs the owner's code, which may remove entries; cancel
        // is not read after it.
        clickButton(*cancel);
        return 1;
    }
    // Without a usable cancel button the focused control gets the key; with no focused entry
    // either, 0 reports it as unhandled.
    if (!focused)
        return 0;
    forwardKey(*focused->control, event);
    return 1;
}

std::int32_t FormKeyRouter::onHelp() const
{
    FormKeyEntry* help = firstUsable(FormControlKind::helpButton);
    if (!help)
        return 0;
    help->control->grabFocus();
    clickButton(*help);
    return 1;
}

std::int32_t FormKeyRouter::onMnemonic(std::size_t index) const
{
    if (index >= entries_.size() || !isUsable(entries_[index]->control))
        return 0;
    FormKeyEntry& entry = *entries_[index];
    entry.control->grabFocus();
    // Help and cancel buttons are not in this test: their letter moves the focus to them without a
    // click.
    if (entry.kind == FormControlKind::checkBox || entry.kind == FormControlKind::radioButton ||
        entry.kind == FormControlKind::button)
        clickButton(entry);  // a check box's click toggles it, a radio button's checks it
    return 1;
}

std::int32_t FormKeyRouter::onAccelerator(KitAcceleratorEvent* event)
{
    if (!event)
        return 0;
    std::uint16_t id = event->id;
    FormKeyEntry* focused = focusedEntry();
    // Escape, F1 and the letters are settled in this first switch because they work without a
    // focused entry; Tab and Return go on to the second.
    switch (id) {
    case FormKeyCommand::escape:
        return onEscape(*event, focused);
    case FormKeyCommand::help:
        return onHelp();
    case FormKeyCommand::tab:
    case FormKeyCommand::shiftTab:
    case FormKeyCommand::ctrlTab:
    case FormKeyCommand::ctrlShiftTab:
    case FormKeyCommand::returnKey:
    case FormKeyCommand::ctrlReturn:
        break;
    default:
        return id > FormKeyCommand::mnemonicBase ? onMnemonic(id - FormKeyCommand::mnemonicBase - 1u) : 0;
    }
    // Tab and Return are reported as handled even when no registered control has the focus, so
    // they have no effect then.
    if (!focused)
        return 1;
    bool forward = id == FormKeyCommand::tab || id == FormKeyCommand::ctrlTab;
    switch (id) {
    case FormKeyCommand::tab:
    case FormKeyCommand::shiftTab:
        if (takesTab(focused->kind))
            forwardKey(*focused->control, *event);
        else
            focusStep(focused, forward);
        return 1;
    case FormKeyCommand::ctrlTab:
    case FormKeyCommand::ctrlShiftTab:
        if (takesTab(focused->kind))
            focusStep(focused, forward);
        else
            switchWindow(*event);
        return 1;
    case FormKeyCommand::returnKey:
        if (takesReturn(focused->kind)) {
            forwardKey(*focused->control, *event);
            return 1;
        }
        // With neither a focused button nor a default one there is nothing to click, and 0 leaves
        // the key unhandled.
        if (!isButtonKind(focused->kind) &&
            std::none_of(entries_.begin(), entries_.end(),
                         [](const auto& e) { return isButtonKind(e->kind) && e->isDefault; }))
            return 0;
        clickDefaultOr(focused);
        return 1;
    default:  // Ctrl+Return
        // Among the button kinds just the plain button is clicked here; help and cancel buttons
        // get the key forwarded like other controls.
        if (focused->kind == FormControlKind::button)
            clickButton(*focused);
        else
            forwardKey(*focused->control, *event);
        return 1;
    }
}

}  // namespace modelyard
