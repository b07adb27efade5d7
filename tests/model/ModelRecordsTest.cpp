/*
 * Checks how classes and members are written to model files and read back, in the current layout
 * and in those of earlier file versions. Round trips save a built model and compare the copy field
 * by field; the tests of old versions write a record row by row as that version laid it out and
 * let the loader read it. The loader consults a version and a magic that are set globally, so they
 * are set before a read and restored after each test. Classes are referred to by their numbers in
 * a ClassNumberTable, which is why the classes must be read before the members.
 */
#include "app/Application.h"
#include "foundation/TimeClock.h"
#include "app/UserRecord.h"
#include "model/SourceModule.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "model/ModelTexts.h"
#include "model/NamedTypeEntry.h"
#include "support/ModelComparison.h"
#include "support/ModelFixtures.h"
#include "support/SampleModel.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace modelyard {
namespace {

DynString text(const char* chars)
{
    return DynString::fromChars(chars);
}

// Writes the five fields of a stamp in file order. The names and times are fixed and differ from
// one another, so a test can tell a stamp that was read from one that was newly made.
void writeStampRecord(FileStream& out)
{
    binWriteString(out, text("ann"));
    binWriteInt32(out, 1000);
    binWriteString(out, text("design"));
    binWriteString(out, text("bob"));
    binWriteInt32(out, 2000);
}

// The class and member sections as the model file lays them out: per class its name,
// the nesting flag and the outer class's full name before the record; per member the
// number of its owner class before the record.
void writeModel(RecordingDocument& document, FileStream& out)
{
    // A class's position in this table, counted from 1, is its number in the file. Owner numbers
    // and references to nested classes both rely on it.
    ClassNumberTable table;
    for (ItemListIter it(document.classes()); it.valid();)
        table.append(static_cast<ModelClass*>(it.advance()));
    binWriteInt16(out, table.count());
    // Summed up while the classes are written, because the count has to stand before the first
    // member record.
    std::int32_t memberCount = 0;
    for (std::int32_t n = 1; n <= table.count(); ++n) {
        ModelClass* modelClass = table.classAt(n);
        binWriteString(out, modelClass->name());
        binWriteBool16(out, modelClass->isNested() ? 1 : 0);
        binWriteString(out, modelClass->outerClass() ? modelClass->outerClass()->fullName() : DynString());
        saveClass(*modelClass, out);
        memberCount += modelClass->members().count();
    }
    binWriteInt16(out, memberCount);
    for (std::int32_t n = 1; n <= table.count(); ++n) {
        for (ItemListIter it(table.classAt(n)->members()); it.valid();) {
            binWriteInt32(out, n);
            saveClassMember(*static_cast<ClassMember*>(it.advance()), out, table);
        }
    }
}

// Takes the fields in the order writeModel puts them. The classes join the table in file order, so
// each gets the number it had when written.
void readModel(RecordingDocument& document, FileStream& in)
{
    ClassNumberTable table;
    std::int32_t count = 0;
    binReadInt16(in, count);
    for (std::int32_t n = 0; n < count; ++n) {
        DynString name;
        binReadString(in, name);
        std::uint8_t nested = 0;
        binReadBool16(in, nested);
        // Read just to move past it: a nested class finds its place through the member that holds
        // it, not through this name.
        DynString outer;
        binReadString(in, outer);
        auto* modelClass = new ModelClass(&document);
        // The member that holds a nested class comes later in the file, so the class is marked as
        // waiting before it joins the document. Loading that member links the class by its number
        // and gives it its name.
        if (nested)
            modelClass->markHolderPending();
        document.addItem(modelClass);
        loadClass(*modelClass, in);
        // Set after the record, so loadClass works on a class that has no name yet. A nested class
        // is left nameless here until its member is read.
        if (!nested)
            modelClass->setName(name.chars());
        table.append(modelClass);
    }
    binReadInt16(in, count);
    for (std::int32_t n = 0; n < count; ++n) {
        std::int32_t owner = 0;
        binReadInt32(in, owner);
        // By now the table is complete, so the owner number and the number of a nested class can
        // be resolved whichever class they name.
        loadClassMember(*new ClassMember(table.classAt(owner), FromRecord{}), in, table);
    }
}

class ModelRecordsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both settings outlive a test. Left as they were, they would make later tests read by the
        // rules of the last version used here.
        setModelFileVersion(currentModelFileVersion);
        setModelFileMagic(ModelFileMagic::plainWithRelations);
    }

    // A failed ASSERT leaves this function but not the test that called it, which then runs on
    // with whatever file there is. The stream is closed here so that the bytes are in the file
    // before a test reads it.
    void writeFile(const std::function<void(FileStream&)>& write)
    {
        FileStream out;
        ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
        write(out);
        ASSERT_TRUE(out.close());
    }

    // Reads the file with the function under the version and magic; the read must take
    // the whole file.
    void readFile(std::int32_t version, std::int32_t magic, const std::function<void(FileStream&)>& read)
    {
        // The loader picks the rows to expect by version and magic, so both must be set before the
        // read starts.
        setModelFileVersion(version);
        setModelFileMagic(magic);
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        read(in);
        EXPECT_FALSE(in.failed());
        EXPECT_EQ(in.bytesLeft(), 0);
    }

    // Must stay declared before path, whose initialiser asks it for the file name.
    TestFolder folder;
    std::string path = folder.file("model");
};

struct FlavourCase {
    bool a;
    bool b;
};

class ModelRoundTripTest : public ModelRecordsTest, public ::testing::WithParamInterface<FlavourCase> {};

// A document of both flavours is written with an A magic and read back as flavour A;
// its needsDefinition flags are not written, so the other fields must still line up.
TEST_P(ModelRoundTripTest, ClassesAndMembersReadBackFieldByField)
{
    const FlavourCase flavours = GetParam();
    RecordingDocument original;
    original.setFlavours(flavours.a, flavours.b, false);
    // The second argument is false just for the case with both flavours, where needsDefinition is
    // not written and the copy could not match it.
    buildModel(original, !(flavours.a && flavours.b));
    writeFile([&](FileStream& out) { writeModel(original, out); });

    const std::int32_t magic = ModelFileMagic::written(flavours.a, flavours.b);
    RecordingDocument copy;
    copy.setFlavours(ModelFileMagic::isFlavourA(magic), ModelFileMagic::isFlavourB(magic), false);
    // Member records hold named types and modules by name alone, so the copy must have them before
    // the read. Without the entry, a member of type Money would come back as an ordinary type of
    // that name.
    copy.namedTypes().append(new NamedTypeEntry("Money", 3));
    for (ItemListIter it(original.modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (!module->isDefaultModule())
            new SourceModule(copy, module->name().chars());
    }
    readFile(currentModelFileVersion, magic, [&](FileStream& in) { readModel(copy, in); });

    ASSERT_EQ(copy.classes().count(), original.classes().count());
    // The lists count from 1, as the class numbers do.
    for (std::int32_t n = 1; n <= original.classes().count(); ++n) {
        auto* copyClass = static_cast<ModelClass*>(copy.classes().at(n));
        auto* originalClass = static_cast<ModelClass*>(original.classes().at(n));
        expectSameClass(*copyClass, *originalClass, true);
        EXPECT_EQ(copyClass->showsMembers(), originalClass->showsMembers());
        EXPECT_EQ(copyClass->isDerivedCollapsed(), originalClass->isDerivedCollapsed());
        EXPECT_EQ(copyClass->hasMarker(), originalClass->hasMarker());
    }
    auto* order = static_cast<ModelClass*>(copy.classes().at(2));
    EXPECT_TRUE(order->hasMarker());
    // The link must lead to the copy's own third class, which shows that the number in the file
    // was resolved against the table built while reading.
    EXPECT_EQ(order->findMember("Line", MemberTypeCode::nestedClass)->nestedClass(), copy.classes().at(3));
}

INSTANTIATE_TEST_SUITE_P(Flavours, ModelRoundTripTest,
                         ::testing::Values(FlavourCase{false, false}, FlavourCase{true, false}, FlavourCase{false, true},
                                           FlavourCase{true, true}));

TEST_F(ModelRecordsTest, BothFlavoursWriteNoNeedsDefinitionRow)
{
    RecordingDocument both;
    both.setFlavours(true, true, false);
    RecordingDocument onlyA;
    onlyA.setFlavours(true, false, false);
    std::int64_t sizes[2] = {};
    RecordingDocument* documents[2] = {&both, &onlyA};
    for (int i = 0; i < 2; ++i) {
        ClassMember* member = makeMember(documents[i]->makeClass("C"), "m", 1);
        writeFile([&](FileStream& out) { saveClassMember(*member, out, ClassNumberTable()); });
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        // Taken right after opening, bytesLeft is the size of the whole file.
        sizes[i] = in.bytesLeft();
    }
    // The document of flavour A alone is the measure, as needsDefinition belongs to flavour B
    // files. Equal sizes mean that the document of both flavours left the row out.
    EXPECT_EQ(sizes[0], sizes[1]);
}

// A member record of an int member as a file of the version wrote it.
struct OldMember {
    std::int32_t version;
    std::int32_t typeCode = 1;
    // This and the next two flags are not derived from the version, because the magic and the
    // flavours of the reading document decide them too. A test must set them to what the loader
    // will expect, or the read ends out of step.
    bool languageFlags = false;
    bool dataTypeRecord = true;
    bool needsDefinition = false;
    // A number in the class table, written for members of nested class type from version 37 on.
    std::int32_t nestedNumber = 0;
    const char* name = "count";
    std::uint8_t isStatic = 0;
};

// The rows must stand in the loader's order, each behind the version that brought it in. One row
// too many or too few shifts the rows after it, and readFile then finds bytes left over or a
// failed stream.
void writeOldMember(FileStream& out, const OldMember& m)
{
    const std::int32_t v = m.version;
    binWriteString(out, text(m.name));
    binWriteBool16(out, m.isStatic);
    binWriteInt16(out, 1);
    binWriteInt16(out, m.typeCode);
    binWriteString(out, text("c"));
    binWriteBool16(out, 1);
    binWriteString(out, text("long"));
    // From version 40 on the parameters are a list record, before that one string. Both forms hold
    // the same parameter, so the test expects the text int a whatever the version.
    if (v >= 40) {
        ParameterList parameters;
        parameters.parse("int a");
        saveParameterList(parameters, out);
    } else {
        binWriteString(out, text("int a"));
    }
    binWriteString(out, text("b"));
    if (v >= 12) {
        binWriteBool16(out, 1);
        binWriteBool16(out, 1);
    }
    binWriteInt16(out, 4);
    // Before version 13 the multiplicity is a number, and the 7 written here reads back as the
    // text 7.
    if (v >= 13)
        binWriteString(out, text("0..*"));
    else
        binWriteInt16(out, 7);
    binWriteString(out, text("0"));
    binWriteString(out, DynString());
    binWriteString(out, text("nt"));
    binWriteString(out, text("ei"));
    if (v >= 2)
        writeStampRecord(out);
    if (m.languageFlags) {
        for (int i = 0; i < 3; ++i)
            binWriteBool16(out, 1);
    }
    // A record inside the record, with version gates of its own: a flag from 11, a stamp from 3
    // and a last text from 36.
    if (m.dataTypeRecord) {
        binWriteString(out, text("dt"));
        if (v >= 11)
            binWriteBool16(out, 0);
        binWriteInt16(out, 1);
        binWriteString(out, text("d"));
        binWriteString(out, DynString());
        binWriteInt16(out, 0);
        if (v >= 3)
            writeStampRecord(out);
        if (v >= 36)
            binWriteString(out, DynString());
    }
    if (v >= 19) {
        binWriteBool16(out, 1);
        binWriteString(out, text("T"));
    }
    // Depends on the type code and not on the version: a member whose type is a listed entry
    // carries that entry's name at this place.
    if (m.typeCode == MemberTypeCode::namedTypeEntry)
        binWriteString(out, text("Money"));
    if (v >= 23)
        binWriteString(out, text("sc"));
    if (v >= 32)
        binWriteString(out, text("mod"));
    if (v >= 33)
        binWriteBool16(out, 1);
    // Has its place between the rows of versions 33 and 34, although a flag of the case decides
    // whether it is there.
    if (m.needsDefinition)
        binWriteBool16(out, 1);
    if (v >= 34)
        binWriteBool16(out, 1);
    if (v >= 36)
        binWriteString(out, text("orders"));
    if (v >= 37) {
        if (m.typeCode == MemberTypeCode::nestedClass)
            binWriteInt32(out, m.nestedNumber);
        // The framing flag came with version 42 and is written as 0, so such a member reads back
        // unframed. A record of version 41 has no flag, and its member counts as framed.
        if (m.typeCode == MemberTypeCode::verbatim) {
            binWriteString(out, text("raw"));
            if (v >= 42)
                binWriteBool16(out, 0);
        }
    }
    if (v >= 38) {
        binWriteBool16(out, 1);
        binWriteString(out, text("E"));
    }
    if (v >= 46) {
        binWriteBool16(out, 1);
        binWriteBool16(out, 1);
        // The third of these four texts, ct, is the one the version test reads back as the column
        // type.
        for (const char* column : {"k", "dv", "ct", "rt"})
            binWriteString(out, text(column));
        binWriteBool16(out, 1);
    }
}

class OldMemberTest : public ModelRecordsTest {
protected:
    // Writes the record, makes a member in the owner class and loads it from the file. The default
    // table is empty, which is enough as long as the record names no nested class by number.
    ClassMember* readOld(const OldMember& record, std::int32_t magic = ModelFileMagic::plainWithRelations,
                         const ClassNumberTable& table = ClassNumberTable())
    {
        writeFile([&](FileStream& out) { writeOldMember(out, record); });
        // Made as the file reader makes its members: stamped by the record, or as new.
        ClassMember* member = new ClassMember(owner, FromRecord{});
        readFile(record.version, magic, [&](FileStream& in) { loadClassMember(*member, in, table); });
        return member;
    }

    void SetUp() override
    {
        // This name stands in none of the records, so finding it in a stamp proves that the stamp
        // was newly made. The frozen clock lets the tests compare such a stamp's time with
        // currentTime().
        reader.shortName = DynString::fromChars("zoe");
        Application::instance().setCurrentUser(&reader);
        freezeClock();
        // A record without the second comment leaves the member the text new members take.
        document.setNewMemberTextB("second text");
    }
    void TearDown() override
    {
        unfreezeClock();
        Application::instance().resetCurrentUser();
        // The override replaces the base's TearDown, so it has to be called here, or version and
        // magic would stay as the last read left them.
        ModelRecordsTest::TearDown();
    }

    UserRecord reader;
    RecordingDocument document;
    // This class and the module below are made in document while the fixture is constructed, so
    // both must be declared after it.
    ModelClass* owner = document.makeClass("Order");
    SourceModule* orders = new SourceModule(document, "orders");
};

TEST_F(OldMemberTest, EveryVersionGateOfTheRecord)
{
    // Several gates appear with the version itself and an earlier one: at 12 the two operation
    // flags must be read, at 11 they must not. Each pass also checks what the loader fills in
    // where the record has no row.
    for (std::int32_t v : {1, 11, 12, 13, 19, 20, 23, 25, 30, 32, 33, 34, 36, 38, 40, 46, 50}) {
        SCOPED_TRACE(v);
        ClassMember* member = readOld({.version = v, .dataTypeRecord = v >= 17});
        EXPECT_STREQ(member->nameRef().chars(), "count");
        EXPECT_STREQ(member->parameterText(false).chars(), "int a");
        EXPECT_EQ(member->operationFlagB(), v >= 12);
        EXPECT_EQ(member->operationFlagC(), v >= 12);
        EXPECT_STREQ(member->multiplicity(false).chars(), v >= 13 ? "0..*" : "7");
        // A record without a stamp makes a new item: the reader's, now.
        EXPECT_STREQ(member->creator().chars(), v >= 2 ? "ann" : "zoe");
        EXPECT_STREQ(member->modifier().chars(), v >= 2 ? "bob" : "zoe");
        EXPECT_EQ(member->modified(), v >= 2 ? 2000 : currentTime());
        // The type item takes its stamp from the data type record, which these files hold from
        // version 17 on. Hence the limit is 17 here and not 2 as for the member itself.
        EXPECT_STREQ(member->typeItem()->creator().chars(), v >= 17 ? "ann" : "zoe");
        EXPECT_EQ(member->typeItem()->created(), v >= 17 ? 1000 : currentTime());
        EXPECT_STREQ(member->typeItem()->nameRef().chars(), v >= 17 ? "dt" : "");
        EXPECT_EQ(member->isTemplateOperation(), v >= 19);
        EXPECT_STREQ(member->secondComment().chars(), v >= 23 ? "sc" : document.newMemberTextB().chars());
        EXPECT_STREQ(member->modifierText().chars(), v >= 32 ? "mod" : "");
        EXPECT_EQ(member->auxFlag(), v >= 33);
        EXPECT_EQ(member->isReference(), v >= 34);
        // The record holds the name orders, which the loader finds among the document's modules.
        // Earlier records name no module, so the member has none.
        EXPECT_EQ(member->module(), v >= 36 ? orders : nullptr);
        EXPECT_EQ(member->hasThrowsClause(), v >= 38);
        EXPECT_STREQ(member->exceptionList().chars(), v >= 38 ? "E" : ModelText::defaultExceptionList);
        EXPECT_EQ(member->isKey(), v >= 46);
        EXPECT_STREQ(member->columnTypeText().chars(), v >= 46 ? "ct" : "");
        delete member;
    }
}

// Flavours of the reading document, then magic and version of the file, then the optional rows the
// loader must expect. A wrong expectation shows in readFile as bytes left over or missing, even
// where the member's flags agree.
struct MagicCase {
    bool flavourA;
    bool flavourB;
    std::int32_t magic;
    std::int32_t version;
    bool languageFlags;
    bool dataTypeRecord;
    bool needsDefinition;
};

TEST_F(OldMemberTest, FlavourRowsFollowTheDocumentAndTheMagic)
{
    // Document and file must agree on a flavour before its rows are read. At version 17 a flavour
    // A document reads the three language flags from a flavour A file but not from a plain one,
    // and a document without flavours reads none from the flavour A file. For flavour B the
    // needsDefinition row is there at 34 but not at 33, and a plain file of 34 lacks it.
    const MagicCase cases[] = {
        {true, false, ModelFileMagic::plain, 17, false, true, false},
        {true, false, ModelFileMagic::flavourA, 17, true, false, false},
        {true, false, ModelFileMagic::flavourAWithRelations, 18, true, true, false},
        {true, false, ModelFileMagic::flavourB, 17, false, false, false},
        {false, false, ModelFileMagic::flavourA, 17, false, true, false},
        {false, false, ModelFileMagic::plain, 16, false, false, false},
        {false, true, ModelFileMagic::flavourB, 34, false, true, true},
        {false, true, ModelFileMagic::flavourBWithRelations, 33, false, true, false},
        {false, true, ModelFileMagic::plainWithRelations, 34, false, true, false},
    };
    for (const MagicCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.magic << " v" << c.version << " A" << c.flavourA << " B" << c.flavourB);
        document.setFlavours(c.flavourA, c.flavourB, false);
        ClassMember* member = readOld({.version = c.version, .languageFlags = c.languageFlags,
                                       .dataTypeRecord = c.dataTypeRecord, .needsDefinition = c.needsDefinition},
                                      c.magic);
        EXPECT_EQ(member->isTransient(), c.languageFlags);
        EXPECT_EQ(member->needsDefinition(), c.needsDefinition);
        delete member;
    }
}

TEST_F(OldMemberTest, TypeCodePartsOfTheRecord)
{
    // Number 0 names no class: the member gets a new nested class of the document.
    ClassMember* holder = readOld({.version = 37, .typeCode = MemberTypeCode::nestedClass, .name = "Inner"});
    ASSERT_NE(holder->nestedClass(), nullptr);
    EXPECT_TRUE(document.containsClass(holder->nestedClass()));
    EXPECT_STREQ(holder->nestedClass()->fullName().chars(), "Order::Inner");

    // A number of the table links the class read before and names it after the member.
    auto* pending = new ModelClass(&document);
    pending->markHolderPending();
    document.addItem(pending);
    ClassNumberTable table;
    // The owner becomes number 1 and the waiting class number 2, which is the nestedNumber of the
    // record below.
    table.append(owner);
    table.append(pending);
    ClassMember* linked = readOld({.version = 50, .typeCode = MemberTypeCode::nestedClass, .nestedNumber = 2,
                                   .name = "Part"},
                                  ModelFileMagic::plainWithRelations, table);
    EXPECT_EQ(linked->nestedClass(), pending);
    EXPECT_STREQ(pending->fullName().chars(), "Order::Part");

    ClassMember* old = readOld({.version = 41, .typeCode = MemberTypeCode::verbatim});
    EXPECT_STREQ(old->verbatimText().chars(), "raw");
    EXPECT_TRUE(old->isVerbatimFramed());
    ClassMember* framed = readOld({.version = 42, .typeCode = MemberTypeCode::verbatim});
    EXPECT_FALSE(framed->isVerbatimFramed());
}

TEST_F(OldMemberTest, NamedTypesAndTheStaticNewName)
{
    document.namedTypes().append(new NamedTypeEntry("Money", 3));
    ClassMember* known = readOld({.version = 50, .typeCode = MemberTypeCode::namedTypeEntry});
    EXPECT_EQ(known->typeCode(), MemberTypeCode::namedTypeEntry);
    // The member keeps the type code of a listed entry, while the effective code is the entry's
    // own, 3.
    EXPECT_EQ(known->effectiveTypeCode(), 3);
    // The member goes before the list of named types is emptied, so none is left that was read
    // with the entry.
    delete known;
    document.namedTypes().deleteAll();
    // An entry the document lacks: an ordinary type of that name, nothing lost.
    ClassMember* missing = readOld({.version = 50, .typeCode = MemberTypeCode::namedTypeEntry});
    EXPECT_EQ(missing->typeCode(), MemberTypeCode::namedType);
    EXPECT_STREQ(missing->namedTypeText().chars(), "Money");

    const DynString newName = StringCatalog::text(1132);
    // The name is the catalog's text for new members. A static member with that name is given
    // staticNewMemberName on loading, a member that is not static keeps it. The record holds a
    // plain pointer, so newName must live until the record is written.
    ClassMember* renamed = readOld({.version = 50, .name = newName.chars(), .isStatic = 1});
    EXPECT_STREQ(renamed->nameRef().chars(), ModelText::staticNewMemberName);
    ClassMember* kept = readOld({.version = 50, .name = newName.chars()});
    EXPECT_STREQ(kept->nameRef().chars(), newName.chars());
}

TEST_F(OldMemberTest, ATruncatedRecordFailsTheStream)
{
    writeFile([&](FileStream& out) { writeOldMember(out, {.version = 50}); });
    FileStream whole;
    ASSERT_TRUE(whole.open(path.c_str(), FileAccess::read));
    // The whole record is measured and read back first, so that exactly its first half can be
    // written over it.
    const std::int64_t size = whole.bytesLeft();
    whole.close();
    std::string bytes(std::size_t(size), '\0');
    {
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        in.readSome(bytes.data(), bytes.size());
    }
    writeFile([&](FileStream& out) { binWriteBytes(out, bytes.data(), bytes.size() / 2); });
    auto* member = new ClassMember(owner);
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
    // Loaded directly, because readFile expects a read that does not fail and takes the whole
    // file.
    loadClassMember(*member, in, ClassNumberTable());
    EXPECT_TRUE(in.failed());
}

// A class record as a file of the version wrote it.
void writeOldClass(FileStream& out, std::int32_t v, const std::string& firstPath)
{
    binWriteString(out, text("comment"));
    // The module rows have three layouts: two file paths from version 10 to 24, a module name
    // among texts that the loader skips from 25 to 35, and the shorter form from 36 on. Below 10
    // there are none. The number 2 and the flag after it come back as optionWord and
    // isNotGenerated.
    if (v >= 10 && v < 25) {
        binWriteString(out, text(firstPath.c_str()));
        binWriteString(out, text("second/path.cpp"));
    } else if (v >= 25 && v < 36) {
        binWriteString(out, text("orders"));
        binWriteString(out, text("ignored"));
        binWriteString(out, text("ignored"));
        binWriteInt16(out, 2);
        binWriteString(out, text("ignored"));
        binWriteBool16(out, 1);
    } else if (v >= 36) {
        binWriteString(out, text("orders"));
        binWriteString(out, DynString());
        binWriteInt16(out, 2);
        binWriteBool16(out, 1);
    }
    // Written without a gate, so this function serves versions whose class records have a stamp;
    // the tests here ask for 5 and above.
    writeStampRecord(out);
    if (v >= 19) {
        binWriteBool16(out, 1);
        binWriteString(out, text("class T"));
        // Matches no item of the document, so the class must end up assigned to the first one,
        // just as when the row is absent before version 19.
        binWriteString(out, text("no such kind"));
    }
    if (v >= 23)
        binWriteString(out, text("second"));
    if (v >= 24) {
        binWriteBool16(out, 1);
        binWriteBool16(out, 1);
    }
    if (v >= 39) {
        binWriteInt16(out, 1);
        binWriteString(out, text("extra"));
    }
    if (v >= 46)
        binWriteString(out, text("tag"));
}

class OldClassTest : public ModelRecordsTest {
protected:
    ModelClass* readOld(std::int32_t version, const std::string& firstPath = "first/path.h")
    {
        writeFile([&](FileStream& out) { writeOldClass(out, version, firstPath); });
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        // Gives the class a member before the load. The version test then counts none, which shows
        // that loadClass empties the class first.
        makeMember(modelClass, "goes", 1);
        readFile(version, ModelFileMagic::plainWithRelations, [&](FileStream& in) { loadClass(*modelClass, in); });
        return modelClass;
    }

    RecordingDocument document;
};

TEST_F(OldClassTest, EveryVersionGateOfTheRecord)
{
    // 5 lies below the module rows, 10 and 20 have the two paths, 30 has the module name with
    // skipped texts, and 38 and later have the short form. Where a row is absent, the checks
    // expect the document's text for new classes or a default of ModelText.
    for (std::int32_t v : {5, 10, 20, 30, 38, 39, 45, 46, 50}) {
        SCOPED_TRACE(v);
        ModelClass* modelClass = readOld(v);
        EXPECT_STREQ(modelClass->comment().chars(), "comment");
        EXPECT_STREQ(modelClass->creator().chars(), "ann");
        EXPECT_EQ(modelClass->members().count(), 0);
        EXPECT_EQ(modelClass->isTemplate(), v >= 19);
        EXPECT_EQ(modelClass->assignedItem(), document.firstItem());
        EXPECT_STREQ(modelClass->secondComment().chars(), v >= 23 ? "second" : document.newClassTextB().chars());
        EXPECT_EQ(modelClass->showsMembers(), v >= 24);
        EXPECT_EQ(modelClass->hasMarker(), v >= 39);
        EXPECT_STREQ(modelClass->extraText().chars(), v >= 39 ? "extra" : ModelText::defaultExtraText);
        EXPECT_STREQ(modelClass->tagText().chars(), v >= 46 ? "tag" : ModelText::defaultTagText);
        EXPECT_EQ(modelClass->optionWord(), v >= 25 ? 2 : 0);
        EXPECT_EQ(modelClass->isNotGenerated(), v >= 25);
        delete modelClass;
    }
}

TEST_F(OldClassTest, BeforeVersion25TheModulesAreNamedAfterTheClass)
{
    ModelClass* modelClass = readOld(20);
    // Read from a file, the class has no name yet: the suffixes alone name the modules.
    SourceModule* declaring = modelClass->declarationUnit().module();
    ASSERT_NE(declaring, nullptr);
    EXPECT_STREQ(declaring->name().chars(), ModelText::oldDeclarationModuleSuffix);
    EXPECT_STREQ(declaring->filePath().chars(), "first/path.h");
    EXPECT_FALSE(declaring->isExcludedFromGeneration());
    ASSERT_NE(modelClass->secondModule(false), nullptr);
    EXPECT_STREQ(modelClass->secondModule(false)->name().chars(), ModelText::oldDefinitionModuleSuffix);
    EXPECT_STREQ(modelClass->secondModule(false)->filePath().chars(), "second/path.cpp");

    // A second class of the same file finds the modules made for the first.
    ModelClass* again = readOld(20);
    // Both classes are nameless while being read, so the same suffix is the module name for both,
    // and the second read must find the existing module rather than make another.
    EXPECT_EQ(again->declarationUnit().module(), declaring);
}

TEST_F(OldClassTest, AnOldPathKeeps127CharactersAndTheRecordStaysInStep)
{
    // Of the 300 characters 127 are kept, but the other 173 must still be taken from the stream.
    // Otherwise the second path and the template flag checked below would be read from the middle
    // of the first path.
    const std::string longPath(300, 'p');
    ModelClass* modelClass = readOld(20, longPath);
    EXPECT_EQ(std::string(modelClass->declarationUnit().module()->filePath().chars()), longPath.substr(0, 127));
    EXPECT_STREQ(modelClass->secondModule(false)->filePath().chars(), "second/path.cpp");
    EXPECT_TRUE(modelClass->isTemplate());
}

TEST_F(OldClassTest, Version30ReadsTheModuleWithItsOldSuffix)
{
    // The record says just orders, while the document's module is called orders.h. At version 30
    // the loader has to match the two.
    auto* orders = new SourceModule(document, "orders.h");
    ModelClass* modelClass = readOld(30);
    EXPECT_EQ(modelClass->declarationUnit().module(), orders);
    EXPECT_EQ(modelClass->optionWord(), 2);
}

TEST_F(ModelRecordsTest, AClassWithoutModuleReadsBackWithoutOne)
{
    RecordingDocument document;
    auto* original = new ModelClass(&document);
    document.addItem(original);
    // A missing module must still take its rows in the file, or the loader, which expects them,
    // would fall out of step and readFile would notice.
    writeFile([&](FileStream& out) { saveClass(*original, out); });
    auto* copy = new ModelClass(&document);
    document.addItem(copy);
    readFile(currentModelFileVersion, ModelFileMagic::plainWithRelations, [&](FileStream& in) { loadClass(*copy, in); });
    expectSameClass(*copy, *original, true);
    EXPECT_EQ(copy->declarationUnit().module(), nullptr);
}

// Numbers come from an index: it must follow every change of the table.
TEST(ClassNumberTable, FindAnswersTheFirstNumberAfterAppendsAndPlacements)
{
    RecordingDocument document;
    ModelClass* classes[4];
    for (ModelClass*& modelClass : classes) {
        modelClass = new ModelClass(&document);
        document.addItem(modelClass);
    }
    ClassNumberTable table;
    table.append(classes[0]);
    table.append(nullptr);
    table.append(classes[1]);
    table.append(classes[0]);
    // The table now holds classes[0] at 1 and 4, nothing at 2 and classes[1] at 3. A class listed
    // twice answers with its lowest number. Neither an absent class nor null is found, although an
    // empty place exists at 2.
    EXPECT_EQ(table.find(classes[0]), 1);
    EXPECT_EQ(table.find(classes[1]), 3);
    EXPECT_EQ(table.find(classes[2]), 0);
    EXPECT_EQ(table.find(nullptr), 0);
    // For a class outside the table the answer is one past the four entries, 5, where find gives
    // 0.
    EXPECT_EQ(classNumberOf(table, classes[2]), 5);

    // Overwriting number 1 moves the answer for classes[0] to its other place, 4. Number 6 lies
    // past the end, so the table has to grow to reach it.
    table.setAt(1, classes[2]);
    table.setAt(6, classes[3]);
    EXPECT_EQ(table.find(classes[0]), 4);
    EXPECT_EQ(table.find(classes[2]), 1);
    EXPECT_EQ(table.find(classes[3]), 6);
    // This puts classes[1] at 7 as well, yet its answer stays 3, the lower number. Emptying place
    // 3 below then makes 7 the first, so the index must not keep numbers that no longer hold.
    table.append(classes[1]);
    EXPECT_EQ(table.find(classes[1]), 3);
    EXPECT_EQ(table.count(), 7);
    table.setAt(3, nullptr);
    EXPECT_EQ(table.find(classes[1]), 7);
}

}  // namespace
}  // namespace modelyard
