#include "analysis/SourceTextTools.h"

#include "foundation/SourceMarkers.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace modelyard {
namespace {

// The index after a prefix of n characters and one blank directly after it.
std::size_t afterPrefix(std::string_view text, std::size_t n)
{
    return n < text.size() && text[n] == ' ' ? n + 1 : n;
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
    // A line without the indentation ends the search: none can have less.
    for (std::size_t start = first; chars[start] && least != 0;) {
        const std::size_t end = lineEnd(chars, start);
        const std::size_t n = leading(chars, start, end, indent);
        if (start + n < end)
            least = std::min(least, n);
        start = afterLineEnd(chars, end);
    }
    // Most bodies have a line without indentation and no blank line first: they stay.
    if (first == 0 && least == 0)
        return;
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
    // The kept range is found in place and moved to the front once: comments of a
    // header run to many lines.
    char* chars = text.chars();
    std::string_view rest = blankTrimmed(chars);
    CommentKind kind = CommentKind::plain;
    const std::string_view linePrefix = SourceText::linePrefix;
    const std::string_view docBlockPrefix = SourceText::docBlockPrefix;
    const std::string_view blockPrefix = SourceText::blockPrefix;
    const std::string_view blockCloser = SourceText::blockCloser;
    if (rest.starts_with(linePrefix)) {
        static constexpr std::string_view marks = "+.:;";
        const std::size_t prefix = linePrefix.size();
        const std::size_t mark = prefix < rest.size() ? marks.find(rest[prefix]) : std::string_view::npos;
        rest.remove_prefix(afterPrefix(rest, mark != std::string_view::npos ? prefix + 1 : prefix));
        if (mark != std::string_view::npos)
            kind = static_cast<CommentKind>(static_cast<int>(CommentKind::linePlus) + mark);
        else
            kind = CommentKind::line;
        if (kind == CommentKind::lineSemicolon)
            rest = blankTrimmed(rest);
    } else {
        const bool doc = rest.starts_with(docBlockPrefix);
        if (doc || rest.starts_with(blockPrefix)) {
            // The closer is cut only when the comment has one of its own: an unclosed
            // comment (the input ended) keeps its last characters, and "/**/" is empty.
            const bool closed = rest.size() >= blockPrefix.size() + blockCloser.size() && rest.ends_with(blockCloser);
            const std::size_t end = closed ? rest.size() - blockCloser.size() : rest.size();
            const std::size_t start = afterPrefix(rest, (doc ? docBlockPrefix : blockPrefix).size());
            rest = rest.substr(start, std::max(start, end) - start);
            kind = doc ? CommentKind::docBlock : CommentKind::plain;
        }
    }
    std::memmove(chars, rest.data(), rest.size());
    chars[rest.size()] = '\0';
    return kind;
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
