// Fuzz target: clipboard data as the item readers see it: the transfer header, an
// audit stamp, then texts, ints and bytes until the data runs out or lies.
#include "foundation/DynString.h"
#include "foundation/MemoryArchive.h"
#include "model/ModelItemBase.h"

#include <cstdint>

namespace {

class Item : public modelyard::ModelItemBase {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    modelyard::MemoryArchive archive;
    if (!archive.loadTransfer(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(size)))
        return 0;
    Item item;
    item.getStamp(archive);
    modelyard::DynString text;
    for (int field = 0; archive.isGood() && archive.notAtEnd(); ++field) {
        switch (field % 3) {
        case 0:
            archive.readString(text);
            break;
        case 1:
            archive.readIntValue();
            break;
        default:
            archive.readByteValue();
            break;
        }
    }
    return 0;
}
