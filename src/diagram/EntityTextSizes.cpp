#include "diagram/EntityTextSizes.h"

#include "kit/KitOutputDevice.h"

#include <algorithm>

namespace modelyard {

namespace {

// A diagram measures in two fonts, names and labels; a few more cover a font change.
constexpr std::size_t keptFonts = 4;
// Far more texts than a diagram shows; beyond it the table starts again.
constexpr std::size_t keptTexts = 1 << 16;

}  // namespace

KitFont sizingFont(KitFont font)
{
    font.setColour(KitColour());
    font.setFillColour(KitColour());
    return font;
}

Size16 sizingScale(const KitOutputDevice& device)
{
    return device.pixelToLogic(Size16(1000, 1000));
}

EntityTextSizes::FontSizes& EntityTextSizes::sizesFor(KitOutputDevice& device)
{
    const KitFont font = sizingFont(device.font());
    const Size16 scale = sizingScale(device);
    auto found = std::find_if(fonts_.begin(), fonts_.end(),
                              [&](const FontSizes& entry) { return entry.scale == scale && entry.font == font; });
    if (found != fonts_.end())
        return *found;
    if (fonts_.size() == keptFonts)
        fonts_.erase(fonts_.begin());
    fonts_.push_back(FontSizes{font, scale, {}});
    return fonts_.back();
}

Size16 EntityTextSizes::measure(KitOutputDevice& device, const KitString& text)
{
    FontSizes& entry = sizesFor(device);
    if (auto found = entry.sizes.find(text.view()); found != entry.sizes.end())
        return found->second;
    if (entry.sizes.size() >= keptTexts)
        entry.sizes.clear();
    const Size16 size = device.textSize(text);
    entry.sizes.emplace(std::string(text.view()), size);
    return size;
}

}  // namespace modelyard
