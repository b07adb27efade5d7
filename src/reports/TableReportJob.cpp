/*
 * Holds a report as a list of blocks and turns it into pages or into one text or RTF file. Content
 * is built on first need, and output goes through ensureContent before it touches the blocks.
 * Pages come from layOutPage, which walks the blocks from a recorded start and records where the
 * following page begins, so a later page can be reached only after the earlier ones have been
 * measured. File output ignores page starts beyond the first and writes the blocks in order.
 * Printing, preview and measuring share one layout path, so their page breaks agree.
 */
#include "reports/TableReportJob.h"

#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "foundation/TimeClock.h"
#include "kit/KitOutputDevice.h"
#include "kit/KitPrinter.h"
#include "kit/KitTopWindow.h"
#include "model/ModelItemBase.h"
#include "reports/OutputFile.h"
#include "reports/RtfStyleSheet.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

constexpr std::size_t timeStampLength = 50;
// What the gap paragraphs of the RTF form hold.
constexpr std::string_view gapText;
constexpr std::int32_t gapStyle = 1;

// Narrows a wide coordinate to the 16 bits of the drawing types without wrapping round: 40000
// becomes 32767. The range is symmetric, so -32768 is never returned.
std::int16_t clamp16(std::int64_t value)
{
    return std::int16_t(std::clamp<std::int64_t>(value, -32767, 32767));
}

// A cell of the text form: a tab inside it would start another field and a line
// break another row, so both become blanks; a table of one column keeps its line
// breaks, which cannot be taken for fields (a module file's lines).
void writeCell(OutputFile& file, std::string_view text, bool oneColumn)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            file.put(' ');
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line break; without the skip it would yield two blanks or two
            // lines.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            file.put(oneColumn ? '\n' : ' ');
        } else {
            file.put(c);
        }
    }
}

// Between begin and end of a busy operation of the main window.
class BusyRun {
public:
    // Begin and end are tied to the object's lifetime, so an early return cannot leave the
    // indicator running. It cannot be copied, as a copy would call end twice.
    BusyRun(std::uint32_t title, std::uint8_t mode, std::uint8_t* cancel)
    {
        BusyIndicator::instance().begin(programShell().mainWindow(), StringCatalog::kitText(title), mode, cancel);
    }
    ~BusyRun() { BusyIndicator::instance().end(); }
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;
};

}  // namespace

TableReportJob::TableReportJob(KitWindow* parentWindow, KitPrinter& printer)
    : PrintJob(parentWindow, printer), pageStarts_(2)
{
}

TableReportJob::~TableReportJob() = default;

// Takes ownership of the block. The gapLines argument replaces whatever the block already held.
void TableReportJob::appendBlock(std::unique_ptr<ReportBlock> block, std::int16_t gapLines)
{
    block->gapLines = gapLines;
    blocks_.push_back(std::move(block));
}

void TableReportJob::appendTextBlock(std::string text, std::int32_t style, std::int16_t gapLines, bool newPage)
{
    appendCaptionedTextBlock(std::move(text), KitString(), style, 0, gapLines, newPage);
}

void TableReportJob::appendCaptionedTextBlock(std::string text, const KitString& caption, std::int32_t style,
                                              std::int32_t captionStyle, std::int16_t gapLines, bool newPage)
{
    auto block = std::make_unique<ReportBlock>();
    block->table = std::make_unique<TextTable>(1, 1);
    // The single column gets the same width that ensureContent sets as the layout width for the
    // build.
    block->table->columnWeight(0) = pageRect().getRight() - pageRect().getLeft() - 1;
    block->table->setCell(0, 0, std::move(text), style);
    block->caption = caption;
    block->captionStyle = captionStyle;
    // A frameless table of one cell is what writeRtfBlocks recognises as plain text and writes as
    // a paragraph instead of a table.
    block->frame = false;
    block->repeatHeading = false;
    block->newPage = newPage;
    appendBlock(std::move(block), gapLines);
}

// Builds at most once with success. A cancelled build leaves built_ false and the list empty, so
// the caller gets false and a later call starts afresh.
bool TableReportJob::ensureContent()
{
    if (built_)
        return true;
    // The flag lives outside the inner scope so that it outlasts the indicator that was given its
    // address.
    std::uint8_t cancel = 0;
    cancelFlag_ = &cancel;
    {
        BusyRun busy(buildingText, 1, &cancel);
        // The layout width is shared by all tables, so it has to be set for this job's page before
        // buildContent creates any.
        TextTable::layoutWidth = pageRect().getRight() - pageRect().getLeft() - 1;
        buildContent();
    }
    // The pointer refers to a local variable and must be cleared before this method returns.
    cancelFlag_ = nullptr;
    if (cancel != 0) {
        // Nothing of a cancelled build is kept; the next need builds again.
        blocks_.clear();
        return false;
    }
    built_ = true;
    return true;
}

// Page 1 counts as known even for an empty report, so the block index is checked too: with no
// blocks, 0 < 0 fails and there is no page.
bool TableReportJob::isStart(std::int32_t page) const
{
    return page >= 1 && page <= knownPages_ && std::size_t(pageStarts_[std::size_t(page)].block) < blocks_.size();
}

// The half line is the vertical padding layOutPage adds to a row. With a line height of 12 the
// body must be at least 18 high.
bool TableReportJob::hasRoom() const
{
    const std::int32_t h = lineHeight();
    return h > 0 && bodySize().getHeight() >= h + h / 2 && pageRect().getWidth() > 0;
}

bool TableReportJob::hasPage(std::int32_t page)
{
    if (!ensureContent() || page < 1 || !hasRoom())
        return false;
    if (page <= knownPages_)
        return isStart(page);
    if (endReached_)
        return false;
    // Measures forward from the last known page. With one page known and page 3 wanted, pages 1
    // and 2 are laid out, which records the starts of 2 and 3. A pass that records no new start
    // means the report ended earlier.
    for (std::int32_t i = knownPages_; i <= page - 1; ++i) {
        paginateReport(i, nullptr, nullptr, true);
        if (knownPages_ < i + 1)
            return false;
    }
    return isStart(page);
}

bool TableReportJob::print()
{
    // Building comes first so that a cancelled build returns quietly, while the message box is
    // kept for a report that has no page.
    if (!ensureContent())
        return false;
    if (!hasPage(1)) {
        showError(parentWindow(), nothingToPrintText, nothingToPrintHelp);
        return false;
    }
    return PrintJob::print();
}

void TableReportJob::applyFont()
{
    useFixedUnit();
    printer().setFont(printableFont(printer().font()));
}

void TableReportJob::printAllPages()
{
    if (!ensureContent())
        return;
    PrintJob::printAllPages();
}

void TableReportJob::printPage(std::int32_t page)
{
    // hasPage also measures the pages before this one, so a page can be asked for out of order.
    if (ensureContent() && hasPage(page))
        paginateReport(page, nullptr, nullptr, false);
}

bool TableReportJob::writeTextContent(OutputFile& file)
{
    if (!ensureContent())
        return false;
    BusyRun busy(writingTextText, 0, nullptr);
    // An empty report has no first page; nothing is written, yet the call still succeeds.
    if (isStart(1))
        paginateReport(1, nullptr, &file, false);
    return true;
}

bool TableReportJob::writeRtfContent(RtfStyleSheet& sheet)
{
    if (!ensureContent())
        return false;
    BusyRun busy(writingRtfText, 0, nullptr);
    if (isStart(1))
        paginateReport(1, &sheet, nullptr, false);
    return true;
}

// Chooses between whole-file output and the layout of one page. With a writer or a file, the page
// serves only as the starting condition and all blocks are written.
void TableReportJob::paginateReport(std::int32_t page, RtfStyleSheet* writer, OutputFile* file, bool measureOnly)
{
    if (measureOnly && (writer || file))
        return;
    if (!isStart(page))
        return;
    setCurrentPage(clamp16(page));
    if (writer) {
        writer->writeHeader(title());
        char stamp[timeStampLength + 1];
        formatTimeStamp(currentTime(), stamp, sizeof stamp);
        writer->writeFooter(formatCatalogText(timeStampFormatText, {stamp}).toKitString());
        writeRtfBlocks(*writer);
        return;
    }
    if (file) {
        writeTextBlocks(*file);
        return;
    }
    // The ranges choose the pages drawn, never what a file holds.
    if (!previewDevice() && !isPageSelected(page))
        measureOnly = true;
    layOutPage(page, measureOnly);
}

// Walks on from the page's recorded start, with b, r and k as block, row and lines of that row
// already shown. When the page is full, these three are the start of the next page. Measuring
// takes the same steps without drawing, so both give the same breaks.
void TableReportJob::layOutPage(std::int32_t page, bool measureOnly)
{
    KitOutputDevice& device = outputDevice();
    KitPrinter& printer = this->printer();
    const bool printing = !measureOnly && !previewDevice();
    device.push();
    if (printing)
        printer.startPage();
    const std::int32_t h = lineHeight();
    const std::int32_t hpad = h / 2;
    const std::int32_t vpad = h / 2;
    const std::int32_t bodyHeight = bodySize().getHeight();
    // Content that does not fit moves to the next page only once y has passed this half; higher
    // up, the row is split instead, which avoids largely empty pages.
    const std::int32_t half = (pageRect().getBottom() - pageRect().getTop()) / 2;
    const PageStart start = pageStarts_[std::size_t(page)];
    std::size_t b = std::size_t(start.block);
    std::int32_t r = start.row;
    std::int32_t k = start.lineOffset;
    std::int32_t y = 0;
    bool pageFull = false;
    bool abandoned = false;
    if (!measureOnly)
        drawPageDecoration();

    // Draws at y without advancing it. The callers add the line height themselves, so measuring
    // advances just as drawing does.
    auto drawCaption = [&](const ReportBlock& block, bool continued) {
        if (measureOnly)
            return;
        const Point16 at(block.indent, clamp16(y));
        device.drawText(at, block.caption);
        if (continued)
            device.drawText(Point16(clamp16(block.indent + device.textSize(block.caption).getWidth()), at.getY()),
                            StringCatalog::kitText(continuedText));
    };
    // Ends the whole report, not just the page: with endReached_ set, no further start is
    // recorded.
    auto endReport = [&] {
        if (!measureOnly)
            device.drawText(Point16(0, clamp16(y)), StringCatalog::kitText(rowTooTallText));
        endReached_ = true;
        pageFull = true;
    };

    while (b < blocks_.size() && !pageFull) {
        if (printing && !printer.isJobRunning()) {
            abandoned = true;
            break;
        }
        const ReportBlock* block = blocks_[b].get();
        TextTable* table = block->table.get();
        const bool hasCaption = block->caption.length() != 0;
        // Height of the caption plus the first row, so a caption is not left alone at the foot of
        // a page.
        const std::int32_t first =
            (table && table->rowCount() > 0 ? table->measureRowHeight(device, 0, hpad) : 0) + vpad + (hasCaption ? h : 0);
        if (bodyHeight <= y + first && y > half)
            break;
        // Only a page that starts partway into this block repeats the heading; a block that begins
        // on this page draws its caption and first row in the normal flow.
        if (b == std::size_t(start.block) && (r > 0 || k > 0) && block->repeatHeading && table) {
            if (hasCaption) {
                drawCaption(*block, true);
                y += h;
            }
            y = table->drawRows(device, block->indent, y, hpad, vpad, 0, 0, block->frame, measureOnly);
        }
        // Counts the rows of this block placed on this page, not counting a repeated heading.
        std::int32_t placed = 0;
        bool blockChanged = false;
        while (!pageFull && !blockChanged) {
            if (printing && !printer.isJobRunning()) {
                abandoned = true;
                break;
            }
            const std::int32_t rows = table ? table->rowCount() : 0;
            if (r < rows) {
                const std::int32_t capH = r == 0 && hasCaption ? h : 0;
                const std::int32_t rowH = table->measureRowHeight(device, r, hpad) + vpad;
                if (bodyHeight <= y + rowH + capH && y > half) {
                    // Past the half with nothing placed, the repeated heading alone took the
                    // space. Every following page would repeat it, so the row could never appear.
                    if (placed == 0)
                        endReport();
                    pageFull = true;
                    break;
                }
                const std::int32_t rowLines = h > 0 ? (rowH - vpad) / h : 0;
                // Text lines that still fit. With a body of 200, y at 50, no caption, line height
                // 12 and padding 6, that is 144 / 12 = 12. A 20-line row then shows 12 lines here,
                // and the next page starts with lineOffset 12.
                std::int32_t fit = h > 0 ? (bodyHeight - y - capH - vpad) / h : 0;
                if (rowLines - k < fit)
                    fit = rowLines - k;
                if (fit < 1 && rowLines - k > 0) {
                    // Not one line of the row fits: on an empty page it never will.
                    if (y == 0)
                        endReport();
                    pageFull = true;
                    break;
                }
                const std::int32_t part = std::min(rowH, fit * h + vpad);
                const std::int32_t drawn = h > 0 ? (part - vpad) / h : 0;
                if (capH > 0) {
                    drawCaption(*block, false);
                    y += capH;
                }
                const Rect16 clip(0, clamp16(y), paperSize().getWidth(), clamp16(std::int64_t(y) + part - 1));
                // The row is drawn from k lines above y, and the clip hides the lines shown on
                // earlier pages as well as those that do not fit.
                table->drawRowClipped(device, block->indent, y - k * h, hpad, vpad, r, block->frame, &clip,
                                      measureOnly);
                // One less than the height drawn, so the next row starts on the last unit of this
                // one and their edges coincide.
                y += part - 1;
                ++placed;
                k += drawn;
                if (rowLines - k > 0) {
                    pageFull = true;
                    break;
                }
                ++r;
                k = 0;
                if (r < rows)
                    continue;
            } else if (hasCaption && r == 0) {
                // A block without rows shows its caption alone.
                if (bodyHeight <= y + h && y > half) {
                    pageFull = true;
                    break;
                }
                drawCaption(*block, false);
                y += h;
            }
            // The block is finished.
            const std::int32_t gap = block->gapLines;
            ++b;
            if (b == blocks_.size()) {
                pageFull = true;
                endReached_ = true;
                break;
            }
            r = 0;
            k = 0;
            y += h * gap;
            blockChanged = true;
            pageFull = blocks_[b]->newPage;
        }
        if (abandoned)
            break;
    }

    // An abandoned page records nothing, since its stopping point is not a real page break.
    if (!abandoned && b < blocks_.size() && !endReached_) {
        const PageStart next{std::int32_t(b), r, k};
        if (next == start) {
            // A page that placed nothing would be followed by the same page forever.
            endReport();
        } else if (knownPages_ < page + 1) {
            // Grows only for a page not yet known, so laying out an earlier page again does not
            // cut off later starts. For page 3 the size becomes 5 and entry 4 is filled.
            pageStarts_.resize(std::size_t(page) + 2);
            pageStarts_[std::size_t(page) + 1] = next;
            knownPages_ = page + 1;
        }
    }
    // Reached after an abandoned page too, because the loops break rather than return; startPage
    // and push thus keep their counterparts.
    if (printing)
        printer.endPage();
    device.pop();
}

void TableReportJob::showBlockProgress(std::size_t index)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.step();
    // The share of blocks before this one, rounded down: index 3 of 8 shows 37 %. The empty case
    // avoids a division by zero.
    const std::string percent = std::to_string(blocks_.empty() ? 100 : index * 100 / blocks_.size());
    busy.setStatus("%s", {(percent + " %").c_str()});
}

void TableReportJob::writeRtfBlocks(RtfStyleSheet& sheet)
{
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        showBlockProgress(i);
        const ReportBlock& block = *blocks_[i];
        if (block.caption.length() != 0)
            sheet.writeParagraph(block.caption, block.captionStyle);
        if (!block.table)
            continue;
        const TextTable& table = *block.table;
        // The value stored with the cell serves as the paragraph style, which is where the text
        // block methods put it.
        if (table.rowCount() == 1 && table.columnCount() == 1 && !block.frame)
            sheet.writeParagraph(std::string_view(table.cellText(0, 0), table.cellLength(0, 0)), table.cellValue(0, 0));
        else
            sheet.writeTable(table, block.frame);
        for (std::int16_t gap = 0; gap < block.gapLines; ++gap)
            sheet.writeParagraph(gapText, gapStyle);
    }
    endReached_ = true;
}

// Writes each caption on its own line, each table row as tab-separated fields ending in a line
// break, and the gap as empty lines.
void TableReportJob::writeTextBlocks(OutputFile& file)
{
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        showBlockProgress(i);
        const ReportBlock& block = *blocks_[i];
        if (block.caption.length() != 0) {
            file.write(std::string_view(block.caption.chars(), block.caption.length()));
            file.put('\n');
        }
        if (!block.table)
            continue;
        const TextTable& table = *block.table;
        const bool oneColumn = table.columnCount() == 1;
        for (std::int32_t r = 0; r < table.rowCount(); ++r) {
            for (std::int32_t c = 0; c < table.columnCount(); ++c) {
                if (c > 0)
                    file.put('\t');
                writeCell(file, std::string_view(table.cellText(r, c), table.cellLength(r, c)), oneColumn);
            }
            file.put('\n');
        }
        for (std::int16_t gap = 0; gap < block.gapLines; ++gap)
            file.put('\n');
    }
    endReached_ = true;
}

}  // namespace modelyard
