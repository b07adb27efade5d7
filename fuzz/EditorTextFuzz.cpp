// Fuzz target: a source file in the editor's text store and lexer. The text must
// read back as it was read, and after every edit the colouring that the
// incremental rescan leaves must equal the colouring of a whole scan.
#include "editor/TextStore.h"
#include "editor/TokenScan.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace modelyard;

namespace {

struct ScannedText {
    ScannedText(std::string_view text, SourceLanguage language)
    {
        scan.setLanguage(language);
        store.setText(text);
    }
    TokenScan scan{&store};
    TextStore store{&scan};
};

// The states of every character without the restart mark.
std::string colouring(TextStore& store)
{
    std::string states;
    for (std::int32_t line = 0; line < store.lineCount(); ++line) {
        const char* lineStates = store.states(line);
        for (std::int16_t i = 0; i <= store.lineAt(line)->length(); ++i)
            states.push_back(static_cast<char>(lineStates[i] & 0x7F));
        states.push_back('|');
    }
    return states;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    SourceLanguage language = data[0] & 1 ? SourceLanguage::java : SourceLanguage::cpp;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The edits come from the input's last bytes, the text from the rest.
    std::size_t edits = std::min<std::size_t>(bytes.size() / 4, 8);
    std::string_view script = bytes.substr(bytes.size() - edits * 3);
    std::string_view text = bytes.substr(0, bytes.size() - edits * 3);

    ScannedText scanned(text, language);
    TextStore& store = scanned.store;
    std::string whole = store.wholeText();
    // What was read reads again the same.
    if (ScannedText(whole, language).store.wholeText() != whole)
        std::abort();

    for (std::size_t i = 0; i + 2 < script.size() + 1 && i + 3 <= script.size(); i += 3) {
        auto line = static_cast<std::int32_t>(static_cast<std::uint8_t>(script[i]) % store.lineCount());
        auto column = static_cast<std::int16_t>(static_cast<std::uint8_t>(script[i + 1]));
        char c = script[i + 2];
        TextPosition at(column, line);
        if (c & 0x40)
            store.deleteChar(at);
        else
            store.insertChar(at, c == 0x0A || c == 0x0D ? '\n' : c);
        if (!store.isValid(store.endPosition()))
            std::abort();
        TextPosition from(0, 0), to = store.endPosition();
        TextPosition edit = at;
        edit.line = std::min(edit.line, store.lineCount() - 1);
        edit.column = std::min(edit.column, store.lineAt(edit.line)->length());
        scanned.scan.rescanFrom(edit, from, to);
        // The colouring of a whole scan of the same lines: a fresh store could
        // cut a long line into other pieces.
        std::string incremental = colouring(store);
        scanned.scan.rescanAll();
        if (colouring(store) != incremental)
            std::abort();
        std::int32_t offset = store.positionToOffset(edit);
        if (store.offsetToPosition(offset) != edit)
            std::abort();
    }
    return 0;
}
