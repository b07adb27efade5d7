// Fuzz target: arbitrary bytes analysed as a module text into a fresh document (the
// model layers, which need no application), then
// once more over what the first reading made. Neither may crash or hang, and no
// class may come to hold itself through its nesting.
#include "foundation/ScannerTables.h"
#include "foundation/SourceScanner.h"
#include "model/SourceModule.h"
#include "document/ModelDocument.h"
#include "foundation/ItemList.h"
#include "model/ModelClass.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace modelyard;

namespace {

void checkNesting(ModelDocument& document)
{
    const std::int32_t count = document.classes().count();
    for (ItemListIter it(document.classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        std::int32_t steps = 0;
        for (ModelClass* outer = modelClass->outerClass(); outer; outer = outer->outerClass()) {
            if (outer == modelClass || ++steps > count)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (initScannerTables(), true);
    (void)loaded;
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, std::min(text.find('\0'), std::size_t(SourceScanner::maxTextLength)));
    ModelDocument document;
    SourceModule* module = SourceModule::cloneFrom(*document.ensureDefaultModule(), "fuzzed");
    document.analyseModuleText(module, text.c_str());
    checkNesting(document);
    document.analyseModuleText(module, text.c_str());
    checkNesting(document);
    return 0;
}
