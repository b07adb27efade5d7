#pragma once
// TextStore: the lines of an editor view's text with the lexer's state of every
// character; TextPosition, TextLine and TextCursor.

#include "kit/KitString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

class KitWindow;
class TokenRunTable;
class TokenScan;

// The whole of a regular file of at most limit bytes into bytes; false, with
// bytes untouched, for a folder, a device, a pipe, a file that cannot be read or
// one that is larger.
bool readEditorFile(const char* fileName, std::string& bytes, std::uintmax_t limit);

// A column (a character index, or a display column where said) and a line.
struct TextPosition {
    std::int16_t column = 0;
    std::int32_t line = 0;

    constexpr TextPosition() = default;
    constexpr TextPosition(std::int16_t c, std::int32_t l) : column(c), line(l) {}
    static constexpr TextPosition unset() { return TextPosition(-1, -1); }
    constexpr bool isUnset() const { return column == -1 && line == -1; }

    friend constexpr bool operator==(const TextPosition&, const TextPosition&) = default;
    friend constexpr bool operator<(const TextPosition& a, const TextPosition& b)
    {
        return a.line < b.line || (a.line == b.line && a.column < b.column);
    }
    friend constexpr bool operator<=(const TextPosition& a, const TextPosition& b) { return !(b < a); }
};

class TextLine;

// A run of lines of the text: their characters one after another, without line
// ends, and the lexer's state of each line's characters and of its line end
// (one more than its characters), made only when first asked for: a text that
// is loaded but not shown holds no states.
struct TextBlock {
    std::string text;
    std::string states;
    std::vector<TextLine> lines;
    // The lines that end in a line end rather than going on in the next.
    std::int32_t ends = 0;
    // The lines' entry modes are made: those of the blocks before are too.
    bool modesMade = false;

    // Where the states of the line at an index start (the block's end past
    // the last line).
    std::size_t stateStart(std::size_t index) const;
};

// One line: where its characters stand in its block, the lexer's mode at the
// line's start, and the bookmark flag. A line of the text longer than
// maxLength is held in pieces, each but the last marked as going on in the
// next: between them the text has no line end, and the store reads, writes
// and counts them as one line. A piece's width on screen, tabs and all, stays
// within the view's display columns.
class TextLine {
public:
    static constexpr std::int16_t maxLength = 8191;

    std::int16_t length() const { return length_; }
    // Valid until the next edit of the store.
    std::string_view text() const { return std::string_view(block_->text.data() + start_, std::size_t(length_)); }
    // The character at an index, 0 at or past the end.
    char charAt(std::int32_t index) const { return index >= 0 && index < length_ ? block_->text[start_ + std::size_t(index)] : '\0'; }
    KitString substring(std::int16_t index, std::int16_t count) const;
    KitString kitText() const { return KitString(text()); }
    // The states of the characters and the line end, or null while its block
    // has none made (TextStore::states makes them).
    char* madeStates() const;
    // False until the lexer's modes have been made as far as the line.
    bool hasEntryMode() const { return block_->modesMade; }

private:
    friend class TextStore;
    friend struct TextBlock;

    TextBlock* block_ = nullptr;
    std::uint32_t start_ = 0;
    std::int16_t length_ = 0;

public:
    // A line that an edit made has no mode until the scan reaches it.
    static constexpr std::uint8_t unknownMode = 0xFF;
    std::uint8_t entryMode = 0;
    std::uint8_t bookmark : 1 = 0;
    // The text goes on in the next line of the store, with no line end between.
    std::uint8_t continues : 1 = 0;
};

// A line's number and a text for it.
struct LineText {
    std::int32_t line = 0;
    std::string text;
};

// The text as blocks of a few hundred lines and at most a few KB, so that an
// edit moves only the characters and lines of its block, and with an index of
// the blocks' lines and offsets as sums in a binary indexed tree: finding a
// line or an offset, and an edit's update of the index, take a number of steps
// that grows with the logarithm of the blocks' count. Only a block that splits
// or empties makes the index anew. Line ends are kept apart from the lines: the
// text is read with LF, CR LF or CR ends, and written back with the form its
// first line end had (LF when it has none). Tabs stand every tabWidth display
// columns.
class TextStore {
public:
    static constexpr std::int16_t tabWidth = 4;
    static constexpr std::int16_t maxDisplayColumn = 32767;
    // The largest file the store loads: offsets and line numbers are 32-bit, and
    // line ends and split long lines add to the count, so half their range.
    static constexpr std::uintmax_t maxFileBytes = std::uintmax_t(1) << 30;

    // The token states are brought up to date through the scan after a load
    // or a new whole text; after other edits the caller restarts the scan.
    explicit TextStore(TokenScan* scan);
    ~TextStore();
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // Read directly by the view for its quick lookups.
    TextLine* firstLine() const { return &blocks_.front()->lines.front(); }
    TextLine* lastLine() const { return &blocks_.back()->lines.back(); }
    TextLine* lastAskedLine() const { return lastAsked_; }
    std::int32_t lastAskedIndex() const { return lastAskedIndex_; }
    std::int32_t lineCount() const { return lineCount_; }

    // Any line (none beyond the text); it becomes the last asked line.
    TextLine* lineAtSlow(std::int32_t index);
    // The quick lookup: the last asked line, the one after it, the first and
    // the last at once.
    TextLine* lineAt(std::int32_t index);

    // For painting: count display columns of the line from a display column,
    // tabs as blanks, as far as the line goes.
    KitString lineText(std::int32_t line, std::int16_t fromColumn, std::int16_t count);
    // The character index in the column becomes a display column.
    void toDisplayColumn(std::int32_t line, TextPosition& position);
    std::int16_t displayColumn(std::int32_t line, std::int16_t index);
    // The character index at (or just before) a display column.
    std::int16_t characterIndex(std::int32_t line, std::int16_t displayColumn);

    // Editing. Positions are character indexes; a position past a line's end
    // stands at it. A line end is the character '\n': inserting it splits the
    // line, deleting it joins the next line (or, when the two together are
    // longer than a piece, makes the next line a piece going on from this one).
    // Deleting at the end of a piece that goes on deletes the next piece's
    // first character. An insertion into a full piece splits it.
    // The position after the inserted character.
    TextPosition insertChar(TextPosition position, char c);
    char replaceChar(TextPosition position, char c);
    char deleteChar(TextPosition position);
    // The position after the inserted characters.
    TextPosition insertText(std::int16_t index, std::int32_t line, std::string_view characters);
    void deleteRange(TextPosition from, TextPosition to);
    std::string textBetween(TextPosition from, TextPosition to);
    // Gives each listed line (in ascending order, each text without a line
    // end and at most maxLength characters) the listed text, and the list the
    // line's text, in one pass over the index. The caller rescans the lines.
    void exchangeLineTexts(std::vector<LineText>& lines);

    std::string wholeText();
    void getText(std::string& out) { out = wholeText(); }
    void setText(std::string_view characters);

    TextPosition endPosition() const;
    bool isValid(TextPosition position);

    // Words are runs of letters, digits and '_'.
    TextPosition wordStart(std::int16_t index, std::int32_t line);
    TextPosition wordEnd(std::int16_t index, std::int32_t line);
    TextPosition nextWord(std::int16_t index, std::int32_t line);
    bool bracketAt(TextPosition position);
    // From a bracket to its partner, counting nested pairs of its kind.
    bool findMatchingBracket(TextPosition& position);

    std::int16_t indentWidth(std::int32_t line);
    std::int16_t indentLength(std::int32_t line);
    // One step is a tab; unindenting removes a tab, or up to tabWidth blanks.
    void indentLine(std::int32_t line);
    std::string unindentLine(std::int32_t line);

    // False when the file is no regular file, cannot be read or is larger than
    // maxFileBytes (the text is then as it was).
    bool load(const char* fileName);
    // Through a temporary file beside it: a failed save leaves the file as it was.
    bool save(const char* fileName, KitWindow* parent);
    bool saveRange(const char* fileName, TextPosition from, TextPosition to, KitWindow* parent);
    bool insertFile(const char* fileName, TextPosition at, TextPosition& end);

    // Characters from the text's start, each line end counting one.
    std::int32_t positionToOffset(TextPosition position);
    TextPosition offsetToPosition(std::int32_t offset);

    // The runs of display columns [fromColumn, toColumn) of lines fromLine
    // to toLine, each cell relative to (fromColumn, fromLine).
    std::unique_ptr<TokenRunTable> tokenRuns(std::int16_t fromColumn, std::int32_t fromLine, std::int16_t toColumn,
                                             std::int32_t toLine);

    // The lexer's entry modes of the lines as far as a line's block, made when
    // first needed: a loaded text is scanned only as far as it is shown or
    // edited.
    void makeEntryModes(std::int32_t line);
    // The states of a line's characters and line end. A block's are made when
    // first asked for, each line lexed from its entry mode.
    char* states(std::int32_t line);
    // Every line's entry mode and states are made anew when next needed.
    void forgetScan();

    // The form the text is written back with.
    std::string_view lineEnd() const { return lineEnd_; }
    TokenScan* scan() const { return scan_; }

private:
    struct Place {
        std::size_t block;
        std::size_t index;
    };

    Place locate(std::int32_t line) const;
    std::int32_t firstLineOf(std::size_t block) const;
    std::int32_t firstOffsetOf(std::size_t block) const;
    TextPosition clamp(TextPosition position);
    // Characters [at, at + count) of a line become others; an inserted
    // character takes the state of the one at the insertion point. An edited
    // line's block has its states made first, so that the scan after the edit
    // compares with the states before it.
    void splice(Place place, std::size_t at, std::size_t count, std::string_view with);
    // The lines of a block not in the store yet go after a line.
    void insertLinesAfter(Place place, TextBlock& added);
    void eraseLines(std::int32_t line, std::int32_t count);
    // The line and the next become one.
    void joinNext(std::int32_t line);
    // The first line of a block goes to the end of the block before.
    void moveFirstLineBack(std::size_t block);
    static void countBlock(TextBlock& block);
    // The lines of a block changed: its counts and the index.
    void refreshBlock(std::size_t block);
    // The block's counts into the arrays beside the blocks, the index aside.
    void takeCounts(std::size_t block);
    void eraseBlocks(std::size_t first, std::size_t count);
    // Blocks were added or taken out: the index anew from the counts.
    void rebuildIndex();
    // A block grown past its limits is cut into blocks of the usual size.
    void splitBlock(std::size_t block);
    void makeModes(std::size_t block);
    void makeStates(std::size_t block);
    void forgetAsked() { lastAsked_ = nullptr, lastAskedIndex_ = -1; }
    TextLine* remember(Place place, std::int32_t index);
    void assign(std::string_view characters);
    class BlockMaker;
    void takeBlocks(std::vector<std::unique_ptr<TextBlock>> blocks, std::string_view lineEnd);

    TokenScan* scan_;
    std::vector<std::unique_ptr<TextBlock>> blocks_;
    // Each block's lines and offsets (characters and line ends) as the index
    // holds them, and the binary indexed trees (from 1) over them.
    std::vector<std::int32_t> blockLines_;
    std::vector<std::int32_t> blockOffsets_;
    std::vector<std::int32_t> lineSums_;
    std::vector<std::int32_t> offsetSums_;
    TextLine* lastAsked_ = nullptr;
    Place lastAskedPlace_{0, 0};
    std::int32_t lastAskedIndex_ = -1;
    std::int32_t lineCount_ = 0;
    std::string_view lineEnd_ = "\n";  // one of three literals
};

// The view's cursor: its line, its display column and its character index.
// setLine keeps the column the user moved to, as far as the new line allows.
class TextCursor {
public:
    void attach(TextStore* store) { store_ = store; }
    void release() { store_ = nullptr; }

    void moveTo(std::int16_t displayColumn, std::int32_t line);
    void setPosition(std::int16_t index, std::int32_t line);
    void setLine(std::int32_t line);
    void setColumn(std::int16_t index);

    std::int32_t line() const { return line_; }
    std::int16_t displayColumn() const { return displayColumn_; }
    std::int16_t index() const { return index_; }
    TextPosition displayPosition() const { return TextPosition(displayColumn_, line_); }
    TextPosition position() const { return TextPosition(index_, line_); }

private:
    std::int32_t clampLine(std::int32_t line) const;

    TextStore* store_ = nullptr;
    std::int32_t line_ = 0;
    std::int16_t displayColumn_ = 0;
    std::int16_t index_ = 0;
    std::int16_t wanted_ = 0;
};

}  // namespace modelyard
