#include "document/ModelFile.h"

#include "codegen/SourceModule.h"
#include "document/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/BaseClassRef.h"
#include "model/ModelRecords.h"
#include "support/ModelComparison.h"
#include "support/ModelFixtures.h"
#include "support/SampleModel.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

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

constexpr std::int32_t storedClassTime = 1600000000;
constexpr std::int32_t storedMemberTime = 1600000500;

// A plain file of the version as its writer wrote it: the class and link sections as
// given, no other items, and settings whose flags are 1 and whose texts name their field.
std::string oldFile(std::int32_t version, const std::string& classes = Bytes().i16(0).bytes,
                    const std::string& links = Bytes().i16(0).bytes)
{
    Bytes b;
    b.i16(ModelFileMagic::plain).i16(version);
    if (version >= 50)
        b.i32(0);
    if (version >= 25)
        b.i16(0);
    b.raw(classes).raw(links).i16(0).i16(0).i16(0);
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
        b.i16(0);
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
        PartsRead read{readModelFile(document, in, nullptr), ModelFilePartRead::whole};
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
        EXPECT_EQ(document.typeMappings().count() == 1, version >= 46);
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
    b.text("creator").i32(1).text("group").text("modifier").i32(2);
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
        EXPECT_EQ(open(document, oldFile(c.version, twoClasses(c.version), links.bytes)).main,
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
        EXPECT_EQ(open(document, oldFile(version, classes)).main, ModelFilePartRead::whole);
        auto* nested = static_cast<ModelClass*>(document.classes().at(2));
        EXPECT_TRUE(nested->isNested());
        EXPECT_STREQ(nested->fullName().chars(), version >= 41 ? "Order::Line" : "Line");
    }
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

}  // namespace
}  // namespace modelyard
