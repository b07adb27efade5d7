// The token reader of the analysis, with its pacing and comment forms, and the
// collectors of bracketed and terminated texts.

#include "analysis/AnalysisDocument.h"
#include "analysis/AnalysisProgress.h"
#include "analysis/AnalysisTexts.h"
#include "analysis/SourceTextTools.h"
#include "model/SourceModule.h"
#include "kit/KitApplication.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "ui/BusyIndicator.h"

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr std::int32_t tokensPerLook = 10;
constexpr std::int32_t millisecondsPerShow = 500;

std::int32_t halfSeconds()
{
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::int32_t>((now / millisecondsPerShow) & 0x7FFFFFFF);
}

// Every line of a comment without the blanks and the '*' that lead it, so that a
// comment reads the same whatever frame its writer drew around it. The text lies in
// a buffer kept from comment to comment, until the next call.
std::string_view strippedLines(const DynString& text)
{
    // Collected apart, a line at a time: a text knows its length only by a scan for
    // its end.
    static thread_local std::string out;
    out.clear();
    const char* p = text.chars();
    for (bool firstLine = true; *p; firstLine = false) {
        const char* q = p;
        while (*q == ' ' || *q == '\t')
            ++q;
        if (*q == '*' && q[1] != '/') {
            ++q;
            if (*q == ' ')
                ++q;
            p = q;
        } else if (!firstLine) {
            p = q;
        }
        const char* lineFeed = std::strchr(p, '\n');
        const char* next = lineFeed ? lineFeed + 1 : p + std::strlen(p);
        out.append(p, next);
        p = next;
    }
    return out;
}

// A buffer kept from call to call gives its memory back after a long text made it
// large: such texts are rare, and the analysis's peak memory counts.
void releaseIfLarge(std::string& buffer)
{
    constexpr std::size_t keptCapacity = 4096;
    if (buffer.capacity() > keptCapacity)
        std::string().swap(buffer);
}

// A text grown a piece at a time in a buffer of the caller's, and handed to its
// DynString once, when this goes: a DynString finds its length only by a scan, and
// grows by a few bytes at a time. Each piece is taken as DynString::append would
// take it, within the limit of a text. Nothing else may change the text meanwhile.
class GrowingText {
public:
    GrowingText(DynString& text, std::string& buffer) : text_(text), buffer_(buffer)
    {
        buffer_.assign(text.chars(), text.length());
    }
    ~GrowingText()
    {
        text_.assignBytes(buffer_.data(), static_cast<std::uint32_t>(buffer_.size()));
        releaseIfLarge(buffer_);
    }
    GrowingText(const GrowingText&) = delete;
    GrowingText& operator=(const GrowingText&) = delete;

    void add(const DynString& piece) { add(piece.chars(), piece.length()); }
    void add(const char* piece) { add(piece, static_cast<std::uint32_t>(std::strlen(piece))); }
    void add(const char* piece, std::uint32_t count)
    {
        if (buffer_.size() + count < DynString::appendLimit)
            buffer_.append(piece, count);
    }

private:
    DynString& text_;
    std::string& buffer_;
};

// The token made of the opening, the body and the closing, each piece added as
// DynString::append would add it, within the limit of a text.
void assignFramed(DynString& token, const char* open, std::string_view body, const char* close)
{
    static thread_local std::string buffer;
    token.assignChars(open);
    GrowingText text(token, buffer);
    text.add(body.data(), static_cast<std::uint32_t>(body.size()));
    text.add(close);
}

bool isCloser(ScanTokenCode code)
{
    return code == ScanTokenCode::closeParen || code == ScanTokenCode::closeBrace
           || code == ScanTokenCode::closeBracket;
}

ScanTokenCode closerOf(ScanTokenCode opener)
{
    switch (opener) {
    case ScanTokenCode::openParen: return ScanTokenCode::closeParen;
    case ScanTokenCode::openBrace: return ScanTokenCode::closeBrace;
    case ScanTokenCode::openBracket: return ScanTokenCode::closeBracket;
    default: return ScanTokenCode::end;
    }
}

const char* closerText(ScanTokenCode closer)
{
    switch (closer) {
    case ScanTokenCode::closeParen: return ")";
    case ScanTokenCode::closeBrace: return "}";
    case ScanTokenCode::closeBracket: return "]";
    default: return "";
    }
}

}  // namespace

CommentKind classifiedComment(DynString& text)
{
    const CommentKind kind = classifyComment(text);
    trimTrailingBlanks(text.chars());
    return kind;
}

ScanTokenCode AnalysisDocument::readToken(DynString& token, SourceScanner& scanner)
{
    TokenReaderState& state = readerState_;
    if (--state.countdown <= 0) {
        state.countdown = tokensPerLook;
        // Without a window there is nothing to show, and the clock is not read.
        if (progressWindow_) {
            state.clock = halfSeconds();
            if (state.clock != state.lastShown) {
                state.lastShown = state.clock;
                progressWindow_->setCount(scanner.line());
                BusyIndicator::instance().tick();
            }
        }
        // The cancel button reaches the analysis only here.
        if (KitApplication* application = KitApplication::instance())
            application->processPendingEvents();
    }
    ScanTokenCode code = scanToken(token, scanner);
    state.lastCode = static_cast<std::int32_t>(code);
    if (code != ScanTokenCode::comment)
        return code;

    state.commentText = token;
    const CommentKind kind = classifyComment(state.commentText);
    state.commentKind = static_cast<std::int32_t>(kind);
    const std::string_view comment(state.commentText.chars(), state.commentText.length());
    switch (kind) {
    case CommentKind::plain:
        assignFramed(token, AnalysisText::blockOpen, strippedLines(state.commentText), AnalysisText::blockClose);
        break;
    case CommentKind::line: break;
    case CommentKind::lineDot: assignFramed(token, AnalysisText::lineDotPrefix, comment, ""); break;
    case CommentKind::lineSemicolon: assignFramed(token, AnalysisText::lineSemicolonPrefix, comment, ""); break;
    case CommentKind::docBlock:
        assignFramed(token, AnalysisText::docBlockOpen, strippedLines(state.commentText), AnalysisText::blockClose);
        break;
    case CommentKind::linePlus:
    case CommentKind::lineColon: {
        state.continuation = kind == CommentKind::lineColon ? 1 : 0;
        DynString next;
        // The comment's length is kept, not found again for each line added.
        std::uint32_t length = state.commentText.length();
        for (;;) {
            state.savedPosition = scanner.position();
            const ScanTokenCode nextCode = scanToken(next, scanner);
            if (nextCode == ScanTokenCode::blanks) {
                // A blank line ends the comment; the blanks between its lines do not.
                if (countChar(next.chars(), '\n') < 2)
                    continue;
            } else if (nextCode == ScanTokenCode::comment) {
                const CommentKind nextKind = classifyComment(next);
                if (nextKind == CommentKind::linePlus || nextKind == CommentKind::lineDot) {
                    const char* separator = AnalysisText::commentLineSeparator;
                    length = state.commentText.appendAfter(length, separator,
                                                           static_cast<std::uint32_t>(std::strlen(separator)));
                    length = state.commentText.appendAfter(length, next.chars(), next.length());
                    if (nextKind == CommentKind::lineDot)
                        break;
                    continue;
                }
            }
            scanner.seek(state.savedPosition);
            break;
        }
        assignFramed(token, state.continuation ? AnalysisText::descriptionPrefix : AnalysisText::continuedPrefix,
                     strippedLines(state.commentText), "");
        break;
    }
    }
    return code;
}

bool AnalysisDocument::deliverDescription(const DynString& comment)
{
    if (!descriptionsEnabled() || !commentTarget_)
        return false;
    DynString text = comment;
    if (classifiedComment(text) != CommentKind::lineColon)
        return false;
    DynString* target = commentTarget_;
    commentTarget_ = nullptr;
    if (target != &descriptionBuffer_ || sink_ == DescriptionSink::none) {
        target->assign(text);
        return true;
    }
    switch (sink_) {
    case DescriptionSink::moduleText: static_cast<SourceModule*>(sinkOwner_)->setText(text.chars()); break;
    case DescriptionSink::classExtraText: static_cast<ModelClass*>(sinkOwner_)->setExtraText(text.chars()); break;
    case DescriptionSink::classComment: static_cast<ModelClass*>(sinkOwner_)->setComment(text.chars()); break;
    case DescriptionSink::memberComment: static_cast<ClassMember*>(sinkOwner_)->setComment(text.chars()); break;
    case DescriptionSink::none: break;
    }
    sink_ = DescriptionSink::none;
    sinkOwner_ = nullptr;
    return true;
}

void AnalysisDocument::setDescriptionSink(DescriptionSink sink, ObjectBase* owner)
{
    sink_ = owner ? sink : DescriptionSink::none;
    sinkOwner_ = owner;
    descriptionBuffer_.clear();
    commentTarget_ = owner ? &descriptionBuffer_ : nullptr;
}

ScanTokenCode AnalysisDocument::nextSignificantToken(DynString& token, SourceScanner& scanner)
{
    for (;;) {
        const ScanTokenCode code = readToken(token, scanner);
        if (code == ScanTokenCode::blanks)
            continue;
        if (code != ScanTokenCode::comment)
            return code;
        if (!deliverDescription(token))
            addCommentUnit(token.chars());
    }
}

ScanTokenCode AnalysisDocument::nextCodeToken(DynString& token, SourceScanner& scanner)
{
    for (;;) {
        const ScanTokenCode code = readToken(token, scanner);
        if (code == ScanTokenCode::blanks) {
            token.assignChars(AnalysisText::blankText);
            return code;
        }
        if (code != ScanTokenCode::comment)
            return code;
        if (!deliverDescription(token))
            addCommentUnit(token.chars());
    }
}

ScanTokenCode AnalysisDocument::collectRawText(SourceScanner& scanner, DynString& out, ScanTokenCode closing)
{
    // The closers expected, innermost last; an explicit stack, so that no nesting
    // depth of the input reaches the call stack. It and the token are kept from call
    // to call: nothing this calls comes back here.
    static thread_local std::vector<ScanTokenCode> expected;
    static thread_local DynString token;
    expected.assign(1, closing);
    const std::uint32_t start = scanner.position();
    std::uint32_t end = start;
    ScanTokenCode code;
    for (;;) {
        end = scanner.position();
        code = scanTokenCode(token, scanner);
        if (code == ScanTokenCode::end)
            break;
        // A terminator that is no closer counts only outside every bracket.
        if (code == closing && expected.size() == 1 && !isCloser(closing))
            break;
        const ScanTokenCode closer = closerOf(code);
        if (closer != ScanTokenCode::end) {
            expected.push_back(closer);
            continue;
        }
        if (isCloser(code)) {
            if (code == expected.back() || expected.back() == ScanTokenCode::end) {
                if (expected.size() == 1)
                    break;
                expected.pop_back();
            }
        }
    }
    const std::uint32_t after = scanner.position();
    scanner.seek(start);
    scanner.markTokenStart();
    scanner.seek(end);
    scanner.takeToken(out);
    scanner.seek(after);
    // Line ends as CR LF, as in every other text the scanner gives; most texts have
    // them so already, or none.
    const auto loneLineFeed = [](const char* text) {
        for (const char* p = std::strchr(text, '\n'); p; p = std::strchr(p + 1, '\n')) {
            if (p == text || p[-1] != '\r')
                return true;
        }
        return false;
    };
    if (!loneLineFeed(out.chars()))
        return code;
    // The lines are moved in whole pieces, into a buffer kept from call to call.
    static thread_local std::string converted;
    converted.clear();
    const char* text = out.chars();
    const char* textEnd = text + out.length();
    for (const char* p = text;;) {
        const auto* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(textEnd - p)));
        converted.append(p, feed ? feed : textEnd);
        if (!feed)
            break;
        if (feed == text || feed[-1] != '\r')
            converted.push_back('\r');
        converted.push_back('\n');
        p = feed + 1;
    }
    out.assignBytes(converted.data(), static_cast<std::uint32_t>(converted.size()));
    releaseIfLarge(converted);
    return code;
}

ScanTokenCode AnalysisDocument::collectCodeText(SourceScanner& scanner, DynString& out, ScanTokenCode closing)
{
    std::vector<ScanTokenCode> expected{closing};
    DynString token;
    // Kept from call to call; nothing this calls comes back here.
    static thread_local std::string buffer;
    GrowingText text(out, buffer);
    for (;;) {
        const ScanTokenCode code = nextCodeToken(token, scanner);
        if (code == ScanTokenCode::end)
            return code;
        if (code == expected.back()) {
            if (expected.size() == 1)
                return code;
            expected.pop_back();
            text.add(closerText(code));
            continue;
        }
        const ScanTokenCode closer = closerOf(code);
        if (closer != ScanTokenCode::end)
            expected.push_back(closer);
        text.add(token);
    }
}

ScanTokenCode AnalysisDocument::collectUntilText(SourceScanner& scanner, DynString& out, const char* terminator)
{
    std::vector<ScanTokenCode> expected;
    DynString token;
    // Kept from call to call; nothing this calls comes back here.
    static thread_local std::string buffer;
    GrowingText text(out, buffer);
    for (;;) {
        const ScanTokenCode code = nextCodeToken(token, scanner);
        if (code == ScanTokenCode::end)
            return code;
        if (expected.empty() && std::strcmp(token.chars(), terminator) == 0)
            return code;
        if (!expected.empty() && code == expected.back())
            expected.pop_back();
        else if (closerOf(code) != ScanTokenCode::end)
            expected.push_back(closerOf(code));
        text.add(token);
    }
}

ScanTokenCode AnalysisDocument::collectRawUntilText(SourceScanner& scanner, DynString& out, const char* terminator)
{
    DynString token;
    DynString inner;
    // Kept from call to call; nothing this calls comes back here.
    static thread_local std::string buffer;
    GrowingText text(out, buffer);
    for (;;) {
        const ScanTokenCode code = readToken(token, scanner);
        if (code == ScanTokenCode::end || std::strcmp(token.chars(), terminator) == 0)
            return code;
        text.add(token);
        if (closerOf(code) == ScanTokenCode::end)
            continue;
        // A bracket is taken whole, as written, with its closer.
        const ScanTokenCode last = collectRawText(scanner, inner, closerOf(code));
        text.add(inner);
        if (last == ScanTokenCode::end)
            return last;
        text.add(closerText(last));
    }
}

ScanTokenCode AnalysisDocument::collectTemplateText(SourceScanner& scanner, DynString& out)
{
    // The opening '<' was read; nested ones count, and ">>" closes two.
    std::int32_t open = 1;
    DynString token;
    DynString inner;
    // Kept from call to call; nothing this calls comes back here.
    static thread_local std::string buffer;
    GrowingText text(out, buffer);
    for (;;) {
        const ScanTokenCode code = readToken(token, scanner);
        if (code == ScanTokenCode::end)
            return code;
        if (closerOf(code) != ScanTokenCode::end) {
            const ScanTokenCode last = collectRawText(scanner, inner, closerOf(code));
            text.add(token);
            text.add(inner);
            if (last == ScanTokenCode::end)
                return last;
            text.add(closerText(last));
            continue;
        }
        if (code == ScanTokenCode::punctuation) {
            for (const char* p = token.chars(); *p; ++p) {
                if (*p == '<')
                    ++open;
                else if (*p == '>' && --open == 0) {
                    // What follows the closer in the same token is not the template's.
                    text.add(token.chars(), static_cast<std::uint32_t>(p - token.chars()));
                    scanner.seek(scanner.position() - static_cast<std::uint32_t>(std::strlen(p + 1)));
                    return code;
                }
            }
        }
        text.add(token);
    }
}

ScanTokenCode AnalysisDocument::readRestOfLine(SourceScanner& scanner, DynString& out)
{
    // Collected apart and added once: a text knows its length only by a scan for its
    // end. A NUL byte adds nothing to a text, so it is left out here too. The buffer
    // is kept from line to line.
    static thread_local std::string line;
    line.assign(out.chars(), out.length());
    const auto take = [](int c) {
        if (c > 0)
            line.push_back(static_cast<char>(c));
    };
    ScanTokenCode code = ScanTokenCode::end;
    for (;;) {
        scanner.appendBefore(line, "\n\\");
        int c = scanner.getChar();
        if (c < 0)
            break;
        take(c);
        if (c == '\n') {
            code = ScanTokenCode::blanks;
            break;
        }
        if (c == '\\') {
            c = scanner.getChar();
            if (c < 0)
                break;
            take(c);
            if (c == '\r') {
                c = scanner.getChar();
                if (c < 0)
                    break;
                take(c);
            }
        }
    }
    out.assignBytes(line.data(), static_cast<std::uint32_t>(line.size()));
    return code;
}

}  // namespace modelyard
