/*
 * Reads and writes one list entry as a fixed sequence of fields. Both functions must keep the same
 * order, and an entry must be loaded with the withoutKind value it was saved with.
 */
#include "model/ItemListEntry.h"

#include "foundation/BinaryIo.h"

namespace modelyard {

void loadItemListEntry(ItemListEntry& entry, FileStream& file, bool withoutKind)
{
    binReadString(file, entry.name());
    if (!withoutKind) {
        std::int32_t kind = 2;
        binReadInt16(file, kind);
        entry.setKind(kind);
    }
    binReadString(file, entry.text());
}

void saveItemListEntry(const ItemListEntry& entry, FileStream& file, bool withoutKind)
{
    binWriteString(file, entry.name());
    if (!withoutKind)
        binWriteInt16(file, entry.kind());
    binWriteString(file, entry.text());
}

}  // namespace modelyard
