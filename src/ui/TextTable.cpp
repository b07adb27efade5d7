/*
 * Keeps a fixed grid of strings in one row-by-row array, with a parallel array of values and one
 * weight per column, and lays the rows out on a device. The weights serve as widths when measuring
 * and drawing, so they should be set or scaled to device units first. Drawing measures each row
 * just before painting it and moves down by that height. Coordinates are summed in 64 bits and
 * narrowed to 16 only when a rectangle is built. Sorting and swapping move texts alone, so a value
 * belongs to a position and does not follow its text.
 */
#include "ui/TextTable.h"

#include "kit/KitOutputDevice.h"
#include "ui/WrappedText.h"

#include <algorithm>
#include <numeric>

namespace modelyard {
namespace {

// The callers' flags of the wrapped text: measuring and drawing a cell.
constexpr std::uint32_t measureCellFlags = 0x610;
constexpr std::uint32_t drawCellFlags = 0x210;

std::int16_t clamp16(std::int64_t value)
{
    return std::int16_t(std::clamp<std::int64_t>(value, -32767, 32767));
}

Rect16 rect16(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    return Rect16(clamp16(left), clamp16(top), clamp16(right), clamp16(bottom));
}

// Folds only the letters A to Z, whatever the locale. Working on unsigned bytes places those above
// 127 after all of ASCII, also where char is signed.
unsigned char foldCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// The order of the sorted name displays: letter case ignored, then byte order.
bool sortsBefore(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return foldCase(x) < foldCase(y); });
}

// Frames are outlines only, over whatever the device fills with.
class HollowFrames {
public:
    // setBrush() hands back the brush it replaces; the destructor puts that one back on every way
    // out of the drawing function.
    explicit HollowFrames(KitOutputDevice& device) : device_(device), saved_(device.setBrush(KitBrush::empty())) {}
    ~HollowFrames() { device_.setBrush(saved_); }
    HollowFrames(const HollowFrames&) = delete;
    HollowFrames& operator=(const HollowFrames&) = delete;

private:
    KitOutputDevice& device_;
    KitBrush saved_;
};

}  // namespace

// While this is still 0, setColumnWidthsFromArray() stores weights of 0, which are then read as 1.
std::int32_t TextTable::layoutWidth = 0;

// The initialisers depend on the declaration order in the class: both counts are clamped first,
// then size the cells, whose number sizes the values. A negative count gives an empty table.
TextTable::TextTable(std::int32_t rows, std::int32_t columns)
    : rowCount_(std::max(rows, 0)), columnCount_(std::max(columns, 0)),
      cells_(static_cast<std::size_t>(rowCount_) * static_cast<std::size_t>(columnCount_)),
      values_(cells_.size(), 0), weights_(static_cast<std::size_t>(columnCount_), 1)
{
}

TextTable::~TextTable() = default;

bool TextTable::holds(std::int32_t row, std::int32_t column) const
{
    return row >= 0 && row < rowCount_ && column >= 0 && column < columnCount_;
}

std::size_t TextTable::at(std::int32_t row, std::int32_t column) const
{
    // Rows lie one after another: with 4 columns, row 2, column 3 is index 11. There is no range
    // check here, so callers ask holds() first.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount_) + static_cast<std::size_t>(column);
}

const char* TextTable::setCell(std::int32_t row, std::int32_t column, const char* text, std::int32_t value)
{
    // A null text is stored as an empty one. Passing a std::string picks the other overload, which
    // does the range check.
    return setCell(row, column, std::string(text ? text : ""), value);
}

const char* TextTable::setCell(std::int32_t row, std::int32_t column, std::string text, std::int32_t value)
{
    if (!holds(row, column))
        return nullptr;
    std::size_t index = at(row, column);
    cells_[index] = std::move(text);
    values_[index] = value;
    // The pointer is into the stored string, so it is good only until that cell is set again or
    // its row is swapped or sorted.
    return cells_[index].c_str();
}

const char* TextTable::cellText(std::int32_t row, std::int32_t column) const
{
    return holds(row, column) ? cells_[at(row, column)].c_str() : nullptr;
}

std::size_t TextTable::cellLength(std::int32_t row, std::int32_t column) const
{
    return holds(row, column) ? cells_[at(row, column)].size() : 0;
}

std::int32_t TextTable::cellValue(std::int32_t row, std::int32_t column) const
{
    return holds(row, column) ? values_[at(row, column)] : 0;
}

std::int32_t& TextTable::columnWeight(std::int32_t column)
{
    // One word shared by all tables. It is set back to 1 on each use, so a value written to it
    // earlier is not read back.
    static std::int32_t spare = 1;
    if (column < 0 || column >= columnCount_) {
        spare = 1;
        return spare;
    }
    std::int32_t& weight = weights_[static_cast<std::size_t>(column)];
    // The raised weight is stored, not just returned, so reading a weight can change the table.
    if (weight == 0)
        weight = 1;
    return weight;
}

std::int32_t TextTable::columnWidth(std::int32_t column) const
{
    if (column < 0 || column >= columnCount_)
        return 1;
    const std::int32_t weight = weights_[static_cast<std::size_t>(column)];
    return weight == 0 ? 1 : weight;
}

void TextTable::setColumnWidths(std::int32_t total, std::initializer_list<std::int32_t> widths)
{
    // The sum covers every width given, even those beyond the last column.
    const std::int64_t sum = std::accumulate(widths.begin(), widths.end(), std::int64_t(0));
    if (sum == 0)
        return;
    std::int32_t column = 0;
    // A total of 600 with widths 1, 2 and 3 gives 100, 200 and 300. The product is taken in 64
    // bits before dividing. Surplus widths land in the spare word, and columns without a width
    // keep their weight.
    for (std::int32_t width : widths)
        columnWeight(column++) = std::int32_t(std::int64_t(total) * width / sum);
}

void TextTable::setColumnWidthsFromArray(const std::vector<std::int32_t>& widths)
{
    // Unlike setColumnWidths(), surplus widths are cut off before the sum, so they take no share.
    // With layoutWidth at 500, widths 10 and 15 become 200 and 300.
    const std::size_t count = std::min(widths.size(), weights_.size());
    const std::int64_t sum = std::accumulate(widths.begin(), widths.begin() + std::ptrdiff_t(count), std::int64_t(0));
    if (sum == 0)
        return;
    for (std::size_t c = 0; c < count; ++c)
        weights_[c] = std::int32_t(std::int64_t(widths[c]) * layoutWidth / sum);
}

void TextTable::scaleColumnWidths(std::int32_t total)
{
    std::int64_t sum = 0;
    // Going through columnWeight() raises zero weights to 1 in the array, so the second loop can
    // read the array directly and still agree with the sum.
    for (std::int32_t c = 0; c < columnCount_; ++c)
        sum += columnWeight(c);
    if (sum == 0)
        return;
    // Each result is cut to a whole number: three weights of 1 scaled to 100 become 33 each, 99
    // together. A weight that falls to 0 is read as 1 again later.
    for (std::int32_t c = 0; c < columnCount_; ++c)
        weights_[std::size_t(c)] = std::int32_t(std::int64_t(weights_[std::size_t(c)]) * total / sum);
}

void TextTable::swapRows(std::int32_t a, std::int32_t b)
{
    // Testing column 0 checks the row, and also turns away a table without columns.
    if (!holds(a, 0) || !holds(b, 0) || a == b)
        return;
    for (std::int32_t c = 0; c < columnCount_; ++c)
        cells_[at(a, c)].swap(cells_[at(b, c)]);
}

void TextTable::sortRows(std::int32_t column, std::int32_t first, std::int32_t last)
{
    if (!holds(first, column) || !holds(last, column) || first >= last)
        return;
    // A stable sort gives the order of repeated neighbour swaps, in n log n steps
    // rather than n squared for a table of many thousand rows.
    std::vector<std::int32_t> order(static_cast<std::size_t>(last - first + 1));
    // Row numbers are sorted, not rows, so the comparison reads texts that stay in place. Texts b,
    // A, a in rows 2 to 4 give the order 3, 4, 2: row 2 is to receive the text of row 3.
    std::iota(order.begin(), order.end(), first);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return sortsBefore(cells_[at(a, column)], cells_[at(b, column)]);
    });
    // All texts of the range move out before any moves back; writing straight into place would
    // overwrite rows still to be read.
    std::vector<std::string> texts(order.size() * static_cast<std::size_t>(columnCount_));
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::int32_t c = 0; c < columnCount_; ++c)
            texts[i * std::size_t(columnCount_) + std::size_t(c)] = std::move(cells_[at(order[i], c)]);
    // Position i of the order becomes row first + i, so rows outside the range are untouched.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::int32_t c = 0; c < columnCount_; ++c)
            cells_[at(first + std::int32_t(i), c)] = std::move(texts[i * std::size_t(columnCount_) + std::size_t(c)]);
}

std::int32_t TextTable::measureRowHeight(KitOutputDevice& device, std::int32_t row, std::int32_t horizontalPadding)
{
    const std::int32_t h = horizontalPadding / 2;
    std::int32_t tallest = 0;
    for (std::int32_t c = 0; c < columnCount_; ++c) {
        // A weight of 100 with a padding of 10 gives a text area from 5 to 96, the same width that
        // drawRows() uses, so lines break alike in measuring and drawing.
        const Rect16 rect = rect16(h, 0, std::int64_t(columnWeight(c)) + 1 - h, 1);
        const char* text = cellText(row, c);
        const auto length = std::int32_t(std::min<std::size_t>(cellLength(row, c), 0x7FFFFFFF));
        tallest = std::max(tallest, drawWrappedText(device, text, length, rect, measureCellFlags));
    }
    return tallest;
}

std::int32_t TextTable::drawRows(KitOutputDevice& device, std::int32_t x, std::int32_t y,
                                 std::int32_t horizontalPadding, std::int32_t verticalPadding, std::int32_t firstRow,
                                 std::int32_t lastRow, bool framed, bool measureOnly)
{
    // In a table without rows this gives -1, the loop does not run and y comes back unchanged.
    if (lastRow < 0 || lastRow >= rowCount_)
        lastRow = rowCount_ - 1;
    const std::int32_t hp = horizontalPadding / 2;
    const std::int32_t vp = verticalPadding / 2;
    HollowFrames frames(device);
    std::int64_t y0 = y;
    for (std::int32_t r = std::max(firstRow, 0); r <= lastRow; ++r) {
        // Measured even when nothing is painted, so a measure-only pass answers the same y as the
        // drawing pass.
        const std::int64_t rowHeight = verticalPadding + measureRowHeight(device, r, horizontalPadding);
        std::int64_t x0 = x;
        for (std::int32_t c = 0; c < columnCount_; ++c) {
            const std::int64_t weight = columnWeight(c);
            // The cell is one unit larger than the step to the next: at x 0 and weight 100 it
            // spans 0 to 101 and its neighbour begins at 100, which lays the border lines over
            // each other.
            const Rect16 cell = rect16(x0, y0, x0 + weight + 1, y0 + rowHeight + 1);
            if (framed && !measureOnly)
                device.drawRect(cell);
            if (!measureOnly) {
                const Rect16 text = rect16(x0 + hp, y0 + vp, x0 + weight + 1 - hp, y0 + rowHeight + 1 - vp);
                drawWrappedText(device, cellText(r, c), std::int32_t(cellLength(r, c)), text, drawCellFlags);
            }
            x0 += weight;
        }
        y0 += rowHeight;
    }
    return std::int32_t(std::clamp<std::int64_t>(y0, INT32_MIN, INT32_MAX));
}

std::int32_t TextTable::drawRowClipped(KitOutputDevice& device, std::int32_t x, std::int32_t y,
                                       std::int32_t horizontalPadding, std::int32_t verticalPadding, std::int32_t row,
                                       bool framed, const Rect16* rowRect, bool measureOnly)
{
    if (!rowRect)
        return 0;
    const std::int32_t hp = horizontalPadding / 2;
    const std::int32_t vp = verticalPadding / 2;
    HollowFrames frames(device);
    std::int64_t x0 = x;
    for (std::int32_t c = 0; c < columnCount_; ++c) {
        const std::int64_t weight = columnWeight(c);
        if (framed && !measureOnly)
            device.drawRect(rect16(x0, rowRect->getTop(), x0 + weight + 1, rowRect->getBottom()));
        if (!measureOnly) {
            // The text may start far above the rectangle, beyond 16 bits: the
            // rectangle starts at the row's, the lines above it are skipped.
            const std::int64_t textTop = std::int64_t(y) + vp;
            // With y at -40000, a vertical padding of 4 and a rectangle starting at 0, textTop is
            // -39998, top is 0 and 39998 units of text are skipped. Text starting below the
            // rectangle's top skips nothing.
            const std::int64_t top = std::max<std::int64_t>(textTop, rowRect->getTop());
            const Rect16 text = rect16(x0 + hp, top, x0 + weight + 1 - hp, std::int64_t(rowRect->getBottom()) - vp);
            drawWrappedText(device, cellText(row, c), std::int32_t(cellLength(row, c)), text, drawCellFlags, rowRect,
                            std::int32_t(top - textTop));
        }
        x0 += weight;
    }
    return rowRect->getBottom();
}

}  // namespace modelyard
