#pragma once
// The program's resource modules: three string tables by id range, and the
// other resources (images, pointers, menus, accelerators) by kind and number.

#include "kit/KitString.h"
#include "kit/KitStringTable.h"
#include "kit/ResId.h"

#include <cstdint>
#include <optional>
#include <string>

namespace modelyard {

// The kinds of resource other than strings; each is a file named by its number
// under its folder of resources/. A hint list names the pictures of the start-up
// hints (resources/hints/<id>.txt).
enum class KitResourceKind : std::uint8_t { image, pointer, menu, accelerator, hintList };

// A module of compiled-in resources. There are three, one per string-id range:
// below 1434, 1434 to 9999, and 10000 and above; the first also holds every
// resource that is not a string. Its string table is read on first use.
class KitResourceModule {
public:
    static constexpr std::uint16_t secondModuleStart = 1434;
    static constexpr std::uint16_t thirdModuleStart = 10000;

    // The module for the strings of an id.
    static KitResourceModule& forStringId(std::uint32_t id);
    // 0, 1 or 2.
    static KitResourceModule& module(int index);
    // The first module: current unless a caller makes another current.
    static KitResourceModule& defaultModule() { return module(0); }
    static KitResourceModule& current();
    // Makes a module current and returns the one that was.
    static KitResourceModule& setCurrent(KitResourceModule& module);

    KitResourceModule(const KitResourceModule&) = delete;
    KitResourceModule& operator=(const KitResourceModule&) = delete;

    int index() const { return index_; }
    // Whether the module holds a string resource with the id.
    bool holdsString(std::uint16_t id) const;
    // The string, or "" when the module holds none under the id.
    KitString loadString(ResId id) const;
    // The module's string table.
    const KitStringTable& strings() const;

    bool holdsResource(KitResourceKind kind, ResId id) const;
    // The resource's bytes, or "" when the module holds none.
    std::string loadResource(KitResourceKind kind, ResId id) const;

private:
    explicit KitResourceModule(int index);

    int index_;
    mutable std::optional<KitStringTable> strings_;
};

// A string straight from the module of its id's range, bypassing any cache.
KitString kitResourceString(ResId id);

}  // namespace modelyard
