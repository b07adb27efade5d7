#include "model/ModelFile.h"

#include "app/Application.h"
#include "model/SourceModule.h"
#include "model/DiagramAnnotation.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitProfile.h"
#include "kit/KitRecordingDevice.h"
#include "model/BaseClassRef.h"
#include "model/MemberTypeCode.h"
#include "model/ViewDefinition.h"
#include "model/ModelRecords.h"
#include "model/ModelTexts.h"
#include "model/TypedefItem.h"
#include "support/ModelComparison.h"
#include "support/ModelFixtures.h"
#include "support/SampleModel.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Where two files first differ, and their lengths: shorter to read than the bytes.
std::string firstDifference(const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    if (at == a.size() && at == b.size())
        return "same";
    return "first difference at " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size());
}

// The bytes of a hand-built file, field by field.
class Bytes {
public:
    Bytes& i16(std::int32_t value)
    {
        bytes.push_back(char(value & 0xFF));
        bytes.push_back(char((value >> 8) & 0xFF));
        return *this;
    }
    Bytes& i32(std::int32_t value)
    {
        return i16(value & 0xFFFF).i16((value >> 16) & 0xFFFF);
    }
    Bytes& text(const std::string& text)
    {
        i32(std::int32_t(text.size() + 1));
        bytes += text;
        bytes.push_back('\0');
        return *this;
    }
    Bytes& raw(const std::string& more)
    {
        bytes += more;
        return *this;
    }
    std::string bytes;
};

// An item's stamp: creator, time, group, modifier, time.
std::string stampBytes()
{
    return Bytes().text("creator").i32(1).text("group").text("modifier").i32(2).bytes;
}

constexpr std::int32_t storedClassTime = 1600000000;
constexpr std::int32_t storedMemberTime = 1600000500;

// The item sections of a hand-built file, each with its count; empty by default.
struct Sections {
    std::string modules = Bytes().i16(0).bytes;
    std::string classes = Bytes().i16(0).bytes;
    std::string links = Bytes().i16(0).bytes;
    std::string codeItems = Bytes().i16(0).bytes;
    std::string units = Bytes().i16(0).bytes;
};

// A plain file of the version as its writer wrote it: the item sections as given, no
// members, data types, views or typedefs, and settings whose flags are 1 and whose texts
// name their field.
std::string oldFile(std::int32_t version, const Sections& sections = {})
{
    Bytes b;
    b.i16(ModelFileMagic::plain).i16(version);
    if (version >= 50)
        b.i32(0);
    if (version >= 25)
        b.raw(sections.modules);
    b.raw(sections.classes).raw(sections.links).i16(0).raw(sections.codeItems).i16(0);
    if (version >= 36)
        b.text("selected");
    else
        for (int i = 0; i < (version >= 25 ? 6 : 4); ++i)
            b.text("legacy");
    if (version >= 4)
        b.text("pathB").text("tool");
    if (version >= 5)
        b.i16(1).text("project");
    if (version >= 6 && version < 36)
        b.text("legacy");
    if (version >= 14)
        b.text("pathA");
    if (version >= 31)
        b.text("altB").text("altA").text("display");
    if (version >= 7)
        b.text("infoA").text("infoB").text("infoC").text("infoD").text("infoE").text("infoF").text("infoG").text(
            "infoH");
    if (version >= 8)
        b.text("title").text("extraA").text("extraB");
    if (version >= 15)
        b.i16(0);
    if (version >= 16)
        b.text("dirA").text("dirB").text(".h").text(".c");
    if (version >= 20)
        b.i16(0);
    if (version >= 21)
        b.i16(1);
    if (version >= 32)
        b.i16(1);
    if (version >= 33)
        b.i16(1);
    if (version >= 26)
        b.i16(1).i16(1).i16(1).text("legacy switch text").i16(1);
    if (version >= 27)
        b.raw(sections.units);
    if (version >= 28)
        b.i16(1).i16(1);
    if (version >= 30)
        b.i32(storedClassTime);
    if (version >= 49)
        b.i32(storedMemberTime);
    if (version >= 35)
        b.i16(99).i16(2).i16(1);
    if (version >= 43)
        b.i16(1);
    if (version >= 46)
        b.i16(1).text("int").text("INTEGER").text("schema").i16(1).i16(1);
    if (version >= 47)
        b.i16(1);
    if (version >= 48)
        b.i16(0).i16(7).i16(5);
    return b.bytes;
}

struct PartsRead {
    ModelFilePartRead main;
    ModelFilePartRead relations;
};

class ModelFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setModelFileVersion(currentModelFileVersion);
        setModelFileMagic(ModelFileMagic::plainWithRelations);
    }

    // The file as a save writes it: the magic, the main part, the relations part.
    std::string save(ModelDocument& document)
    {
        FileStream out;
        EXPECT_TRUE(out.open(path.c_str(), FileAccess::write));
        binWriteInt16(out, ModelFileMagic::written(document.isFlavourA(), document.isFlavourB()));
        const ClassNumberTable classIds = makeClassIdTable(document);
        writeModelFile(document, out, classIds);
        document.saveDocument(out);
        EXPECT_TRUE(out.close());
        EXPECT_FALSE(out.failed());
        return readTextFile(path);
    }

    // The main part of the document as the writer writes it, after its magic.
    std::string mainPart(ModelDocument& document)
    {
        FileStream out;
        EXPECT_TRUE(out.open(path.c_str(), FileAccess::write));
        binWriteInt16(out, ModelFileMagic::plainWithRelations);
        const ClassNumberTable classIds = makeClassIdTable(document);
        writeModelFile(document, out, classIds);
        EXPECT_TRUE(out.close());
        return readTextFile(path);
    }

    // The file read as an open reads it, from bytes written to the file first.
    PartsRead open(RecordingDocument& document, const std::string& bytes)
    {
        writeTextFile(path, bytes);
        FileStream in;
        EXPECT_TRUE(in.open(path.c_str(), FileAccess::read));
        std::int32_t magic = 0;
        binReadInt16(in, magic);
        setModelFileMagic(magic);
        document.setFlavours(ModelFileMagic::isFlavourA(magic), ModelFileMagic::isFlavourB(magic), false);
        PartsRead read{readModelFile(document, in), ModelFilePartRead::whole};
        if (!ModelFileMagic::isPlain(magic) || magic == ModelFileMagic::plainWithRelations)
            read.relations = document.loadDocument(in);
        setModelFileVersion(currentModelFileVersion);
        return read;
    }

    TestFolder folder;
    std::string path = folder.file("model.mdl");
};

struct Flavours {
    bool a;
    bool b;
    bool c;
};

class ModelFileRoundTripTest : public ModelFileTest, public ::testing::WithParamInterface<Flavours> {};

TEST_P(ModelFileRoundTripTest, EveryKindOfItemReadsBackFieldByFieldAndSavesToTheSameBytes)
{
    RecordingDocument original;
    original.setFlavours(GetParam().a, GetParam().b, GetParam().c);
    buildFileModel(original);
    original.setModified(true);
    const std::string bytes = save(original);
    EXPECT_FALSE(original.isModified());

    RecordingDocument copy;
    copy.namedTypes().append(new NamedTypeEntry("Money", 3));
    const PartsRead read = open(copy, bytes);
    EXPECT_EQ(read.main, ModelFilePartRead::whole);
    EXPECT_EQ(read.relations, ModelFilePartRead::whole);
    expectSameDocument(copy, original);
    EXPECT_EQ(firstDifference(save(copy), bytes), "same");
}

INSTANTIATE_TEST_SUITE_P(Flavours, ModelFileRoundTripTest,
                         ::testing::Values(Flavours{false, false, false}, Flavours{true, false, true},
                                           Flavours{false, true, false}));

// Each field is read from the version that added it; before, it keeps what the new
// document had, or the value the reader gives old files.
TEST_F(ModelFileTest, HandBuiltFilesOfEveryThresholdReadAsTheirVersionSays)
{
    for (std::int32_t version : {0, 4, 5, 7, 8, 14, 15, 16, 21, 25, 26, 27, 28, 30, 31, 32, 33, 35, 36, 43, 46, 47,
                                 48, 49, 50, 51}) {
        SCOPED_TRACE("version " + std::to_string(version));
        RecordingDocument document;
        document.setGenOptionA(1);
        document.setEmitOptionFlag(1);
        document.setSchemaText("kept");
        const PartsRead read = open(document, oldFile(version));
        EXPECT_EQ(read.main, ModelFilePartRead::whole);
        const auto textSince = [&](std::int32_t since, const char* stored, const std::string& before) {
            return version >= since ? std::string(stored) : before;
        };
        RecordingDocument made;
        const std::string pathB = textSince(4, "pathB", made.pathTextB().chars);
        const std::string pathA = textSince(14, "pathA", made.pathTextA().chars);
        EXPECT_EQ(document.pathTextB().chars, pathB);
        EXPECT_EQ(document.toolCommand().chars(), textSince(4, "tool", made.toolCommand().chars()));
        EXPECT_EQ(document.projectOptionFlag(), 0);
        EXPECT_EQ(document.projectOptionText().chars, textSince(5, "project", made.projectOptionText().chars));
        EXPECT_EQ(document.pathTextA().chars, pathA);
        EXPECT_EQ(document.altPathTextB().chars, textSince(31, "altB", pathB));
        EXPECT_EQ(document.altPathTextA().chars, textSince(31, "altA", pathA));
        EXPECT_EQ(document.displayOptionText().chars(), textSince(31, "display", ""));
        EXPECT_EQ(document.infoTextA().chars(), textSince(7, "infoA", made.infoTextA().chars()));
        EXPECT_EQ(document.infoTextH().chars, textSince(7, "infoH", made.infoTextH().chars));
        EXPECT_EQ(document.documentTitle().chars, textSince(8, "title", made.documentTitle().chars));
        EXPECT_EQ(document.extraTextB().chars(), textSince(8, "extraB", made.extraTextB().chars()));
        EXPECT_EQ(document.fileExtB().chars, textSince(16, ".c", made.fileExtB().chars));
        EXPECT_EQ(document.option763(), version >= 21 ? 1 : 0);
        EXPECT_EQ(document.option784(), version >= 32 ? 1 : 0);
        EXPECT_EQ(document.option8612(), version >= 33 ? 1 : 0);
        EXPECT_EQ(document.genOptionB(), version >= 26 ? 1 : 0);
        EXPECT_EQ(document.genOptionA(), version >= 26 && version < 28 ? 0 : 1);
        EXPECT_EQ(document.emitOptionFlag(), version >= 26 && version < 28 ? 0 : 1);
        EXPECT_EQ(document.classChangeTime() == storedClassTime, version >= 30);
        EXPECT_EQ(document.memberChangeTime() == storedMemberTime, version >= 49);
        EXPECT_EQ(document.viewSettings().flags() == 99, version >= 35);
        EXPECT_EQ(document.genOptionC(), version >= 43 ? 1 : 0);
        // Older files keep the copy of the application's mappings that the document got.
        TypeMappingList stored;
        stored.append(new TypeMapping("int", "INTEGER"));
        EXPECT_EQ(mappingsOf(document.typeMappings()),
                  mappingsOf(version >= 46 ? stored : Application::instance().defaultTypeMappings()));
        EXPECT_STREQ(document.schemaText().chars(), textSince(46, "schema", "kept").c_str());
        EXPECT_EQ(document.schemaQuoteFlag(), version >= 47 ? 1 : 0);
        EXPECT_EQ(document.grid().size() == Size16(7, 5), version >= 48);
    }
}

// A class record of the version: id, name, nested word and outer name where the version
// has them, then a class body of the version with empty texts.
std::string classRecord(std::int32_t version, std::int32_t id, const char* name, const char* outer = nullptr)
{
    Bytes b;
    b.i32(id).text(name);
    if (version >= 37)
        b.i16(outer ? 1 : 0);
    if (outer && version >= 41)
        b.text(outer);
    if (version < 1)
        return b.bytes;
    b.text("comment");
    if (version >= 25 && version < 36)
        b.text("").text("").text("").i16(0).text("").i16(0);
    else if (version >= 36)
        b.text("").text("").i16(0).i16(0);
    b.raw(stampBytes());
    if (version >= 19)
        b.i16(0).text("").text("");
    if (version >= 23)
        b.text("");
    if (version >= 24)
        b.i16(0).i16(0);
    if (version >= 39)
        b.i16(0).text("");
    if (version >= 46)
        b.text("");
    return b.bytes;
}

std::string twoClasses(std::int32_t version)
{
    return Bytes().i16(2).raw(classRecord(version, 1, "Base")).raw(classRecord(version, 2, "Derived")).bytes;
}

// One link record of the version from class a to class b.
std::string linkRecord(std::int32_t version, std::int32_t a, std::int32_t b, std::int32_t selector)
{
    Bytes r;
    r.i32(a).i32(b);
    if (version >= 39)
        r.i16(1).i16(2);
    else if (version >= 12)
        r.i16(1).i16(0);
    if (version >= 19)
        r.text("Base");
    if (version >= 27)
        r.i16(selector);
    if (version >= 46)
        r.i16(3);
    return r.bytes;
}

// Before version 27 a link is stored once and made on both classes; from 27 on both
// entries are stored and the count holds half of them. A link to a class that the file
// does not hold is dropped.
TEST_F(ModelFileTest, ClassLinksFollowTheFormsOfTheirVersion)
{
    struct Case {
        std::int32_t version;
        const char* baseEntry;
    };
    const Case cases[] = {{5, "Base 0 1  0"},  {26, "Base 1 0 Base 0"}, {27, "Base 1 0 Base 0"},
                          {39, "Base 1 2 Base 0"}, {46, "Base 1 2 Base 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        Bytes links;
        if (c.version < 27)
            links.i16(2).raw(linkRecord(c.version, 1, 2, 0)).raw(linkRecord(c.version, 1, 3, 0));
        else
            links.i16(2)
                .raw(linkRecord(c.version, 1, 2, 0))
                .raw(linkRecord(c.version, 2, 1, 1))
                .raw(linkRecord(c.version, 1, 3, 0))
                .raw(linkRecord(c.version, 3, 1, 1));
        RecordingDocument document;
        EXPECT_EQ(open(document, oldFile(c.version, {.classes = twoClasses(c.version), .links = links.bytes})).main,
                  ModelFilePartRead::whole);
        ModelClass* base = document.findClass("Base");
        ModelClass* derived = document.findClass("Derived");
        ASSERT_TRUE(base && derived);
        EXPECT_EQ(linksOf(derived->baseRefs()), std::vector<std::string>{c.baseEntry});
        EXPECT_EQ(classNamesOf(document.classes()), (std::vector<std::string>{"Base", "Derived"}));
        ASSERT_EQ(base->derivedRefs().count(), 1);
        EXPECT_EQ(static_cast<BaseClassRef*>(base->derivedRefs().at(1))->targetClass(), derived);
    }
}

// The outer class's name is stored from version 41; a class nested by an older writer
// keeps its plain name until its holding member is read.
TEST_F(ModelFileTest, NestedClassesTakeTheirOuterNameFromVersion41)
{
    for (std::int32_t version : {38, 41}) {
        const std::string classes = Bytes()
                                        .i16(2)
                                        .raw(classRecord(version, 1, "Order"))
                                        .raw(classRecord(version, 2, "Line", "Order"))
                                        .bytes;
        RecordingDocument document;
        EXPECT_EQ(open(document, oldFile(version, {.classes = classes})).main, ModelFilePartRead::whole);
        auto* nested = static_cast<ModelClass*>(document.classes().at(2));
        EXPECT_TRUE(nested->isNested());
        EXPECT_STREQ(nested->fullName().chars(), version >= 41 ? "Order::Line" : "Line");
    }
}

// The relations part finds classes by full name, so a file that names two classes alike
// is damaged: reading it whole gave a document that grew by a relation at each save.
// Before version 41 nested classes came with their plain names, which may repeat.
TEST_F(ModelFileTest, TwoClassesOfOneFullNameAreDamageFromVersion41)
{
    struct Case {
        std::int32_t version;
        const char* outer;
        ModelFilePartRead read;
    };
    const Case cases[] = {{50, nullptr, ModelFilePartRead::endedShort},
                          {41, "Order", ModelFilePartRead::endedShort},
                          {38, "Order", ModelFilePartRead::whole}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        const std::string classes = Bytes()
                                        .i16(3)
                                        .raw(classRecord(c.version, 1, "Order"))
                                        .raw(classRecord(c.version, 2, "Line", c.outer))
                                        .raw(classRecord(c.version, 3, "Line", c.outer))
                                        .bytes;
        RecordingDocument document;
        EXPECT_EQ(open(document, oldFile(c.version, {.classes = classes})).main, c.read);
        EXPECT_EQ(document.classes().count(), 3);
    }
}

// Files from before version 41 kept no class names apart, and the writer writes the names
// as read: a repeat takes '_' and a free count at reading, so that the saved file reads back whole. The
// smallest such file holds two classes without a name.
TEST_F(ModelFileTest, RepeatedNamesOfOldFilesAreMadeDistinctAndTheSavedFileReadsBack)
{
    struct Case {
        std::int32_t version;
        std::vector<std::string> names;
        const char* outer;
        std::vector<std::string> read;
    };
    const Case cases[] = {{0, {"", ""}, nullptr, {"", "_2"}},
                          {30,
                           {"Order", "Order_2", "Order", "Order"},
                           nullptr,
                           {"Order", "Order_2", "Order_3", "Order_4"}},
                          {38, {"Order", "Line", "Line"}, "Order", {"Order", "Line", "Line_2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        Bytes classes;
        classes.i16(std::int32_t(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i)
            classes.raw(classRecord(c.version, std::int32_t(i + 1), c.names[i].c_str(), i > 0 ? c.outer : nullptr));
        RecordingDocument document;
        EXPECT_EQ(open(document, oldFile(c.version, {.classes = classes.bytes})).main, ModelFilePartRead::whole);
        EXPECT_EQ(classNamesOf(document.classes()), c.read);
        const std::string once = save(document);
        RecordingDocument again;
        const PartsRead read = open(again, once);
        EXPECT_EQ(read.main, ModelFilePartRead::whole);
        EXPECT_EQ(read.relations, ModelFilePartRead::whole);
        EXPECT_EQ(classNamesOf(again.classes()), c.read);
        const std::string twice = save(again);
        RecordingDocument third;
        EXPECT_EQ(open(third, twice).main, ModelFilePartRead::whole);
        EXPECT_EQ(firstDifference(save(third), twice), "same");
    }
}

// A new document's file, field by field: zero counts for the item sections, its one
// fallback typedef, its settings, no module units and an empty relations part.
TEST_F(ModelFileTest, TheEmptyDocumentsFileHoldsEverySectionInOrder)
{
    RecordingDocument document;
    const std::string bytes = save(document);
    auto* fallback = static_cast<TypedefItem*>(document.typedefs().at(1));
    ASSERT_EQ(document.typedefs().count(), 1);
    const std::int32_t classTime = document.classChangeTime();
    const std::int32_t memberTime = document.memberChangeTime();
    Bytes expected;
    expected.i16(4713).i16(50).i32(0);
    expected.i16(0).i16(0).i16(0).i16(0).i16(0).i16(0);  // modules to data types
    expected.text("").text(document.pathTextB().chars).text(document.toolCommand().chars()).i16(0);
    expected.text(document.projectOptionText().chars).text(document.pathTextA().chars);
    expected.text(document.altPathTextB().chars).text(document.altPathTextA().chars);
    expected.text(document.displayOptionText().chars()).text(document.infoTextA().chars()).text(
        document.infoTextB().chars());
    for (auto* info : {&document.infoTextC(), &document.infoTextD(), &document.infoTextE(), &document.infoTextF(),
                       &document.infoTextG(), &document.infoTextH()})
        expected.text(info->chars);
    expected.text(document.documentTitle().chars).text(document.extraTextA().chars()).text(
        document.extraTextB().chars());
    expected.i16(0);  // view definitions
    expected.text(document.outputDirA().chars()).text(document.outputDirB().chars());
    expected.text(document.fileExtA().chars).text(document.fileExtB().chars);
    expected.i16(1).text(fallback->name().chars()).text(fallback->definition().chars());
    expected.i16(fallback->firstFlag()).text("").i16(0);
    expected.i16(document.option763()).i16(document.option784()).i16(document.option8612());
    expected.i16(1).i16(document.genOptionB()).i16(0).i16(1);  // the shared word and the legacy words
    expected.i16(0);                                           // module units
    expected.i16(document.genOptionA()).i16(document.emitOptionFlag()).i32(classTime).i32(memberTime);
    expected.i16(ViewSettings::defaultFlags).i16(document.viewSettings().notation()).i16(
        document.viewSettings().scope());
    // The copy of the application's mappings that every new document starts with.
    expected.i16(document.genOptionC()).i16(document.typeMappings().count());
    for (ItemListIter it(document.typeMappings().mappings()); it.valid();) {
        auto* mapping = static_cast<TypeMapping*>(it.advance());
        expected.text(mapping->logicalType().chars()).text(mapping->targetType().chars());
    }
    expected.text(document.schemaText().chars());
    expected.i16(0).i16(document.schemaOptionFlag()).i16(document.schemaQuoteFlag());
    expected.i16(1).i16(10).i16(10);  // the document's grid
    expected.i16(6).i16(0).i16(0).i16(0).i16(0).i16(0);  // the relations part
    EXPECT_EQ(firstDifference(bytes, expected.bytes), "same");

    RecordingDocument copy;
    const PartsRead read = open(copy, bytes);
    EXPECT_EQ(read.main, ModelFilePartRead::whole);
    EXPECT_EQ(read.relations, ModelFilePartRead::whole);
    EXPECT_EQ(copy.classes().count(), 0);
}

// Texts longer than their fixed fields are read whole and cut to fit, so that the file
// stays in step; so are the unit records of a module that section 12 names but the file
// lacks.
TEST_F(ModelFileTest, OverlongTextsAndUnknownModulesKeepTheFileInStep)
{
    const std::string ghostUnits = Bytes()
                                       .i16(1)
                                       .text("ghost")
                                       .i16(2)
                                       .i16(0)
                                       .text("a statement")
                                       .i16(1)
                                       .i16(7)
                                       .text("a text")
                                       .raw(stampBytes())
                                       .bytes;
    std::string bytes = oldFile(50, {.units = ghostUnits});
    const std::string title = Bytes().text("title").bytes;
    const std::string longTitle(300, 'T');
    bytes.replace(bytes.find(title), title.size(), Bytes().text(longTitle).bytes);

    RecordingDocument document;
    EXPECT_EQ(open(document, bytes).main, ModelFilePartRead::whole);
    EXPECT_EQ(std::string(document.documentTitle().chars), longTitle.substr(0, 99));
    EXPECT_STREQ(document.extraTextA().chars(), "extraA");
    EXPECT_EQ(document.findModule("ghost"), nullptr);
    EXPECT_STREQ(document.schemaText().chars(), "schema");
    EXPECT_EQ(document.grid().size(), Size16(7, 5));
}

// The entity/relationship part under each of its versions: positions without a view up
// to version 5, grid cells converted up to version 4, annotations from version 6.
TEST_F(ModelFileTest, TheRelationsPartFollowsItsVersion)
{
    struct Case {
        std::int32_t version;
        std::vector<std::string> basePlacements;
        std::vector<std::string> derivedPlacements;
    };
    const Case cases[] = {
        {4, {"(none) 360 240", "Main 1200 1200"}, {"(none) 600 360"}},
        {5, {"(none) 3 4", "Main 10 20"}, {"(none) 5 6"}},
        {6, {"Main 10 20", "(none) 30 40"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        RecordingDocument original;
        ModelClass* base = original.makeClass("Base");
        ModelClass* derived = original.makeClass("Derived");
        inherit(derived, base);
        makeMember(derived, "owner", MemberTypeCode::classType)->setReferencedClass(base);
        auto* view = new ViewDefinition(&original);
        view->setName("Main");
        original.views().append(view);
        view->classList().append(base);
        view->classList().append(derived);

        Bytes part;
        part.i16(c.version).i16(2);
        part.text("Base").i16(3).i16(4);
        if (c.version >= 2)
            part.i16(2).text("Main").i16(10).i16(20).text("Nowhere").i16(30).i16(40);
        part.text("Derived").i16(5).i16(6);
        if (c.version >= 2)
            part.i16(0);
        if (c.version >= 6)
            part.i16(1).text("Main").text("a note").i16(1).i16(2).i16(3).i16(4).text("DejaVu Sans").i16(10);
        if (c.version >= 6)
            part.i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0);
        part.i16(0);                                         // relations
        part.i16(1).text("owns").i16(1).text("ownership");  // choice list A
        part.i16(1).text("buyer").text("who buys");          // choice list B

        RecordingDocument copy;
        const PartsRead read = open(copy, mainPart(original) + part.bytes);
        EXPECT_EQ(read.relations, ModelFilePartRead::whole);
        ModelClass* copyBase = copy.findClass("Base");
        ModelClass* copyDerived = copy.findClass("Derived");
        ASSERT_TRUE(copyBase && copyDerived);
        EXPECT_EQ(placementsOf(*copyBase), c.basePlacements);
        EXPECT_EQ(placementsOf(*copyDerived), c.derivedPlacements);
        EXPECT_EQ(classNamesOf(copy.findViewByName("Main")->classList()), std::vector<std::string>{"Base"});
        EXPECT_EQ(entriesOf(copy.userChoicesA()), std::vector<std::string>{"owns 1 ownership"});
        EXPECT_EQ(entriesOf(copy.userChoicesB()), std::vector<std::string>{"buyer 2 who buys"});
        // The pass gives the link and the class-typed member their relations.
        ASSERT_EQ(copy.relations().count(), 2);
        EXPECT_NE(copy.findInheritance(copyBase, copyDerived), nullptr);
        EXPECT_NE(copyDerived->findAttribute("owner")->relation(), nullptr);
        EXPECT_FALSE(copy.isModified());
    }
}

// Damaged files that once broke the next save: links on one side only, repeated or
// closing a cycle; a nested class whose holding member never comes, which grew its name
// on every save.
TEST_F(ModelFileTest, DamagedLinksAndNestingGiveAFileThatReadsBackTheSame)
{
    const std::string links = Bytes()
                                  .i16(2)
                                  .raw(linkRecord(50, 1, 2, 0))
                                  .raw(linkRecord(50, 1, 2, 0))
                                  .raw(linkRecord(50, 2, 1, 0))
                                  .raw(linkRecord(50, 1, 2, 1))
                                  .bytes;
    const std::string classes = Bytes()
                                    .i16(3)
                                    .raw(classRecord(50, 1, "Base"))
                                    .raw(classRecord(50, 2, "Derived"))
                                    .raw(classRecord(50, 3, "Line", "Base"))
                                    .bytes;
    std::string bytes = oldFile(50, {.classes = classes, .links = links});
    bytes.replace(0, 2, Bytes().i16(ModelFileMagic::plainWithRelations).bytes);
    bytes += Bytes().i16(6).i16(0).i16(0).i16(0).i16(0).i16(0).bytes;
    RecordingDocument document;
    EXPECT_EQ(open(document, bytes).main, ModelFilePartRead::whole);
    ModelClass* base = document.findClass("Base");
    ModelClass* derived = document.findClass("Derived");
    ASSERT_TRUE(base && derived);
    EXPECT_EQ(classNamesOf(document.classes()), (std::vector<std::string>{"Base", "Derived", "Base::Line"}));
    EXPECT_EQ(linksOf(derived->baseRefs()), std::vector<std::string>{"Base 1 2 Base 3"});
    EXPECT_EQ(base->baseRefs().count(), 0);
    const std::string once = save(document);
    RecordingDocument again;
    const PartsRead read = open(again, once);
    EXPECT_EQ(read.main, ModelFilePartRead::whole);
    EXPECT_EQ(read.relations, ModelFilePartRead::whole);
    EXPECT_EQ(classNamesOf(again.classes()), (std::vector<std::string>{"Base", "Derived", "Base::Line"}));
    // The class without holder is top-level now and gets its module, and the relation
    // made for the link its name; from then on the file stays the same.
    const std::string twice = save(again);
    RecordingDocument third;
    open(third, twice);
    EXPECT_EQ(firstDifference(save(third), twice), "same");
}

// Files of versions 25 to 35 describe a pair of modules in one record; a file of
// version 1 stores code items without a body, which take their class's modules.
TEST_F(ModelFileTest, OldModuleRecordsAndCodeItemsTakeTheirOldForms)
{
    const std::string oldModule = Bytes()
                                      .i16(1)
                                      .text("orders")
                                      .text("first text")
                                      .text("second text")
                                      .text("orders.h")
                                      .text("orders.cpp")
                                      .text("")
                                      .text("")
                                      .i16(0)
                                      .raw(stampBytes())
                                      .bytes;
    RecordingDocument document;
    EXPECT_EQ(open(document, oldFile(30, {.modules = oldModule})).main, ModelFilePartRead::whole);
    EXPECT_EQ(document.modules().count(), 2);

    const std::string classes = Bytes().i16(1).raw(classRecord(1, 1, "Order")).bytes;
    const std::string codeItems = Bytes().i16(1).i32(1).text("operator==").bytes;
    const std::string withCodeItem = oldFile(1, {.classes = classes, .codeItems = codeItems});
    RecordingDocument old;
    EXPECT_EQ(open(old, withCodeItem).main, ModelFilePartRead::whole);
    ModelClass* order = old.findClass("Order");
    ASSERT_TRUE(order);
    ASSERT_EQ(order->codeItems().count(), 1);
    auto* item = static_cast<ClassCodeItem*>(order->codeItems().at(1));
    EXPECT_STREQ(item->name().chars(), "operator==");
    EXPECT_EQ(item->declaringModule(), classModule(order, true));
    EXPECT_EQ(item->definingModule(), order->secondModule(false));
}

// Counts up to 32767 are an int16; larger ones the int16 -1 and an int32.
TEST_F(ModelFileTest, LargeCountsTakeTheLongForm)
{
    for (std::int32_t count : {0, 5, 32767, 32768, 100000}) {
        {
            FileStream out;
            ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
            writeModelFileCount(out, count);
            ASSERT_TRUE(out.close());
        }
        EXPECT_EQ(readTextFile(path).size(), count > 32767 ? 6u : 2u);
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        EXPECT_EQ(readModelFileCount(in), count);
    }
}

// A link to a class outside the class list is left out, as the reader would drop it;
// the section count stays true.
TEST_F(ModelFileTest, ALinkToAClassOutsideTheListIsDropped)
{
    RecordingDocument original;
    ModelClass* listed = original.makeClass("Listed");
    ModelClass outside(&original);
    listed->addBaseRef(&outside, 0, 1, "Outside", 0);
    outside.addDerivedRef(listed, 0, 1, "Listed", 0);
    const std::string bytes = save(original);
    listed->baseRefs().deleteAll();
    outside.derivedRefs().deleteAll();

    RecordingDocument copy;
    EXPECT_EQ(open(copy, bytes).main, ModelFilePartRead::whole);
    ASSERT_EQ(copy.classes().count(), 1);
    EXPECT_EQ(static_cast<ModelClass*>(copy.classes().at(1))->baseRefs().count(), 0);
}

// A file cut anywhere, at a section boundary or inside a record, reads as far as it
// goes and says that a part ended short; only the whole file reads whole.
TEST_F(ModelFileTest, AFileCutAnywhereEndsShort)
{
    RecordingDocument original;
    buildFileModel(original);
    const std::string bytes = save(original);
    for (std::size_t length = 2; length < bytes.size(); ++length) {
        RecordingDocument copy;
        const PartsRead read = open(copy, bytes.substr(0, length));
        EXPECT_TRUE(read.main == ModelFilePartRead::endedShort || read.relations == ModelFilePartRead::endedShort)
            << "cut at " << length;
    }
}

// A flipped bit anywhere gives a refused magic or a document, whole or ended short;
// never a crash or a read without end (the sanitizers watch the rest).
TEST_F(ModelFileTest, AFlippedBitAnywhereGivesADocumentOrARefusal)
{
    RecordingDocument original;
    buildFileModel(original);
    const std::string bytes = save(original);
    int endedShort = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::string flipped = bytes;
        flipped[at] = char(flipped[at] ^ (1 << (at % 8)));
        std::int32_t magic = std::uint8_t(flipped[0]) | std::uint8_t(flipped[1]) << 8;
        if (magic < ModelFileMagic::plain || magic > ModelFileMagic::flavourBWithRelations)
            continue;
        RecordingDocument copy;
        const PartsRead read = open(copy, flipped);
        endedShort += read.main == ModelFilePartRead::endedShort || read.relations == ModelFilePartRead::endedShort;
    }
    EXPECT_GT(endedShort, 0);
}

}  // namespace
}  // namespace modelyard
namespace modelyard {
namespace {

// A count in the form the writer gives it.
Bytes& count(Bytes& b, std::int32_t n)
{
    return n > 32767 ? b.i16(-1).i32(n) : b.i16(n);
}

// A file of version 50 with relations part whose classes C1..Cn derive each from the
// classes that `bases` names, every link stored on both sides as the writer stores it.
std::string inheritanceFile(std::int32_t n, const std::function<std::vector<std::int32_t>(std::int32_t)>& bases)
{
    std::vector<std::vector<std::int32_t>> derived(n + 1);
    for (std::int32_t k = 1; k <= n; ++k)
        for (std::int32_t base : bases(k))
            derived[base].push_back(k);
    Bytes classes;
    count(classes, n);
    Bytes links;
    std::int32_t linkCount = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        classes.raw(classRecord(50, k, ("C" + std::to_string(k)).c_str()));
        for (std::int32_t d : derived[k])
            links.raw(linkRecord(50, k, d, 0));
        for (std::int32_t base : bases(k))
            links.raw(linkRecord(50, k, base, 1));
        linkCount += std::int32_t(derived[k].size());
    }
    Bytes linkSection;
    count(linkSection, linkCount).raw(links.bytes);
    std::string bytes = oldFile(50, {.classes = classes.bytes, .links = linkSection.bytes});
    bytes.replace(0, 2, Bytes().i16(ModelFileMagic::plainWithRelations).bytes);
    return bytes + Bytes().i16(6).i16(0).i16(0).i16(0).i16(0).i16(0).bytes;
}

// Shapes of inheritance whose reading once walked every path through the bases
// again (the ladders with their derived classes first took longer than a minute) or
// cost the square of the class count (the chains did not finish): each now reads, has
// its operation notices and is closed in time linear in its size.
TEST_F(ModelFileTest, LargeAndDeepInheritanceReadsInLinearTime)
{
    struct Case {
        const char* shape;
        std::int32_t classes;
        std::function<std::vector<std::int32_t>(std::int32_t)> bases;
    };
    constexpr std::int32_t chain = 40000;
    constexpr std::int32_t ladder = 40;
    const Case cases[] = {
        {"chain, bases first", chain,
         [](std::int32_t k) { return k > 1 ? std::vector<std::int32_t>{k - 1} : std::vector<std::int32_t>{}; }},
        {"chain, bases last", chain,
         [](std::int32_t k) { return k < chain ? std::vector<std::int32_t>{k + 1} : std::vector<std::int32_t>{}; }},
        {"ladder, bases first", ladder,
         [](std::int32_t k) {
             std::vector<std::int32_t> bases;
             for (std::int32_t base = k - 2; base < k; ++base)
                 if (base >= 1)
                     bases.push_back(base);
             return bases;
         }},
        {"ladder, bases last", ladder,
         [](std::int32_t k) {
             std::vector<std::int32_t> bases;
             for (std::int32_t base = k + 1; base <= k + 2; ++base)
                 if (base <= ladder)
                     bases.push_back(base);
             return bases;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        RecordingDocument document;
        const PartsRead read = open(document, inheritanceFile(c.classes, c.bases));
        EXPECT_EQ(read.main, ModelFilePartRead::whole);
        EXPECT_EQ(read.relations, ModelFilePartRead::whole);
        ASSERT_EQ(document.classes().count(), c.classes);
        std::int32_t expectedLinks = 0;
        for (std::int32_t k = 1; k <= c.classes; ++k)
            expectedLinks += std::int32_t(c.bases(k).size());
        std::int32_t links = 0;
        ModelClass* top = nullptr;
        ModelClass* bottom = nullptr;
        for (ItemListIter it(document.classes()); it.valid();) {
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            links += modelClass->baseRefs().count();
            if (modelClass->baseRefs().count() == 0)
                top = modelClass;
            if (modelClass->derivedRefs().count() == 0)
                bottom = modelClass;
        }
        EXPECT_EQ(links, expectedLinks);
        EXPECT_EQ(document.relations().count(), expectedLinks);
        // An option of the root is inherited by the class at the bottom, and an operation
        // added to the root reaches it.
        ASSERT_TRUE(top && bottom);
        top->setOptionWord(1);
        EXPECT_TRUE(bottom->optionInherited());
        top->setOptionWord(0);
        EXPECT_FALSE(bottom->optionInherited());
        bottom->setExtraText(ModelText::classMarker);
        makeMember(top, "run", MemberTypeCode::operation)->changed(false);
        EXPECT_TRUE(bottom->hasMarker());
    }
}

// A member may hold a class that no other member holds and that does not hold it: a
// file that gives a class two holders (deleted twice at close) or nests classes in a
// cycle (walks out to the outermost class without end) is read as damaged, up to the
// member that it fails on, and its document closes, and loses members, in order.
TEST_F(ModelFileTest, NestingThatTwoMembersShareOrThatClosesACycleIsDamage)
{
    struct Case {
        const char* shape;
        // Per member: the index of its class and of the class it holds.
        std::vector<std::pair<int, int>> holders;
        ModelFilePartRead read;
    };
    const Case cases[] = {
        {"one holder", {{0, 2}}, ModelFilePartRead::whole},
        {"two holders", {{0, 2}, {1, 2}}, ModelFilePartRead::endedShort},
        {"nested in itself", {{0, 0}}, ModelFilePartRead::endedShort},
        {"nested in each other", {{0, 1}, {1, 0}}, ModelFilePartRead::endedShort},
        {"a cycle of three", {{0, 1}, {1, 2}, {2, 0}}, ModelFilePartRead::endedShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        RecordingDocument original;
        ModelClass* classes[] = {original.makeClass("A"), original.makeClass("B"), original.makeClass("C")};
        std::vector<ClassMember*> members;
        for (const auto& [owner, held] : c.holders) {
            ClassMember* member = makeMember(classes[owner], "Inner", MemberTypeCode::nestedClass);
            // Only the member points at the class, as a damaged file would have it.
            member->setNestedClass(classes[held]);
            members.push_back(member);
        }
        const std::string bytes = save(original);
        for (ClassMember* member : members)
            member->setNestedClass(nullptr);

        RecordingDocument copy;
        EXPECT_EQ(open(copy, bytes).main, c.read);
        for (ItemListIter it(copy.classes()); it.valid();) {
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            EXPECT_FALSE(modelClass->isOuterOf(modelClass->outermostClass()));
            classModule(modelClass, true);
        }
        // The member goes with the class it holds, and that class with its members.
        auto* first = static_cast<ModelClass*>(copy.classes().at(1));
        ASSERT_NE(first->members().count(), 0);
        first->removeMember(static_cast<ClassMember*>(first->members().at(1)));
    }
}

// Damage that a record reads past (two classes of one full name, a class with two
// holders) makes the part end short, and everything after it still reads in step.
TEST_F(ModelFileTest, DamageThatIsReadPastLeavesTheRestOfTheFileInStep)
{
    for (const bool sameNames : {true, false}) {
        SCOPED_TRACE(sameNames ? "two classes of one name" : "a class with two holders");
        RecordingDocument original;
        ModelClass* a = original.makeClass("A");
        ModelClass* b = original.makeClass(sameNames ? "A" : "B");
        ModelClass* held = original.makeClass("C");
        std::vector<ClassMember*> holders;
        if (!sameNames) {
            for (ModelClass* owner : {a, b}) {
                holders.push_back(makeMember(owner, "Inner", MemberTypeCode::nestedClass));
                holders.back()->setNestedClass(held);
            }
        }
        original.typedefs().append(new TypedefItem(&original, "Tail", "A", 0, 0, nullptr));
        original.documentTitle().assign("after the damage");
        auto* last = new ItemListEntry("last", 2);
        last->text().assignChars("of the file");
        original.userChoicesB().append(last);
        const std::string bytes = save(original);
        for (ClassMember* member : holders)
            member->setNestedClass(nullptr);

        RecordingDocument copy;
        const PartsRead read = open(copy, bytes);
        EXPECT_EQ(read.main, ModelFilePartRead::endedShort);
        EXPECT_EQ(read.relations, ModelFilePartRead::whole);
        EXPECT_NE(copy.findTypedef("Tail"), nullptr);
        EXPECT_STREQ(copy.documentTitle().chars, "after the damage");
        EXPECT_EQ(entriesOf(copy.userChoicesB()), entriesOf(original.userChoicesB()));
    }
}

// Counts that the rest of the file cannot hold are refused before any record is read;
// the long count of class links, doubled, does not overflow.
TEST_F(ModelFileTest, CountsBeyondTheFileAreDamage)
{
    const std::string longCount = Bytes().i16(-1).i32(0x40000000).bytes;
    const std::string links = Bytes().raw(longCount).raw(linkRecord(50, 1, 2, 0)).bytes;
    const std::string classes = Bytes().raw(longCount).raw(classRecord(50, 1, "Base")).bytes;
    for (const Sections& sections : {Sections{.classes = twoClasses(50), .links = links}, Sections{.classes = classes}}) {
        RecordingDocument document;
        EXPECT_EQ(open(document, oldFile(50, sections)).main, ModelFilePartRead::endedShort);
        EXPECT_EQ(document.classes().count(), sections.links.size() > 2 ? 2 : 0);
        for (ItemListIter it(document.classes()); it.valid();)
            EXPECT_EQ(static_cast<ModelClass*>(it.advance())->baseRefs().count(), 0);
    }
}

// A document of both flavours gets the A magic, which carries no flavour-B block: the
// writer leaves it out and the file reads back whole, as a document of flavour A.
TEST_F(ModelFileTest, ADocumentOfBothFlavoursReadsBackWhole)
{
    RecordingDocument original;
    original.setFlavours(true, true, false);
    buildFileModel(original);
    original.outputPathF().assignChars("only in a B file");
    const std::string bytes = save(original);
    ASSERT_EQ(bytes.substr(0, 2), Bytes().i16(ModelFileMagic::flavourAWithRelations).bytes);
    EXPECT_EQ(bytes.find("only in a B file"), std::string::npos);

    RecordingDocument copy;
    copy.namedTypes().append(new NamedTypeEntry("Money", 3));
    const PartsRead read = open(copy, bytes);
    EXPECT_EQ(read.main, ModelFilePartRead::whole);
    EXPECT_EQ(read.relations, ModelFilePartRead::whole);
    EXPECT_TRUE(copy.isFlavourA());
    EXPECT_FALSE(copy.isFlavourB());
    EXPECT_EQ(copy.classes().count(), original.classes().count());
    EXPECT_EQ(firstDifference(save(copy), bytes), "same");
}

// Every count past 32767 is written in the long form and reads back; a count at the
// old limit keeps its two bytes.
TEST_F(ModelFileTest, EveryLargeCountReadsBack)
{
    constexpr std::int32_t many = 32768;
    RecordingDocument original;
    ModelClass* first = original.makeClass("First");
    ModelClass* second = original.makeClass("Second");
    auto* literals = new DataTypeItem(&original, nullptr);
    literals->setName("Many");
    for (std::int32_t i = 0; i < many; ++i)
        literals->appendLiteral("v");
    original.dataTypes().append(literals);
    original.typeMappings().clear();
    for (std::int32_t i = 0; i < many; ++i)
        original.typeMappings().append(new TypeMapping("t", "T"));
    SourceModule* module = original.ensureDefaultModule();
    for (std::int32_t i = 1; i < many; ++i)
        new TextUnit(module);
    auto* view = new ViewDefinition(&original);
    view->setName("Main");
    original.views().append(view);
    // The member entries of a module give positions past 32767 too.
    SourceModule* secondModule = classModule(second, false);
    for (std::int32_t i = 0; i < many; ++i)
        makeMember(second, "m", 1)->setModule(secondModule);
    (new TextUnit(secondModule))->setText("after the members");
    const std::vector<std::string> secondUnits = unitLabelsOf(*secondModule);
    ClassMember* link = makeMember(first, "second", MemberTypeCode::classType);
    link->setReferencedClass(second);
    Relation* relation = original.createRelationForMember(first, link, nullptr);
    RelationAttachment* route = relation->attachmentFor(view, true);
    for (std::int32_t i = 0; i < many; ++i)
        route->bendPoints().append(new RelationLinkPair(i % 100, 1));
    // An operation takes as many parameters as its text holds (empty ones between
    // separators); the member after it must follow.
    const std::string parameters = std::string(many - 1, ',') + "last";
    makeMember(first, "call", MemberTypeCode::operation)->setParameterText(parameters.c_str());
    ASSERT_EQ(static_cast<ClassMember*>(first->members().at(2))->parameters().count(), many);
    makeMember(first, "after", 1);

    RecordingDocument copy;
    const PartsRead read = open(copy, save(original));
    EXPECT_EQ(read.main, ModelFilePartRead::whole);
    EXPECT_EQ(read.relations, ModelFilePartRead::whole);
    ASSERT_EQ(copy.dataTypes().count(), 1);
    EXPECT_EQ(static_cast<DataTypeItem*>(copy.dataTypes().at(1))->literals().count(), many);
    EXPECT_EQ(copy.typeMappings().count(), many);
    ASSERT_TRUE(copy.defaultModule());
    EXPECT_EQ(copy.defaultModule()->units().count(), many);
    ASSERT_TRUE(copy.findModule("Second"));
    EXPECT_EQ(unitLabelsOf(*copy.findModule("Second")), secondUnits);
    ASSERT_EQ(copy.relations().count(), 1);
    auto* copied = static_cast<Relation*>(copy.relations().at(1));
    ASSERT_EQ(copied->attachments().count(), 1);
    EXPECT_EQ(static_cast<RelationAttachment*>(copied->attachments().at(1))->bendPoints().count(), many);
    ModelClass* firstCopy = copy.findClass("First");
    ASSERT_TRUE(firstCopy);
    ClassMember* call = firstCopy->findOperation("call");
    ASSERT_TRUE(call);
    ASSERT_EQ(call->parameters().count(), many);
    EXPECT_STREQ(static_cast<Parameter*>(call->parameters().parameters().at(many))->declaration().chars(), "last");
    EXPECT_TRUE(firstCopy->findAttribute("after"));
}

// A module's units come back in the order they were written, a member's among the
// others, although the member joins its module when the member section is read.
TEST_F(ModelFileTest, AModulesUnitsKeepTheirOrder)
{
    RecordingDocument original;
    ModelClass* order = original.makeClass("Order");
    SourceModule* module = classModule(order, false);
    (new StatementUnit(module))->setText("before");
    makeMember(order, "id", 1)->setModule(module);
    (new TextUnit(module))->setText("after");
    makeMember(order, "total", 1)->setModule(module);
    const std::vector<std::string> written = unitLabelsOf(*module);

    RecordingDocument copy;
    EXPECT_EQ(open(copy, save(original)).main, ModelFilePartRead::whole);
    SourceModule* read = copy.findModule("Order");
    ASSERT_TRUE(read);
    EXPECT_EQ(unitLabelsOf(*read), written);
}

// The profile key of the notation.
constexpr std::uint32_t notationKey = 11154;

// A notation that no settings know is the default one, so that the class boxes of such
// a file can be measured; an annotation of a view that the file lacks, or that goes,
// shows in the diagram of all classes.
TEST_F(ModelFileTest, UnknownNotationsAndViewsTakeTheDefaults)
{
    std::string bytes = oldFile(50);
    const std::string settings = Bytes().i16(99).i16(2).i16(1).bytes;
    bytes.replace(bytes.find(settings), settings.size(), Bytes().i16(99).i16(7).i16(1).bytes);
    RecordingDocument document;
    EXPECT_EQ(open(document, bytes).main, ModelFilePartRead::whole);
    EXPECT_EQ(document.viewSettings().notation(), ViewSettings::defaultNotation);
    ModelClass* shown = document.makeClass("Shown");
    makeMember(shown, "id", 1);
    KitRecordingDevice device;
    EXPECT_GT(shown->boxSize(device, true).height, shown->boxSize(device, false).height);
    KitProfile profile(KitFileEntry(KitString(folder.file("layout.ini").c_str())));
    profile.selectSection(KitString("View"));
    profile.writeKey(StringCatalog::kitText(notationKey), KitString("9"));
    ViewSettings fromProfile;
    fromProfile.setNotation(2);
    fromProfile.load(profile);
    EXPECT_EQ(fromProfile.notation(), ViewSettings::defaultNotation);

    RecordingDocument original;
    ViewDefinition elsewhere(&original);  // not one of the document's views
    elsewhere.setName("Elsewhere");
    auto* annotation = new DiagramAnnotation(&original, &elsewhere);
    original.annotations().append(annotation);
    auto* gone = new ViewDefinition(&original);
    original.views().append(gone);
    auto* orphan = new DiagramAnnotation(&original, gone);
    original.annotations().append(orphan);
    delete gone;
    EXPECT_EQ(orphan->viewDefinition(), nullptr);
    RecordingDocument copy;
    EXPECT_EQ(open(copy, save(original)).relations, ModelFilePartRead::whole);
    ASSERT_EQ(copy.annotations().count(), 2);
    EXPECT_EQ(static_cast<DiagramAnnotation*>(copy.annotations().at(1))->viewDefinition(), nullptr);
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// Random documents built through the model's operations, each with counts and text
// lengths at and past the 16-bit limits among its parts, save to files that read back
// whole and field for field. The seeds are fixed, so every run builds the same ones.
TEST_F(ModelFileTest, RandomDocumentsAtTheLimitsReadBackAsTheyWereSaved)
{
    std::mt19937 random(20261227);
    const auto pick = [&](std::initializer_list<std::int32_t> choices) {
        return *(choices.begin() + std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random));
    };
    // Counts around the int16 limit, and small ones.
    const auto count = [&] { return pick({0, 1, 2, 32767, 32768, 32769}); };
    // Lengths around the int16 limit and up to the longest text.
    const auto text = [&](char c) {
        return std::string(std::size_t(pick({0, 1, 32767, 32768, 65535, DynString::appendLimit - 1})), c);
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RecordingDocument original;
        const int classCount = pick({1, 3, 40});
        std::vector<ModelClass*> classes;
        for (int c = 0; c < classCount; ++c) {
            ModelClass* modelClass = original.makeClass(("C" + std::to_string(c)).c_str());
            classModule(modelClass, true);
            classes.push_back(modelClass);
        }
        // One part of each kind takes a large count, another a long text.
        ModelClass* owner = classes[std::size_t(pick({0, std::int32_t(classes.size() - 1)}))];
        makeMember(owner, "call", MemberTypeCode::operation)
            ->setParameterText((std::string(std::size_t(std::max(count(), 1) - 1), ',') + "p").c_str());
        // (A member section past the limit is EveryLargeCountReadsBack's.)
        for (std::size_t m = 0; m < classes.size(); ++m)
            makeMember(classes[m], "m", 1);
        owner->setComment(text('c').c_str());
        auto* type = new DataTypeItem(&original, nullptr);
        type->setName("T");
        type->setDefinition(text('d').c_str());
        for (std::int32_t i = count(); i > 0; --i)
            type->appendLiteral("v");
        original.dataTypes().append(type);
        for (std::int32_t i = count(); i > 0; --i)
            new TextUnit(classModule(classes.front(), true));
        (new TextUnit(original.ensureDefaultModule()))->setText(text('u').c_str());
        auto* view = new ViewDefinition(&original);
        view->setName("V");
        view->setDescription(text('v').c_str());
        original.views().append(view);
        for (ModelClass* modelClass : classes)
            view->addClass(modelClass, true);
        original.typeMappings().clear();
        for (std::int32_t i = count(); i > 0; --i)
            original.typeMappings().append(new TypeMapping("t", "T"));
        original.typedefs().append(new TypedefItem(&original, "Many", text('y').c_str(), 0, 0, nullptr));
        original.toolCommand().assignChars(text('k').c_str());
        if (classes.size() > 1) {
            ClassMember* link = makeMember(classes[0], "next", MemberTypeCode::classType);
            link->setReferencedClass(classes[1]);
            Relation* relation = original.createRelationForMember(classes[0], link, nullptr);
            RelationAttachment* route = relation->attachmentFor(view, true);
            for (std::int32_t i = count(); i > 0; --i)
                route->bendPoints().append(new RelationLinkPair(i % 100, 1));
        }

        RecordingDocument copy;
        const PartsRead read = open(copy, save(original));
        EXPECT_EQ(read.main, ModelFilePartRead::whole);
        EXPECT_EQ(read.relations, ModelFilePartRead::whole);
        expectSameDocument(copy, original);
    }
}

}  // namespace
}  // namespace modelyard
