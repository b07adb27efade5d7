// The editor view's action dispatcher, and the macros it records, plays,
// saves and loads.
#include "editor/EditorHost.h"
#include "editor/EditorView.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCommonDialog.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"

#include <cstdio>

namespace modelyard {
namespace {

// Runs editor actions by number, and records, replays, saves and loads sequences of them.
// dispatchAction is the gate: while recording_ is set it first adds the action to macroSteps_,
// then it calls the view method for the code. playMacro sends the stored steps through that same
// gate, so a replayed step takes the path of a fresh one. Saving and loading exchange macroSteps_
// with a file of three-byte records. An action can delete the view, so code that runs one must not
// touch members afterwards without checking.
constexpr std::uint32_t saveDialogStyle = 8228;
constexpr std::uint32_t openDialogStyle = 4132;
constexpr std::uint16_t macroFilterText = 12010;
constexpr std::uint16_t macroPresetText = 12011;
constexpr std::uint16_t macroSaveFailedText = 12012;
constexpr const char* macroPattern = "*.mac";
constexpr std::int32_t lastCode = 105;

// The chosen path of a file dialog over the host's dialog parent, empty when
// the dialog is cancelled.
KitString chooseMacroFile(EditorHost& host, std::uint32_t style)
{
    KitFileDialog dialog(host.dialogParent(), style);
    dialog.addFilter(StringCatalog::kitText(macroFilterText), KitString(macroPattern));
    dialog.setPresetText(StringCatalog::kitText(macroPresetText));
    // The modal state is entered before execute and left after it, for a cancelled dialog too, so
    // the result waits in a variable until leave has run.
    ModalState::enter(&dialog);
    std::uint16_t chosen = dialog.execute();
    ModalState::leave(&dialog);
    return chosen ? dialog.path().text() : KitString();
}

}  // namespace

// The listed codes are turned down first; the default then accepts the rest of 0 to 103. A new
// action in that range is therefore recorded unless it is added to the list. Codes 104 and 105 can
// be dispatched but are not recorded, and a negative code is refused here as well.
bool EditorView::isRecordable(std::int32_t code)
{
    switch (code) {
    case actionNothing: case actionContextMenu: case 45: case actionInsertFile: case actionWriteSelection: case actionSave:
    case 62: case 63: case 64: case actionFind: case actionReplace: case 73: case actionLookUpWord:
    case actionNoKey: case actionGoToLine: case actionClose: case actionPrefixPending: case actionToggleRecording:
    case actionPlayMacro: case actionSaveMacro: case actionLoadMacro:
        return false;
    default:
        return code >= 0 && code <= 103;
    }
}

void EditorView::dispatchAction(std::int32_t code, char argument)
{
    if (recording_) {
        // The play action does nothing during a recording, so a recorded macro cannot contain its
        // own playback. With the guard set, no action gets past this point while recording.
        if (playbackGuard_ || code == actionPlayMacro)
            return;
        // Find again is stored only when a search is set, because without one it has no effect.
        // The argument is kept as an unsigned byte: a char of -23 is stored as 233.
        if (isRecordable(code) && (code != actionFindAgain || searchState_.isSet()))
            macroSteps_.emplace_back(code, static_cast<unsigned char>(argument));
    }
    if (code < 0 || code > lastCode)
        return;
    if (code >= actionLeft && code <= actionTextEnd) {
        move(code, false);
        return;
    }
    if (code >= actionExtendFirst && code <= actionExtendLast) {
        // The extending codes run parallel to the plain moves, so taking off the first one gives
        // the move's own code. With the range starting at 26, code 30 becomes move 4 with the
        // selection extended.
        move(code - actionExtendFirst, true);
        return;
    }
    // Nothing after this switch may use the view's members, since the close action can end in its
    // deletion.
    switch (code) {
    case actionToSelectionStart: case actionToSelectionEnd:
        move(code, false);
        break;
    case actionScrollColumnLeft: case actionScrollColumnRight: case actionScrollLineUp: case actionScrollLineDown:
    case actionScrollPageUp: case actionScrollPageDown: case actionScrollTop: case actionScrollBottom:
    case actionScrollQuarterRight: case actionScrollQuarterLeft: case actionScrollFirstColumn:
    case actionScrollLastColumn: case actionFollowHorizontalBar: case actionFollowVerticalBar:
        scroll(code);
        break;
    case actionSetSelectionStart: setSelectionStart(); break;
    case actionSetSelectionEnd: setSelectionEnd(); break;
    case actionContextMenu: contextMenu(); break;
    case actionToggleSelection: toggleSelection(); break;
    case actionCut: cut(); break;
    case actionCopy: copy(); break;
    case actionPaste: insertText(nullptr, false); break;
    case actionIndent: indentLines(nullptr); break;
    case actionUnindent: unindentLines(); break;
    case actionToggleOverwrite: toggleOverwrite(); break;
    case actionIndentedBreak: breakLineIndented(); break;
    case actionDeleteBefore: backspace(); break;
    case actionDeleteLine: deleteLine(); break;
    case actionDeleteToLineEnd: deleteToLineEnd(); break;
    case actionDeleteWord: deleteWord(); break;
    case actionUndo: undo(); break;
    case actionRedo: redo(); break;
    // The argument matters only to the two mark actions and to the typed character; the other
    // actions ignore it.
    case actionSetMark: setMark(argument); break;
    case actionGoToMark: goToMark(argument); break;
    case actionMatchingBracket: goToMatchingBracket(); break;
    case actionSelectAll: selectAll(); break;
    case actionInsertChar: insertChar(argument); break;
    case actionDeleteAt: deleteKey(); break;
    case actionDeleteSelection: deleteSelection(); break;
    case actionGoToLine: goToLine(); break;
    case actionSelectWord: selectWord(); break;
    case actionSelectLine: selectLine(); break;
    case actionTab: tabKey(); break;
    case actionBackTab: backTabKey(); break;
    case actionLineBreak: breakLine(); break;
    case actionToggleRecording: toggleRecording(); break;
    case actionPlayMacro: playMacro(); break;
    case actionSaveMacro: saveMacro(); break;
    case actionLoadMacro: loadMacro(); break;
    case actionNumberUp: stepNumber(true); break;
    case actionNumberDown: stepNumber(false); break;
    case actionToggleBookmark: toggleBookmark(); break;
    case actionNextBookmark: nextBookmark(); break;
    case actionPreviousBookmark: previousBookmark(); break;
    case actionClearBookmarks: clearBookmarks(); break;
    case actionInsertFile: insertFile(); break;
    case actionWriteSelection: writeSelection(); break;
    case actionSave: save(); break;
    case actionFind: find(); break;
    case actionReplace: replace(); break;
    case actionFindAgain: findAgain(); break;
    case actionLookUpWord: lookUpWord(); break;
    // The view may be gone afterwards.
    case actionClose: queryClose(); break;
    case actionPrint: print(); break;
    case actionPrinterSetup: printerSetup(); break;
    default:
        // The others have no effect.
        break;
    }
}

// Stopping keeps the steps for playing or saving, while starting drops the previous macro. The
// toggle itself is not recordable, so the action that ends a recording does not become its last
// step.
void EditorView::toggleRecording()
{
    if (recording_) {
        recording_ = 0;
        return;
    }
    clearMacroSteps();
    recording_ = 1;
}

void EditorView::playMacro()
{
    // A macro file made by hand may hold the play action itself: it is
    // ignored during a playback, which would otherwise never end.
    if (playbackGuard_ || playing_)
        return;
    playing_ = 1;
    // A step may change the list (a load): walk a copy. A step may close the
    // window, which deletes this view: the playback ends with it, touching
    // nothing of the view.
    std::vector<MacroStep> steps = macroSteps_;
    // The flag lives on the stack, so it can still be read after the view is deleted. The
    // destructor reaches it through goneDuringPlayback_.
    bool gone = false;
    goneDuringPlayback_ = &gone;
    for (const MacroStep& step : steps) {
        // The mask and cast undo the widening done when the step was stored: 233 becomes the byte
        // 0xE9 again.
        dispatchAction(step.code, static_cast<char>(step.argument & 0xFF));
        if (gone)
            return;
    }
    // The pointer must be cleared before returning, as it refers to a local of this call. The
    // early return above skips both resets because the members no longer exist then.
    goneDuringPlayback_ = nullptr;
    playing_ = 0;
}

void EditorView::saveMacro()
{
    if (macroSteps_.empty())
        return;
    KitString path = chooseMacroFile(*host_, saveDialogStyle);
    if (path.isEmpty())
        return;
    writeMacro(path);
}

// Writes the low byte of the code before the high byte, whatever the machine's byte order. Code 40
// with argument 65 gives the bytes 28 00 41 in hexadecimal, which readMacro turns back into the
// same step.
std::string EditorView::macroBytes(const std::vector<MacroStep>& steps)
{
    std::string bytes;
    bytes.reserve(steps.size() * 3);
    for (const MacroStep& step : steps) {
        auto code = static_cast<std::uint16_t>(step.code);
        bytes.push_back(static_cast<char>(code & 0xFF));
        bytes.push_back(static_cast<char>(code >> 8));
        bytes.push_back(static_cast<char>(step.argument & 0xFF));
    }
    return bytes;
}

bool EditorView::readMacro(std::string_view bytes, std::vector<MacroStep>& steps)
{
    // Cleared before the length check, so a refused file leaves no old steps behind. An empty file
    // passes the check and gives an empty macro, while 7 bytes are refused.
    steps.clear();
    // A stray byte or two at the end: the file is broken, and loads nothing.
    if (bytes.size() % 3 != 0)
        return false;
    steps.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The bytes are made unsigned first, or a low byte of 0x80 and above would spread its sign
        // into the high one. The code itself may come out negative, as FF FF gives -1;
        // dispatchAction ignores such a step.
        auto code = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8));
        steps.emplace_back(code, static_cast<unsigned char>(bytes[i + 2]));
    }
    return true;
}

void EditorView::writeMacro(const KitString& path)
{
    std::string bytes = macroBytes(macroSteps_);
    std::FILE* file = std::fopen(path.chars(), "wb");
    // Binary mode keeps the records intact, since text mode may turn a byte 10 into two bytes on
    // Windows and break the three-byte rhythm.
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file) {
        // A full disk shows itself at the flush or the close.
        written = std::fflush(file) == 0 && written;
        // The call stands before the && so that the file is closed even when an earlier write or
        // flush failed.
        written = std::fclose(file) == 0 && written;
        // An incomplete file is removed so that it cannot be loaded later as a shorter macro. If
        // the open failed, nothing is removed and only the message appears.
        if (!written)
            std::remove(path.chars());
    }
    if (written)
        return;
    ErrorBox box(host_->dialogParent(), 16, kitConcat(StringCatalog::kitText(macroSaveFailedText), path));
    box.execute();
}

void EditorView::loadMacro()
{
    KitString path = chooseMacroFile(*host_, openDialogStyle);
    // A cancelled dialog, like a file that does not open, leaves the current macro as it is.
    if (path.isEmpty())
        return;
    std::FILE* file = std::fopen(path.chars(), "rb");
    if (!file)
        return;
    std::string bytes;
    char buffer[4096];
    // The whole file is collected first because readMacro judges it by its total length. fread
    // returns 0 at the end and on an error alike, so the loop cannot tell them apart.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file))
        bytes.append(buffer, n);
    // This must be asked before fclose, after which the stream may not be used.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A read error can leave a length that happens to divide by three, so it is checked apart from
    // the format. Either failure empties the macro.
    if (failed || !readMacro(bytes, macroSteps_))
        clearMacroSteps();
}

}  // namespace modelyard
