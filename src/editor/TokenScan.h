#pragma once
// The lexer of C, C++ and Java with its token kinds, the character walker it
// moves over the text, the line iterator over a text range, and TokenScan, the
// incremental colouring of each view.

#include "editor/TextStore.h"
#include "kit/Delegate.h"

#include <cstdint>

namespace modelyard {

// Token kinds; each is the style number of its colour (EditorSettings).
enum TokenKind : std::uint8_t {
    commentToken = 1,      // /* */ and //
    keywordToken = 2,
    stringToken = 3,
    identifierToken = 4,
    preprocessorToken = 5, // a # line with its continuations
    numberToken = 6,
    characterToken = 7,    // 'x'
    operatorToken = 8,
    blankToken = 9,        // blanks, tabs and line ends
    unterminatedToken = 10, // a string or character literal the line ends in
    otherToken = 11,       // characters of no other token: `$`, 8-bit bytes
    docCommentToken = 12,  // /** */
    annotationToken = 14,  // @Name in Java
    endOfText = 16,
};

// The language whose keywords the lexer knows.
enum class SourceLanguage : std::uint8_t { cpp, java };

// The state recorded for every character of a token of a kind: 2 to 15. The
// kinds 7 and 8 have each other's state numbers.
std::uint8_t stateOfKind(int kind);
int kindOfState(std::uint8_t state);

// A position in the text with the character there; steps back over line ends.
class TextWalker {
public:
    static constexpr std::uint8_t markBit = 0x80;

    TextWalker(TextStore* store, TextPosition position);
    // At (0, 0) of a store that may not be built yet: nothing is loaded until
    // the position is set.
    explicit TextWalker(TextStore* store) : store_(store) {}

    void setPosition(TextPosition position);
    void stepBack();
    // Only blanks and tabs between the line's start and the walker.
    bool onlyBlanksBefore() const;

    TextPosition currentPosition() const { return position_; }
    TextPosition previousPosition() const { return previous_; }
    // The character, '\n' at a line end, 0 beyond the text.
    char currentChar() const;
    // False once stepped back from (0, 0).
    bool isValid() const { return state_ != 1; }
    // A line start at which the lexer starts in its plain mode. While the
    // lexer scans forward, its own mode must be plain as well.
    bool isRestartPoint() const;
    // A line whose line before ends with a backslash.
    bool isContinuation() const;
    std::uint8_t recordedState() const;
    void mark(std::uint8_t bits);

    // The lexer's doings. moveOnInLine: a column of the current line,
    // nothing loaded again.
    void loadLine();
    void moveOnInLine(std::int16_t column)
    {
        previous_ = position_;
        position_.column = column;
    }
    void setScanMode(std::int32_t mode) { state_ = 2 + mode; }
    TextLine* line() const { return line_; }
    std::int16_t lineLength() const { return lineLength_; }
    TextStore* store() const { return store_; }

private:
    TextPosition position_;
    TextPosition previous_;
    TextStore* store_;
    TextLine* line_ = nullptr;
    std::int16_t lineLength_ = 0;
    std::int32_t state_ = 0;
};

// The lines of a text range, forward or backward, one at a time: the part of
// each line that lies inside the range.
class TextRangeLines {
public:
    TextRangeLines(bool forward, TextStore* store, TextPosition from = TextPosition::unset(),
                   TextPosition to = TextPosition::unset());

    bool isFinished() const { return state_ == 2; }
    const KitString& text() const { return text_; }
    std::int32_t current() const { return current_; }
    void next();
    void restart(std::int16_t column, std::int32_t line);
    std::int16_t savedColumnHere() const;
    // The index of the pattern in the current text from a start, or 0xFFFF.
    std::uint16_t find(const KitString& pattern, std::uint16_t start) const;
    // The lexer's confirmation that the iterator stands on a line of the text.
    bool confirm() const;

private:
    void takeLine();

    TextStore* store_;
    TextPosition from_;
    TextPosition to_;
    KitString text_;
    std::int32_t current_ = 0;
    std::int32_t state_ = 2;
    bool forward_;
    std::int16_t savedColumn_ = 0;
};

// The per-character colouring of a view's text, kept up to date after edits.
class TokenScan {
public:
    // The lexer's modes at a line start.
    enum Mode : std::uint8_t { plain = 0, inComment = 1, inDocComment = 2, inDirective = 3, inString = 4 };

    explicit TokenScan(TextStore* store);

    void bind(TextStore* store);
    void setLanguage(SourceLanguage language) { language_ = language; }
    SourceLanguage language() const { return language_; }

    // Each line's entry mode and states anew, made as far as they are needed.
    void rescanAll();
    // On entry [from, to] is what the caller can repaint; on return the part
    // of it whose colouring may have changed.
    void rescanFrom(TextPosition edit, TextPosition& from, TextPosition& to);
    // Start at a restart point; the first token's kind.
    int start(TextPosition position);
    int nextToken();
    std::uint8_t flag() const { return flag_; }
    const TextWalker& walker() const { return walker_; }

    // The states of a line's characters and line end, lexed from its entry
    // mode alone.
    void colourLine(const TextLine& line, char* states) const;
    // The mode the next line starts in.
    std::uint8_t modeAfter(const TextLine& line) const;

    Delegate setChangeHandler(Delegate handler);
    const Delegate& changeHandler() const { return changeHandler_; }

private:
    int lexToken();
    void record(const TextLine& line, std::size_t from, std::size_t to, int kind);

    TextStore* store_;
    TextWalker walker_;
    std::uint8_t mode_ = plain;
    SourceLanguage language_ = SourceLanguage::cpp;
    std::uint8_t flag_ = 0;  // set while the scan has run over the text's end
    TextWalker secondWalker_;
    Delegate changeHandler_;
};

}  // namespace modelyard
