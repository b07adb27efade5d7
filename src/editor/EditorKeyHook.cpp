/*
 * Picks out a few key-down messages offered to the application's dialog key filter and passes them
 * to one owner, answering 1 for those it kept. The state sits in one file-wide object that the
 * filter delegate points at. A message goes through onKey to editorKeyHook, which notes the
 * modifiers first and then sends the key or lets it pass.
 */
#include "editor/EditorKeyHook.h"

#include "kit/Delegate.h"
#include "kit/KitApplication.h"
#include "kit/KitKeyCode.h"

#include <array>
#include <cctype>

namespace modelyard {
namespace {

// The keys sent while Alt is held.
constexpr std::array<std::uint16_t, 10> altKeys = {
    KeyCodeScheme::backspace, KeyCodeScheme::pageUp, KeyCodeScheme::pageDown, KeyCodeScheme::end,
    KeyCodeScheme::home,      KeyCodeScheme::left,   KeyCodeScheme::up,       KeyCodeScheme::right,
    KeyCodeScheme::down,      KeyCodeScheme::function(3)};

struct HookState {
    EditorKeyHookOwner* owner = nullptr;
    std::uint16_t modifiers = 0;
    bool installed = false;
    Delegate previousFilter;

    long onKey(KitKeyMessage* message) { return editorKeyHook(*message) ? 1 : 0; }
};

HookState hook;

void send(char character, std::uint16_t code, std::uint16_t modifiers)
{
    hook.owner->onHookKey(KeyInput(character, KitKeyCode(code, modifiers)));
}

}  // namespace

void installEditorKeyHook(EditorKeyHookOwner* owner)
{
    if (hook.owner || !owner)
        return;
    hook.owner = owner;
    hook.modifiers = 0;
    // With no application yet the owner is still set, but installed stays false, so removal leaves
    // the filter alone.
    if (KitApplication* application = KitApplication::instance()) {
        // The filter found here is kept for removal to put back; it is not called while the hook
        // is in place.
        hook.previousFilter = application->setDialogKeyFilter(Delegate::to<&HookState::onKey>(&hook));
        hook.installed = true;
    }
}

void removeEditorKeyHook()
{
    if (!hook.owner)
        return;
    hook.owner = nullptr;
    if (hook.installed) {
        if (KitApplication* application = KitApplication::instance())
            application->setDialogKeyFilter(hook.previousFilter);
        hook.installed = false;
        hook.previousFilter = Delegate();
    }
}

EditorKeyHookOwner* editorKeyHookOwner()
{
    return hook.owner;
}

std::uint16_t editorKeyHookModifiers()
{
    return hook.modifiers;
}

bool editorKeyHook(const KitKeyMessage& message)
{
    if (!hook.owner)
        return false;
    std::uint16_t held = message.key.modifiers();
    // Stored before the key-down test; otherwise a released modifier would still be reported as
    // held.
    hook.modifiers = held;
    if (message.kind != KitKeyMessage::keyDown)
        return false;
    std::uint16_t code = message.key.code();
    // Compares all the modifier bits, so Ctrl+Shift+Tab is not kept.
    if ((code == KeyCodeScheme::returnKey || code == KeyCodeScheme::tab) && held == KeyCodeScheme::ctrl) {
        send(code == KeyCodeScheme::returnKey ? '\r' : '\t', code, 0);
        return true;
    }
    if (!(held & KeyCodeScheme::alt))
        return false;
    // Through unsigned char, as std::isalnum is undefined for negative values other than EOF.
    auto c = static_cast<unsigned char>(message.character);
    if (c >= 32 && !std::isalnum(c)) {
        send(message.character, 0, held);
        return true;
    }
    for (std::uint16_t key : altKeys) {
        if (key == code) {
            send('\0', code, held);
            return true;
        }
    }
    return false;
}

}  // namespace modelyard
