/*
 * Answers which items may paint in an area by way of a grid of square buckets. Each added item
 * gets an entry number, its position in the parallel lists of rectangles and items, and the
 * buckets and the wide list hold only such numbers. A query collects numbers from the wide list
 * and the buckets under its area, or tries all entries for a very large area, tests each
 * rectangle, and turns the remaining numbers into items.
 */
#include "diagram/EntityPaintIndex.h"

#include <algorithm>

namespace modelyard {

namespace {

// A bucket's side in diagram units: a few boxes across.
constexpr std::int32_t bucketSide = 256;
// An item over more buckets than this is tested at every paint.
constexpr std::int64_t wideBuckets = 64;
// An area over more buckets than this tests every item.
constexpr std::int64_t largeArea = 4096;

// Rounds down below zero too: -1 and -256 give -1, -257 gives -2. Plain division would put -255 to
// 255 all into bucket 0.
std::int32_t bucketOf(int value)
{
    return value >= 0 ? value / bucketSide : -((-value + bucketSide - 1) / bucketSide);
}

}  // namespace

void EntityPaintIndex::clear()
{
    reaches_.clear();
    items_.clear();
    buckets_.clear();
    wide_.clear();
}

EntityPaintIndex::Range EntityPaintIndex::bucketsOf(const Rect16& rect)
{
    // The sides are ordered first, as a range with right below left would make the loops visit no
    // bucket.
    return {bucketOf(std::min(rect.getLeft(), rect.getRight())), bucketOf(std::min(rect.getTop(), rect.getBottom())),
            bucketOf(std::max(rect.getLeft(), rect.getRight())), bucketOf(std::max(rect.getTop(), rect.getBottom()))};
}

void EntityPaintIndex::add(GraphItem* item, const Rect16& reach)
{
    const auto entry = std::int32_t(reaches_.size());
    reaches_.push_back(reach);
    items_.push_back(item);
    const Range range = bucketsOf(reach);
    // Eight by eight buckets, 64, still go into the grid; nine by eight, 72, go to the wide list.
    if (range.count() > wideBuckets) {
        wide_.push_back(entry);
        return;
    }
    for (std::int32_t column = range.left; column <= range.right; ++column)
        for (std::int32_t row = range.top; row <= range.bottom; ++row)
            buckets_[key(column, row)].push_back(entry);
}

std::vector<GraphItem*> EntityPaintIndex::meeting(const Rect16& area) const
{
    std::vector<std::int32_t> entries;
    auto take = [&](std::int32_t entry) {
        if (reaches_[std::size_t(entry)].intersects(area))
            entries.push_back(entry);
    };
    const Range range = bucketsOf(area);
    if (range.count() > largeArea) {
        // Entries come out ascending and once each here, so this path needs no sort.
        for (std::int32_t entry = 0; entry < std::int32_t(reaches_.size()); ++entry)
            take(entry);
    } else {
        for (std::int32_t entry : wide_)
            take(entry);
        for (std::int32_t column = range.left; column <= range.right; ++column)
            for (std::int32_t row = range.top; row <= range.bottom; ++row)
                if (auto bucket = buckets_.find(key(column, row)); bucket != buckets_.end())
                    for (std::int32_t entry : bucket->second)
                        take(entry);
        // An item over several buckets is taken once from each. Sorting the entry numbers restores
        // the order of adding and brings duplicates together for unique.
        std::sort(entries.begin(), entries.end());
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    }
    std::vector<GraphItem*> found;
    found.reserve(entries.size());
    for (std::int32_t entry : entries)
        found.push_back(items_[std::size_t(entry)]);
    return found;
}

}  // namespace modelyard
