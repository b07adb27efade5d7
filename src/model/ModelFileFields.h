#pragma once
// The small steps that the main part and the entity/relationship part of the model
// file share: walks over item lists, numbers read as values, counted record loops and
// the status texts of the long operation.

#include "model/ModelFile.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "ui/BusyIndicator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>

namespace modelyard {

class ModelClass;

// Sets of class pairs, so that checks over links and relations stay linear.
struct ClassPairHash {
    std::size_t operator()(const std::pair<const ModelClass*, const ModelClass*>& pair) const
    {
        return std::hash<const ModelClass*>()(pair.first) * 31 + std::hash<const ModelClass*>()(pair.second);
    }
};
using ClassPairs = std::unordered_set<std::pair<const ModelClass*, const ModelClass*>, ClassPairHash>;

// Each item of the list, as its type, to the visitor.
template <typename Item, typename Visit>
void forEachItem(ItemList& list, Visit&& visit)
{
    for (ItemListIter it(list); it.valid();)
        visit(*static_cast<Item*>(it.advance()));
}

inline std::int32_t readInt16Value(FileStream& stream)
{
    std::int32_t value = 0;
    return binReadInt16(stream, value);
}

inline std::int32_t readInt32Value(FileStream& stream)
{
    std::int32_t value = 0;
    binReadInt32(stream, value);
    return value;
}

// A record loop over the stored count, cut short where the file ends, since what would
// follow are empty records.
template <typename Read>
void readRecords(FileStream& stream, std::int64_t count, Read&& read)
{
    for (std::int64_t i = 0; i < count && !stream.failed(); ++i)
        read();
}

// The same with the section's count read first, for records of at least
// `smallestRecord` bytes each.
template <typename Read>
void readCountedRecords(FileStream& stream, std::int64_t smallestRecord, Read&& read)
{
    readRecords(stream, readModelFileCount(stream, smallestRecord), read);
}

inline void showModelFileStatus(std::uint32_t textId)
{
    BusyIndicator::instance().setStatus("%s", {StringCatalog::text(textId).chars()});
}

}  // namespace modelyard
