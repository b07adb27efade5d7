// Fuzz target: a whole payload pasted into a document, as the Paste commands and the
// drops do: the first archive as the classes of a Paste, then the three archives as
// the members, data types and nested classes of a member drop, then the first archive
// as classes dropped on a class (the entity view's drop on a box), then as data types.
// The entity view's drops and Paste reach the document only through these calls. Any
// bytes give a paste or a refused paste that leaves the document as it was, never a
// crash; what a paste added copies and pastes again.
#include "ClipboardRecords.h"

#include "model/SourceModule.h"
#include "document/ItemClipboard.h"
#include "document/ModelDocument.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace modelyard;

// What a refused paste must leave as it was.
std::string snapshot(ModelDocument& document)
{
    std::string state;
    for (ItemListIter it(document.classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        state += modelClass->fullName().chars();
        state += ':';
        state += std::to_string(modelClass->members().count());
        state += ';';
    }
    state += std::to_string(document.relations().count());
    state += '/';
    state += std::to_string(document.dataTypes().count());
    // Modules are saved with the document, so one a refused paste made would stay.
    for (ItemListIter it(document.modules()); it.valid();) {
        state += ' ';
        state += static_cast<SourceModule*>(it.advance())->name().chars();
    }
    state += document.isModified() ? '+' : '-';
    return state;
}

ModelClass* addClass(ModelDocument& document, const char* name)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    return modelClass;
}

void expectUnchangedUnless(bool pasted, ModelDocument& document, const std::string& before)
{
    if (!pasted && snapshot(document) != before)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::ClipboardArchives in;
    fuzzing::splitClipboardInput(data, size, in);
    itemTransferState().reset();

    // Classes, into a document that has classes of the seeds' names; clashes are
    // renamed without asking.
    ModelDocument document;
    document.setOption753(0);
    addClass(document, "Order");
    ModelClass* target = addClass(document, "Target");
    document.setModified(false);
    std::string before = snapshot(document);
    const std::int32_t classesBefore = document.classes().count();
    const bool pastedClasses = pasteFromClipboard(dropCopyAction, ClassPasteTarget{document, nullptr, nullptr}, in.main);
    expectUnchangedUnless(pastedClasses, document, before);
    if (pastedClasses && document.classes().count() > classesBefore) {
        ItemList copied;
        for (std::int32_t at = classesBefore + 1; at <= document.classes().count(); ++at) {
            auto* modelClass = static_cast<ModelClass*>(document.classes().at(at));
            if (!modelClass->isNested())
                copied.append(modelClass);
        }
        MemoryArchive again;
        if (copied.count() != 0 && copyItems(document, copied, again)) {
            std::unique_ptr<char[]> bytes = again.transferBytes();
            MemoryArchive received;
            received.loadTransfer(bytes.get(), again.usedSize());
            ModelDocument other;
            if (!pasteFromClipboard(dropCopyAction, ClassPasteTarget{other, nullptr, nullptr}, received))
                std::abort();
        }
    }

    // Members, with their nested classes and data types.
    fuzzing::ClipboardArchives drop;
    fuzzing::splitClipboardInput(data, size, drop);
    before = snapshot(document);
    const std::int32_t membersBefore = target->members().count();
    const bool pastedMembers = pasteItems(dropCopyAction, *target, drop.nested, drop.dataTypes, drop.main, nullptr, 0);
    expectUnchangedUnless(pastedMembers, document, before);
    if (pastedMembers && target->members().count() > membersBefore) {
        ItemList members;
        for (std::int32_t at = membersBefore + 1; at <= target->members().count(); ++at)
            members.append(target->members().at(at));
        fuzzing::ClipboardArchives out;
        copyMembers(*target, members, out.nested, out.dataTypes, out.main);
        members.detachAll();
        const std::string copied = fuzzing::joinClipboardArchives(out);
        fuzzing::ClipboardArchives again;
        fuzzing::splitClipboardInput(reinterpret_cast<const std::uint8_t*>(copied.data()), copied.size(), again);
        ModelDocument other;
        ModelClass* into = addClass(other, "Into");
        itemTransferState().reset();
        if (!pasteItems(dropCopyAction, *into, again.nested, again.dataTypes, again.main, nullptr, 0))
            std::abort();
    }

    // Classes alone dropped on a class become nested classes of it.
    fuzzing::ClipboardArchives onClass;
    fuzzing::splitClipboardInput(data, size, onClass);
    MemoryArchive noTypes;
    MemoryArchive noMembers;
    itemTransferState().reset();
    before = snapshot(document);
    expectUnchangedUnless(pasteItems(dropCopyAction, *target, onClass.main, noTypes, noMembers, nullptr, 0), document,
                          before);

    // Data types.
    fuzzing::ClipboardArchives types;
    fuzzing::splitClipboardInput(data, size, types);
    before = snapshot(document);
    expectUnchangedUnless(pasteDataTypeItems(dropCopyAction, document, types.main), document, before);
    itemTransferState().reset();
    return 0;
}
