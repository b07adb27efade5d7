#pragma once
// KitPrinter: the printer object, an output device whose print jobs go to a
// printer of the system or to a PDF file.

#include "kit/Delegate.h"
#include "kit/KitFileEntry.h"
#include "kit/KitOutputDevice.h"

#include <memory>
#include <string>

namespace modelyard {

// A new printer is the system's default printer when one is set up, and
// otherwise writes PDF files (to pdfFile(), by default the job's title with
// the extension .pdf in the current folder). Pages are A4 upright at 600
// dots per inch; drawing coordinates start at the printable area's top-left
// corner, whose place on the paper pageOffset() gives.
//
// A job: startJob(), then for each page startPage(), the drawing, endPage();
// then endJob() (or abortJob()). Drawing outside a page draws nothing. A PDF
// is written through a temporary file beside its target when the job ends,
// so an aborted or failed job leaves an existing file as it was. The start,
// page and end handlers receive the printer; the page handler is called when
// a page begins, after pageCount() counted it.
class KitPrinter : public KitOutputDevice {
public:
    static constexpr std::int32_t dotsPerInch = 600;

    KitPrinter();
    ~KitPrinter() override;

    // Whether the system has a printer set up.
    static bool hasSystemPrinter();

    // The printer's name and two further identification texts: for a PDF
    // printer "PDF", "PDF file" and the file.
    KitString name() const;
    KitString driverText() const;
    KitString locationText() const;

    bool isPdf() const;
    // Output to a PDF file from now on.
    void setPdfFile(const KitFileEntry& file);
    const KitFileEntry& pdfFile() const;
    // A printer of the system by name; false (nothing changed) when there is none.
    bool selectPrinter(const KitString& name);

    Size16 paperSizePixel() const;
    Size16 paperSize() const;
    // The printable area's top-left corner on the paper.
    Point16 pageOffsetPixel() const;
    Point16 pageOffset() const;

    bool startJob(const KitString& title);
    // False when the job could not be finished (the PDF not written, or a job
    // without a page).
    bool endJob();
    void abortJob();
    bool isJobRunning() const;
    bool startPage();
    bool endPage();
    // Pages begun in the running (or last) job.
    std::uint16_t pageCount() const;

    Delegate setStartJobHandler(Delegate handler);
    Delegate setPageHandler(Delegate handler);
    Delegate setEndJobHandler(Delegate handler);

    // The set-up as bytes (output, paper, orientation), and back; false for
    // bytes that are not a set-up.
    std::string setupData() const;
    bool setSetupData(const std::string& data);

    struct Target;
    Target& target() const { return *target_; }

private:
    std::unique_ptr<Target> target_;
};

}  // namespace modelyard
