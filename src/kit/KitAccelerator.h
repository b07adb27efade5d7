#pragma once
// KitAccelerator: a table of keys that stand for command ids, active while it
// is inserted into the application; and the mnemonic key of a caption.

#include "kit/Delegate.h"
#include "kit/KitKeyCode.h"
#include "kit/KitString.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace modelyard {

class KitAccelerator;

// What the handler of an accelerator receives.
struct KitAcceleratorEvent {
    KitAccelerator* accelerator = nullptr;
    std::uint16_t id = 0;
    KitKeyCode key;
    std::uint16_t repeat = 1;
};

// The command id an accelerator event carries.
inline std::uint16_t acceleratorCommandId(const KitAcceleratorEvent* event)
{
    return event ? event->id : 0;
}

// A key matches an entry when key and modifiers are the same; the first entry
// added wins. While the table is inserted into the application
// (KitApplication::insertAccelerator), a matching key typed in any window of
// the program calls the handler with a KitAcceleratorEvent; a handler that
// answers non-zero uses the key up, otherwise the key goes on to the next
// table and then to the window.
class KitAccelerator {
public:
    KitAccelerator() = default;
    ~KitAccelerator();
    KitAccelerator(const KitAccelerator&) = delete;
    KitAccelerator& operator=(const KitAccelerator&) = delete;

    void addKey(KitKeyCode key, std::uint16_t id);
    void removeKey(KitKeyCode key);
    void clear();
    std::uint16_t keyCount() const { return static_cast<std::uint16_t>(entries_.size()); }
    // The id of the key, or 0.
    std::uint16_t idOf(KitKeyCode key) const;

    Delegate setHandler(Delegate handler);

    // Calls the handler when the key is in the table; its answer, 0 when the
    // key is not in the table.
    long handleKey(KitKeyCode key, std::uint16_t repeat = 1);

private:
    struct Entry {
        KitKeyCode key;
        std::uint16_t id;
    };
    std::vector<Entry> entries_;
    Delegate handler_;
};

// The key of a caption's mnemonic: the letter after its first '~' (not the
// last character), folded to lower case, as a letter key without modifiers;
// none for a caption without one or when that character is not a letter.
std::optional<KitKeyCode> kitMnemonicKey(const KitString& caption);

}  // namespace modelyard
