#pragma once
// PrintJob, the job every printed output runs through (page geometry, decoration,
// printing with its progress window, printer set-up and font), and DiagramPrintJob,
// the base of the jobs that print a diagram cut into page tiles.

#include "kit/Delegate.h"
#include "kit/KitFont.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"
#include "reports/PageRanges.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class KitOutputDevice;
class KitPrinter;
class KitWindow;
class OutputFile;
class RtfStyleSheet;

// All geometry is in points (map unit 8): the job switches the printer to it
// before it measures or draws. Margins are kept in the program profile in
// millimetres. The output device is the preview surface while one is attached,
// else the printer; layout, font metrics and set-up always use the printer.
class PrintJob {
public:
    // Texts of the catalogue the jobs use.
    static constexpr std::uint32_t pageNumberText = 1033;
    static constexpr std::uint32_t timeStampFormatText = 1034;
    static constexpr std::uint32_t jobFailedText = 1423;
    static constexpr std::int32_t jobFailedHelp = 3173;
    static constexpr std::uint32_t jobUnfinishedText = 12321;
    // A text or RTF file that cannot be made, or was not written whole.
    static constexpr std::uint32_t fileNotMadeText = 12340;
    static constexpr std::uint32_t fileNotWrittenText = 12341;
    static constexpr std::int32_t textFileHelp = 3171;
    static constexpr std::int32_t rtfFileHelp = 3172;
    static constexpr std::uint32_t reportMarginsSection = 11196;
    static constexpr std::uint32_t diagramMarginsSection = 11202;
    static constexpr std::uint32_t leftMarginKey = 11197;
    static constexpr std::uint32_t rightMarginKey = 11198;
    static constexpr std::uint32_t topMarginKey = 11199;
    static constexpr std::uint32_t bottomMarginKey = 11200;
    // Points per stored margin unit (a millimetre).
    static constexpr double marginScale = 72.0 / 25.4;

    PrintJob(KitWindow* parentWindow, KitPrinter& printer);
    virtual ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The error box of a job's outputs over the window.
    static void showError(KitWindow* parent, std::uint32_t text, std::int32_t helpId);
    // There is nothing to print (an empty content, or no room on the paper).
    static constexpr std::uint32_t nothingToPrintText = 12320;
    static constexpr std::int32_t nothingToPrintHelp = 3169;

    KitPrinter& printer() const { return printer_; }
    KitWindow* parentWindow() const { return parentWindow_; }
    const KitString& title() const { return title_; }
    void setTitle(const KitString& title) { title_ = title; }
    // The catalogue's time-stamp text with the time the job was made.
    const KitString& timeStampText() const { return timeStampText_; }

    // The preview's drawing surface, or none.
    void attachPreview(KitOutputDevice* device) { previewDevice_ = device; }
    KitOutputDevice* previewDevice() const { return previewDevice_; }
    KitOutputDevice& outputDevice();

    // The ranges of the text (parsePageRanges); empty ranges select every page.
    bool setPageRanges(const char* text);
    void clearPageRanges() { pageRanges_.clear(); }
    const std::vector<PageRange>& pageRanges() const { return pageRanges_; }
    bool isPageSelected(std::int32_t page) const;
    // Whether the dialog filled the ranges; the job decides by the ranges alone.
    bool rangesSwitch() const { return rangesSwitch_ != 0; }
    void setRangesSwitch(bool on) { rangesSwitch_ = on ? 1 : 0; }
    // Called with no argument after the job's font changed; answers the previous one.
    Delegate swapChangeListener(Delegate listener);
    // Page n is printed with the number firstPageNumber + n - 1.
    std::int32_t firstPageNumber() const { return firstPageNumber_; }
    void setFirstPageNumber(std::int32_t number) { firstPageNumber_ = number; }

    Size16 paperSize() const { return paperSize_; }
    const Rect16& pageRect() const { return pageRect_; }
    Size16 bodySize() const { return bodySize_; }
    std::int16_t currentPage() const { return currentPage_; }
    std::uint16_t lineHeight() const { return lineHeight_; }

    // The printer's set-up dialog over the window (none: the parent window); on
    // OK the page is laid out again. True on OK.
    bool runPrinterSetup(KitWindow* parent);
    // The font dialog for the printer's font; a chosen font becomes the printer's
    // (and the preview's) and the lines are measured again. True when a font was
    // chosen.
    bool chooseFont(KitWindow* parent);
    // The printer's font height in points.
    std::int16_t fontHeightInPoints() const;

    // Prints every selected page under the printing window; false (after an error
    // box) when the printer did not start the job, or did not finish it with the
    // pages printed (a PDF file that could not be written). A run the user
    // cancelled is still true.
    virtual bool print();
    // The whole content as an RTF file or a text file, from the first page whatever
    // the ranges. False, after an error box, when the file cannot be made or was not
    // written whole (a file of that name keeps what it held), and without a box when
    // the user cancelled the content. Only a job that supports file output offers it.
    virtual bool writeRtf(const char* path);
    virtual bool writeText(const char* path);
    virtual bool supportsFileOutput() const { return false; }
    virtual bool hasPage(std::int32_t page) = 0;
    virtual KitString previewTitle() const { return KitString(); }
    // applyFont, measureLineHeight, layoutPage, computeBodySize.
    virtual void prepare();
    virtual void printAllPages();
    virtual void printPage(std::int32_t page) = 0;
    // The page rectangle from the report margins.
    virtual void layoutPage();
    virtual void measureLineHeight();
    virtual void usePageCoordinates();
    virtual void useBodyCoordinates();
    // The title above, the page number and the time stamp below.
    virtual void drawPageDecoration();
    virtual void computeBodySize();
    virtual void applyFont() {}

protected:
    // The content into an open file; false when there is none to write (the user
    // cancelled it).
    virtual bool writeRtfContent(RtfStyleSheet&) { return false; }
    virtual bool writeTextContent(OutputFile&) { return false; }
    // The printer (and preview) in points with the origin at the printable area's corner.
    void useFixedUnit();
    // The page rectangle from the margins of a profile section, with the defaults
    // for missing keys (in millimetres).
    void layoutFromSection(std::uint32_t section, std::int32_t left, std::int32_t right, std::int32_t top,
                           std::int32_t bottom);
    // The page rectangle from margins in points.
    void layoutPageWith(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
    void setBodySize(Size16 size) { bodySize_ = size; }
    void setCurrentPage(std::int16_t page) { currentPage_ = page; }
    // The text of the page number of the current page.
    KitString pageNumberLabel() const;
    // Moves the output device's mapping origin, in points.
    void setOrigin(Point16 origin);

private:
    Size16 paperSize_;
    Rect16 pageRect_;
    Size16 bodySize_;
    std::int16_t currentPage_ = 0;
    std::uint16_t lineHeight_ = 0;
    KitString title_;
    KitString timeStampText_;
    KitWindow* parentWindow_;
    KitPrinter& printer_;
    KitOutputDevice* previewDevice_ = nullptr;
    std::vector<PageRange> pageRanges_;
    std::uint8_t rangesSwitch_ = 0;
    std::int32_t firstPageNumber_ = 1;
    Delegate changeListener_;
};

// The font as it prints: one of the default height (so many device dots) takes the
// points that height has on a screen.
KitFont printableFont(const KitFont& font);

// A diagram cut into tiles of the body size, counted down the first column, then
// down the next. Margins come from the diagram section of the profile (10 mm
// where a key is missing); the body is the page rectangle less the header line
// and the band of marks around it.
class DiagramPrintJob : public PrintJob {
public:
    static constexpr std::int32_t defaultMarkSize = 30;
    static constexpr std::int32_t defaultDiagramMargin = 10;
    // Whose height widens the clip of a tile.
    static constexpr const char* clipSample = "X";

    using PrintJob::PrintJob;

    std::int32_t columns() const { return columns_; }
    std::int32_t rows() const { return rows_; }
    std::int32_t pageCount() const { return pageCount_; }
    std::int32_t markSize() const { return markSize_; }

    // False below 1 and above the page count; page 1 is always asked for.
    bool hasPage(std::int32_t page) override;
    // Page n, unless the ranges leave it out (a preview shows every page).
    void printPage(std::int32_t page) override;
    void layoutPage() override;
    void computeBodySize() override;
    void usePageCoordinates() override;
    void useBodyCoordinates() override;
    // The header (title line, the view's name, page number, time stamp) and the marks band.
    void drawPageDecoration() override;

    virtual KitString printDialogTitle() const = 0;
    // Lays the diagram out for the printer and answers the page count (0 when the
    // body has no room or the diagram is empty).
    virtual std::int32_t preparePrintRun() = 0;
    // Lays the diagram out for its window again.
    virtual std::int32_t finishPrintRun() = 0;
    // Draws tile n of the diagram whose extent was counted.
    void drawPage(std::int32_t page);

protected:
    // The tiles over the extent; none when the body has no room.
    void countTiles(const Rect16& extent);
    // The document's title line, with the view's name when the window shows a view definition.
    virtual KitString headerText() const = 0;
    // Draws the whole diagram in diagram coordinates.
    virtual void drawDiagram(KitOutputDevice& device) = 0;

private:
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    std::int32_t pageCount_ = 0;
    std::int32_t markSize_ = defaultMarkSize;
    Rect16 extent_{0, 0, 0, 0};
};

}  // namespace modelyard
