// Fuzz target: a member pasted from the clipboard or dropped into a class, with its
// data type and nested class, its class reference resolved through the paste table.
// Any bytes give a pasted member or a refused paste that leaves the document as it
// was, never a crash; a member that was pasted copies and pastes again.
#include "ClipboardRecords.h"

#include "document/ModelDocument.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace modelyard;

ModelClass* addClass(ModelDocument& document, const char* name)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    return modelClass;
}

// A paste of one member record into the class, the referenced class being number 1 of
// the paste and the one class the paste has made so far: all or nothing.
ClassMember* pasteMember(ModelDocument& document, fuzzing::ClipboardArchives& in, ModelClass* target,
                         ModelClass* referenced)
{
    PasteGuard guard(document);
    auto* member = new ClassMember(target);
    ClassNumberTable table;
    table.append(referenced);
    std::int32_t counter = table.count();
    if (readMemberFromArchive(*member, in.main, in.dataTypes, in.nested, table, counter))
        return member;
    delete member;
    guard.undo();
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::ClipboardArchives in;
    fuzzing::splitClipboardInput(data, size, in);
    ModelDocument document;
    ModelClass* target = addClass(document, "Target");
    ModelClass* referenced = addClass(document, "Referenced");
    const std::int32_t classesBefore = document.classes().count();
    ClassMember* pasted = pasteMember(document, in, target, referenced);
    if (!pasted) {
        if (document.classes().count() != classesBefore || target->members().count() != 0)
            std::abort();
        return 0;
    }

    fuzzing::ClipboardArchives out;
    for (MemoryArchive* archive : out.all())
        archive->beginWrite();
    ClassNumberTable copyTable;
    copyTable.append(referenced);
    writeMemberToArchive(*pasted, out.main, out.dataTypes, out.nested, copyTable);
    const std::string copied = fuzzing::joinClipboardArchives(out);
    fuzzing::ClipboardArchives again;
    fuzzing::splitClipboardInput(reinterpret_cast<const std::uint8_t*>(copied.data()), copied.size(), again);
    ModelDocument other;
    if (!pasteMember(other, again, addClass(other, "Target"), addClass(other, "Referenced")))
        std::abort();
    return 0;
}
