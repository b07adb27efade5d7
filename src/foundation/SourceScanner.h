#pragma once
// The C and C++ source scanner: a character source over a text or a file window,
// and the tokenizer on top of it.

#include "foundation/DynString.h"

#include <cstdint>
#include <cstddef>
#include <cstring>
#include <string>

namespace modelyard {

class FileStream;

enum class ScanTokenCode : int {
    end = 0,
    number = 1,
    string = 2,
    word = 3,          // identifier or keyword; may contain '.'
    hash = 4,
    punctuation = 5,   // an operator or other punctuation
    blanks = 6,        // a run of blanks, or a backslash that continues a line
    character = 9,
    comment = 10,
    markedBlock = 11,  // the text between the verbatim begin and end markers
    marker = 12,
    endMarker = 13,
    semicolon = 14,
    openParen = 15,
    closeParen = 16,
    openBrace = 17,
    closeBrace = 18,
    openBracket = 19,
    closeBracket = 20,
};

// Delivers the characters of an in-memory text or of a file read through one
// window of 30000 bytes, with a step back and a token mark. Positions are
// absolute offsets from the start of the input. The scanner does not own the
// file: the caller opens it before and closes it after.
class SourceScanner {
public:
    static constexpr std::uint32_t windowSize = 30000;
    // The longest token. A longer one is reported as an error (this message and
    // help id) and taken as the text of string NoTokenText.
    static constexpr std::uint32_t maxTokenLength = windowSize;
    static constexpr std::uint32_t longTokenMessage = 2092;
    static constexpr std::int32_t longTokenHelp = 3215;
    static constexpr std::uint32_t NoTokenText = 11081;
    // The window length is 16 bits wide: a longer in-memory text is cut here.
    static constexpr std::uint32_t maxTextLength = 0xFFFF;

    // Works on a copy of the text.
    explicit SourceScanner(const char* text);
    // Reads the first window from offset 0.
    explicit SourceScanner(FileStream& file);
    SourceScanner(const SourceScanner&) = delete;
    SourceScanner& operator=(const SourceScanner&) = delete;

    // The next character as 0..255, or -1 at the end of the input.
    int getChar()
    {
        if (offset_ < windowLength_)
            return deliver();
        return refillForward();
    }
    // Steps back over the character delivered last; never before the start.
    void ungetChar()
    {
        if (offset_ == 0) {
            ungetAcrossWindow();
            return;
        }
        --offset_;
        if (buffer_.chars()[offset_] == '\n')
            --line_;
    }
    // Steps over the characters that pass the test, as getChar would deliver them;
    // the scanner then stands at the first that does not, or at the end.
    // A test that never passes a line feed says so, and the loop needs not count.
    template <bool passesLineFeeds, class Test>
    void skipWhile(Test test)
    {
        for (;;) {
            // The offset is counted in a local while the run is read: the characters are
            // read through a char pointer, which may alias the member, so the member
            // would be stored at every step.
            const char* chars = buffer_.chars();
            std::uint16_t at = offset_;
            while (at < windowLength_) {
                const auto c = static_cast<unsigned char>(chars[at]);
                if (!test(c))
                    break;
                if (passesLineFeeds && c == '\n')
                    ++line_;
                ++at;
            }
            offset_ = at;
            if (offset_ < windowLength_)
                return;
            const int c = refillForward();
            if (c < 0)
                return;
            if (!test(c)) {
                ungetChar();
                return;
            }
        }
    }
    // Appends the characters before the first of the stops or a zero byte, the window
    // searched in whole runs; the stops must hold the line feed, since no line is counted.
    void appendBefore(std::string& out, const char* stops);
    // Steps over every character before the first `stop`, which is left for the next
    // getChar, or to the end: the window is searched, not read character by character.
    void skipUntil(char stop);
    void markTokenStart() { tokenMark_ = position(); }
    // The text from the token mark to the position.
    void takeToken(DynString& out)
    {
        // Mostly the token lies in the window, behind the offset, and is not too long.
        const std::uint32_t length = position() - tokenMark_;
        if (length == 0 || length > offset_ || length > maxTokenLength || !out.reserve(length + 1)) {
            takeTokenOutsideWindow(out);
            return;
        }
        std::memcpy(out.chars(), buffer_.chars() + offset_ - length, length);
        out.chars()[length] = '\0';
    }

    std::uint32_t position() const { return windowStart_ + offset_; }
    // In-memory scanners can move anywhere up to the end of the text; file
    // scanners anywhere in the file. The line counter stays as it is.
    void seek(std::uint32_t position);
    // The line feeds delivered so far.
    std::int32_t line() const { return line_; }
    // Whether the window holds a CR anywhere: a token taken from a window without
    // one holds none either (most sources have none), and need not be searched.
    bool windowHoldsCarriageReturn() const { return windowHoldsCr_; }

private:
    int deliver()
    {
        auto c = static_cast<unsigned char>(buffer_.chars()[offset_++]);
        if (c == '\n')
            ++line_;
        return c;
    }
    int refillForward();
    void ungetAcrossWindow();
    void takeTokenOutsideWindow(DynString& out);
    void loadWindow(std::uint32_t start);

    std::uint32_t tokenMark_ = 0;
    FileStream* file_ = nullptr;
    DynString buffer_;
    std::uint32_t windowStart_ = 0;
    std::uint16_t windowLength_ = 0;
    std::uint16_t offset_ = 0;
    std::int32_t line_ = 0;
    bool windowHoldsCr_ = false;
};

// Reads one token into the text and answers its code. Blank runs and comments
// have their line ends as CR LF pairs.
ScanTokenCode scanToken(DynString& token, SourceScanner& scanner);
// As scanToken for a reader that wants only the code: the text is taken only where
// the code depends on it, and the scratch text holds nothing to rely on.
ScanTokenCode scanTokenCode(DynString& scratch, SourceScanner& scanner);
// As scanToken, skipping blank runs and comments.
ScanTokenCode scanSignificantToken(DynString& token, SourceScanner& scanner);

}  // namespace modelyard
