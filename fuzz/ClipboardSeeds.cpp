// Writes the seed corpora of the clipboard fuzz targets: copies of classes and members
// of a small model, one of each kind of member, in the targets' input form.
// Usage: clipboard_seeds <corpus folder>; writes ClipboardClassFuzz/,
// ClipboardMemberFuzz/ and ClipboardPasteFuzz/ below it.
#include "ClipboardRecords.h"

#include "model/SourceModule.h"
#include "document/ItemClipboard.h"
#include "document/ModelDocument.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "model/NamedTypeEntry.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace modelyard;

// A null holder gives a top-level class; a nested one is given the member that stands for it in
// the enclosing class.
ModelClass* addClass(ModelDocument& document, const char* name, ClassMember* holder = nullptr)
{
    auto* modelClass = new ModelClass(&document, holder);
    document.addItem(modelClass);
    modelClass->setName(name);
    return modelClass;
}

// Passing the owner to the constructor is the only step that ties the member to its class. The
// type code is set here, before the caller fills in what belongs to that kind, such as the data
// type item or the nested class.
ClassMember* addMember(ModelClass* owner, const char* name, std::int32_t code)
{
    auto* member = new ClassMember(owner);
    member->setName(name);
    member->setTypeCode(code);
    return member;
}

// A file that can't be opened leaves the stream failed, so the write does nothing and the result
// is false. An existing seed of the same name is replaced.
bool writeSeed(const std::filesystem::path& file, fuzzing::ClipboardArchives& archives)
{
    // An archive without records still takes its four count bytes: 10 bytes of records in main
    // alone give 4 + 10 + 4 + 4 = 22 bytes.
    std::string bytes = fuzzing::joinClipboardArchives(archives);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Readies all three archives, since the content of a class or member decides which of them its
// record needs. The record writers are called after this; the copy functions further down are
// called without it.
void beginWrite(fuzzing::ClipboardArchives& archives)
{
    for (MemoryArchive* archive : archives.all())
        archive->beginWrite();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus(argv[1]);
    const std::filesystem::path classes = corpus / "ClipboardClassFuzz";
    const std::filesystem::path members = corpus / "ClipboardMemberFuzz";
    const std::filesystem::path payloads = corpus / "ClipboardPasteFuzz";
    // Folders that already exist are no error, so seeds can be written into a corpus in use.
    std::filesystem::create_directories(classes);
    std::filesystem::create_directories(members);
    std::filesystem::create_directories(payloads);

    ModelDocument document;
    // Registered before any member is built, because price looks the entry up by name.
    document.namedTypes().append(new NamedTypeEntry("Money", 3));
    auto* module = new SourceModule(document, "orders");
    ModelClass* customer = addClass(document, "Customer");
    ModelClass* order = addClass(document, "Order");
    order->setComment("an order");
    order->setTemplate(true);
    order->setTemplateParameters("class T");

    ClassMember* id = addMember(order, "id", 1);
    id->setInitialValue("0");
    id->setStatic(true);
    ClassMember* buyer = addMember(order, "buyer", MemberTypeCode::classType);
    buyer->setReferencedClass(customer);
    buyer->setMultiplicity("0..*");
    buyer->setModule(module);
    ClassMember* total = addMember(order, "total", MemberTypeCode::operation);
    total->setReturnType("int");
    total->setParameterText("int a, char b = 'x'");
    total->setBody("return a;");
    ClassMember* colour = addMember(order, "Colour", MemberTypeCode::dataType);
    colour->typeItem()->setForm(DataTypeForm::enumeration);
    colour->typeItem()->appendLiteral("red");
    colour->typeItem()->appendLiteral("blue");
    colour->typeItem()->syncNameWithMember();
    ClassMember* price = addMember(order, "price", MemberTypeCode::namedTypeEntry);
    price->setNamedTypeEntry(document.findNamedType("Money"));
    price->setNamedTypeText("Money");
    // Nesting is linked from both sides: the class is made with the member as its holder, then the
    // member is given the class.
    ClassMember* line = addMember(order, "Line", MemberTypeCode::nestedClass);
    ModelClass* nested = addClass(document, "Line", line);
    line->setNestedClass(nested);
    addMember(nested, "quantity", 1)->setInitialValue("1");
    ClassMember* include = addMember(order, "", MemberTypeCode::include);
    include->setIncludedModule(module);
    auto* code = new ClassCodeItem("helper");
    code->setBody("return 0;");
    order->addCodeItem(code);

    bool written = true;
    for (ModelClass* modelClass : {order, customer}) {
        fuzzing::ClipboardArchives archives;
        beginWrite(archives);
        writeClassToArchive(*modelClass, archives.main, archives.dataTypes, archives.nested, ClassNumberTable());
        // writeSeed stands before "&& written", so one failed file doesn't stop the later ones,
        // yet the failure still reaches the exit code.
        written = writeSeed(classes / (std::string(modelClass->name().chars()) + ".bin"), archives) && written;
    }
    // The referenced class is number 1 of the copy, as the member target's paste table has it.
    ClassNumberTable copyTable;
    // One entry is enough: buyer is the only member here with a referenced class, and that class
    // is customer.
    copyTable.append(customer);
    for (ClassMember* member : {id, buyer, total, colour, price, line, include}) {
        fuzzing::ClipboardArchives archives;
        beginWrite(archives);
        writeMemberToArchive(*member, archives.main, archives.dataTypes, archives.nested, copyTable);
        // The include member has an empty name, which would give a file called just ".bin".
        std::string name = member == include ? "include" : member->nameRef().chars();
        written = writeSeed(members / (name + ".bin"), archives) && written;
    }

    // Whole payloads: the classes of a Copy command (with an inheritance link and a
    // relation between them), the members of a member copy, the data types of a copy.
    document.addBaseLink(customer, order, 0, 1, "Customer", 0);
    // Made only after the class and member seeds are written, so the link and the relation can
    // show up in the payload seeds alone.
    document.createRelationForMember(order, buyer, nullptr);
    {
        fuzzing::ClipboardArchives archives;
        ItemList list;
        list.append(order);
        list.append(customer);
        // If the copy is refused, no file is written and the run counts as failed.
        written = copyItems(document, list, archives.main) && writeSeed(payloads / "classes.bin", archives) && written;
    }
    {
        fuzzing::ClipboardArchives archives;
        ItemList list;
        list.assignFrom(order->members());
        // The archives go in as nested, data types, main, the reverse of the record writers' order
        // and the same as pasteItems takes them.
        copyMembers(*order, list, archives.nested, archives.dataTypes, archives.main);
        list.detachAll();
        written = writeSeed(payloads / "members.bin", archives) && written;
    }
    {
        fuzzing::ClipboardArchives archives;
        ItemList list;
        list.append(colour->typeItem());
        // Data types go into the main archive, as the paste target reads them from there in its
        // last step.
        copyDataTypeItems(list, archives.main);
        list.detachAll();
        written = writeSeed(payloads / "datatypes.bin", archives) && written;
    }
    // This state is reached without the document, so it is reset while the document and its items
    // still exist.
    itemTransferState().reset();
    return written ? 0 : 1;
}
