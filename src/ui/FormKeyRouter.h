#pragma once
// FormKeyRouter: dialog keys (Tab, Return, Escape, F1, Alt+letter) for windows that are not dialogs.

#include "foundation/ObjectBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class ItemDataList;
class KitAccelerator;
class KitButton;
class KitCheckBox;
class KitComboBox;
class KitControl;
class KitRadioButton;
class KitWindow;
struct KitAcceleratorEvent;

// How the router treats a registered control.
enum class FormControlKind : std::int32_t {
    button = 0,
    control = 1,
    textEditor = 2,       // takes Tab and Return itself
    itemList = 3,         // takes Return itself
    returnControl = 4,    // takes Return itself
    listWrapper = 5,
    comboBox = 6,
    tabReturnControl = 7, // takes Tab and Return itself
    checkBox = 8,
    radioButton = 9,
    helpButton = 10,
    cancelButton = 11,
};

// One registered control (not owned), its mnemonic letter (0 = a .. 25, or -1)
// and whether it is the default button.
class FormKeyEntry : public ObjectBase {
public:
    FormKeyEntry(KitWindow* control, std::int32_t mnemonic, FormControlKind kind, bool isDefault)
        : control(control), mnemonic(mnemonic), kind(kind), isDefault(isDefault)
    {
    }
    // The letter after the first '~' of the control's caption.
    void takeMnemonic(const KitControl& window);

    KitWindow* control;
    std::int32_t mnemonic;
    FormControlKind kind;
    bool isDefault;
};

// The accelerator command ids.
struct FormKeyCommand {
    static constexpr std::uint16_t tab = 666;
    static constexpr std::uint16_t shiftTab = 667;
    static constexpr std::uint16_t ctrlReturn = 668;
    static constexpr std::uint16_t ctrlTab = 669;
    static constexpr std::uint16_t ctrlShiftTab = 670;
    static constexpr std::uint16_t returnKey = 672;
    static constexpr std::uint16_t help = 664;
    static constexpr std::uint16_t escape = 665;
    // Alt+letter of entry i (from 1) is mnemonicBase + i.
    static constexpr std::uint16_t mnemonicBase = 700;
};

// A window registers its controls in tab order; while the router is installed
// (from the window's activation to its deactivation) the program's one shared
// form accelerator sends those keys here, and the router passes them to the
// focused control, moves the focus, or clicks a button, by the kind of the
// focused control. Only one router is installed at a time.
class FormKeyRouter {
public:
    FormKeyRouter();
    ~FormKeyRouter();
    FormKeyRouter(const FormKeyRouter&) = delete;
    FormKeyRouter& operator=(const FormKeyRouter&) = delete;

    // The mnemonic of a label, for the controls registered after it that have
    // no caption of their own; -1 when the label has none.
    void setPendingMnemonic(const KitControl& label);
    std::int32_t pendingMnemonic() const { return pendingMnemonic_; }

    // With the pending mnemonic.
    void addControl(KitWindow& control) { addPending(control, FormControlKind::control); }
    void addTextEditor(KitWindow& control) { addPending(control, FormControlKind::textEditor); }
    void addItemList(KitWindow& control) { addPending(control, FormControlKind::itemList); }
    void addReturnControl(KitWindow& control) { addPending(control, FormControlKind::returnControl); }
    void addListWrapper(ItemDataList& list);
    void addComboBox(KitComboBox& combo);
    void addTabReturnControl(KitWindow& control) { addPending(control, FormControlKind::tabReturnControl); }
    // With the mnemonic of their own caption.
    void addCheckBox(KitCheckBox& box);
    void addRadioButton(KitRadioButton& button);
    void addButton(KitButton& button, bool isDefault = false);
    void addHelpButton(KitButton& button, bool isDefault = false);
    void addCancelButton(KitButton& button, bool isDefault = false);

    // The control's entries go (a window that drops a control takes it out first);
    // an installed router routes the keys without it at once.
    void removeControl(const KitWindow& control);

    std::size_t entryCount() const { return entries_.size(); }
    const FormKeyEntry& entry(std::size_t index) const { return *entries_[index]; }

    void install();
    void uninstall();
    bool isInstalled() const { return installed_; }

    // 1 when the key was handled.
    std::int32_t onAccelerator(KitAcceleratorEvent* event);

    // The one accelerator of every router, made on first use.
    static KitAccelerator& sharedAccelerator();

private:
    void addPending(KitWindow& control, FormControlKind kind);
    void addOwnCaption(KitControl& control, FormControlKind kind, bool isDefault);
    void buildAccelerators();

    FormKeyEntry* focusedEntry() const;
    void focusStep(const FormKeyEntry* from, bool forward) const;
    void clickDefaultOr(FormKeyEntry* focused) const;
    std::int32_t onEscape(const KitAcceleratorEvent& event, FormKeyEntry* focused) const;
    std::int32_t onHelp() const;
    std::int32_t onMnemonic(std::size_t index) const;
    FormKeyEntry* firstUsable(FormControlKind kind) const;
    // The Ctrl+Tab of the program, outside editors.
    static void switchWindow(const KitAcceleratorEvent& event);

    KitAccelerator* accelerator_;
    bool installed_ = false;
    std::int32_t pendingMnemonic_ = -1;
    std::vector<std::unique_ptr<FormKeyEntry>> entries_;
};

}  // namespace modelyard
