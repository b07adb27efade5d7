#include "codegen/CommentText.h"

#include "codegen/CommentTexts.h"
#include "codegen/GeneratedText.h"
#include "model/DocumentHost.h"
#include "model/NameTable.h"

#include <algorithm>
#include <memory>

namespace modelyard {

namespace {

bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the line that starts at `start` ends: the position of its CR LF, LF or lone
// CR (npos for the last line), and the length of that line end.
std::size_t lineEndAt(std::string_view text, std::size_t start, std::size_t& length)
{
    for (std::size_t at = start; at < text.size(); ++at) {
        if (text[at] == '\n') {
            length = 1;
            return at;
        }
        if (text[at] == '\r') {
            length = at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            return at;
        }
    }
    length = 0;
    return std::string_view::npos;
}

// Every line end (CR LF, LF or a lone CR) as the given one.
std::string withLineEnds(std::string_view text, std::string_view lineEnd)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t start = 0;;) {
        std::size_t length = 0;
        const std::size_t end = lineEndAt(text, start, length);
        if (end == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, end - start));
        out.append(lineEnd);
        start = end + length;
    }
}

void removeAll(std::string& text, std::string_view piece)
{
    std::string kept;
    kept.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, from)) {
        kept.append(text, from, at - from);
        from = at + piece.size();
    }
    kept.append(text, from, std::string::npos);
    text.swap(kept);
}

bool isBrace(char c)
{
    return c == '{' || c == '}';
}

// The prefix of a line of a line-form comment by its place among `count` lines.
std::string_view linePrefixFor(std::string_view line, std::size_t index, std::size_t count)
{
    const char first = line.empty() ? '\0' : line.front();
    if (count == 1) {
        if (isBrace(first))
            return commentTexts::braceOnlyPrefix;
        if (first == '/' || first == '*' || first == '-')
            return commentTexts::shortPrefix;
        return commentTexts::singleLinePrefix;
    }
    if (index + 1 == count)
        return commentTexts::lastLinePrefix;
    if (index == 0 && isBrace(first))
        return commentTexts::braceFirstPrefix;
    return commentTexts::linePrefix;
}

// The number of lines of a text; a final '\n' starts no empty line.
std::size_t lineCountOf(std::string_view text)
{
    if (text.empty())
        return 0;
    return static_cast<std::size_t>(std::count(text.begin(), text.end() - 1, '\n')) + 1;
}

// A text that appendWrappedLines writes as it stands (but for the indentation): one
// that fits, or without a width one without a CR.
bool goesInUnwrapped(std::string_view text, int width)
{
    if (width >= 0 && static_cast<std::size_t>(width) >= text.size())
        return true;
    return width <= 0 && text.find('\r') == std::string_view::npos;
}

}  // namespace

std::string_view indentationFor(int level)
{
    if (level <= 0)
        return {};
    return commentTexts::indentation.substr(0, static_cast<std::size_t>(level));
}

std::string_view blockCommentSafe(std::string_view text, std::string& storage)
{
    std::size_t at = text.find(commentTexts::blockEnd);
    if (at == std::string_view::npos)
        return text;
    storage.clear();
    std::size_t from = 0;
    for (; at != std::string_view::npos; at = text.find(commentTexts::blockEnd, from)) {
        storage.append(text.substr(from, at - from));
        storage.append(commentTexts::brokenBlockEnd);
        from = at + commentTexts::blockEnd.size();
    }
    storage.append(text.substr(from));
    return storage;
}

int commentLineWidth()
{
    return documentHost().lineWidth();
}

namespace {

// The text with the indentation after every line end.
void appendIndented(std::string& out, std::string_view text, std::string_view indent)
{
    if (indent.empty()) {
        out.append(text);
        return;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            out.append(text.substr(start));
            return;
        }
        out.append(text.substr(start, end + 1 - start));
        out.append(indent);
        start = end + 1;
    }
}

}  // namespace

void appendWrappedAtIdentifier(std::string& out, std::string_view text, bool continuation, int width,
                               std::string_view indent)
{
    const std::size_t limit = width > 0 ? static_cast<std::size_t>(width) : 0;
    if (limit == 0 || text.size() <= limit) {
        appendIndented(out, text, indent);
        return;
    }
    while (text.size() > limit) {
        std::size_t cut = limit;
        while (cut > 0 && isIdentifierChar(text[cut]))
            --cut;
        if (cut == 0)
            cut = limit;
        appendIndented(out, text.substr(0, cut), indent);
        if (continuation)
            out.append(commentTexts::continuation);
        out.append(commentTexts::lineBreak);
        out.append(indent);
        text.remove_prefix(cut);
    }
    appendIndented(out, text, indent);
}

void appendWrappedLines(std::string& out, std::string_view text, bool continuation, int width,
                        std::string_view indent)
{
    // A text that fits keeps its line ends; without a width and without a CR there
    // is nothing to wrap or to unify.
    if (goesInUnwrapped(text, width)) {
        appendIndented(out, text, indent);
        return;
    }
    for (std::size_t start = 0;;) {
        std::size_t length = 0;
        const std::size_t end = lineEndAt(text, start, length);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Most lines fit: they go in as they stand.
        if (width <= 0 || line.size() <= static_cast<std::size_t>(width))
            out.append(line);
        else
            appendWrappedAtIdentifier(out, line, continuation, width, indent);
        if (end == std::string_view::npos)
            return;
        out.append(commentTexts::lineEnd);
        out.append(indent);
        start = end + length;
    }
}

std::string stripCommentLeaders(std::string_view text)
{
    std::string out = withLineEnds(text, "\r\n");
    removeAll(out, commentTexts::firstLeader);
    removeAll(out, commentTexts::secondLeader);
    return out;
}

void indentLines(std::string& out, std::string_view text, int level, bool indentFirst)
{
    const std::string_view prefix = indentationFor(level);
    if (indentFirst)
        out.append(prefix);
    // Nothing after a final line end: the caller goes on on that line.
    if (!text.empty() && text.back() == '\n') {
        appendIndented(out, text.substr(0, text.size() - 1), prefix);
        out.push_back('\n');
        return;
    }
    appendIndented(out, text, prefix);
}

bool writeCommentLines(std::string& out, std::string_view text, bool blockForm, int level, bool leading)
{
    if (text.starts_with(commentTexts::verbatimMarkerA) || text.starts_with(commentTexts::verbatimMarkerB)) {
        out.append(commentTexts::verbatimOpening);
        out.append(text);
        out.append(commentTexts::endText);
        return true;
    }
    // Most members have no comment: the width is not asked for them.
    if (blockForm && text.empty())
        return false;
    const int width = commentLineWidth();
    const std::string_view prefix = indentationFor(level);
    if (blockForm) {
        // Wrapped and indented as it goes in: the block's own opening and closing
        // hold no line end.
        if (leading) {
            out.append(commentTexts::leadingText);
            out.append(prefix);
        }
        out.append(commentTexts::blockOpening);
        std::string safe;
        appendWrappedLines(out, blockCommentSafe(text, safe), true, width, prefix);
        out.append(commentTexts::blockClosing);
        return true;
    }
    // A text that needs no wrapping is its own wrapped text: no copy is made.
    std::string wrapping;
    std::string_view wrapped = text;
    if (!goesInUnwrapped(text, width)) {
        appendWrappedLines(wrapping, text, true, width, {});
        wrapped = wrapping;
    }
    if (!text.empty() && leading) {
        out.append(commentTexts::leadingText);
        out.append(prefix);
    }
    std::string_view rest = wrapped.empty() && !leading ? commentTexts::placeholderLine : wrapped;
    const std::size_t count = lineCountOf(rest);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        rest.remove_prefix(line.size());
        if (i > 0)
            out.append(prefix);
        out.append(linePrefixFor(line, i, count));
        out.append(line);
    }
    out.append(commentTexts::endText);
    return true;
}

namespace {

// The body block after its lead.
void writeBodyLines(std::string& out, std::string_view body, int level)
{
    const NameTable& names = NameTable::instance();
    indentLines(out, names.view(NameTable::bodyOpen), level, true);
    out.append(commentTexts::bodyAfterOpening);
    indentLines(out, body, level + 1, true);
    out.append(commentTexts::bodyAfterText);
    indentLines(out, names.view(NameTable::bodyClose), level, true);
    out.append(commentTexts::bodyAfterClosing);
}

}  // namespace

void writeBodyBlock(std::string& out, std::string_view body, int level)
{
    out.append(commentTexts::bodyLead);
    writeBodyLines(out, body, level);
}

void writeLinkedBody(GeneratedText& out, ClassMember& member, std::string_view body, int level)
{
    // The lead stays outside the link: the link starts on the opening's line.
    out.append(commentTexts::bodyLead);
    out.openLinkTo<MemberDialogLink>(member);
    writeBodyLines(out.appendable(), body, level);
    out.closeLink();
}

}  // namespace modelyard
