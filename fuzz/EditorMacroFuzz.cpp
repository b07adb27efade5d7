// Fuzz target: a macro file as the editor reads it. A file of whole records
// reads as steps that write back to the same bytes; any other length reads as
// no steps at all.
#include "editor/EditorView.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace modelyard;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<MacroStep> steps;
    bool read = EditorView::readMacro(bytes, steps);
    if (read != (size % 3 == 0))
        std::abort();
    if (!read && !steps.empty())
        std::abort();
    if (read && EditorView::macroBytes(steps) != bytes)
        std::abort();
    return 0;
}
