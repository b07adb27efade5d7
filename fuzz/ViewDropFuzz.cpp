// Fuzz target: items dropped on or pasted into an entity view: a class archive (a
// count, then each class's name and record), the data types, and a member archive (a
// count, then member records) for the class under the drop. Any bytes paste whole or
// leave the document and the class as they were, never a crash.
#include "ClipboardRecords.h"

#include "document/ModelDocument.h"
#include "model/ModelClass.h"
#include "views/ViewClipboard.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace modelyard;
    fuzzing::ClipboardArchives in;
    fuzzing::splitClipboardInput(data, size, in);
    ModelDocument document;
    auto* target = new ModelClass(&document);
    document.addItem(target);
    target->setName("Target");
    const std::int32_t classesBefore = document.classes().count();
    const std::int32_t membersBefore = target->members().count();
    if (!pasteItems(document, target, ItemArchives{&in.nested, &in.main, &in.dataTypes})) {
        if (document.classes().count() != classesBefore || target->members().count() != membersBefore)
            std::abort();
    }
    return 0;
}
