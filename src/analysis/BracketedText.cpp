#include "analysis/BracketedText.h"

#include "foundation/ScannerTables.h"
#include "foundation/SourceMarkers.h"

#include <cstring>
#include <vector>

namespace modelyard {
namespace {

struct Bracket {
    ScanTokenCode opener;
    ScanTokenCode closer;
    char closerChar;
};

constexpr Bracket brackets[] = {
    {ScanTokenCode::openBrace, ScanTokenCode::closeBrace, '}'},
    {ScanTokenCode::openParen, ScanTokenCode::closeParen, ')'},
    {ScanTokenCode::openBracket, ScanTokenCode::closeBracket, ']'},
};

const Bracket* openedBy(ScanTokenCode code)
{
    for (const Bracket& bracket : brackets) {
        if (bracket.opener == code)
            return &bracket;
    }
    return nullptr;
}

bool isCloser(ScanTokenCode code)
{
    for (const Bracket& bracket : brackets) {
        if (bracket.closer == code)
            return true;
    }
    return false;
}

// One open level of the collection: its text and what ends it.
struct Level {
    DynString text;
    ScanTokenCode closing;
    const Bracket* bracket;  // none for the outermost level
};

// Nested brackets are kept on a stack of levels rather than by recursion, so that
// no input can exhaust the call stack.
ScanTokenCode collect(SourceScanner& scanner, DynString& out, ScanTokenCode closing, bool checked)
{
    std::vector<Level> levels;
    levels.push_back({DynString(), closing, nullptr});
    DynString token;
    for (;;) {
        ScanTokenCode code = scanToken(token, scanner);
        Level& top = levels.back();
        if (code != top.closing && code != ScanTokenCode::end && !(checked && isCloser(code))) {
            if (checked && code == ScanTokenCode::markedBlock) {
                top.text.append(markerCommentText(SourceMarker::verbatimBegin));
                top.text.append(token);
                top.text.append(markerCommentText(SourceMarker::verbatimEnd));
            } else {
                top.text.append(token);
            }
            if (const Bracket* bracket = openedBy(code))
                levels.push_back({DynString(), bracket->closer, bracket});
            continue;
        }
        // The top level ends: with its closing code, or with end.
        ScanTokenCode result = code == top.closing ? code : ScanTokenCode::end;
        for (;;) {
            Level ended = std::move(levels.back());
            levels.pop_back();
            if (levels.empty()) {
                out = std::move(ended.text);
                return result;
            }
            if (checked && result == ScanTokenCode::end) {
                // The caller ends at once, without the failed nested text.
                result = ended.bracket->opener;
                continue;
            }
            ended.text.appendChar(ended.bracket->closerChar);
            levels.back().text.append(ended.text);
            // At the end of the input every level ends; else the caller goes on.
            if (result != ScanTokenCode::end)
                break;
        }
    }
}

}  // namespace

ScanTokenCode collectBracketedText(SourceScanner& scanner, DynString& out, ScanTokenCode closing)
{
    return collect(scanner, out, closing, false);
}

ScanTokenCode collectCheckedBracketedText(SourceScanner& scanner, DynString& out, ScanTokenCode closing)
{
    return collect(scanner, out, closing, true);
}

bool isBalancedBlockText(const char* text)
{
    DynString closed = DynString::fromChars(text);
    closed.appendChars(SourceText::balanceCloser);
    SourceScanner scanner(closed.chars());
    DynString collected;
    ScanTokenCode code = collectCheckedBracketedText(scanner, collected, ScanTokenCode::closeBrace);
    return code == ScanTokenCode::closeBrace && collected.length() == std::strlen(text ? text : "");
}

}  // namespace modelyard
