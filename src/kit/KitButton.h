#pragma once
// The library's buttons: push, OK, Cancel, Help, menu and image buttons,
// check boxes, radio buttons and tri-state boxes.

#include "kit/KitControl.h"

namespace modelyard {

class KitPopupMenu;

// A click (by the user, or click()) calls the click handler; without one, the
// button does its own default (OK and Cancel end their dialog, Help asks for
// the dialog's help). A disabled button cannot be clicked.
class KitButton : public KitControl {
public:
    Delegate setClickHandler(Delegate handler);
    void click();

protected:
    explicit KitButton(std::unique_ptr<Impl> impl);
    // What a click does without a handler.
    virtual void defaultClick() {}

private:
    void handleClick();
    Delegate clickHandler_;
};

class KitPushButton : public KitButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::pushButton;
    // The button that Return clicks.
    static constexpr std::uint32_t defaultStyle = 0x100;

    KitPushButton(KitWindow* parent, ResId id);
    KitPushButton(KitWindow* parent, std::uint32_t style);

protected:
    explicit KitPushButton(std::unique_ptr<Impl> impl);
};

// Without a handler it ends its dialog with 1; it is the default button.
class KitOkButton : public KitPushButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::okButton;
    static constexpr std::uint16_t standardId = 1;

    KitOkButton(KitWindow* parent, ResId id);
    KitOkButton(KitWindow* parent, std::uint32_t style);

private:
    void defaultClick() override;
};

// Without a handler it ends its dialog with 0; Escape clicks it.
class KitCancelButton : public KitPushButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::cancelButton;
    static constexpr std::uint16_t standardId = 2;

    KitCancelButton(KitWindow* parent, ResId id);
    KitCancelButton(KitWindow* parent, std::uint32_t style);

private:
    void defaultClick() override;
};

// Without a handler it asks the library's help for the help id of its
// window (of the button itself when it has one).
class KitHelpButton : public KitPushButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::helpButton;
    static constexpr std::uint16_t standardId = 324;

    KitHelpButton(KitWindow* parent, ResId id);
    KitHelpButton(KitWindow* parent, std::uint32_t style);

private:
    void defaultClick() override;
};

// A push button that offers a menu; the select handler learns the chosen
// entry through selectedItem(). Clicked without a click handler, it runs its
// attached pop-up menu below itself; an entry chosen there is selected.
class KitMenuButton : public KitButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::menuButton;

    KitMenuButton(KitWindow* parent, ResId id);
    KitMenuButton(KitWindow* parent, std::uint32_t style);

    Delegate setSelectHandler(Delegate handler);
    // As the user choosing a menu entry.
    void selectItem(std::uint16_t itemId);
    std::uint16_t selectedItem() const { return selectedItem_; }

    // Not owned: the owner detaches the menu (with none) before deleting it.
    // Gives the menu attached before.
    KitPopupMenu* setPopupMenu(KitPopupMenu* menu);
    KitPopupMenu* popupMenu() const { return popupMenu_; }

private:
    void defaultClick() override;

    Delegate selectHandler_;
    std::uint16_t selectedItem_ = 0;
    KitPopupMenu* popupMenu_ = nullptr;
};

// A 16 x 16 button showing an image (when built in code).
class KitImageButton : public KitButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::imageButton;

    KitImageButton(KitWindow* parent, ResId id);
    KitImageButton(KitWindow* parent, std::uint32_t style);

    void setImage(const KitBitmap& image);
    const KitBitmap& image() const { return image_; }

private:
    KitBitmap image_;
};

// A click toggles the state, then calls the handler.
class KitCheckBox : public KitButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::checkBox;

    KitCheckBox(KitWindow* parent, ResId id);
    KitCheckBox(KitWindow* parent, std::uint32_t style);

    bool isChecked() const;
    void setChecked(bool checked = true);
};

// The radio buttons of one group (consecutive in the resource, or every one
// built in code on the same parent) exclude each other; a click checks the
// button. Setting a button off leaves the group without a checked one.
class KitRadioButton : public KitButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::radioButton;

    KitRadioButton(KitWindow* parent, ResId id);
    KitRadioButton(KitWindow* parent, std::uint32_t style);

    bool isChecked() const;
    void setChecked(bool checked = true);
};

// States 0 clear, 1 set, 2 mixed; a click goes clear, mixed, set, clear.
class KitThreeStateBox : public KitButton {
public:
    static constexpr KitControlKind controlKind = KitControlKind::threeStateBox;
    static constexpr std::uint8_t clear = 0;
    static constexpr std::uint8_t set = 1;
    static constexpr std::uint8_t mixed = 2;

    KitThreeStateBox(KitWindow* parent, ResId id);
    KitThreeStateBox(KitWindow* parent, std::uint32_t style);

    std::uint8_t state() const;
    void setState(std::uint8_t state);
};

}  // namespace modelyard
