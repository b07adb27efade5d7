#pragma once
// EditorView: the text editor itself, a view of a text store in a grid of
// fixed-pitch cells with its cursor, caret, scroll bars, status bar, bookmark
// margin and syntax colouring, shown by a window through its EditorHost.

#include "editor/EditorSettings.h"
#include "editor/KeyBinding.h"
#include "editor/TextStore.h"
#include "editor/TokenScan.h"
#include "kit/Delegate.h"
#include "kit/KitInput.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace modelyard {

class EditorHost;
class EditorManager;
class KitCaret;
class KitScrollBar;
class KitStatusBar;
class KitWindow;
class ViewRegion;

// The search the view keeps: the pattern set by the last find.
class SearchState {
public:
    bool isSet() const { return !pattern_.isEmpty(); }
    const KitString& pattern() const { return pattern_; }
    void setPattern(const KitString& pattern) { pattern_ = pattern; }

private:
    KitString pattern_;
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

    // The close request: whether the view may close.
    virtual bool queryClose() { return true; }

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
    // Runs an action with its argument (a character or a mark digit).
    void dispatchAction(std::int32_t code, char argument);
    void goToLine(std::int32_t line);

    bool loadFile(const char* fileName);
    bool saveFile(const char* fileName);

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
    long onVerticalBar(KitScrollBar* bar);
    long onHorizontalBar(KitScrollBar* bar);
    // The end of a change: colouring brought up to date, repaint, modified.
    void afterEdit(TextPosition at, std::int32_t linesBefore);
    void afterCursorMove(bool extend, TextPosition oldCursor, TextPosition oldTopLeft);
    void scrollToCursor();
    void insertCharacter(char c);
    void deleteBefore();
    void deleteAt();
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
};

}  // namespace modelyard
