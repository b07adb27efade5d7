#include "analysis/SourceTextTools.h"

#include "foundation/SourceMarkers.h"

#include <algorithm>
#include <cstring>

namespace modelyard {
namespace {

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The index after a prefix of n characters and one blank directly after it.
std::size_t afterPrefix(const char* text, std::size_t n)
{
    return text[n] == ' ' ? n + 1 : n;
}

// Keeps the characters from start up to end.
void keepRange(DynString& text, std::size_t start, std::size_t end)
{
    char* chars = text.chars();
    std::memmove(chars, chars + start, end - start);
    chars[end - start] = '\0';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The index after the line end at i (CR LF counts as one), or i at the text's end.
std::size_t afterLineEnd(const char* text, std::size_t i)
{
    if (text[i] == '\r' && text[i + 1] == '\n')
        return i + 2;
    return text[i] ? i + 1 : i;
}

std::size_t lineEnd(const char* text, std::size_t i)
{
    while (text[i] && !isLineEnd(text[i]))
        ++i;
    return i;
}

std::size_t leading(const char* text, std::size_t i, std::size_t end, char indent)
{
    std::size_t n = 0;
    while (i + n < end && text[i + n] == indent)
        ++n;
    return n;
}

// The start of the first line that holds more than blanks and tabs, or of the
// last line when every line ended holds only those.
std::size_t firstFilledLine(const char* text)
{
    std::size_t start = 0;
    for (;;) {
        std::size_t i = start + std::strspn(text + start, " \t");
        if (!isLineEnd(text[i]))
            return start;
        start = afterLineEnd(text, i);
    }
}

void removeIndentOf(DynString& text, char indent)
{
    char* chars = text.chars();
    std::size_t first = firstFilledLine(chars);
    std::size_t least = 1000;
    for (std::size_t start = first; chars[start]; start = afterLineEnd(chars, lineEnd(chars, start))) {
        std::size_t end = lineEnd(chars, start);
        std::size_t n = leading(chars, start, end, indent);
        if (start + n < end)
            least = std::min(least, n);
    }
    std::size_t out = 0;
    for (std::size_t start = first; chars[start];) {
        std::size_t end = lineEnd(chars, start);
        std::size_t next = afterLineEnd(chars, end);
        std::size_t from = start + std::min(least, leading(chars, start, end, indent));
        std::memmove(chars + out, chars + from, next - from);
        out += next - from;
        start = next;
    }
    chars[out] = '\0';
}

}  // namespace

CommentKind classifyComment(DynString& text)
{
    trimBlanks(text.chars());
    const char* chars = text.chars();
    std::size_t length = std::strlen(chars);
    if (startsWith(chars, SourceText::linePrefix)) {
        static const char marks[] = "+.:;";
        std::size_t prefix = std::strlen(SourceText::linePrefix);
        const char* mark = chars[prefix] ? std::strchr(marks, chars[prefix]) : nullptr;
        keepRange(text, afterPrefix(chars, mark ? prefix + 1 : prefix), length);
        if (!mark)
            return CommentKind::line;
        auto kind = static_cast<CommentKind>(static_cast<int>(CommentKind::linePlus) + (mark - marks));
        if (kind == CommentKind::lineSemicolon)
            trimBlanks(text.chars());
        return kind;
    }
    bool doc = startsWith(chars, SourceText::docBlockPrefix);
    if (!doc && !startsWith(chars, SourceText::blockPrefix))
        return CommentKind::plain;
    std::size_t start = afterPrefix(chars, std::strlen(doc ? SourceText::docBlockPrefix : SourceText::blockPrefix));
    // The closer is cut only when the comment has one of its own: an unclosed
    // comment (the input ended) keeps its last characters, and "/**/" is empty.
    std::size_t closer = std::strlen(SourceText::blockCloser);
    std::size_t end = length;
    if (length >= std::strlen(SourceText::blockPrefix) + closer &&
        std::strcmp(chars + length - closer, SourceText::blockCloser) == 0)
        end = length - closer;
    keepRange(text, start, std::max(start, end));
    return doc ? CommentKind::docBlock : CommentKind::plain;
}

std::int32_t countChar(const char* text, char c)
{
    std::int32_t n = 0;
    for (const char* p = text; p && *p; ++p)
        n += *p == c;
    return n;
}

void removeCommonIndent(DynString& text)
{
    removeIndentOf(text, ' ');
    removeIndentOf(text, '\t');
    trimTrailingBlanks(text.chars());
}

void removeBlanks(DynString& text)
{
    char* out = text.chars();
    for (const char* in = text.chars(); *in; ++in) {
        if (!std::strchr(" \t\r\n", *in))
            *out++ = *in;
    }
    *out = '\0';
}

std::int32_t countLines(const char* text)
{
    if (!text || !*text)
        return 0;
    std::int32_t feeds = countChar(text, '\n');
    return feeds > 0 ? feeds : 1;
}

}  // namespace modelyard
