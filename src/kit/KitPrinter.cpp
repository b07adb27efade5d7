/*
 * Runs print jobs on a system printer or into a PDF built in memory, with one painter spanning all
 * pages of a job. The output choice and page layout live in the target and are read when a job
 * starts. startPage() opens the way for drawing and endPage() shuts it, while the painter stays
 * active until endJob() or abortJob(). A PDF reaches its file only in endJob(), after the painter
 * has ended without error. The set-up can also travel as text lines or through a QPrinter.
 */
#include "kit/KitPrinter.h"

#include "kit/KitPrinterPrivate.h"

#include "kit/KitFileReplacer.h"
#include "kit/KitPaintTarget.h"
#include "kit/KitQtConvert.h"
#include "kit/KitResourceWords.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>
#include <sstream>

namespace modelyard {
namespace {

// With no margins the printable area is the whole sheet, so a PDF's page offset is 0,0.
const QPageLayout pdfLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
constexpr const char* setupHeader = "modelyard-printer 1";

// A file name made of a job title: no folders, no hidden file.
KitFileEntry fileForTitle(const KitString& title)
{
    std::string name(title.chars(), title.length());
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32)
            c = '_';
    // The title ".plan/a" has become ".plan_a" here and ends as "print.plan_a.pdf"; an empty title
    // gives "print.pdf".
    if (name.empty() || name.front() == '.')
        name.insert(0, "print");
    return KitFileEntry(KitString(name + ".pdf")).absolute();
}

}  // namespace

// The job's objects exist only while a job runs; the layout, the output choice, the handlers and
// the page count outlast it.
struct KitPrinter::Target : KitPaintTarget {
    QPageLayout layout = pdfLayout;
    QString printerName;
    KitFileEntry pdfFile;

    std::unique_ptr<QPrinter> printer;
    QByteArray pdfBytes;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfWriter> writer;
    std::optional<QPainter> painter;
    bool running = false;
    bool pageOpen = false;
    std::uint16_t pages = 0;
    Delegate start, page, end;

    // The writer exists only in a PDF job, so its presence decides which device the job draws on.
    QPagedPaintDevice* device() const
    {
        return writer ? static_cast<QPagedPaintDevice*>(writer.get()) : printer.get();
    }
    // Goes from user to used: the painter before its device, the writer before its buffer. It
    // leaves pdfBytes and pages alone, and calls no handler.
    void closeJob()
    {
        painter.reset();
        writer.reset();
        buffer.reset();
        printer.reset();
        running = false;
        pageOpen = false;
    }

    // The painter stays active between pages, so pageOpen has to hold back drawing there.
    QPainter* beginPaint() override { return pageOpen && painter ? &*painter : nullptr; }
    void endPaint(const QRect&) override {}
    QSize pixelSize() const override { return layout.paintRectPixels(dotsPerInch).size(); }
    using KitPaintTarget::painterBegun;
};

KitPrinter::KitPrinter() : target_(std::make_unique<Target>())
{
    setDeviceMetrics(metricsAt(dotsPerInch, dotsPerInch));
    setPaintTarget(target_.get());
    // When the selection fails, the printer name stays empty and output goes to PDF.
    if (hasSystemPrinter())
        selectPrinter(kitqt::fromQString(QPrinterInfo::defaultPrinterName()));
}

KitPrinter::~KitPrinter()
{
    // A job still running is dropped here without its end handler, and a PDF is not written.
    target_->closeJob();
    setPaintTarget(nullptr);
}

bool KitPrinter::hasSystemPrinter()
{
    return !QPrinterInfo::defaultPrinterName().isEmpty();
}

KitString KitPrinter::name() const
{
    return isPdf() ? KitString("PDF") : kitqt::fromQString(target_->printerName);
}

KitString KitPrinter::driverText() const
{
    if (isPdf())
        return KitString("PDF file");
    return kitqt::fromQString(QPrinterInfo::printerInfo(target_->printerName).makeAndModel());
}

KitString KitPrinter::locationText() const
{
    if (isPdf())
        return target_->pdfFile.text();
    return kitqt::fromQString(QPrinterInfo::printerInfo(target_->printerName).location());
}

bool KitPrinter::isPdf() const
{
    // An empty printer name is the mark of PDF output; there is no separate flag.
    return target_->printerName.isEmpty();
}

void KitPrinter::setPdfFile(const KitFileEntry& file)
{
    target_->printerName.clear();
    target_->pdfFile = file;
    target_->layout = pdfLayout;
}

const KitFileEntry& KitPrinter::pdfFile() const
{
    return target_->pdfFile;
}

bool KitPrinter::selectPrinter(const KitString& name)
{
    QPrinterInfo info = QPrinterInfo::printerInfo(kitqt::toQString(name));
    if (info.isNull())
        return false;
    target_->printerName = info.printerName();
    // This printer serves only to read the default page layout and is gone on return.
    QPrinter printer(info, QPrinter::HighResolution);
    target_->layout = printer.pageLayout();
    return true;
}

Size16 KitPrinter::paperSizePixel() const
{
    return kitqt::fromQSize(target_->layout.fullRectPixels(dotsPerInch).size());
}

Size16 KitPrinter::paperSize() const
{
    return pixelToLogic(paperSizePixel());
}

Point16 KitPrinter::pageOffsetPixel() const
{
    return kitqt::fromQPoint(target_->layout.paintRectPixels(dotsPerInch).topLeft());
}

Point16 KitPrinter::pageOffset() const
{
    Size16 offset = pixelToLogic(Size16(pageOffsetPixel().getX(), pageOffsetPixel().getY()));
    return Point16(offset.getWidth(), offset.getHeight());
}

bool KitPrinter::startJob(const KitString& title)
{
    Target& t = *target_;
    if (t.running)
        return false;
    if (isPdf()) {
        // Kept in the target, so that endJob() and locationText() use the same name.
        if (t.pdfFile.text().isEmpty())
            t.pdfFile = fileForTitle(title);
        t.pdfBytes.clear();
        t.buffer = std::make_unique<QBuffer>(&t.pdfBytes);
        t.buffer->open(QIODevice::WriteOnly);
        t.writer = std::make_unique<QPdfWriter>(t.buffer.get());
        t.writer->setResolution(dotsPerInch);
        t.writer->setPageLayout(t.layout);
        t.writer->setTitle(kitqt::toQString(title));
        t.writer->setCreator(QStringLiteral("Modelyard"));
    } else {
        t.printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(t.printerName), QPrinter::HighResolution);
        t.printer->setResolution(dotsPerInch);
        t.printer->setPageLayout(t.layout);
        t.printer->setDocName(kitqt::toQString(title));
    }
    t.running = true;
    t.pages = 0;
    // The job already counts as running, so the handler may begin a page.
    t.start.invoke(this);
    return true;
}

bool KitPrinter::startPage()
{
    Target& t = *target_;
    if (!t.running || t.pageOpen)
        return false;
    // Beginning the painter opens the first sheet by itself; a newPage() there would leave a blank
    // one in front.
    if (t.pages == 0) {
        t.painter.emplace();
        if (!t.painter->begin(t.device())) {
            // Also calls the end handler, so a caller sees the job end although startPage()
            // failed.
            abortJob();
            return false;
        }
    } else if (!t.device()->newPage()) {
        return false;
    }
    ++t.pages;
    t.pageOpen = true;
    // Needed for later pages too, although the painter is the same one, so that the device sets
    // its pen, font and the like again.
    t.painterBegun();
    // Called with the page open, so what the handler draws lands on it.
    t.page.invoke(this);
    return true;
}

bool KitPrinter::endPage()
{
    bool wasOpen = target_->pageOpen;
    // Only stops the drawing; the sheet itself ends with the next newPage() or with the job.
    target_->pageOpen = false;
    return wasOpen;
}

bool KitPrinter::endJob()
{
    Target& t = *target_;
    if (!t.running)
        return false;
    // The page count is tested first because a job without pages has no painter to end. Such a job
    // returns false and leaves an existing PDF alone.
    bool printed = t.pages > 0 && t.painter->end();
    // Noted now, since the writer is gone by the time the file is written.
    bool pdf = t.writer != nullptr;
    t.painter.reset();
    t.writer.reset();
    bool written = printed;
    if (pdf && printed) {
        KitFileReplacer replacer(t.pdfFile);
        written = replacer.isOpen() && replacer.write(t.pdfBytes.constData(), static_cast<std::size_t>(t.pdfBytes.size())) &&
                  replacer.commit();
    }
    // Job and bytes are cleared before the end handler is called, so the handler can start another
    // job without losing its data. The page count stays readable.
    t.closeJob();
    t.pdfBytes.clear();
    t.end.invoke(this);
    return written;
}

void KitPrinter::abortJob()
{
    Target& t = *target_;
    if (!t.running)
        return;
    // Has to come before closeJob(), which destroys the printer.
    if (t.printer)
        t.printer->abort();
    t.closeJob();
    t.pdfBytes.clear();
    t.end.invoke(this);
}

bool KitPrinter::isJobRunning() const
{
    return target_->running;
}

std::uint16_t KitPrinter::pageCount() const
{
    return target_->pages;
}

Delegate KitPrinter::setStartJobHandler(Delegate handler)
{
    return std::exchange(target_->start, handler);
}

Delegate KitPrinter::setPageHandler(Delegate handler)
{
    return std::exchange(target_->page, handler);
}

Delegate KitPrinter::setEndJobHandler(Delegate handler)
{
    return std::exchange(target_->end, handler);
}

// One header line, then a key, a blank and a value on each line. Paper and orientation are Qt's
// enum numbers, with 0 for upright and 1 for sideways.
std::string KitPrinter::setupData() const
{
    std::ostringstream out;
    out << setupHeader << '\n';
    if (isPdf())
        out << "pdf " << std::string(target_->pdfFile.text().chars(), target_->pdfFile.text().length()) << '\n';
    else
        out << "printer " << target_->printerName.toStdString() << '\n';
    out << "paper " << static_cast<int>(target_->layout.pageSize().id()) << '\n';
    out << "orientation " << static_cast<int>(target_->layout.orientation()) << '\n';
    return out.str();
}

bool KitPrinter::setSetupData(const std::string& data)
{
    std::istringstream in(data);
    std::string line;
    if (!std::getline(in, line) || line != setupHeader)
        return false;
    std::string output, where;
    // Minus one means not given, so a set-up lacking either line is refused below.
    int paper = -1, orientation = -1;
    while (std::getline(in, line)) {
        std::size_t blank = line.find(' ');
        // Only the first blank splits: "printer Front Office" gives the name "Front Office". Lines
        // with unknown keys are passed over, and a repeated key replaces the earlier value.
        std::string key = line.substr(0, blank), value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (key == "pdf" || key == "printer") {
            output = key;
            where = value;
        } else if ((key == "paper" || key == "orientation") &&
                   !kitReadNumber(value, key == "paper" ? paper : orientation)) {
            return false;
        }
    }
    // The values are checked before anything is changed, and a printer that is not found also
    // leaves the old set-up in place.
    if (output.empty() || paper < 0 || paper >= QPageSize::LastPageSize || (orientation != 0 && orientation != 1))
        return false;
    if (output == "printer" && !selectPrinter(KitString(where)))
        return false;
    if (output == "pdf")
        setPdfFile(KitFileEntry(KitString(where)));
    // Must follow the choice of output, because selectPrinter() and setPdfFile() both replace the
    // whole layout.
    target_->layout.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paper)));
    target_->layout.setOrientation(static_cast<QPageLayout::Orientation>(orientation));
    return true;
}

// Builds a separate QPrinter with the same output and layout. Changes made to it reach the
// KitPrinter only through kitApplyQtPrinter().
std::unique_ptr<QPrinter> kitQtPrinterOf(const KitPrinter& printer)
{
    const KitPrinter::Target& t = printer.target();
    auto qt = t.printerName.isEmpty() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                      : std::make_unique<QPrinter>(QPrinterInfo::printerInfo(t.printerName),
                                                                   QPrinter::HighResolution);
    if (t.printerName.isEmpty()) {
        qt->setOutputFormat(QPrinter::PdfFormat);
        qt->setOutputFileName(QString::fromStdString(t.pdfFile.nativePath()));
    }
    qt->setPageLayout(t.layout);
    return qt;
}

// Takes over the output first, since that resets the layout, then paper size and orientation.
// Other layout settings, such as margins, are not copied from the QPrinter. An unknown printer
// changes nothing.
void kitApplyQtPrinter(KitPrinter& printer, const QPrinter& setUp)
{
    if (setUp.outputFormat() == QPrinter::PdfFormat || setUp.printerName().isEmpty())
        printer.setPdfFile(KitFileEntry(kitqt::fromQString(setUp.outputFileName())));
    else if (!printer.selectPrinter(kitqt::fromQString(setUp.printerName())))
        return;
    QPageLayout& layout = printer.target().layout;
    layout.setPageSize(setUp.pageLayout().pageSize());
    layout.setOrientation(setUp.pageLayout().orientation());
}

}  // namespace modelyard
