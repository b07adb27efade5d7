#pragma once
// The sizes of the texts an entity diagram measures on its view's canvas (class names
// for the cells and the boxes, role names for the labels), kept from one rebuild and
// paint to the next, so that only a text not measured before in that font and scale
// is measured again.

#include "kit/KitFont.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace modelyard {

class KitOutputDevice;

// The font as far as it decides the size of a text: its colours set aside.
KitFont sizingFont(KitFont font);
// What stands for a device's scale in a table of sizes: the logical size of a large
// square of pixels.
Size16 sizingScale(const KitOutputDevice& device);

class EntityTextSizes {
public:
    // As the device's textSize of the whole text in its current font and mapping.
    Size16 measure(KitOutputDevice& device, const KitString& text);
    void clear() { fonts_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // One font at one scale; the colours do not change a size.
    struct FontSizes {
        KitFont font;
        Size16 scale;
        std::unordered_map<std::string, Size16, Hash, std::equal_to<>> sizes;
    };
    FontSizes& sizesFor(KitOutputDevice& device);

    std::vector<FontSizes> fonts_;
};

}  // namespace modelyard
