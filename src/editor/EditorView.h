#pragma once
// EditorView: the text editor itself, a view of a text store in a grid of
// fixed-pitch cells with its cursor, caret, scroll bars, status bar, bookmark
// margin and syntax colouring, shown by a window through its EditorHost.

#include "editor/EditRecord.h"
#include "editor/EditorSettings.h"
#include "editor/KeyBinding.h"
#include "editor/SearchState.h"
#include "editor/TextStore.h"
#include "editor/TokenScan.h"
#include "kit/Delegate.h"
#include "kit/KitInput.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"
#include "platform/FileChecks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modelyard {

class EditorHost;
class EditorManager;
class KitCaret;
class KitMenu;
class KitScrollBar;
class KitStatusBar;
class KitWindow;
class ViewRegion;

// One recorded action of a macro: its code and its argument (a character or
// a mark digit).
struct MacroStep {
    MacroStep(std::int32_t c, std::int32_t a) : code(c), argument(a) {}
    std::int32_t code;
    std::int32_t argument;
};

class EditorView {
public:
    // Fixed data of the view: string ids, status fields and the family.
    static constexpr std::uint16_t insertModeText = 12003;
    static constexpr std::uint16_t overwriteModeText = 12004;
    static constexpr std::uint16_t untitledText = 12006;
    static constexpr std::uint16_t positionSample = 12020;
    static constexpr std::uint16_t modeSpacing = 12021;
    static constexpr std::uint16_t cleanSample = 12022;
    static constexpr std::uint16_t keySample = 12023;
    static constexpr std::uint16_t newTextButton = 12075;
    static constexpr std::uint16_t loadFailedText = 1107;
    static constexpr std::int32_t loadFailedHelp = 3002;
    static constexpr std::int32_t openDialogHelp = 53;
    static constexpr std::uint16_t positionField = 1;
    static constexpr std::uint16_t modeField = 2;
    static constexpr std::uint16_t cleanField = 3;
    static constexpr std::uint16_t keyField = 4;
    static constexpr const char* modifiedMark = "Modified";
    static constexpr const char* cleanMark = "";

    // An empty view; numbered: an untitled document with its number.
    EditorView(KitWindow* window, EditorHost* host, EditorManager* manager, bool numbered);
    // A view holding a text, under a title.
    static std::unique_ptr<EditorView> withText(KitWindow* window, EditorHost* host, EditorManager* manager,
                                                std::string_view text, const KitString& title);
    // A view on a file; without a name the user chooses one (or a new
    // untitled text) in the open dialog over dialogParent. Failed when the
    // dialog is cancelled or the chosen file does not load.
    static std::unique_ptr<EditorView> openFile(KitWindow* dialogParent, KitWindow* window, EditorHost* host,
                                                EditorManager* manager, const char* fileName,
                                                const KitString& title, std::string_view defaultText);
    virtual ~EditorView();
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    // The close question: a modified view asks whether to save (Yes saves a
    // document, No drops the changes, Cancel keeps the editor open); then the
    // host closes the window and the close handler receives the text to keep
    // (none when clean or No). True when the editor closed: the view is gone
    // then.
    virtual bool queryClose();
    // Closes after saving a modified document, without a question; false when
    // the save failed.
    bool closeSaving();
    // The host closes the window (and the view with it); true when it closed.
    bool closeHost();
    // Closes the window and hands the close handler the text when it is kept, else nothing.
    bool closeHandingText(bool keepText);

    // State and host calls.
    void reset();
    void markModified();
    void markClean();
    void applyFont(bool repaint);
    void takeStyles(bool repaint);
    void setText(std::string_view characters);
    void getText(std::string& out);
    std::string text();
    void markFailed() { failed_ = 1; }
    bool hasFailed() const { return failed_ != 0; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_ != 0; }
    void setFamily(std::int32_t family) { family_ = family; }
    std::int32_t family() const { return family_; }
    void setDisplayToggle(bool on);
    bool displayToggle() const { return displayToggle_ != 0; }
    void setSpareFlag(bool on) { spareFlag_ = on; }
    bool spareFlag() const { return spareFlag_ != 0; }
    void setWordLookup(Delegate handler) { wordLookup_ = handler; }
    const Delegate& wordLookupHandler() const { return wordLookup_; }
    void setCloseHandler(Delegate handler) { closeHandler_ = handler; }
    const Delegate& closeHandlerSlot() const { return closeHandler_; }
    void setDoubleClickHandler(Delegate handler) { doubleClickHandler_ = handler; }
    const Delegate& doubleClickHandlerOf() const { return doubleClickHandler_; }
    void setScanHandler(Delegate handler) { tokenScan_.setChangeHandler(handler); }
    const Delegate& scanHandler() const { return tokenScan_.changeHandler(); }

    void layout();
    void paint(const Rect16& rect);
    void repaintAll();
    void repaintMargin();
    void repaintSelectionChange(ViewRegion* old);
    void updateCaret();
    void centreCursor();
    void updateVerticalRange();
    void syncScrollBars();

    void onKey(const KeyInput& key);
    void onMouseDown(const MouseInput& mouse);
    void onMouseMove(const MouseInput& mouse);
    void onMouseUp(const MouseInput& mouse);
    void placeCursorAtPoint(const MouseInput& mouse);

    // Runs an action 0 to 105 with its argument (a character or a mark
    // digit), recording it first while a macro is recorded.
    void dispatchAction(std::int32_t code, char argument);
    static bool isRecordable(std::int32_t code);
    void toggleRecording();
    void playMacro();
    void saveMacro();
    void loadMacro();
    void clearMacroSteps() { macroSteps_.clear(); }
    // A macro file: no header, a 3-byte record per step (the code as a
    // little-endian int16, the argument's low byte). False, and no steps,
    // for a file of another length.
    static std::string macroBytes(const std::vector<MacroStep>& steps);
    static bool readMacro(std::string_view bytes, std::vector<MacroStep>& steps);
    const std::vector<MacroStep>& macroSteps() const { return macroSteps_; }
    bool isRecording() const { return recording_ != 0; }
    bool isPlaying() const { return playing_ != 0; }
    void setPlaybackGuard(bool on) { playbackGuard_ = on; }
    SearchState& searchState() { return searchState_; }

    // Typing, deleting and indenting. A line break is the character '\r'.
    void insertChar(char c, bool stepBack = false, bool stepForward = true, bool autoIndent = true);
    void deleteChar(bool forward);
    void backspace();
    void deleteKey();
    void deleteLine();
    void deleteToLineEnd();
    void deleteWord();
    void breakLine() { insertChar('\r'); }
    void breakLineIndented();
    void tabKey();
    void backTabKey();
    // Without texts one indentation step per line, else each line's text.
    void indentLines(const std::vector<std::string>* texts);
    void unindentLines();
    void toggleOverwrite();
    void stepNumber(bool up);

    // Undo and redo.
    void takeBefore(EditRecord* record);
    void takeAfter(EditRecord* record);
    void takeSnapshot(ViewSnapshot& snapshot) const;
    void joinNext() { joinNext_ = 1; }
    void pushEdit(std::unique_ptr<EditRecord> record);
    void undo();
    void redo();
    bool canUndo() const { return !undoStack_.empty(); }
    bool canRedo() const { return !redoStack_.empty(); }
    std::size_t undoCount() const { return undoStack_.size(); }
    std::size_t redoCount() const { return redoStack_.size(); }
    void clearUndo() { undoStack_.clear(); }
    void clearRedo() { redoStack_.clear(); }
    // What the records' revert uses.
    void restoreSnapshot(const ViewSnapshot& snapshot);
    TextPosition insertAt(TextPosition position, std::string_view text);
    void replaceAt(TextPosition position, char c);
    void deleteRangeAt(TextPosition from, TextPosition to);
    // The lines' texts exchanged with the listed ones (TextStore::exchangeLineTexts),
    // each line rescanned, and one repaint.
    void exchangeLineTexts(std::vector<LineText>& lines);
    static constexpr std::size_t undoLimit = 16368;

    // Selection, clipboard and insertion.
    static constexpr std::uint16_t copyFailedText = 12008;
    static constexpr std::int32_t copyFailedHelp = 3087;
    static constexpr std::uint16_t pasteTooLongText = 12009;
    static constexpr std::int32_t pasteTooLongHelp = 3088;
    static constexpr std::uint32_t pasteLimit = 65529;
    void setSelectionStart();
    void setSelectionEnd();
    void placeSelectionEnd(TextPosition& moved, TextPosition& other);
    void contextMenu();
    void toggleSelection();
    void cut();
    bool copy();
    // Without a text: a paste from the clipboard.
    void insertText(const std::string* text, bool selectAfter);
    // Gives the listed lines their texts as one undo step and puts the cursor
    // at a position of the new text.
    void replaceLineTexts(std::vector<LineText> lines, TextPosition cursor);
    void selectAll();
    void deleteSelection();
    void selectWord();
    void selectLine();
    void selectRange(TextPosition start, TextPosition end);
    void selectInLine(std::int16_t column, std::int32_t line, std::int16_t length);
    void clearSelection();
    bool getSelection(TextPosition& start, TextPosition& end) const;
    void swapAnchors() { std::swap(selectionStart_, selectionEnd_); }
    void selectedText(std::string& out);
    void cursorLineText(std::string& out);
    std::pair<std::uint16_t, std::uint16_t> selectionOffsets();
    std::pair<std::uint16_t, std::uint16_t> setSelectionOffsets(std::pair<std::uint16_t, std::uint16_t> offsets);

    // Cursor moves: the codes 0 to 16 (26 to 39 extend), marks and bookmarks.
    static constexpr std::uint16_t noMatchText = 12016;
    static constexpr std::int32_t noMatchHelp = 3090;
    void move(std::int32_t code, bool extend);
    void goToPosition(bool extend, TextPosition position);
    void moveCursorTo(const TextCursor& cursor);
    void goToLine();
    void goToMatchingBracket();
    bool isAtBracket();
    void setMark(char digit);
    void goToMark(char digit);
    void toggleBookmark();
    void nextBookmark();
    void previousBookmark();
    void clearBookmarks();
    bool isCursorInView(const TextCursor& cursor) const;

    // Scrolling: the codes 18 to 25 and 76 to 81; the cursor stays.
    void scroll(std::int32_t code);
    void applyScroll(TextPosition oldTopLeft);
    // False when the change was too large to shift and all was repainted.
    bool shiftContents(TextPosition oldTopLeft);
    TextPosition bottomRight() const;
    long onVerticalBar(KitScrollBar* bar);
    long onHorizontalBar(KitScrollBar* bar);

    bool loadFile(const char* fileName);
    bool saveFile(const char* fileName);

    // Files, search, word lookup and printing.
    static constexpr std::uint16_t insertTitleText = 12049;
    static constexpr std::uint16_t writeTitleText = 12050;
    static constexpr std::int32_t insertDialogHelp = 57;
    static constexpr std::int32_t writeDialogHelp = 49;
    static constexpr std::int32_t saveAsDialogHelp = 48;
    static constexpr std::uint16_t notADocumentText = 12014;
    static constexpr std::int32_t notADocumentHelp = 3089;
    static constexpr std::uint16_t closeQuestionText = 12017;
    static constexpr std::int32_t closeQuestionHelp = 3091;
    static constexpr std::uint16_t printTitleText = 12047;
    static constexpr std::uint16_t saveFailedText = 12048;
    static constexpr std::uint16_t changedOnDiskText = 12051;
    void insertFile();
    void writeSelection();
    // False when nothing was saved (cancelled, not a document, a write error:
    // the error is shown and the text stays modified). A file that another
    // program changed since it was loaded or last saved is written over only
    // when the user says so.
    bool save();
    bool saveAs();
    bool find() { return searchState_.find(*this); }
    bool replace() { return mayEdit() && searchState_.replace(*this); }
    bool findAgain() { return searchState_.isSet() && searchState_.findAgain(*this); }
    bool search(const KitString& text, std::uint32_t options) { return searchState_.search(*this, text, options); }
    void lookUpWord();
    // The whole text (or the selection, when the user chooses it in the print
    // dialog) on the manager's printer, in the editor's font.
    void print();
    void printerSetup();
    // The title the view gave its window.
    const KitString& title() const { return title_; }
    void showTitle(const KitString& title);

    // Commands: the menu and tool ids of the editor.
    long onCommand(std::uint32_t id);
    long onMenuSelect(KitMenu* menu);
    long updateMenu(KitMenu* menu);
    void toggleDisplay();
    bool isColouringOn() const { return displayToggle_ != 0; }

    // Reads for the hosts and the other parts of the editor.
    EditorManager* manager() const { return manager_; }
    EditorHost* host() const { return host_; }
    KitWindow* window() const { return window_; }
    TextStore& textStore() { return textStore_; }
    TokenScan& tokenScan() { return tokenScan_; }
    TextCursor& cursorObject() { return cursor_; }
    KitCaret& caret() const { return *caret_; }
    KitStatusBar& statusBar() const { return *statusBar_; }
    KitScrollBar& verticalBar() const { return *verticalBar_; }
    KitScrollBar& horizontalBar() const { return *horizontalBar_; }
    TextPosition topLeft() const { return topLeft_; }
    void setTopLeft(TextPosition topLeft);
    TextPosition selectionStartCopy() const { return selectionStart_; }
    TextPosition selectionEndCopy() const { return selectionEnd_; }
    std::int16_t visibleColumnCount() const { return visibleColumns_; }
    std::int16_t visibleLineCount() const { return visibleLines_; }
    std::int16_t charWidth() const { return charWidth_; }
    std::int16_t lineHeight() const { return lineHeight_; }
    Point16 textOrigin() const { return textOrigin_; }
    const Rect16& textArea() const { return textArea_; }
    const Rect16& margin() const { return margin_; }
    const Rect16& corner() const { return corner_; }
    std::int16_t stripHeight() const { return stripHeight_; }
    const KitString& fileName() const { return fileName_; }
    TextPosition mark(int n) const { return marks_[std::size_t(n)]; }
    bool isInsertMode() const { return overwrite_ == 0; }
    bool isSelectionShown() const { return selectionShown_ == 1; }
    bool isClean() const { return cleanState_ == 1; }
    bool hasDocument() const { return documentFlag_ != 0; }
    bool isSearchSet() const { return searchState_.isSet(); }
    bool isKeyPrefixPending() const { return keyBinding_.isPending(); }
    bool isDragging() const { return dragging_ != 0; }
    bool isCursorInView() const;
    bool inCorner(Point16 point) const;
    void selectionStartPoint(Point16& point, std::int16_t& height) const;
    void showKeyPrefix(bool show);
    // The line record n (quick for the first, the last and the last asked).
    TextLine* line(std::int32_t n) { return textStore_.lineAt(n); }
    std::int32_t lineCount() const { return textStore_.lineCount(); }

private:
    EditorView(KitWindow* window, EditorHost* host, EditorManager* manager);
    void construct(KitWindow* window, EditorHost* host, EditorManager* manager);
    // Keeps what the file holds now, to see later whether it changed.
    void noteFileOnDisk() { fileOnDisk_ = fileContentStamp(fileName_.chars()); }
    // Whether the file may be written: it is as it was loaded or last saved,
    // it is gone, or the user says to write over the other program's change.
    bool mayWriteOverFile();
    void afterCursorMove(bool extend, const TextCursor& oldCursor, TextPosition oldTopLeft);
    // The token scan restarted at a changed position, over the lines on screen.
    void rescanAt(TextPosition at);
    // A range taken out of the text through a record, the cursor at its start.
    void deleteRangeRecorded(TextPosition from, TextPosition to);
    void repaintLineStrip(std::int32_t line);
    // After a line break in the line: the text below moves down a line.
    void repaintBreak(std::int32_t line);
    // The selection's cells painted again (to show or to drop its highlight).
    void repaintSelection();
    void finishBlock(std::unique_ptr<IndentRecord> record, TextPosition start, TextPosition end);
    void writeMacro(const KitString& path);
    bool mayEdit() const { return readOnly_ == 0; }

    KitWindow* window_;
    EditorHost* host_;
    std::uint8_t spareFlag_ = 0;
    std::uint8_t dragging_ = 0;
    TokenScan tokenScan_;
    TextStore textStore_;
    KeyBinding keyBinding_;
    SearchState searchState_;
    std::unique_ptr<KitStatusBar> statusBar_;
    std::int16_t stripHeight_ = 0;
    std::array<KitString, 2> modeTexts_;
    TextCursor cursor_;
    TextPosition topLeft_;
    TextPosition selectionStart_ = TextPosition::unset();
    TextPosition selectionEnd_ = TextPosition::unset();
    Point16 textOrigin_;
    std::int16_t charWidth_ = 0;
    std::int16_t lineHeight_ = 0;
    std::unique_ptr<KitCaret> caret_;
    std::unique_ptr<KitScrollBar> verticalBar_;
    std::unique_ptr<KitScrollBar> horizontalBar_;
    Rect16 textArea_;
    Rect16 margin_;
    Rect16 corner_;
    std::int32_t overwrite_ = 0;
    std::int32_t selectionShown_ = 0;
    std::int32_t cleanState_ = 1;
    std::uint8_t documentFlag_ = 0;
    KitString fileName_;
    // The file as it was loaded or last saved; none when it was not there.
    std::optional<FileContentStamp> fileOnDisk_;
    KitString title_;
    std::uint8_t displayToggle_ = 1;
    std::uint8_t readOnly_ = 0;
    Delegate wordLookup_;
    Delegate closeHandler_;
    Delegate doubleClickHandler_;
    std::uint8_t failed_ = 0;
    std::uint8_t scrolling_ = 0;
    std::array<TextPosition, 10> marks_;
    EditorManager* manager_;
    const EditorSettings::StyleTable* styleTable_ = nullptr;
    const EditorSettings::StyleFonts* styleFonts_ = nullptr;
    std::int32_t family_ = 0;
    std::int16_t visibleColumns_ = 0;
    std::int16_t visibleLines_ = 0;
    std::vector<std::unique_ptr<EditRecord>> undoStack_;
    std::vector<std::unique_ptr<EditRecord>> redoStack_;
    std::uint8_t undoRunning_ = 0;
    std::uint8_t joinNext_ = 0;
    std::vector<MacroStep> macroSteps_;
    std::uint8_t recording_ = 0;
    std::uint8_t playbackGuard_ = 0;
    std::uint8_t playing_ = 0;
    // Set while a macro plays: the destructor tells the playback that a step
    // closed the window and with it this view.
    bool* goneDuringPlayback_ = nullptr;
};

}  // namespace modelyard
