/*
 * Tests that write classes and members of one document into three memory archives, carry the bytes
 * over as a transfer and paste them into a second document. Write calls fill an Archives, Received
 * reloads its bytes, and pasteClass() or pasteMember() reads them under a PasteGuard that is
 * undone when the read fails. The cases cover what crosses over, how clashing names are changed,
 * and that a damaged record leaves the target as it was. The last test uses no archives: it moves
 * a class straight into the target.
 */
#include "foundation/MemoryArchive.h"
#include "model/ClassCodeItem.h"
#include "model/ModelRecords.h"
#include "model/ModelTexts.h"
#include "support/ModelComparison.h"
#include "support/ModelFixtures.h"
#include "support/SampleModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The three archives of one copy.
struct Archives {
    Archives()
    {
        // All three are opened for writing here, so a test can write records straight after
        // construction.
        for (MemoryArchive* archive : {&main, &dataTypes, &nested})
            archive->beginWrite();
    }
    MemoryArchive main;
    MemoryArchive dataTypes;
    MemoryArchive nested;
};

// What another process receives: the bytes of an archive, possibly only the first
// `keep` bytes of its records.
void receive(MemoryArchive& sent, MemoryArchive& received, std::uint32_t keep = ~0u)
{
    std::unique_ptr<char[]> bytes = sent.transferBytes();
    // The first 4 bytes of a transfer hold the count of the bytes after them, so a used size of
    // 104 means 100 bytes of records.
    const std::uint32_t records = sent.usedSize() - 4;
    MemoryArchive cut;
    cut.beginWrite();
    // The shortened records go into an archive of their own, which gives them a matching count.
    // loadTransfer() therefore accepts them, and the cut shows only when the records are read.
    // With 100 bytes of records, a keep of 10 passes on 10 bytes and the default passes on all
    // 100.
    cut.writeBytes(bytes.get() + 4, std::min(records, keep));
    std::unique_ptr<char[]> cutBytes = cut.transferBytes();
    // A failed ASSERT leaves only this function; the calling test runs on with an archive that was
    // not loaded.
    ASSERT_TRUE(received.loadTransfer(cutBytes.get(), cut.usedSize()));
}

struct Received {
    // Only the main archive can be cut here. One Archives can be received many times, each time
    // with another length.
    explicit Received(Archives& sent, std::uint32_t keepMain = ~0u)
    {
        receive(sent.main, main, keepMain);
        receive(sent.dataTypes, dataTypes);
        receive(sent.nested, nested);
    }
    MemoryArchive main;
    MemoryArchive dataTypes;
    MemoryArchive nested;
};

// What a document holds, to see that a refused paste left it alone.
std::vector<std::string> contentsOf(RecordingDocument& document)
{
    // Classes are listed with their member counts, so a leftover member shows as well as a
    // leftover class.
    std::vector<std::string> names;
    for (ItemListIter it(document.classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        names.push_back(std::string("class ") + modelClass->fullName().chars() + " " +
                        std::to_string(modelClass->members().count()));
    }
    for (ItemListIter it(document.modules()); it.valid();)
        names.push_back(std::string("module ") + static_cast<SourceModule*>(it.advance())->name().chars());
    // A refused paste must not leave the document marked as modified either.
    names.push_back(document.isModified() ? "modified" : "unmodified");
    return names;
}

// A paste of one class record into a new class of that name: all or nothing.
ModelClass* pasteClass(RecordingDocument& document, Received& in, const char* name)
{
    // The guard has to exist before the class is made, so that undo() takes back the class along
    // with whatever the reading added.
    PasteGuard guard(document);
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    // An empty table means that no class was pasted before this one, so references to other
    // classes are settled by name.
    ClassNumberTable table;
    std::int32_t counter = 0;
    if (readClassFromArchive(*modelClass, in.main, in.dataTypes, in.nested, table, counter))
        return modelClass;
    guard.undo();
    return nullptr;
}

ClassMember* pasteMember(RecordingDocument& document, Received& in, ModelClass* target)
{
    PasteGuard guard(document);
    auto* member = new ClassMember(target);
    ClassNumberTable table;
    std::int32_t counter = 0;
    if (readMemberFromArchive(*member, in.main, in.dataTypes, in.nested, table, counter))
        return member;
    // The member is deleted here, before undo(), while pasteClass() leaves its class to the guard.
    delete member;
    guard.undo();
    return nullptr;
}

void copyMember(ClassMember& member, Archives& out)
{
    // The empty table numbers no class of the copy, so the pasted member has to find the class it
    // refers to by name.
    writeMemberToArchive(member, out.main, out.dataTypes, out.nested, ClassNumberTable());
}

class ClipboardRecordsTest : public ::testing::Test {
protected:
    ClipboardRecordsTest()
    {
        buildModel(source, true);
        // The class exists only once buildModel() has filled the source, so the pointer is set
        // here and not at its declaration.
        order = source.findClass("Order");
        target.namedTypes().append(new NamedTypeEntry("Money", 3));
        // The constructor enters the module in the target, where findModule("orders") finds it
        // without a further call.
        new SourceModule(target, "orders");
    }

    RecordingDocument source;
    RecordingDocument target;
    ModelClass* order;
};

TEST_F(ClipboardRecordsTest, AClassWithANestedClassCrossesIntoAnotherDocument)
{
    auto* code = new ClassCodeItem("helper");
    code->setBody("return 0;");
    order->addCodeItem(code);
    Archives out;
    writeClassToArchive(*order, out.main, out.dataTypes, out.nested, ClassNumberTable());
    Received in(out);
    ModelClass* copy = pasteClass(target, in, "Order");
    ASSERT_NE(copy, nullptr);
    // Reading all three archives to their ends shows that writer and reader agree on the fields; a
    // byte left over would mean that the reader skipped something.
    EXPECT_FALSE(in.main.notAtEnd());
    EXPECT_FALSE(in.nested.notAtEnd());
    EXPECT_FALSE(in.dataTypes.notAtEnd());

    // A pasted member is declared nowhere and frames its verbatim text, and a pasted
    // class keeps the modules its creator gave it: take those out of the comparison.
    for (ItemListIter it(order->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        member->setModule(nullptr);
        member->setVerbatimFramed(true);
    }
    // These changes are made to the original after the paste, so they cannot reach the copy.
    order->setSecondModule(nullptr);
    expectSameClass(*copy, *order, true);
    ModelClass* line = target.findClass("Order::Line");
    ASSERT_NE(line, nullptr);
    // The pasted member must point to the very class found under the qualified name, not to a
    // second one.
    EXPECT_EQ(copy->findMember("Line", MemberTypeCode::nestedClass)->nestedClass(), line);
    expectSameClass(*line, *source.findClass("Order::Line"), true);
    // The class a member refers to is made, not generated, when the target lacks it.
    ModelClass* customer = target.findClass("Customer");
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(customer->isNotGenerated());
}

// Each paste leaves its member in Other, so the order of the rows matters: buyer and buyer_1 are
// taken at the start, the first paste gets buyer_2 and the next buyer_3. Data types take a bare
// number (Colour1, Colour2), a nested class a trailing underscore (Line_).
TEST_F(ClipboardRecordsTest, PastedNamesAreMadeUnique)
{
    ModelClass* other = target.makeClass("Other");
    makeMember(other, "buyer", MemberTypeCode::classType);
    makeMember(other, "buyer_1", MemberTypeCode::classType);
    const struct {
        const char* name;
        std::int32_t code;
        const char* pasted;
    } cases[] = {{"buyer", MemberTypeCode::classType, "buyer_2"},   {"buyer", MemberTypeCode::classType, "buyer_3"},
                 {"Colour", MemberTypeCode::dataType, "Colour"},    {"Colour", MemberTypeCode::dataType, "Colour1"},
                 {"Colour", MemberTypeCode::dataType, "Colour2"},   {"Line", MemberTypeCode::nestedClass, "Line"},
                 {"Line", MemberTypeCode::nestedClass, "Line_"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        Archives out;
        copyMember(*order->findMember(c.name, c.code), out);
        Received in(out);
        ClassMember* pasted = pasteMember(target, in, other);
        ASSERT_NE(pasted, nullptr);
        EXPECT_STREQ(pasted->nameRef().chars(), c.pasted);
    }
    // The data type or class behind a member takes the new name too, qualified by the class it was
    // pasted into.
    EXPECT_STREQ(target.findTypeByName("Other::Colour1")->nameRef().chars(), "Other::Colour1");
    EXPECT_NE(target.findClass("Other::Line_"), nullptr);

    // A constructor is named after its class, so it takes the name of the class it lands in: Order
    // becomes Other.
    ClassMember* constructor = makeMember(order, "Order", MemberTypeCode::operation);
    Archives out;
    copyMember(*constructor, out);
    Received in(out);
    EXPECT_STREQ(pasteMember(target, in, other)->nameRef().chars(), "Other");
}

TEST_F(ClipboardRecordsTest, ANestedClassMemberWithoutItsClass)
{
    // The member has the nested class type but no class behind it. The paste must still succeed,
    // with a null pointer, and read whatever the writer put into the nested archive.
    ClassMember* empty = makeMember(order, "Hollow", MemberTypeCode::nestedClass);
    Archives out;
    copyMember(*empty, out);
    Received in(out);
    ModelClass* other = target.makeClass("Other");
    ClassMember* pasted = pasteMember(target, in, other);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->nestedClass(), nullptr);
    EXPECT_FALSE(in.nested.notAtEnd());
}

TEST_F(ClipboardRecordsTest, ARecordCutAnywhereIsRefusedAndChangesNothing)
{
    Archives out;
    writeClassToArchive(*order, out.main, out.dataTypes, out.nested, ClassNumberTable());
    const std::uint32_t size = out.main.usedSize() - 4;
    const std::vector<std::string> before = contentsOf(target);
    // Tries every strict prefix of the main archive, from 0 bytes to size - 1; a keep equal to
    // size would be the whole record.
    for (std::uint32_t keep = 0; keep < size; ++keep) {
        SCOPED_TRACE(keep);
        Received in(out, keep);
        EXPECT_EQ(pasteClass(target, in, "Order"), nullptr);
        // The same target serves all rounds, so the test stops at the first one that leaves
        // something behind; later rounds would only report the same leftovers.
        ASSERT_EQ(contentsOf(target), before);
    }
}

TEST_F(ClipboardRecordsTest, ANestedArchiveCutShortIsRefused)
{
    Archives out;
    writeClassToArchive(*order, out.main, out.dataTypes, out.nested, ClassNumberTable());
    const std::vector<std::string> before = contentsOf(target);
    Received in(out);
    // Received has already loaded the nested archive in full, so it is emptied before the short
    // load. The main archive stays whole, and the refusal has to come from the nested one.
    in.nested.clear();
    receive(out.nested, in.nested, 10);
    EXPECT_EQ(pasteClass(target, in, "Order"), nullptr);
    EXPECT_EQ(contentsOf(target), before);
}

TEST_F(ClipboardRecordsTest, LyingCountsAndWrongMarkersAreRefused)
{
    const std::vector<std::string> before = contentsOf(target);
    Archives lying;
    lying.main.writeInt(1);  // the marker of a class record
    for (int i = 0; i < 4; ++i)
        lying.main.writeChars("");
    lying.main.writeInt(0);
    lying.main.writeByte(0);
    // A real stamp keeps the record well formed up to the member count. Nothing follows that
    // count, so the reader must stop when the bytes run out, not after a million rounds.
    source.findClass("Customer")->putStamp(lying.main);
    lying.main.writeInt(1000000);  // members that are not there
    Received in(lying);
    EXPECT_EQ(pasteClass(target, in, "Order"), nullptr);
    EXPECT_EQ(contentsOf(target), before);

    // A member record is not a class record, and the other way round.
    Archives member;
    copyMember(*order->findMember("buyer", MemberTypeCode::classType), member);
    Received memberIn(member);
    EXPECT_EQ(pasteClass(target, memberIn, "Order"), nullptr);
    Archives classRecord;
    writeClassToArchive(*order, classRecord.main, classRecord.dataTypes, classRecord.nested, ClassNumberTable());
    Received classIn(classRecord);
    EXPECT_EQ(pasteMember(target, classIn, target.makeClass("Other")), nullptr);
}

TEST_F(ClipboardRecordsTest, ReferencedClassesOfTheCopyComeFromThePasteTable)
{
    // The two tables pair classes by position: Customer is first in the copy table and
    // PastedCustomer first in the paste table, so the reference lands on PastedCustomer. No name
    // is looked up, and so no Customer appears in the target.
    ClassNumberTable copyTable;
    copyTable.append(source.findClass("Customer"));
    Archives out;
    writeMemberToArchive(*order->findMember("buyer", MemberTypeCode::classType), out.main, out.dataTypes, out.nested,
                         copyTable);
    Received in(out);
    ModelClass* pastedCustomer = target.makeClass("PastedCustomer");
    ClassNumberTable pasteTable;
    pasteTable.append(pastedCustomer);
    std::int32_t counter = 0;
    auto* member = new ClassMember(target.makeClass("Other"));
    ASSERT_TRUE(readMemberFromArchive(*member, in.main, in.dataTypes, in.nested, pasteTable, counter));
    EXPECT_EQ(member->referencedClass(), pastedCustomer);
    EXPECT_EQ(target.findClass("Customer"), nullptr);
}

// A merge moves the class with its members: the class keeps its texts and takes the
// kind and modules of their names in the target, a member keeps all but its column
// fields, and the class a member refers to is found or made there by name.
TEST_F(ClipboardRecordsTest, MergeMovesAMemberButNotItsColumnFields)
{
    // The move keeps the objects themselves, so pointers taken from the source still hold
    // afterwards. The member count has to be read before the move.
    ClassMember* column = order->findMember("id", 1);
    ClassMember* buyer = order->findMember("buyer", MemberTypeCode::classType);
    const std::int32_t memberCount = order->members().count();
    moveClassInto(*order, target, "Order2");
    ASSERT_EQ(target.findClass("Order2"), order);
    EXPECT_EQ(source.findClass("Order"), nullptr);

    EXPECT_EQ(column->ownerClass(), order);
    EXPECT_STREQ(column->nameRef().chars(), "id");
    EXPECT_STREQ(column->extraInitText().chars(), "extra");
    EXPECT_TRUE(column->auxFlag());
    // The key flag and the column type are the column fields that are reset, while the extra text
    // and the flag checked above stay.
    EXPECT_FALSE(column->isKey());
    EXPECT_STREQ(column->columnTypeText().chars(), "");

    ASSERT_NE(buyer->referencedClass(), nullptr);
    // The document is checked as well as the name, because a pointer left on the source's Customer
    // would show the same name.
    EXPECT_EQ(buyer->referencedClass()->document(), &target);
    EXPECT_STREQ(buyer->referencedClass()->fullName().chars(), "Customer");
    EXPECT_TRUE(buyer->referencedClass()->isNotGenerated());
    EXPECT_EQ(buyer->module(), target.findModule("orders"));
    // A missing module is null on both sides of the comparison above and would pass it; the name
    // check rules that out.
    EXPECT_EQ(nameOf(buyer->module()), "orders");

    EXPECT_STREQ(order->comment().chars(), "an order");
    EXPECT_TRUE(order->isTemplate());
    EXPECT_EQ(order->secondModule(false), target.findModule("orders"));
    EXPECT_EQ(nameOf(order->secondModule(false)), "orders");
    EXPECT_EQ(order->assignedItem(), target.namedKinds().at(2));
    EXPECT_STREQ(order->assignedItem()->name().chars(),
                 static_cast<NamedValue*>(target.namedKinds().at(2))->name().chars());
    // Its own members, each once, and no other.
    EXPECT_EQ(order->members().count(), memberCount);
}

}  // namespace
}  // namespace modelyard
