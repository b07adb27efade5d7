// Fuzz target: a class pasted from the clipboard or dropped, with its members, code
// items, data types and nested classes. Any bytes give a pasted class or a refused
// paste that leaves the document as it was, never a crash; a class that was pasted
// copies and pastes again.
#include "ClipboardRecords.h"

#include "document/ModelDocument.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace modelyard;

// A paste of one class record into a new class: all or nothing.
ModelClass* pasteClass(ModelDocument& document, fuzzing::ClipboardArchives& in)
{
    PasteGuard guard(document);
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName("Pasted");
    ClassNumberTable table;
    std::int32_t counter = 0;
    if (readClassFromArchive(*modelClass, in.main, in.dataTypes, in.nested, table, counter))
        return modelClass;
    guard.undo();
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::ClipboardArchives in;
    fuzzing::splitClipboardInput(data, size, in);
    ModelDocument document;
    const std::int32_t classesBefore = document.classes().count();
    ModelClass* pasted = pasteClass(document, in);
    if (!pasted) {
        if (document.classes().count() != classesBefore)
            std::abort();
        return 0;
    }

    fuzzing::ClipboardArchives out;
    for (MemoryArchive* archive : out.all())
        archive->beginWrite();
    writeClassToArchive(*pasted, out.main, out.dataTypes, out.nested, ClassNumberTable());
    const std::string copied = fuzzing::joinClipboardArchives(out);
    fuzzing::ClipboardArchives again;
    fuzzing::splitClipboardInput(reinterpret_cast<const std::uint8_t*>(copied.data()), copied.size(), again);
    ModelDocument other;
    if (!pasteClass(other, again))
        std::abort();
    return 0;
}
