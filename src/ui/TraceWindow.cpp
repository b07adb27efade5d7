/*
 * Shows trace lines in a small window and writes the same lines to a log file. traceLine() is the
 * way in: it makes the window when there is none, and appendLine() then adds to the list and to
 * the file. Making a window empties the log, so a file chosen with setTraceFile() should be set
 * before the first line. The current window is one shared pointer, set by the constructor and
 * cleared by the destructor.
 */
#include "ui/TraceWindow.h"

#include "foundation/TimeClock.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitInternational.h"
#include "ui/ItemDataList.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace modelyard {
namespace {

TraceWindow* theTraceWindow = nullptr;
std::optional<KitFileEntry> chosenTraceFile;

// Opens the log, runs the writer and closes it; nothing when it cannot be opened.
template <class Writer>
void withTraceFile(const char* mode, Writer writer)
{
    std::FILE* file = std::fopen(TraceWindow::traceFile().nativePath().c_str(), mode);
    if (!file)
        return;
    writer(file);
    // Closing after every write hands each line over at once, so lines do not wait in a buffer if
    // the program stops abruptly.
    std::fclose(file);
}

// The time of day as the locale writes it.
KitString timeOfDay()
{
    std::time_t now = currentTime();
    std::tm parts{};
    localtime_r(&now, &parts);
    return KitApplication::instance()->international().formatTime(parts.tm_hour, parts.tm_min, parts.tm_sec);
}

}  // namespace

TraceWindow::TraceWindow(std::uint32_t style)
    : KitTopWindow(nullptr, style | 0x1F0u), list_(std::make_unique<ItemDataList>(this, std::uint32_t(0)))
{
    theTraceWindow = this;
    // Opening with "w" and writing nothing cuts the file to zero length; later lines are appended.
    withTraceFile("w", [](std::FILE*) {});
    setTitle(StringCatalog::kitText(titleText));
    Size16 screen = KitApplication::instance()->screenSize();
    Size16 size(static_cast<std::int16_t>(screen.getWidth() / 4), static_cast<std::int16_t>(screen.getHeight() / 4));
    // Bottom right corner: a screen of 1920 by 1080 gives a window of 480 by 270 at (1440, 810).
    setPosSize(Point16(static_cast<std::int16_t>(screen.getWidth() - size.getWidth()),
                       static_cast<std::int16_t>(screen.getHeight() - size.getHeight())),
               size);
    list_->control().setPosSize(Point16(0, 0), outputSizePixel());
    list_->control().show();
    show();
}

TraceWindow::~TraceWindow()
{
    // The list was built on this window, so it goes before the window's base part is torn down.
    list_.reset();
    // A window made later may have taken the pointer over, and must keep it.
    if (theTraceWindow == this)
        theTraceWindow = nullptr;
}

TraceWindow* TraceWindow::current()
{
    return theTraceWindow;
}

KitFileEntry TraceWindow::traceFile()
{
    if (chosenTraceFile)
        return *chosenTraceFile;
    return KitFileEntry::join(KitApplication::instance()->configFolder().text(), KitString("modelyard-trace.log"));
}

void TraceWindow::setTraceFile(const KitFileEntry& file)
{
    chosenTraceFile = file;
}

void TraceWindow::appendLine(const KitString& text)
{
    list_->insertText(text);
    list_->control().invalidate();
    // Each line of the log starts with its time, so that a log read later tells when.
    withTraceFile("a", [&](std::FILE* file) {
        KitString time = timeOfDay();
        std::fwrite(time.chars(), 1, time.length(), file);
        std::fputc(' ', file);
        std::fwrite(text.chars(), 1, text.length(), file);
        std::fputc('\n', file);
    });
    if (list_->entryCount() > 0)
        list_->selectPos(static_cast<std::uint16_t>(list_->entryCount() - 1));
}

void TraceWindow::appendTime()
{
    // Goes to the list only; the log gets no line.
    list_->insertText(timeOfDay());
}

void TraceWindow::clear()
{
    list_->clear();
}

bool TraceWindow::close()
{
    bool closed = KitTopWindow::close();
    // The window must have been made with new, and no member may be touched after this. The result
    // is therefore saved beforehand.
    delete this;
    return closed;
}

void TraceWindow::onResize()
{
    KitTopWindow::onResize();
    // list_ is null once the destructor has reset it, and a resize could still arrive then.
    if (list_)
        list_->control().setPosSize(Point16(0, 0), outputSizePixel());
}

void traceLine(const KitString& text)
{
    TraceWindow* window = TraceWindow::current();
    // No owner keeps this pointer; the window deletes itself in close(), after which the next line
    // makes a new one.
    if (!window)
        window = new TraceWindow(0);
    window->appendLine(text);
}

}  // namespace modelyard
