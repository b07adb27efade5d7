#pragma once
// The placeholder keywords that editor fields offer in a submenu of their pop-up
// menu; the application hands the code generator's expander to the editor manager.

#include "kit/KitString.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class KitPopupMenu;

class PlaceholderMenuSource {
public:
    virtual ~PlaceholderMenuSource() = default;
    // A new menu of the type's keywords (command ids 3961 to 4198), or none.
    virtual std::unique_ptr<KitPopupMenu> menuFor(std::int32_t type) = 0;
    // The text a keyword command inserts.
    virtual KitString textFor(std::uint16_t commandId) = 0;
};

}  // namespace modelyard
