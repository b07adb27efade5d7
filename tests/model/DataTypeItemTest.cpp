/*
 * Tests data type items: their defaults, their records in the model file and on the clipboard,
 * copying, and their tie to a module of the document. A record goes out through save() or
 * putToArchive() and comes back through load() or getFromArchive() into another item, which
 * expectSameItem() can compare with the original. The model file version is a global setting that
 * decides which fields load() expects, so the fixture resets it after each test. A recording
 * document stands in for the real one and keeps the notices that items send.
 */
#include "foundation/TimeClock.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/MemoryArchive.h"
#include "model/DataTypeItem.h"
#include "support/TestFolder.h"
#include "ui/ItemDataList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A document that records the notices sent to its views.
class RecordingDocument : public DocumentBase {
public:
    // Runs while the object is still a RecordingDocument. Once this body ends the vectors go, and
    // calls made from the base destructor no longer reach the overrides below.
    ~RecordingDocument() override { markClosing(); }
    void updateAllViews(ObjectBase* item, bool goes) override { views.push_back({item, goes}); }
    void notifyUnitChanged(ModuleUnit* unit, SourceModule*, bool removed) override { unitNotices.push_back({unit, removed}); }

    struct Notice {
        // Kept only to be compared with a known pointer; the item may be gone by the time a test
        // looks.
        ObjectBase* item;
        bool goes;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> views;
    std::vector<Notice> unitNotices;
};

std::vector<std::string> literalTexts(DataTypeItem& item)
{
    std::vector<std::string> texts;
    for (ItemListIter it(item.literals()); it.valid();)
        texts.emplace_back(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry().chars());
    return texts;
}

std::string moduleName(DataTypeItem& item)
{
    // Asks the unit and not item.module(), which falls back on the selected module of the document
    // when the unit has none.
    SourceModule* module = item.moduleUnit().module();
    return module ? module->name().chars() : "";
}

void expectSameItem(DataTypeItem& copy, DataTypeItem& original)
{
    EXPECT_STREQ(copy.nameRef().chars(), original.nameRef().chars());
    EXPECT_EQ(copy.notGenerated(), original.notGenerated());
    EXPECT_EQ(copy.form(), original.form());
    EXPECT_STREQ(copy.definition().chars(), original.definition().chars());
    EXPECT_STREQ(copy.comment().chars(), original.comment().chars());
    EXPECT_EQ(literalTexts(copy), literalTexts(original));
    EXPECT_STREQ(copy.creator().chars(), original.creator().chars());
    EXPECT_EQ(copy.created(), original.created());
    EXPECT_STREQ(copy.ownerGroup().chars(), original.ownerGroup().chars());
    EXPECT_STREQ(copy.modifier().chars(), original.modifier().chars());
    EXPECT_EQ(copy.modified(), original.modified());
    // Modules are compared by name, since the copy may belong to another document with a module
    // object of its own.
    EXPECT_EQ(moduleName(copy), moduleName(original));
}

class DataTypeTest : public ::testing::Test {
protected:
    // Tests that read old records change the version; without this reset the next test would read
    // its current records by an old layout.
    void TearDown() override { setModelFileVersion(currentModelFileVersion); }

    // An enumeration of three literals in the module "shapes", with its own stamp.
    DataTypeItem* makeColour()
    {
        // The form and the not-generated mark differ from those of a new item (alias and 0), so a
        // field that a reader drops shows up in the comparison. The qualified name lets the
        // clipboard test see the scope being removed.
        auto* item = new DataTypeItem(&document, shapes);
        item->setName("Outer::Colour");
        item->setForm(DataTypeForm::enumeration);
        item->setNotGenerated(1);
        item->setDefinition("unused");
        item->setComment("the colours");
        for (const char* literal : {"red", "green", "blue"})
            item->appendLiteral(literal);
        document.dataTypes().append(item);
        return item;
    }

    void writeFile(const std::function<void(FileStream&)>& write)
    {
        FileStream out;
        ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
        write(out);
        // The file must be closed before readFile() opens it again, and a failed close counts as a
        // failed write.
        ASSERT_TRUE(out.close());
    }

    // Reads the record into the item and checks that it was read to its end.
    void readFile(DataTypeItem& item)
    {
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        item.load(in);
        // load() returns no result, so failure is read from the stream. The check for bytes left
        // catches the opposite case, a reader that takes fewer fields than were written.
        EXPECT_FALSE(in.failed());
        EXPECT_EQ(in.bytesLeft(), 0);
    }

    TestFolder folder;
    std::string path = folder.file("record");
    RecordingDocument document;
    SourceModule* shapes = new SourceModule(document, "shapes");
};

TEST_F(DataTypeTest, NewItemsAreAliasesWithTheDocumentsTypeComment)
{
    document.setFifthDefaultText("no comment yet");
    // The module is selected before the item is made, because the constructor without a module
    // argument takes the selected one.
    document.setSelectedModule(shapes);
    DataTypeItem item(&document);
    EXPECT_EQ(item.form(), DataTypeForm::alias);
    EXPECT_EQ(item.notGenerated(), 0);
    EXPECT_STREQ(item.comment().chars(), "no comment yet");
    EXPECT_EQ(item.moduleUnit().module(), shapes);
    EXPECT_EQ(item.moduleUnit().kind(), ModuleUnitKind::dataType);
    // The unit is entered in both lists, that of its module and that of the document.
    EXPECT_EQ(shapes->units().count(), 1);
    EXPECT_TRUE(document.units().contains(&item.moduleUnit()));
}

TEST_F(DataTypeTest, ModelFileRecordReadsBackFieldByField)
{
    DataTypeItem* original = makeColour();
    writeFile([&](FileStream& out) { original->save(out); });
    // Made without a module, so the module compared below can only come from the record.
    DataTypeItem copy(&document, nullptr);
    // Loading must replace the literals the item already has, not add to them.
    copy.appendLiteral("stale");
    readFile(copy);
    expectSameItem(copy, *original);
}

// A record as an old version wrote it: the fields that version had, in order.
struct VersionCase {
    std::int32_t version;
    bool hasNotGenerated;
    bool hasStamp;
    bool hasModule;
};

TEST_F(DataTypeTest, RecordsOfEveryVersionGate)
{
    // The versions sit on both sides of each change: the stamp comes with 3, the not-generated
    // mark with 11 and the module name with 36. For example, 10 has a stamp but no mark, and 35
    // has both but no module.
    const VersionCase cases[] = {
        {2, false, false, false},  {3, false, true, false},  {10, false, true, false},
        {11, true, true, false},   {35, true, true, false},  {36, true, true, true},
        {50, true, true, true},
    };
    // The record names this module, so it has to exist in the document for the name to be found.
    new SourceModule(document, "kept");
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        writeFile([&](FileStream& out) {
            binWriteString(out, DynString::fromChars("Mode"));
            if (c.hasNotGenerated)
                binWriteBool16(out, 1);
            // The form: 0 reads back as an enumeration, which a new item is not.
            binWriteInt16(out, 0);
            binWriteString(out, DynString::fromChars("def"));
            binWriteString(out, DynString::fromChars("note"));
            // The count of the literals that follow.
            binWriteInt16(out, 2);
            binWriteString(out, DynString::fromChars("on"));
            binWriteString(out, DynString::fromChars("off"));
            if (c.hasStamp) {
                binWriteString(out, DynString::fromChars("ann"));
                binWriteInt32(out, 1000);
                binWriteString(out, DynString::fromChars("design"));
                binWriteString(out, DynString::fromChars("bob"));
                binWriteInt32(out, 2000);
            }
            if (c.hasModule)
                binWriteString(out, DynString::fromChars("kept"));
        });
        // Set only now, since the record above is written field by field without regard to the
        // version; the setting matters for the load.
        setModelFileVersion(c.version);
        DataTypeItem item(&document, shapes);
        readFile(item);
        EXPECT_STREQ(item.nameRef().chars(), "Mode");
        EXPECT_EQ(item.notGenerated(), c.hasNotGenerated ? 1 : 0);
        EXPECT_EQ(item.form(), DataTypeForm::enumeration);
        EXPECT_EQ(literalTexts(item), (std::vector<std::string>{"on", "off"}));
        // Both sides are booleans: with a stamp the time must be 1000, without one it must be
        // something else.
        EXPECT_EQ(item.created() == 1000, c.hasStamp);
        EXPECT_EQ(item.ownerGroup().equals(DynString::fromChars("design")), c.hasStamp);
        // Before version 36 the unit keeps the module the item was made with.
        EXPECT_EQ(moduleName(item), c.hasModule ? "kept" : "shapes");
    }
}

TEST_F(DataTypeTest, RecordWithAnUnknownModuleOrALyingCount)
{
    RecordingDocument other;
    // The item belongs to another document, so its record carries a module name that the reading
    // document does not know.
    DataTypeItem elsewhere(&other, new SourceModule(other, "gone"));
    writeFile([&](FileStream& out) { elsewhere.save(out); });
    // The module row names no module of the document: the unit goes to none.
    DataTypeItem first(&document, shapes);
    {
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        first.load(in);
    }
    // The item was made in shapes, so null shows that the load took it out of there. Unlike a
    // paste from the clipboard, loading a file record makes no module for an unknown name.
    EXPECT_EQ(first.moduleUnit().module(), nullptr);

    writeFile([&](FileStream& out) {
        binWriteString(out, DynString::fromChars("Cut"));
        binWriteBool16(out, 0);
        binWriteInt16(out, 0);
        binWriteString(out, DynString());
        binWriteString(out, DynString());
        // Announces 30000 literals, but only one follows. The load must stop once the stream
        // fails.
        binWriteInt16(out, 30000);
        binWriteString(out, DynString::fromChars("only"));
    });
    DataTypeItem cut(&document, nullptr);
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
    cut.load(in);
    EXPECT_TRUE(in.failed());
    // One literal is really there, and the read that fails may have added one more.
    EXPECT_LE(cut.literals().count(), 2);

    writeFile([&](FileStream& out) {
        binWriteString(out, DynString::fromChars("Negative"));
        binWriteBool16(out, 0);
        binWriteInt16(out, 1);
        binWriteString(out, DynString());
        binWriteString(out, DynString());
        binWriteInt16(out, -3);
    });
    setModelFileVersion(10);
    DataTypeItem negative(&document, nullptr);
    negative.appendLiteral("old");
    FileStream again;
    ASSERT_TRUE(again.open(path.c_str(), FileAccess::read));
    negative.load(again);
    EXPECT_EQ(negative.literals().count(), 0);
}

TEST_F(DataTypeTest, ClipboardRecordCarriesTheUnqualifiedName)
{
    DataTypeItem* original = makeColour();
    MemoryArchive archive;
    archive.beginWrite();
    original->putToArchive(archive);
    std::unique_ptr<char[]> transfer = archive.transferBytes();
    MemoryArchive received;
    ASSERT_TRUE(received.loadTransfer(transfer.get(), archive.usedSize()));
    DataTypeItem copy(&document, nullptr);
    // The clipboard reader reports success by its result, unlike load().
    ASSERT_TRUE(copy.getFromArchive(received));
    EXPECT_FALSE(received.notAtEnd());
    EXPECT_STREQ(copy.nameRef().chars(), "Colour");
    // Only the name should differ, so the original is given the short name and all the other
    // fields can be compared in one go.
    original->setName("Colour");
    expectSameItem(copy, *original);
}

TEST_F(DataTypeTest, PastingIntoADocumentWithoutTheModuleMakesIt)
{
    DataTypeItem* original = makeColour();
    // Set in the source to show that the paste carries over the module's name but not its header
    // mark.
    shapes->setHeader(1);
    MemoryArchive archive;
    archive.beginWrite();
    original->putToArchive(archive);
    std::unique_ptr<char[]> transfer = archive.transferBytes();

    RecordingDocument target;
    MemoryArchive received;
    ASSERT_TRUE(received.loadTransfer(transfer.get(), archive.usedSize()));
    DataTypeItem pasted(&target, nullptr);
    ASSERT_TRUE(pasted.getFromArchive(received));
    SourceModule* made = target.findModule("shapes");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pasted.moduleUnit().module(), made);
    EXPECT_FALSE(made->isHeader());
    EXPECT_FALSE(made->isDefaultModule());
    // The module made by the paste must not be taken as the default one; asking for a default
    // gives another module.
    EXPECT_NE(target.ensureDefaultModule(), made);
    EXPECT_TRUE(target.isModified());
}

TEST_F(DataTypeTest, DamagedClipboardRecordMakesNoModule)
{
    DataTypeItem* original = makeColour();
    MemoryArchive archive;
    archive.beginWrite();
    original->putToArchive(archive);
    std::unique_ptr<char[]> transfer = archive.transferBytes();
    // Everything but the last bytes of the module name.
    const std::uint32_t cut = archive.usedSize() - 2;
    // The leading count is rewritten to match the shorter transfer, lowest byte first. With 100
    // bytes used, cut is 98 and the count becomes 94, stored as 94, 0, 0, 0. loadTransfer() then
    // accepts the bytes, and the damage is left for getFromArchive() to find.
    const std::int32_t following = std::int32_t(cut - 4);
    for (int i = 0; i < 4; ++i)
        transfer[i] = static_cast<char>((following >> (8 * i)) & 0xFF);
    RecordingDocument target;
    MemoryArchive received;
    ASSERT_TRUE(received.loadTransfer(transfer.get(), cut));
    DataTypeItem pasted(&target, nullptr);
    EXPECT_FALSE(pasted.getFromArchive(received));
    // A module made from half a name would stay in the document after the refused paste.
    EXPECT_EQ(target.findModule("shapes"), nullptr);
}

TEST_F(DataTypeTest, CopyKeepsTheEnumerationAndMapsTheModuleByName)
{
    DataTypeItem* original = makeColour();
    RecordingDocument target;
    auto* sameName = new SourceModule(target, "shapes");
    DataTypeItem copy(&target, nullptr);
    // copyFrom() must replace this literal, as loading does.
    copy.appendLiteral("stale");
    copy.copyFrom(*original);
    expectSameItem(copy, *original);
    EXPECT_EQ(copy.moduleUnit().module(), sameName);

    RecordingDocument other;
    DataTypeItem elsewhere(&other, nullptr);
    elsewhere.copyFrom(*original);
    // A copy into a document without a module of that name leaves the item in none, where a paste
    // would make one.
    EXPECT_EQ(elsewhere.moduleUnit().module(), nullptr);
}

TEST_F(DataTypeTest, ModuleAttachment)
{
    auto* other = new SourceModule(document, "other");
    DataTypeItem item(&document, nullptr);
    EXPECT_EQ(item.module(), nullptr);
    document.setSelectedModule(shapes);
    // The item has no module of its own yet, so the selected one is given.
    EXPECT_EQ(item.module(), shapes);
    item.setModule(other);
    EXPECT_EQ(shapes->units().count(), 0);
    EXPECT_EQ(other->units().count(), 1);

    item.setMemberOwned(true);
    EXPECT_EQ(item.moduleUnit().module(), nullptr);
    // An item owned by a member has no module, even while one is selected.
    EXPECT_EQ(item.module(), nullptr);
    item.setMemberOwned(false);
    // The item does not go back to the module it had before, other, but to the selected one.
    EXPECT_EQ(item.moduleUnit().module(), shapes);

    // Deleting the module takes the data type in it along.
    auto* doomed = new SourceModule(document, "doomed");
    // Made with new because deleting the module deletes it too; an item on the stack could not be
    // used here.
    auto* inside = new DataTypeItem(&document, doomed);
    document.dataTypes().append(inside);
    delete doomed;
    EXPECT_FALSE(document.dataTypes().find(inside));
}

TEST_F(DataTypeTest, NoticesGoToTheViews)
{
    auto* item = new DataTypeItem(&document, shapes);
    item->setName("");
    // Setting an empty name on a new item sends no notice.
    EXPECT_TRUE(document.views.empty());
    item->setName("Size");
    document.unitNotices.clear();
    item->changed();
    using Notice = RecordingDocument::Notice;
    EXPECT_EQ(document.unitNotices, (std::vector<Notice>{{&item->moduleUnit(), false}}));
    document.dataTypes().append(item);
    // Taken before the delete, as the item can no longer be asked for its unit afterwards.
    ObjectBase* unit = &item->moduleUnit();
    delete item;
    // The views' list was not cleared as the units' list was, so it runs from the renaming to the
    // delete: two notices that the item stays, then one that it goes.
    EXPECT_EQ(document.views, (std::vector<Notice>{{item, false}, {item, false}, {item, true}}));
    EXPECT_EQ(document.unitNotices.back(), (Notice{unit, true}));
    EXPECT_EQ(document.dataTypes().count(), 0);
    EXPECT_EQ(shapes->units().count(), 0);
}

TEST_F(DataTypeTest, MayNotChangeAnItemOfAModuleThatMayNotBeChanged)
{
    struct LockedModule : SourceModule {
        using SourceModule::SourceModule;
        bool mayChange() const override { return false; }
    };
    auto* locked = new LockedModule(document, "locked");
    DataTypeItem free(&document, nullptr);
    DataTypeItem inLocked(&document, locked);
    // An item without a module has nothing that could forbid the change; the other one follows the
    // answer of its module.
    EXPECT_TRUE(free.mayChange());
    EXPECT_FALSE(inLocked.mayChange());
}

TEST_F(DataTypeTest, LiteralChoices)
{
    DataTypeItem* colour = makeColour();
    DataTypeItem alias(&document, nullptr);
    alias.setName("Alias");
    alias.appendLiteral("ignored");

    ItemDataComboBox combo(nullptr, std::uint32_t(0));
    alias.fillLiteralChoices(combo);
    // The alias has a literal, yet nothing is added: fillLiteralChoices() looks at the form of the
    // item.
    EXPECT_EQ(combo.entryCount(), 0);
    colour->fillLiteralChoices(combo);
    alias.insertLiterals(combo);
    // insertLiterals() does not look at the form, so the alias adds its one literal after the
    // three colours, at index 3.
    EXPECT_EQ(combo.entryCount(), 4);
    EXPECT_EQ(combo.entryText(3), KitString("ignored"));

    ItemDataList list(nullptr, std::uint32_t(0));
    colour->insertLiterals(list);
    EXPECT_EQ(list.entryCount(), 3);
    EXPECT_EQ(list.entryText(0), KitString("red"));

    ItemDataComboBox types(nullptr, std::uint32_t(0));
    // A null item adds no entry but also gives 0, the same as the index of a first entry, so the
    // result alone does not tell the two apart.
    EXPECT_EQ(addItemChoice(nullptr, types), 0);
    EXPECT_EQ(addItemChoice(colour, types), 0);
    EXPECT_EQ(types.entryCount(), 1);
    EXPECT_EQ(types.dataAt(0), colour);
}

}  // namespace
}  // namespace modelyard
