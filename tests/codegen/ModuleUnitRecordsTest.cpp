/*
 * Checks that a source module's units survive being saved to a file and read back, also from older
 * file versions and from cut or damaged files. Tests build a UnitModel, let unitCases place units
 * in its source module, save that module and load the records into the target of the same
 * document. Classes, code items and data types are found again by name, so loading moves their
 * units out of the source. The steps share one file path and the current model file version.
 */
#include "model/ModuleUnitRecords.h"

#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ClassCodeItem.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "support/ModelFixtures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

std::string textOf(const DynString& text)
{
    return text.chars();
}

// What a unit holds, as one line: its kind and every field its record keeps.
std::string describe(ModuleUnit& unit)
{
    // The casts are unchecked, so each case must name the class that belongs to its kind. Other
    // kinds come out as their number and label, such as "2 Order (class)".
    switch (unit.kind()) {
    case ModuleUnitKind::statement: {
        auto& statement = static_cast<StatementUnit&>(unit);
        return "statement " + textOf(statement.text()) + " flag " + std::to_string(statement.flag());
    }
    case ModuleUnitKind::commentText: {
        auto& comment = static_cast<CommentTextUnit&>(unit);
        return "comment " + textOf(comment.text()) + " flag " + std::to_string(comment.flag());
    }
    case ModuleUnitKind::number:
        return "number " + std::to_string(static_cast<NumberUnit&>(unit).number());
    case ModuleUnitKind::text:
        return "text " + textOf(static_cast<TextUnit&>(unit).text());
    case ModuleUnitKind::include: {
        auto& include = static_cast<IncludeUnit&>(unit);
        return "include " + (include.includedModule() ? textOf(include.includedModule()->name()) : "(none)") +
               " delimiter " + std::to_string(include.delimiterFlag());
    }
    default:
        return std::to_string(static_cast<int>(unit.kind())) + " " + textOf(unit.label());
    }
}

std::vector<std::string> describeUnits(SourceModule& module)
{
    std::vector<std::string> lines;
    // The header has no step because advance() hands back the current unit and moves on; a second
    // call in the body would skip one.
    for (ItemListIter it(module.units()); it.valid();)
        lines.push_back(describe(*static_cast<ModuleUnit*>(it.advance())));
    return lines;
}

// A document with a class (a member and a code item), a free data type and three
// modules: the units are written from the source module and read into the target.
struct UnitModel {
    // The records refer to these items by name, so the names must be set before a save. The class
    // and the data type start in the other module, which keeps them out of the source until a case
    // places them there.
    UnitModel()
    {
        order->setModule(other);
        type->setName("Money");
        document.dataTypes().append(type);
        order->addCodeItem(helpers);
    }

    // Members are initialised in the order they are declared: the document must precede what is
    // built with it, and other must precede type.
    RecordingDocument document;
    SourceModule* source = new SourceModule(document, "source");
    SourceModule* target = new SourceModule(document, "target");
    SourceModule* other = new SourceModule(document, "other");
    ModelClass* order = document.makeClass("Order");
    ClassMember* total = makeMember(order, "total", MemberTypeCode::operation);
    DataTypeItem* type = new DataTypeItem(&document, other);
    ClassCodeItem* helpers = new ClassCodeItem("helpers");
};

struct UnitCase {
    const char* kind;
    std::function<void(UnitModel&)> place;
    // Whether the unit comes back in the target module.
    bool read = true;
};

// Built once; each case gets its model as an argument and can run on many. Run together on one
// model, their order here is the order of the source's units.
const std::vector<UnitCase>& unitCases()
{
    static const std::vector<UnitCase> cases = {
        {"statement",
         [](UnitModel& m) {
             auto* unit = new StatementUnit(m.source);
             unit->setText("int counter = 0;");
             unit->setFlag(0);
         }},
        {"comment text",
         [](UnitModel& m) {
             auto* unit = new CommentTextUnit(m.source);
             unit->setText("first line\r\nsecond line");
             unit->setFlag(0);
         }},
        {"class", [](UnitModel& m) { m.order->setModule(m.source); }},
        {"member", [](UnitModel& m) { m.total->setModule(m.source); }, false},
        {"code-item declaration", [](UnitModel& m) { m.helpers->setDeclaringModule(m.source); }},
        {"code-item definition", [](UnitModel& m) { m.helpers->setDefiningModule(m.source); }},
        {"number", [](UnitModel& m) { (new NumberUnit(m.source))->setNumber(3); }},
        {"text", [](UnitModel& m) { (new TextUnit(m.source))->setText("#define LIMIT 10"); }},
        {"include",
         [](UnitModel& m) {
             auto* unit = new IncludeUnit(m.source);
             unit->setIncludedModule(m.other);
             unit->setDelimiterFlag(1);
         }},
        {"include of no module", [](UnitModel& m) { (new IncludeUnit(m.source))->setIncludedModule(nullptr); }},
        {"data type", [](UnitModel& m) { m.type->setModule(m.source); }},
    };
    return cases;
}

class ModuleUnitRecordsTest : public ::testing::Test {
protected:
    // The version set by a test would otherwise stay in force and change how later tests read
    // their files.
    void TearDown() override { setModelFileVersion(currentModelFileVersion); }

    void save(SourceModule& module)
    {
        FileStream out;
        ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
        saveModuleUnits(module, out);
        ASSERT_TRUE(out.close());
    }

    void writeFile(const std::function<void(FileStream&)>& write)
    {
        FileStream out;
        ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
        write(out);
        ASSERT_TRUE(out.close());
    }

    // Reads the file into the module (or none); answers whether the read failed, and
    // expects the whole file taken when it did not.
    bool load(SourceModule* module)
    {
        FileStream in;
        // EXPECT rather than ASSERT, because the ASSERT macros return no value and so do not fit a
        // function that returns bool.
        EXPECT_TRUE(in.open(path.c_str(), FileAccess::read));
        loadModuleUnits(module, in);
        if (!in.failed()) {
            EXPECT_EQ(in.bytesLeft(), 0);
        }
        return in.failed();
    }

    TestFolder folder;
    std::string path = folder.file("units");
};

// Each kind makes the round trip alone, in a new model. The member's record must be read through
// without failing yet put nothing into the target, which is what its read = false stands for.
TEST_F(ModuleUnitRecordsTest, EveryKindReadsBackIntoTheModule)
{
    for (const UnitCase& unitCase : unitCases()) {
        SCOPED_TRACE(unitCase.kind);
        UnitModel model;
        unitCase.place(model);
        const std::vector<std::string> written = describeUnits(*model.source);
        ASSERT_EQ(written.size(), 1u);
        save(*model.source);
        EXPECT_FALSE(load(model.target));
        EXPECT_EQ(describeUnits(*model.target), unitCase.read ? written : std::vector<std::string>());
    }
}

TEST_F(ModuleUnitRecordsTest, AWholeModuleKeepsItsOrderAndItsStamp)
{
    UnitModel model;
    for (const UnitCase& unitCase : unitCases())
        unitCase.place(model);
    std::vector<std::string> expected;
    for (const std::string& line : describeUnits(*model.source)) {
        // Searching at position 0 only makes this a test of how the line starts: it drops the unit
        // of kind 3 but keeps "number 3".
        if (line.rfind("3 ", 0) != 0)  // the member's unit stays where its own record puts it
            expected.push_back(line);
    }
    save(*model.source);
    // Taken before the load: the member's unit leaves the source for its class's
    // module, which stamps the source anew.
    const std::int32_t savedModified = model.source->modified();
    const std::string savedModifier = model.source->modifier().chars();
    EXPECT_FALSE(load(model.target));
    EXPECT_EQ(describeUnits(*model.target), expected);
    EXPECT_EQ(model.target->modified(), savedModified);
    EXPECT_EQ(model.target->modifier().chars(), savedModifier);

    // Saved again, the module gives the same bytes less the member's record: its kind,
    // its class's name and its place.
    const std::size_t firstSize = readTextFile(path).size();
    save(*model.target);
    // The member's record takes 14 bytes: 2 for the kind, 4 + 6 for the name and 2 for the place.
    // sizeof gives 6 because it counts the terminating null character too.
    EXPECT_EQ(readTextFile(path).size(), firstSize - (2 + 4 + sizeof("Order") + 2));
}

TEST_F(ModuleUnitRecordsTest, RecordsNamingUnknownItemsAreDropped)
{
    UnitModel model;
    for (const UnitCase& unitCase : unitCases())
        unitCase.place(model);
    save(*model.source);
    // Renaming after the save leaves the old names in the file, where they match nothing. The
    // class, code item and data type records then give no unit, while an include keeps its
    // delimiter flag and loses only its module.
    model.order->setName("Renamed");
    model.helpers->setName("gone");
    model.type->setName("Gone");
    model.other->rename("elsewhere");
    EXPECT_FALSE(load(model.target));
    EXPECT_EQ(describeUnits(*model.target),
              (std::vector<std::string>{"statement int counter = 0; flag 0", "comment first line\r\nsecond line flag 0",
                                        "number 3", "text #define LIMIT 10", "include (none) delimiter 1",
                                        "include (none) delimiter 0"}));
    // A dropped record leaves the item it was written for where it was.
    EXPECT_EQ(model.order->declarationUnit().module(), model.source);
    EXPECT_EQ(model.type->moduleUnit().module(), model.source);
}

TEST_F(ModuleUnitRecordsTest, WithoutAModuleTheRecordsAreReadAndDropped)
{
    UnitModel model;
    for (const UnitCase& unitCase : unitCases())
        unitCase.place(model);
    save(*model.source);
    const std::vector<std::string> before = describeUnits(*model.source);
    const std::int32_t unitCount = model.document.units().count();
    const std::int32_t moduleCount = model.document.modules().count();
    // The named items do exist in the document here, so the checks below show that a load without
    // a module neither moves them nor leaves new units behind.
    EXPECT_FALSE(load(nullptr));
    EXPECT_EQ(describeUnits(*model.source), before);
    EXPECT_EQ(model.document.units().count(), unitCount);
    EXPECT_EQ(model.document.modules().count(), moduleCount);
}

TEST_F(ModuleUnitRecordsTest, StatementsOfOlderFilesHaveNoFlagAndTakeOne)
{
    for (std::int32_t version : {41, 42}) {
        SCOPED_TRACE(version);
        UnitModel model;
        // A module with one statement, in the order it is read: unit count, kind, text, the flag
        // from version 42 on, then the stamp. The stored flag is 0, so it cannot be mistaken for
        // the 1 that a version 41 statement takes.
        writeFile([&](FileStream& out) {
            binWriteInt16(out, 1);
            binWriteInt16(out, static_cast<std::int32_t>(ModuleUnitKind::statement));
            binWriteString(out, DynString::fromChars("return;"));
            if (version >= 42)
                binWriteBool16(out, 0);
            model.source->writeStamp(out);
        });
        // These bytes carry no version, so it has to be set before the load.
        setModelFileVersion(version);
        EXPECT_FALSE(load(model.target));
        EXPECT_EQ(describeUnits(*model.target),
                  std::vector<std::string>{version >= 42 ? "statement return; flag 0" : "statement return; flag 1"});
    }
}

TEST_F(ModuleUnitRecordsTest, FilesBefore36HoldClassNamesAndFilesBefore27Nothing)
{
    UnitModel model;
    ModelClass* line = model.document.makeClass("Line");
    line->setModule(model.other);
    writeFile([&](FileStream& out) {
        binWriteInt16(out, 3);
        for (const char* name : {"Line", "Missing", "Order"})
            binWriteString(out, DynString::fromChars(name));
    });
    setModelFileVersion(26);
    // The load helper does not fit here: it expects a read that does not fail to take the whole
    // file, while version 26 must leave every byte.
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
    loadModuleUnits(model.target, in);
    EXPECT_EQ(in.position(), 0);

    setModelFileVersion(30);
    // Version 30 reads a count and that many class names. Line moves over from the other module,
    // Missing matches no class and is skipped, and Order still follows.
    EXPECT_FALSE(load(model.target));
    EXPECT_EQ(describeUnits(*model.target), (std::vector<std::string>{"2 Line (class)", "2 Order (class)"}));
}

TEST_F(ModuleUnitRecordsTest, ACutOrDamagedRecordIsAFailedReadNeverACrash)
{
    UnitModel model;
    for (const UnitCase& unitCase : unitCases())
        unitCase.place(model);
    save(*model.source);
    const std::string whole = readTextFile(path);

    // Every shorter length, from the empty file to one byte less than the whole, must count as a
    // failed read.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        writeTextFile(path, whole.substr(0, length));
        EXPECT_TRUE(load(model.target));
        EXPECT_TRUE(load(nullptr));
    }
    // A changed byte can still give a readable file, so the answer is ignored here. The helper
    // still expects a read that does not fail to take all bytes.
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string damaged = whole;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            writeTextFile(path, damaged);
            load(model.target);
            load(nullptr);
        }
    }
}

TEST_F(ModuleUnitRecordsTest, ACountTheFileCannotHoldReadsNothing)
{
    UnitModel model;
    for (std::int32_t version : {30, currentModelFileVersion}) {
        SCOPED_TRACE(version);
        writeFile([&](FileStream& out) {
            // The count claims 32767 entries, the most a signed 16-bit number holds, but four
            // bytes follow. Version 30 takes them for class names, the current version for
            // records; not even the number written here may become a unit.
            binWriteInt16(out, 32767);
            binWriteInt16(out, static_cast<std::int32_t>(ModuleUnitKind::number));
            binWriteInt16(out, 1);
        });
        setModelFileVersion(version);
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        loadModuleUnits(model.target, in);
        EXPECT_TRUE(in.failed());
        EXPECT_EQ(model.target->units().count(), 0);
    }
}

}  // namespace
}  // namespace modelyard
