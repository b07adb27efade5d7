#pragma once
// The editor's key hook: keeps the keys a dialog would take for itself
// (Ctrl+Return, Ctrl+Tab, Alt with a character or a cursor key) for the
// editor field that has the input focus, through the Kit's dialog-key filter.

#include "kit/KitInput.h"

#include <cstdint>

namespace modelyard {

// What receives the kept keys: the key, with the modifiers the hook saw
// held, goes to the field's view.
class EditorKeyHookOwner {
public:
    virtual void onHookKey(const KeyInput& key) = 0;

protected:
    ~EditorKeyHookOwner() = default;
};

// Sets the owner unless one is set (the first keeps the keys) and puts the
// hook in front of the dialogs; the modifier states start cleared.
void installEditorKeyHook(EditorKeyHookOwner* owner);
// Clears the owner and takes the hook away, whoever asks.
void removeEditorKeyHook();
EditorKeyHookOwner* editorKeyHookOwner();
// The modifier bits (Shift, Ctrl, Alt) as the hook last saw them.
std::uint16_t editorKeyHookModifiers();

// The hook itself: true when it kept the key (sent it to the owner). Return
// and Tab are kept with Ctrl alone and sent without it, so that Return
// alone still presses the dialog's default button and Tab alone still moves
// the focus; with Alt, a character of 32 or more that is not a letter or a
// digit is sent with the held modifiers, and so are Backspace, Page Up,
// Page Down, End, Home, the arrows and F3. Releases only track the modifiers.
bool editorKeyHook(const KitKeyMessage& message);

}  // namespace modelyard
