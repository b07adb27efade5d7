/*
 * Keeps keys and their command ids in the order they were added and turns a typed key into a call
 * of the handler. handleKey looks up the id with idOf, wraps it in an event and passes on the
 * handler's answer. A separate function reads the mnemonic letter out of a caption.
 */
#include "kit/KitAccelerator.h"

#include "kit/KitApplication.h"

#include <algorithm>
#include <utility>

namespace modelyard {

KitAccelerator::~KitAccelerator()
{
    // A table deleted while inserted must not be reached again.
    if (KitApplication* application = KitApplication::instance())
        application->removeAccelerator(this);
}

void KitAccelerator::addKey(KitKeyCode key, std::uint16_t id)
{
    // A key already present is added again; idOf finds the earlier entry, and removeKey removes
    // them all.
    entries_.push_back({key, id});
}

void KitAccelerator::removeKey(KitKeyCode key)
{
    std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
}

void KitAccelerator::clear()
{
    entries_.clear();
}

std::uint16_t KitAccelerator::idOf(KitKeyCode key) const
{
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.key == key; });
    return found == entries_.end() ? 0 : found->id;
}

Delegate KitAccelerator::setHandler(Delegate handler)
{
    return std::exchange(handler_, handler);
}

long KitAccelerator::handleKey(KitKeyCode key, std::uint16_t repeat)
{
    std::uint16_t id = idOf(key);
    // Since 0 means not found, a key added with the id 0 never reaches the handler.
    if (id == 0)
        return 0;
    // The event lives on the stack, so a handler must not keep its address.
    KitAcceleratorEvent event{this, id, key, repeat};
    return handler_.invoke(&event);
}

std::optional<KitKeyCode> kitMnemonicKey(const KitString& caption)
{
    std::uint16_t at = caption.find('~');
    // "Save ~As" has its mark at 5 and yields the letter a; in "Save~" nothing follows the mark,
    // so there is no key.
    if (at == KitString::npos || at + 1 >= caption.length())
        return std::nullopt;
    char letter = caption.chars()[at + 1];
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z')
        return std::nullopt;
    return KitKeyCode(KeyCodeScheme::letter(letter), 0);
}

}  // namespace modelyard
