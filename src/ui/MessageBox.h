#pragma once
// MessageBox, the program's own message dialog, with its kinds, styles and results,
// and the five boxes that fix the kind.

#include "foundation/UserNotice.h"
#include "kit/KitKeyCode.h"
#include "ui/ModalDialog.h"

#include <array>
#include <cstdint>
#include <memory>

namespace modelyard {

class KitAccelerator;
class KitButton;
class KitImageControl;
class KitLabel;
struct KitAcceleratorEvent;

enum class MessageBoxKind : std::int32_t { titled = 0, notice = 1, warning = 2, query = 3, error = 4 };

// Style bits: the button set, then the default button.
namespace MessageBoxStyle {
constexpr std::uint32_t ok = 0x10;
constexpr std::uint32_t okCancel = 0x20;
constexpr std::uint32_t yesNo = 0x40;
constexpr std::uint32_t yesNoCancel = 0x80;
constexpr std::uint32_t retryCancel = 0x100;
constexpr std::uint32_t defaultOk = 0x200;
constexpr std::uint32_t defaultCancel = 0x400;
constexpr std::uint32_t defaultRetry = 0x800;
constexpr std::uint32_t defaultYes = 0x1000;
constexpr std::uint32_t defaultNo = 0x2000;
}  // namespace MessageBoxStyle

// The end code of MessageBox::execute.
enum MessageBoxResult : std::uint16_t { resultCancel = 0, resultOk = 1, resultYes = 2, resultNo = 3, resultRetry = 4 };

// The six buttons, in the order they are placed.
enum class MessageBoxButton : std::uint8_t { ok, yes, no, retry, cancel, help };
constexpr std::size_t messageBoxButtonCount = 6;

// 0 none, 1 present, 2 present as the default button.
enum MessageBoxButtonState : std::int32_t { buttonNone = 0, buttonPresent = 1, buttonDefault = 2 };

// Built completely by the constructor from one of ten templates: the message area is
// widened until the text reads well, the buttons the style asks for go in one centred
// row, and each ends the box with its result. Callers make a box on the heap, set its
// help id, run execute() and delete it.
class MessageBox : public ModalDialog {
public:
    // Yes, No and Retry answer their letter keys with these ids while the box runs.
    static constexpr std::uint16_t acceleratorYes = 2;
    static constexpr std::uint16_t acceleratorNo = 3;
    static constexpr std::uint16_t acceleratorRetry = 4;

    MessageBox(KitWindow* parent, MessageBoxKind kind, std::uint32_t style, const KitString& title,
               const KitString& text);
    ~MessageBox() override;

    // The template of a kind and style: Yes+No-only styles (low nine bits exactly
    // 0x40) have templates of their own; an unknown kind takes the error templates.
    static ResId templateFor(MessageBoxKind kind, std::uint32_t style);
    // The key of the letter after the first '~' that is not the text's last
    // character, folded to lower case: 0x200 + (letter - 'a'); false when there is
    // none, or the character is not a letter.
    static bool mnemonicKey(const KitString& buttonText, KitKeyCode& key);

    // Yes, No and Retry answer their letter keys while the box runs.
    std::uint16_t execute() override;

    MessageBoxButtonState buttonState(MessageBoxButton button) const;
    // The control made for the button, or none.
    KitButton* button(MessageBoxButton button) const;
    KitLabel& textControl() const { return *text_; }
    KitImageControl* imageControl() const { return image_.get(); }
    KitAccelerator& accelerator() const { return *accelerator_; }

private:
    void chooseButtons(MessageBoxKind kind, std::uint32_t style);
    Size16 widenText(const KitString& message, std::int16_t line);
    void makeButtons();
    long onButton(KitButton* button);
    long onAccelerator(KitAcceleratorEvent* event);

    std::array<MessageBoxButtonState, messageBoxButtonCount> states_{};
    std::array<std::unique_ptr<KitButton>, messageBoxButtonCount> buttons_;
    std::unique_ptr<KitAccelerator> accelerator_;
    std::unique_ptr<KitImageControl> image_;
    std::unique_ptr<KitLabel> text_;
};

// Kind 0: the caller's title.
class TitledMessageBox : public MessageBox {
public:
    TitledMessageBox(KitWindow* parent, std::uint32_t style, const KitString& title, const KitString& text);
};

// Kind 1: OK and Help whatever the style, under the main window's title.
class NoticeBox : public MessageBox {
public:
    NoticeBox(KitWindow* parent, const KitString& text);
};

class WarningBox : public MessageBox {
public:
    WarningBox(KitWindow* parent, std::uint32_t style, const KitString& text);
};

class QueryBox : public MessageBox {
public:
    QueryBox(KitWindow* parent, std::uint32_t style, const KitString& text);
};

class ErrorBox : public MessageBox {
public:
    ErrorBox(KitWindow* parent, std::uint32_t style, const KitString& text);
};

// The user-notice handler of the program: a notice box, or an error box with OK,
// over the main window with the notice's help id. Before there is a main window the
// notice goes to the handler that was installed before. Also installs the note that
// a text field shows when a paste had to be cut.
void installMessageBoxNotices();
void showMessageBoxNotice(UserNoticeKind kind, const KitString& text, std::int32_t helpId);

}  // namespace modelyard
