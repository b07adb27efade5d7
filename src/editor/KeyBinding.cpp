/*
 * Turns key presses into action codes. A prefix key is remembered and decides the meaning of the
 * next key; any other key is tried as a cut, copy or paste function and then looked up in a table
 * of exact key and modifier combinations. Moves with Shift have no rows of their own and are
 * derived from the plain ones.
 */
#include "editor/KeyBinding.h"

namespace modelyard {
namespace {

struct Binding {
    std::uint16_t key;
    std::int32_t action;
};

constexpr std::uint16_t shift = KeyCodeScheme::shift;
constexpr std::uint16_t ctrl = KeyCodeScheme::ctrl;

constexpr std::uint16_t letter(char c)
{
    return KeyCodeScheme::letter(c);
}

// Each row matches its modifiers exactly. The codes 10 and 11 are actionWindowTop and
// actionWindowBottom.
constexpr Binding bindings[] = {
    {KeyCodeScheme::left, actionLeft},
    {KeyCodeScheme::right, actionRight},
    {KeyCodeScheme::left | ctrl, actionWordLeft},
    {KeyCodeScheme::right | ctrl, actionWordRight},
    {KeyCodeScheme::up, actionUp},
    {KeyCodeScheme::down, actionDown},
    {KeyCodeScheme::pageUp, actionPageUp},
    {KeyCodeScheme::pageDown, actionPageDown},
    {KeyCodeScheme::home, actionLineStart},
    {KeyCodeScheme::end, actionLineEnd},
    {KeyCodeScheme::pageUp | ctrl, 10},
    {KeyCodeScheme::pageDown | ctrl, 11},
    {KeyCodeScheme::home | ctrl, actionTextStart},
    {KeyCodeScheme::end | ctrl, actionTextEnd},
    {KeyCodeScheme::up | ctrl, actionScrollLineUp},
    {KeyCodeScheme::down | ctrl, actionScrollLineDown},
    {letter('x') | ctrl, actionCut},
    {KeyCodeScheme::deleteKey | shift, actionCut},
    {KeyCodeScheme::cut, actionCut},
    {letter('c') | ctrl, actionCopy},
    {KeyCodeScheme::insert | ctrl, actionCopy},
    {KeyCodeScheme::copy, actionCopy},
    {letter('v') | ctrl, actionPaste},
    {KeyCodeScheme::insert | shift, actionPaste},
    {KeyCodeScheme::paste, actionPaste},
    {letter('z') | ctrl, actionUndo},
    {letter('y') | ctrl, actionRedo},
    {letter('f') | ctrl, actionFind},
    {letter('h') | ctrl, actionReplace},
    {KeyCodeScheme::function(3), actionFindAgain},
    {letter('g') | ctrl, actionGoToLine},
    {letter('a') | ctrl, actionSelectAll},
    {letter('s') | ctrl, actionSave},
    {KeyCodeScheme::insert, actionToggleOverwrite},
    {KeyCodeScheme::deleteKey, actionDeleteAt},
    {KeyCodeScheme::backspace, actionDeleteBefore},
    // Return keeps the line's indentation; Ctrl+Return adds its width once more.
    {KeyCodeScheme::returnKey, actionLineBreak},
    {KeyCodeScheme::returnKey | ctrl, actionIndentedBreak},
    {KeyCodeScheme::tab, actionTab},
    {KeyCodeScheme::tab | shift, actionBackTab},
};

// The moves 0 to 13 extend the selection with Shift (codes 26 to 39).
std::int32_t lookUp(std::uint16_t key)
{
    for (const Binding& binding : bindings) {
        if (binding.key == key)
            return binding.action;
    }
    // Rows with Shift, such as Shift+Insert, have been found above. For the rest Shift is removed
    // and the key looked up once more: Shift+Left gives 0 + 26, and Ctrl+Shift+End gives 13 + 26 =
    // 39. Shift+F3 is no move and gives actionNoKey.
    if (key & shift) {
        std::int32_t plain = lookUp(static_cast<std::uint16_t>(key & ~shift));
        if (plain >= actionLeft && plain <= actionTextEnd)
            return plain + actionExtendFirst;
    }
    return actionNoKey;
}

}  // namespace

std::int32_t KeyBinding::translate(const KeyInput& input)
{
    std::uint16_t key = input.keyCode().value();
    // The prefix is used up by the next key, whether or not the two belong together.
    if (pending_) {
        char prefix = static_cast<char>(pending_);
        pending_ = 0;
        std::uint16_t code = input.keyCode().code();
        // The result does not say which digit was pressed; the caller has to take it from the key
        // input.
        if (code >= KeyCodeScheme::digit(0) && code <= KeyCodeScheme::digit(9))
            return prefix == 'k' ? actionSetMark : actionGoToMark;
        if (prefix == 'k' && code == letter('b'))
            return actionSetSelectionStart;
        if (prefix == 'k' && code == letter('k'))
            return actionSetSelectionEnd;
        if (prefix == 'k' && code == letter('t'))
            return actionToggleBookmark;
        return actionNoKey;
    }
    // The prefix is stored as a letter, which pendingText() turns into the name shown while
    // waiting.
    if (key == (letter('k') | ctrl) || key == (letter('q') | ctrl)) {
        pending_ = key == (letter('k') | ctrl) ? 'k' : 'q';
        return actionPrefixPending;
    }
    switch (input.keyFunction()) {
    case KeyFunction::cut:
        return actionCut;
    case KeyFunction::copy:
        return actionCopy;
    case KeyFunction::paste:
        return actionPaste;
    default:
        break;
    }
    return lookUp(key);
}

void KeyBinding::pendingText(KitString& out) const
{
    out = pending_ == 'k' ? KitString("Ctrl+K") : pending_ == 'q' ? KitString("Ctrl+Q") : KitString();
}

}  // namespace modelyard
