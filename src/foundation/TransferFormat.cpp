/*
 * Maps the format numbers, which count from 1, to string ids and to the numbers KitTransferFormats
 * gives out. Registration fetches each name from StringCatalog and fills registeredIds, which id()
 * then reads.
 */
#include "foundation/TransferFormat.h"

#include "foundation/StringCatalog.h"
#include "kit/KitTransferData.h"

#include <array>

namespace modelyard {
namespace {

// In the order of the format numbers: format 1 is at index 0 with 1402, format 4 at index 3 with
// 11072.
constexpr std::array<std::uint16_t, TransferFormat::count> nameIds = {1402, 1403, 1404, 11072, 11073, 11074, 11075};

// Starts as zeros, which is why id() gives 0 before registration.
std::array<std::uint32_t, TransferFormat::count> registeredIds{};
bool registered = false;

}  // namespace

std::uint16_t TransferFormat::nameId(int n)
{
    return n >= 1 && n <= count ? nameIds[static_cast<std::size_t>(n - 1)] : 0;
}

std::uint32_t TransferFormat::id(int n)
{
    return n >= 1 && n <= count ? registeredIds[static_cast<std::size_t>(n - 1)] : 0;
}

void registerTransferFormats()
{
    if (registered)
        return;
    registered = true;
    for (int n = 1; n <= TransferFormat::count; ++n)
        registeredIds[static_cast<std::size_t>(n - 1)] =
            KitTransferFormats::registerFormat(StringCatalog::kitText(TransferFormat::nameId(n)),
                                               TransferFormat::isProgramOnly(n));
}

}  // namespace modelyard
