#pragma once
// The library's fields: edit fields, multi-line edits, spin fields, numeric
// fields and spin buttons.

#include "kit/KitControl.h"

#include <cstdint>
#include <functional>

namespace modelyard {

// The modify handler runs when the user changes the text (or enterText()).
class KitTextField : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::textField;
    // Style bits of the resource: a password field shows no characters; a
    // read-only field cannot be edited.
    static constexpr std::uint32_t passwordStyle = 0x200;
    static constexpr std::uint32_t readOnlyStyle = 0x400;

    KitTextField(KitWindow* parent, ResId id);
    KitTextField(KitWindow* parent, std::uint32_t style);

    Delegate setModifyHandler(Delegate handler);
    // Runs when the field loses the focus: the user left it.
    Delegate setLeaveHandler(Delegate handler);
    // As the user typing: the text, cut to the length limit, then the handler.
    void enterText(const KitString& text);
    // 0: no limit but the library string's (KitString::maxLength). A longer text
    // already there stays until it is edited.
    void setMaxTextLength(std::uint16_t length);
    std::uint16_t maxTextLength() const;
    // As the user pasting (keys, the context menu, the middle button): the text in place of
    // the selection, as much of it as the limit leaves room for; when some of it
    // had no room, the paste-cut handler tells the user.
    void pasteText(const KitString& text);
    // The field and its limit, for the program's word to the user.
    using PasteCutHandler = std::function<void(KitTextField& field, std::uint32_t limit)>;
    static void setPasteCutHandler(PasteCutHandler handler);
    // Shows a short note at the field's lower edge, which goes by itself.
    void showNote(const KitString& text);
    // The note shown last, for the tests.
    KitString shownNote() const;
    void setPassword(bool password);
    bool isPassword() const;
    void setReadOnly(bool readOnly);

protected:
    explicit KitTextField(std::unique_ptr<Impl> impl);
    void modified();
    void onFocusLost() override;

private:
    Delegate modifyHandler_;
    Delegate leaveHandler_;
};

// Lines are separated by LF in the text it gives back.
class KitMultiLineEdit : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::multiLineEdit;

    KitMultiLineEdit(KitWindow* parent, ResId id);
    KitMultiLineEdit(KitWindow* parent, std::uint32_t style);

    Delegate setModifyHandler(Delegate handler);
    void enterText(const KitString& text);
    void setReadOnly(bool readOnly);

private:
    explicit KitMultiLineEdit(std::unique_ptr<Impl> impl);
    Delegate modifyHandler_;
};

// An edit field with up and down arrows whose handlers do the stepping.
class KitSpinField : public KitTextField {
public:
    static constexpr KitControlKind controlKind = KitControlKind::spinField;

    KitSpinField(KitWindow* parent, ResId id);
    KitSpinField(KitWindow* parent, std::uint32_t style);

    Delegate setUpHandler(Delegate handler);
    Delegate setDownHandler(Delegate handler);
    // As the user pressing an arrow.
    void spinUp();
    void spinDown();
    // The text's leading decimal number; a number as the text.
    std::int32_t value() const;
    void setValue(std::int32_t value);

private:
    explicit KitSpinField(std::unique_ptr<Impl> impl);
    Delegate upHandler_;
    Delegate downHandler_;
};

// A field for a whole number within a range, which steps itself; the modify
// handler runs on every change the user makes, typing or stepping.
class KitNumberField : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::numberField;

    KitNumberField(KitWindow* parent, ResId id);
    KitNumberField(KitWindow* parent, std::uint32_t style);

    Delegate setModifyHandler(Delegate handler);
    std::int32_t value() const;
    // Clamped to the range.
    void setValue(std::int32_t value);
    // The range starts as -32768 to 32767.
    void setRange(std::int32_t minimum, std::int32_t maximum);
    std::int32_t minimum() const;
    std::int32_t maximum() const;
    void spinUp();
    void spinDown();

private:
    explicit KitNumberField(std::unique_ptr<Impl> impl);
    Delegate modifyHandler_;
};

// Up and down arrows alone; their handlers step whatever they belong to.
class KitSpinButton : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::spinButton;

    KitSpinButton(KitWindow* parent, ResId id);
    KitSpinButton(KitWindow* parent, std::uint32_t style);

    Delegate setUpHandler(Delegate handler);
    Delegate setDownHandler(Delegate handler);
    // As the user pressing an arrow; nothing while disabled.
    void spinUp();
    void spinDown();

private:
    explicit KitSpinButton(std::unique_ptr<Impl> impl);
    Delegate upHandler_;
    Delegate downHandler_;
};

}  // namespace modelyard
