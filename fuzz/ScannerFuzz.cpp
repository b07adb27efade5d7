// Fuzz target: source text through the scanner and the helpers that take tokens
// apart. Every token must move the scanner on, and the end must come.
#include "analysis/BracketedText.h"
#include "analysis/ParameterLists.h"
#include "foundation/ScannerTables.h"
#include "foundation/SourceScanner.h"
#include "analysis/SourceTextTools.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace modelyard;

namespace {

void scanToTheEnd(const std::string& text)
{
    SourceScanner scanner(text.c_str());
    DynString token;
    std::uint32_t before = 0;
    for (ScanTokenCode code; (code = scanToken(token, scanner)) != ScanTokenCode::end;) {
        if (scanner.position() <= before || scanner.position() > text.size())
            std::abort();
        before = scanner.position();
        if (code == ScanTokenCode::comment)
            classifyComment(token);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (initScannerTables(), true);
    (void)loaded;
    // The scanner reads texts up to their first zero byte and at most 65535 bytes.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, std::min(text.find('\0'), std::size_t(SourceScanner::maxTextLength)));
    scanToTheEnd(text);

    SourceScanner scanner(text.c_str());
    DynString collected;
    collectCheckedBracketedText(scanner, collected, ScanTokenCode::closeBrace);
    isBalancedBlockText(text.c_str());

    std::size_t half = text.size() / 2;
    parameterListsDiffer(text.substr(0, half).c_str(), text.substr(half).c_str());
    DynString indented = DynString::fromChars(text.c_str());
    removeCommonIndent(indented);
    return 0;
}
