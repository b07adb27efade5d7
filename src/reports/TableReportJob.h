#pragma once
// TableReportJob: the print job whose content is captioned text tables, cut into
// pages lazily, and written whole as plain text or RTF.

#include "kit/KitString.h"
#include "reports/PrintJob.h"
#include "ui/TextTable.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace modelyard {

class OutputFile;
class RtfStyleSheet;

// One block of content: a caption above a table, owned by the job.
struct ReportBlock {
    std::unique_ptr<TextTable> table;
    KitString caption;
    std::int32_t captionStyle = 0;
    // A page that begins inside the block repeats the caption (with the
    // continuation text) and the table's first row.
    bool repeatHeading = true;
    std::int16_t indent = 0;
    bool frame = true;
    std::int16_t gapLines = 0;
    bool newPage = false;
};

// Where a page begins: a block, a row of its table and the lines of that row
// shown on earlier pages.
struct PageStart {
    std::int32_t block = 0;
    std::int32_t row = 0;
    std::int32_t lineOffset = 0;
    friend bool operator==(const PageStart&, const PageStart&) = default;
};

// The content is built once, at the first need, under the busy indicator; a
// cancelled build leaves nothing and is built again at the next need. Pages are
// found forward only: laying out page n records where page n + 1 begins.
class TableReportJob : public PrintJob {
public:
    static constexpr std::uint32_t buildingText = 1531;
    static constexpr std::uint32_t continuedText = 1050;
    static constexpr std::uint32_t rowTooTallText = 11201;
    static constexpr std::uint32_t writingTextText = 1654;
    static constexpr std::uint32_t writingRtfText = 1655;

    TableReportJob(KitWindow* parentWindow, KitPrinter& printer);
    ~TableReportJob() override;

    // The builder's side, during buildContent.
    void appendBlock(std::unique_ptr<ReportBlock> block, std::int16_t gapLines);
    // A block of one cell as wide as the page, without frame or repeated heading.
    void appendTextBlock(std::string text, std::int32_t style, std::int16_t gapLines, bool newPage);
    void appendCaptionedTextBlock(std::string text, const KitString& caption, std::int32_t style,
                                  std::int32_t captionStyle, std::int16_t gapLines, bool newPage);
    // Set while buildContent runs: the busy indicator's cancel flag.
    const std::uint8_t* cancelFlag() const { return cancelFlag_; }
    bool cancelled() const { return cancelFlag_ && *cancelFlag_ != 0; }

    // Builds the content when it is not built; false when the user cancelled.
    bool ensureContent();
    const std::vector<std::unique_ptr<ReportBlock>>& blocks() const { return blocks_; }
    std::int32_t knownPages() const { return knownPages_; }
    bool endReached() const { return endReached_; }

    // Nothing printed, after the box that says so, when there is no page (no
    // content, or no room for a line on the paper).
    bool print() override;
    bool supportsFileOutput() const override { return true; }
    // The printer's font as it prints; a report sets its document's report font.
    void applyFont() override;
    bool hasPage(std::int32_t page) override;
    void printAllPages() override;
    void printPage(std::int32_t page) override;

protected:
    // Appends the content's blocks.
    virtual void buildContent() = 0;
    bool writeRtfContent(RtfStyleSheet& sheet) override;
    bool writeTextContent(OutputFile& file) override;

private:
    // Lays out page p: drawn, or only measured, or (with a writer or a file) the
    // whole content written.
    void paginateReport(std::int32_t page, RtfStyleSheet* writer, OutputFile* file, bool measureOnly);
    void layOutPage(std::int32_t page, bool measureOnly);
    void writeRtfBlocks(RtfStyleSheet& sheet);
    void writeTextBlocks(OutputFile& file);
    void showBlockProgress(std::size_t index);
    bool isStart(std::int32_t page) const;
    // Whether the body holds one line with its padding: margins larger than the page
    // leave a job without pages.
    bool hasRoom() const;

    bool built_ = false;
    std::uint8_t* cancelFlag_ = nullptr;
    std::vector<std::unique_ptr<ReportBlock>> blocks_;
    // By page number from 1; entry 0 is not used.
    std::vector<PageStart> pageStarts_;
    std::int32_t knownPages_ = 1;
    bool endReached_ = false;
};

}  // namespace modelyard
