#include "foundation/SourceScanner.h"

#include "foundation/ScannerTables.h"
#include "foundation/FailedCheck.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "foundation/UserNotice.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace modelyard {

SourceScanner::SourceScanner(const char* text)
{
    if (!text)
        text = "";
    std::size_t length = std::strlen(text);
    if (length > maxTextLength) {
        MODELYARD_FAILED_CHECK();
        length = maxTextLength;
    }
    if (!buffer_.reserve(static_cast<std::uint32_t>(length) + 1))
        return;
    std::memcpy(buffer_.chars(), text, length);
    buffer_.chars()[length] = '\0';
    windowLength_ = static_cast<std::uint16_t>(length);
    windowHoldsCr_ = std::memchr(text, '\r', length) != nullptr;
}

SourceScanner::SourceScanner(FileStream& file) : file_(&file)
{
    // Without room for a window the scanner is at its end at once.
    if (buffer_.reserve(windowSize + 1))
        loadWindow(0);
    else
        file_ = nullptr;
}

void SourceScanner::loadWindow(std::uint32_t start)
{
    windowStart_ = start;
    windowLength_ = 0;
    offset_ = 0;
    windowHoldsCr_ = false;
    if (file_->seekTo(start) != 0)
        return;
    // Never more than the file holds, so that only a failed read comes up short.
    auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(windowSize, file_->bytesLeft()));
    windowLength_ = static_cast<std::uint16_t>(file_->readSome(buffer_.chars(), wanted));
    // Ended as an in-memory text is, so that a search for characters stops there.
    buffer_.chars()[windowLength_] = '\0';
    windowHoldsCr_ = std::memchr(buffer_.chars(), '\r', windowLength_) != nullptr;
}

int SourceScanner::refillForward()
{
    if (!file_)
        return -1;
    loadWindow(windowStart_ + windowLength_);
    return windowLength_ > 0 ? deliver() : -1;
}

void SourceScanner::skipUntil(char stop)
{
    for (;;) {
        const char* from = buffer_.chars() + offset_;
        const std::size_t left = windowLength_ - offset_;
        const auto* found = static_cast<const char*>(std::memchr(from, stop, left));
        const std::size_t skipped = found ? static_cast<std::size_t>(found - from) : left;
        line_ += static_cast<std::int32_t>(std::count(from, from + skipped, '\n'));
        offset_ = static_cast<std::uint16_t>(offset_ + skipped);
        if (found || refillForward() < 0)
            return;
        // The first character of the next window, delivered by the refill, is
        // searched with the rest of it.
        ungetChar();
    }
}

void SourceScanner::appendBefore(std::string& out, const char* stops)
{
    for (;;) {
        // The window ends in a zero byte, where the search stops as at any other.
        const char* from = buffer_.chars() + offset_;
        const std::size_t left = windowLength_ - offset_;
        const std::size_t taken = std::min(std::strcspn(from, stops), left);
        out.append(from, taken);
        offset_ = static_cast<std::uint16_t>(offset_ + taken);
        if (taken < left || refillForward() < 0)
            return;
        // The first character of the next window, delivered by the refill, is
        // searched with the rest of it.
        ungetChar();
    }
}

void SourceScanner::ungetAcrossWindow()
{
    if (!file_ || windowStart_ == 0)
        return;
    loadWindow(windowStart_ - 1);
    if (windowLength_ != 0 && buffer_.chars()[offset_] == '\n')
        --line_;
}

void SourceScanner::seek(std::uint32_t target)
{
    if (target >= windowStart_ && target - windowStart_ < windowLength_) {
        offset_ = static_cast<std::uint16_t>(target - windowStart_);
    } else if (file_) {
        loadWindow(target);
    } else if (target == windowLength_) {
        // The end of an in-memory text is a position too.
        offset_ = windowLength_;
    }
}

void SourceScanner::takeTokenOutsideWindow(DynString& out)
{
    std::uint32_t end = position();
    std::uint32_t length = end - tokenMark_;
    if (length == 0) {
        out.clear();
        return;
    }
    if (length > maxTokenLength) {
        // The scanner stays behind the token, so scanning goes on after it.
        showUserNotice(UserNoticeKind::error, StringCatalog::kitText(longTokenMessage), longTokenHelp);
        out = StringCatalog::text(NoTokenText);
        return;
    }
    if (file_ && (tokenMark_ < windowStart_ || tokenMark_ >= windowStart_ + windowLength_)) {
        loadWindow(tokenMark_);
        offset_ = static_cast<std::uint16_t>(std::min<std::uint32_t>(length, windowLength_));
    }
    std::uint32_t from = tokenMark_ - windowStart_;
    std::uint32_t count = std::min<std::uint32_t>(length, windowLength_ - from);
    if (!out.reserve(count + 1))
        return;
    std::memcpy(out.chars(), buffer_.chars() + from, count);
    out.chars()[count] = '\0';
}

namespace {

bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isLineEnd(int c)
{
    return c == '\r' || c == '\n';
}

bool isOperatorContinuation(int c)
{
    return c > 0 && std::strchr(SourceText::operatorContinuation, c);
}

// Reads up to and with the closing character, which it answers (-1 at the end);
// a backslash takes the character after it whatever it is.
template <class Closes>
int readLiteral(SourceScanner& scanner, Closes closes)
{
    for (;;) {
        int c = scanner.getChar();
        if (c < 0 || closes(c))
            return c;
        if (c == '\\' && scanner.getChar() < 0)
            return -1;
    }
}

// A character literal ends at its quote, or unclosed at a tab or the line end,
// which belongs to it. A CR LF pair stays whole, so that the blank run after the
// literal does not make a second line end of its LF.
void readCharacterLiteral(SourceScanner& scanner)
{
    int c = readLiteral(scanner, [](int next) { return next == '\'' || isLineEnd(next) || next == '\t'; });
    if (c != '\r')
        return;
    int next = scanner.getChar();
    if (next >= 0 && next != '\n')
        scanner.ungetChar();
}

void readBlockComment(SourceScanner& scanner)
{
    // The character right after the opening pair cannot close the comment: the
    // search for a star starts there.
    for (;;) {
        scanner.skipUntil('*');
        int c = scanner.getChar();
        while (c == '*')
            c = scanner.getChar();
        if (c < 0 || c == '/')
            return;
    }
}

// Up to the line end, which is left for the next token. A backslash takes the
// next character in, and after a carriage return the one after that too, so
// that a backslash at the line end continues the comment.
void readLineComment(SourceScanner& scanner)
{
    for (;;) {
        int c = scanner.getChar();
        if (c < 0)
            return;
        if (isLineEnd(c)) {
            scanner.ungetChar();
            return;
        }
        if (c == '\\') {
            int next = scanner.getChar();
            if (next < 0 || (next == '\r' && scanner.getChar() < 0))
                return;
        }
    }
}

// Every lone CR and lone LF becomes a CR LF pair, in place: most tokens need no
// change, and the token's buffer is reused from token to token. The text between
// line ends is moved in whole pieces.
void convertLineEnds(DynString& token)
{
    // The places of the lone line ends, kept from token to token.
    static thread_local std::vector<std::uint32_t> lone;
    lone.clear();
    const char* text = token.chars();
    std::uint32_t at = static_cast<std::uint32_t>(std::strcspn(text, "\r\n"));
    while (text[at]) {
        const bool pair = text[at] == '\r' && text[at + 1] == '\n';
        if (!pair)
            lone.push_back(at);
        at += pair ? 2 : 1;
        at += static_cast<std::uint32_t>(std::strcspn(text + at, "\r\n"));
    }
    const std::uint32_t length = at;
    if (lone.empty() || !token.reserve(length + static_cast<std::uint32_t>(lone.size()) + 1))
        return;
    // From the back, so that every piece moves before its place is written.
    char* chars = token.chars();
    std::uint32_t end = length;
    std::uint32_t shift = static_cast<std::uint32_t>(lone.size());
    chars[length + shift] = '\0';
    for (auto place = lone.rbegin(); place != lone.rend(); ++place, --shift) {
        const std::uint32_t after = *place + 1;
        std::memmove(chars + after + shift, chars + after, end - after);
        chars[*place + shift] = '\n';
        chars[*place + shift - 1] = '\r';
        end = *place;
    }
}

// The same for a token without a CR, where every line feed is lone: the line feeds
// are found by a search, and the text between them moved in whole pieces from the
// back.
void pairLineFeeds(DynString& token)
{
    const std::uint32_t length = token.length();
    const char* text = token.chars();
    std::uint32_t feeds = 0;
    for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\n', length - (p - text)))); ++p)
        ++feeds;
    if (feeds == 0 || !token.reserve(length + feeds + 1))
        return;
    char* chars = token.chars();
    chars[length + feeds] = '\0';
    for (std::uint32_t end = length; feeds > 0; --feeds) {
        const auto at = static_cast<std::uint32_t>(static_cast<const char*>(memrchr(chars, '\n', end)) - chars);
        std::memmove(chars + at + 1 + feeds, chars + at + 1, end - at - 1);
        chars[at + feeds] = '\n';
        chars[at + feeds - 1] = '\r';
        end = at;
    }
}

// A token that took in no line feed (the line counter says so) and holds no CR
// is left as it is; that is most of them. It was just taken from the window, so a
// window without a CR gave a token without one.
void convertLineEndsIfAny(DynString& token, std::int32_t lineBefore, const SourceScanner& scanner)
{
    if (!scanner.windowHoldsCarriageReturn()) {
        if (scanner.line() != lineBefore)
            pairLineFeeds(token);
    } else if (scanner.line() != lineBefore || std::strchr(token.chars(), '\r')) {
        convertLineEnds(token);
    }
}

ScanTokenCode lineCommentCode(const DynString& token)
{
    switch (markerCommentId(token)) {
    case 0:
        return ScanTokenCode::comment;
    case SourceMarker::verbatimBegin:
        return ScanTokenCode::markedBlock;
    case SourceMarker::verbatimEnd:
        return ScanTokenCode::endMarker;
    default:
        return ScanTokenCode::marker;
    }
}

// Without its text wanted, a token too long for a text is still taken, for the
// notice that taking it gives.
void takeIfTooLong(DynString& token, SourceScanner& scanner, std::uint32_t start)
{
    if (scanner.position() - start > SourceScanner::maxTokenLength)
        scanner.takeToken(token);
}

// The token after a '/'. A line comment's text is taken even when no text is wanted:
// its code depends on it.
template <bool takesText>
ScanTokenCode scanSlash(DynString& token, SourceScanner& scanner, std::int32_t lineBefore, std::uint32_t start)
{
    int c = scanner.getChar();
    if (c == '*') {
        readBlockComment(scanner);
    } else if (c == '/') {
        readLineComment(scanner);
    } else {
        if (c >= 0)
            scanner.ungetChar();
        if (takesText)
            scanner.takeToken(token);
        return ScanTokenCode::punctuation;
    }
    if (!takesText && c == '*') {
        takeIfTooLong(token, scanner, start);
        return ScanTokenCode::comment;
    }
    scanner.takeToken(token);
    convertLineEndsIfAny(token, lineBefore, scanner);
    return c == '*' ? ScanTokenCode::comment : lineCommentCode(token);
}

// A backslash before a line end continues the line: CR LF, LF CR, CR CR and
// LF LF each count as one line end.
ScanTokenCode scanBackslash(SourceScanner& scanner)
{
    int c = scanner.getChar();
    if (isLineEnd(c)) {
        int next = scanner.getChar();
        if (next >= 0 && !isLineEnd(next))
            scanner.ungetChar();
        return ScanTokenCode::blanks;
    }
    if (c >= 0)
        scanner.ungetChar();
    return ScanTokenCode::punctuation;
}

// The code of the token that starts with c; reads the rest of it.
ScanTokenCode scanRest(int c, SourceScanner& scanner)
{
    if (CharClassTables::isWordStart(c)) {
        scanner.skipWhile<false>(CharClassTables::isWordContinuation);
        return ScanTokenCode::word;
    }
    if (isBlank(c)) {
        scanner.skipWhile<true>(isBlank);
        return ScanTokenCode::blanks;
    }
    if (CharClassTables::isNumberStart(c)) {
        scanner.skipWhile<false>(CharClassTables::isNumberContinuation);
        return ScanTokenCode::number;
    }
    switch (c) {
    case ';':
        return ScanTokenCode::semicolon;
    case '(':
        return ScanTokenCode::openParen;
    case ')':
        return ScanTokenCode::closeParen;
    case '{':
        return ScanTokenCode::openBrace;
    case '}':
        return ScanTokenCode::closeBrace;
    case '[':
        return ScanTokenCode::openBracket;
    case ']':
        return ScanTokenCode::closeBracket;
    case '#':
        return ScanTokenCode::hash;
    case '&':
    case ',':
    case '*':
    case '.':
    case '-':
    case '<':
    case '>':
        return ScanTokenCode::punctuation;
    case '=':
    case ':':
        scanner.skipWhile<false>([c](int next) { return next == c; });
        return ScanTokenCode::punctuation;
    case '\\':
        return scanBackslash(scanner);
    case '\'':
        readCharacterLiteral(scanner);
        return ScanTokenCode::character;
    case '"':
        readLiteral(scanner, [](int next) { return next == '"'; });
        return ScanTokenCode::string;
    default:
        scanner.skipWhile<false>(isOperatorContinuation);
        return ScanTokenCode::punctuation;
    }
}

// One token; a verbatim begin marker answers markedBlock with the marker's text.
// Without text wanted, the token holds whatever the code needed.
template <bool takesText = true>
ScanTokenCode scanOneToken(DynString& token, SourceScanner& scanner)
{
    scanner.markTokenStart();
    const std::uint32_t start = scanner.position();
    const std::int32_t lineBefore = scanner.line();
    int c = scanner.getChar();
    if (c < 0) {
        token.clear();
        return ScanTokenCode::end;
    }
    if (c == '/')
        return scanSlash<takesText>(token, scanner, lineBefore, start);
    ScanTokenCode code = scanRest(c, scanner);
    if (!takesText) {
        takeIfTooLong(token, scanner, start);
        return code;
    }
    scanner.takeToken(token);
    // A blank run; a backslash that continues a line stays as it is.
    if (isBlank(c))
        convertLineEndsIfAny(token, lineBefore, scanner);
    return code;
}

// The tokens up to the matching end marker or the end of the input. Blocks nest;
// the open ones are kept on a stack of texts rather than by recursion, so that no
// input can exhaust the call stack.
ScanTokenCode collectMarkedBlock(DynString& token, SourceScanner& scanner)
{
    std::vector<DynString> open(1);
    DynString piece;
    for (;;) {
        ScanTokenCode code = scanOneToken(piece, scanner);
        if (code == ScanTokenCode::markedBlock) {
            open.emplace_back();
        } else if (code == ScanTokenCode::endMarker || code == ScanTokenCode::end) {
            // An end marker closes the innermost block; the end of input all of them.
            do {
                DynString closed = std::move(open.back());
                open.pop_back();
                if (open.empty()) {
                    token = std::move(closed);
                    return ScanTokenCode::markedBlock;
                }
                open.back().append(closed);
            } while (code == ScanTokenCode::end);
        } else {
            open.back().append(piece);
        }
    }
}

}  // namespace

ScanTokenCode scanToken(DynString& token, SourceScanner& scanner)
{
    ScanTokenCode code = scanOneToken(token, scanner);
    return code == ScanTokenCode::markedBlock ? collectMarkedBlock(token, scanner) : code;
}

ScanTokenCode scanTokenCode(DynString& scratch, SourceScanner& scanner)
{
    ScanTokenCode code = scanOneToken<false>(scratch, scanner);
    return code == ScanTokenCode::markedBlock ? collectMarkedBlock(scratch, scanner) : code;
}

ScanTokenCode scanSignificantToken(DynString& token, SourceScanner& scanner)
{
    for (;;) {
        ScanTokenCode code = scanToken(token, scanner);
        if (code != ScanTokenCode::blanks && code != ScanTokenCode::comment)
            return code;
    }
}

}  // namespace modelyard
