// The editor view's actions that reach outside its text: files, word lookup,
// printing and the close question.
#include "editor/EditorHost.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitPrinter.h"
#include "kit/KitWindow.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t openDialogStyle = 4132;
constexpr std::uint32_t saveDialogStyle = 8228;
constexpr std::uint32_t errorStyle = 16;
constexpr std::int16_t printPoints = 10;

// The chosen path, empty when cancelled.
KitString chooseFile(EditorHost& host, std::uint32_t style, std::int32_t helpId, std::uint16_t title)
{
    // A title of 0 leaves the dialog's own title. The modal state is entered and left around the
    // run of the dialog, whether or not a file was chosen.
    KitFileDialog dialog(host.dialogParent(), style);
    dialog.setHelpId(helpId);
    if (title)
        dialog.setTitle(StringCatalog::kitText(title));
    ModalState::enter(&dialog);
    std::uint16_t chosen = dialog.execute();
    ModalState::leave(&dialog);
    return chosen ? dialog.path().text() : KitString();
}

// The printed lines of a text: every line end (LF, CR LF or CR) starts a new
// one, tabs stand for blanks up to the next multiple of four columns, and a
// line wider than the width goes on in the lines below it.
std::vector<std::string> printedLines(const KitOutputDevice& device, std::string_view text, int width)
{
    // More characters than any printed line holds: measured pieces stay short.
    constexpr std::size_t measuredLimit = 512;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        // Without a further line end this is the text's size, which marks the last line.
        std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string line;
        for (char c : text.substr(start, end - start)) {
            // At length 5 a tab adds 3 blanks and reaches 8; at length 4 it adds 4. Tabs are
            // expanded before the line is split, so the columns count from the line's start and
            // not from that of a continued piece.
            if (c == '\t')
                line.append(4 - line.size() % 4, ' ');
            else
                line.push_back(c);
        }
        std::string_view rest(line);
        // The body runs once even for an empty line, so that blank lines are printed.
        do {
            // The longest start of the rest that fits, but one character at least.
            std::size_t fits = 1;
            std::size_t over = std::min(rest.size(), measuredLimit) + 1;
            KitString piece(rest.substr(0, over - 1));
            if (device.textSize(piece).getWidth() <= width)
                fits = over - 1;
            // A binary search: over is a length that is too long, and fits is the longest found to
            // fit, or 1. For 100 characters that are too wide, it starts with 1 and 101 and tries
            // 51. If the whole piece fits, the two are already neighbours and the loop is skipped.
            while (fits + 1 < over) {
                std::size_t middle = (fits + over) / 2;
                if (device.textSize(piece, 0, std::uint16_t(middle)).getWidth() <= width)
                    fits = middle;
                else
                    over = middle;
            }
            // An empty rest has no character to take, even though fits starts at 1.
            fits = std::min(fits, rest.size());
            lines.emplace_back(rest.substr(0, fits));
            rest.remove_prefix(fits);
        } while (!rest.empty());
        // A text that ends with a line end gets a last empty line, and an empty text gives one
        // line, so the result is never empty.
        if (end == text.size())
            return lines;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

void showSaveError(EditorHost& host, const KitString& path)
{
    ErrorBox box(host.dialogParent(), errorStyle,
                 kitConcat(StringCatalog::kitText(EditorView::saveFailedText), path));
    box.execute();
}

}  // namespace

void EditorView::showTitle(const KitString& title)
{
    title_ = title;
    host_->setTitle(title);
}

void EditorView::insertFile()
{
    if (!mayEdit())
        return;
    KitString path = chooseFile(*host_, openDialogStyle, insertDialogHelp, insertTitleText);
    if (path.isEmpty())
        return;
    auto record = std::make_unique<InsertionRecord>();
    record->from = cursor_.position();
    takeBefore(record.get());
    TextPosition end;
    // On failure the record is discarded without being pushed, so the undo stack does not change.
    if (!textStore_.insertFile(path.chars(), record->from, end))
        return;
    record->to = end;
    // Read back from the store, so the record holds the text as it stands there and not the file's
    // bytes.
    record->text = textStore_.textBetween(record->from, end);
    cursor_.setPosition(end.column, end.line);
    rescanAt(record->from);
    updateVerticalRange();
    centreCursor();
    repaintAll();
    markModified();
    takeAfter(record.get());
    pushEdit(std::move(record));
    updateCaret();
}

void EditorView::writeSelection()
{
    TextPosition start;
    TextPosition end;
    if (!getSelection(start, end))
        return;
    KitString path = chooseFile(*host_, saveDialogStyle, writeDialogHelp, writeTitleText);
    if (path.isEmpty())
        return;
    if (!textStore_.saveRange(path.chars(), start, end, host_->dialogParent()))
        showSaveError(*host_, path);
}

// A text that is not a document is refused with a notice, and one without a name goes through
// saveAs. False means that nothing was saved, which the closing methods take as a reason to stay
// open.
bool EditorView::save()
{
    if (!documentFlag_) {
        NoticeBox box(host_->dialogParent(), StringCatalog::kitText(notADocumentText));
        box.setHelpId(notADocumentHelp);
        box.execute();
        return false;
    }
    if (fileName_.isEmpty())
        return saveAs();
    if (!mayWriteOverFile())
        return false;
    if (!textStore_.save(fileName_.chars(), host_->dialogParent())) {
        showSaveError(*host_, fileName_);
        return false;
    }
    // The stamp is taken after the write; otherwise the next save would mistake this one for a
    // change by someone else.
    noteFileOnDisk();
    markClean();
    return true;
}

bool EditorView::mayWriteOverFile()
{
    std::optional<FileContentStamp> now = fileContentStamp(fileName_.chars());
    // A file that went away loses nothing when it is written again.
    if (!now || now == fileOnDisk_)
        return true;
    QueryBox box(host_->dialogParent(), MessageBoxStyle::yesNo,
                 kitConcat(fileName_, StringCatalog::kitText(changedOnDiskText)));
    // Any answer but yes, such as closing the box, keeps the file on disk as it is.
    return box.execute() == resultYes;
}

bool EditorView::saveAs()
{
    KitString path = chooseFile(*host_, saveDialogStyle, saveAsDialogHelp, 0);
    if (path.isEmpty())
        return false;
    if (!textStore_.save(path.chars(), host_->dialogParent())) {
        showSaveError(*host_, path);
        return false;
    }
    // For a text that is not a document this only writes a copy: name, title and modified state
    // stay as they were.
    if (documentFlag_) {
        fileName_ = path;
        noteFileOnDisk();
        showTitle(fileName_);
        markClean();
    }
    return true;
}

void EditorView::lookUpWord()
{
    TextPosition cursor = cursor_.position();
    TextPosition start = textStore_.wordStart(cursor.column, cursor.line);
    TextPosition end = textStore_.wordEnd(start.column, start.line);
    // Nothing happens when there is no word at the cursor or no handler is set.
    if (end.column <= start.column || !wordLookup_.isSet())
        return;
    KitString word = textStore_.lineText(start.line, start.column, std::int16_t(end.column - start.column));
    if (!word.isEmpty())
        wordLookup_.invoke(&word);
}

void EditorView::print()
{
    KitPrinter* printer = manager_->printer();
    if (!printer)
        return;
    // The print dialog chooses the printer; the selection is offered when one is shown.
    KitPrinterDialog dialog(window_, *printer, 36);
    dialog.setTitle(StringCatalog::kitText(printTitleText));
    ModalState::enter(&dialog);
    std::uint16_t confirmed = dialog.execute();
    ModalState::leave(&dialog);
    if (!confirmed)
        return;
    std::string text;
    TextPosition start;
    TextPosition end;
    if (getSelection(start, end))
        text = textStore_.textBetween(start, end);
    else
        getText(text);
    KitString title = title_.isEmpty() ? StringCatalog::kitText(printTitleText) : title_;
    if (!printer->startJob(title))
        return;
    // Map mode and font come before the measurements, because line height, page size and text
    // widths are read in these units.
    printer->setMapMode(KitMapMode(KitMapMode::point));
    // The editor's face at ten points, whatever its size on the screen.
    KitFont font = manager_->font();
    font.setSize(Size16(0, printPoints));
    printer->setFont(font);
    const std::int16_t margin = 48;
    std::int16_t lineHeight = std::max<std::int16_t>(1, printer->fontMetrics().height);
    Size16 page = printer->outputSize();
    // At least one line per page, even if the margins leave no room: with 0 the page loop would
    // never advance. A page height of 842 and a line height of 12 give 746 / 12, so 62 lines.
    int perPage = std::max(1, (page.getHeight() - 2 * margin) / lineHeight);
    std::vector<std::string> lines = printedLines(*printer, text, page.getWidth() - 2 * margin);
    bool ok = true;
    // The index advances in the inner loop and carries over to the next page. A page that fails to
    // start ends both loops, and the job is then aborted.
    for (std::size_t at = 0; ok && at < lines.size();) {
        ok = printer->startPage();
        for (int n = 0; ok && n < perPage && at < lines.size(); ++n, ++at)
            printer->drawText(Point16(margin, std::int16_t(margin + n * lineHeight)), KitString(lines[at]));
        if (ok)
            printer->endPage();
    }
    if (ok)
        printer->endJob();
    else
        printer->abortJob();
}

void EditorView::printerSetup()
{
    manager_->printerSetup(window_);
}

bool EditorView::closeHost()
{
    // Closing the window deletes this view.
    EditorHost* host = host_;
    return host->closeWindow();
}

bool EditorView::closeHandingText(bool keepText)
{
    // The text is taken before the close deletes this view.
    std::string kept;
    if (keepText)
        getText(kept);
    // Copied for the same reason as the text: after a successful close no member of this view may
    // be used.
    Delegate handler = closeHandler_;
    // If the window stays open, the view still exists and the handler is not called.
    if (!closeHost())
        return false;
    KitString handed(kept);
    // A null pointer tells the handler that there is no text to take over, which differs from an
    // empty text.
    handler.invoke(keepText ? &handed : nullptr);
    return true;
}

// A clean text closes without a question. Yes saves a document first, and a failed or cancelled
// save keeps the window open; no closes without handing over the text; any other answer stops the
// close.
bool EditorView::queryClose()
{
    bool keepText = false;
    if (!isClean()) {
        QueryBox box(host_->dialogParent(), MessageBoxStyle::yesNoCancel,
                     kitConcat(title_, StringCatalog::kitText(closeQuestionText)));
        box.setHelpId(closeQuestionHelp);
        switch (box.execute()) {
        case resultYes:
            if (documentFlag_ && !save())
                return false;
            keepText = true;
            break;
        case resultNo:
            break;
        default:
            return false;
        }
    }
    return closeHandingText(keepText);
}

bool EditorView::closeSaving()
{
    // Noted before the save, which marks the text clean; asked afterwards, the changed text would
    // not be handed over.
    bool keepText = !isClean();
    if (keepText && documentFlag_ && !save())
        return false;
    return closeHandingText(keepText);
}

}  // namespace modelyard
