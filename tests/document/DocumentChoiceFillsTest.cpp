/*
 * ProjectDocument is tested as it fills lists, combos and rows with its items, renames a word
 * across its texts and brings a store file in line with its modules; a small table also checks
 * clipText. The document tests share a fixture that pairs a new document with a test folder
 * holding the trace file. They put items into the document, call its operations and read the
 * control, the texts, the trace window or the store file back into plain vectors to compare. Three
 * subclasses that answer false from mayChange stand for items the user may not edit.
 */
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "document/ProjectDocument.h"
#include "model/StoreFile.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitStaticControl.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "model/ViewDefinition.h"
#include "ui/ItemDataList.h"
#include "ui/ItemListControl.h"
#include "ui/MessageBox.h"
#include "ui/TraceWindow.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The inherited constructors take the same arguments as the base, so a locked module is set up
// just like an ordinary one and differs only in its answer to mayChange.
class LockedModule : public SourceModule {
public:
    using SourceModule::SourceModule;
    bool mayChange() const override { return false; }
};

// Locking the class also covers its members: the rename test expects the comment of a member
// inside it to stay as it was.
class LockedClass : public ModelClass {
public:
    using ModelClass::ModelClass;
    bool mayChange() const override { return false; }
};

class LockedDataType : public DataTypeItem {
public:
    using DataTypeItem::DataTypeItem;
    bool mayChange() const override { return false; }
};

struct Entry {
    std::string text;
    const void* data;
    // Text compares by content and data by address, so an expected entry matches only if the row
    // carries that very object, not an equal one.
    bool operator==(const Entry&) const = default;
};

// Copies the rows out in display order, so one vector comparison checks count, order, text and
// attached pointer together.
std::vector<Entry> entriesOf(ItemDataList& list)
{
    std::vector<Entry> out;
    for (std::uint16_t i = 0; i < list.entryCount(); ++i)
        out.push_back({list.entryText(i).chars(), list.dataAt(i)});
    return out;
}

std::vector<Entry> entriesOf(ItemDataComboBox& combo)
{
    std::vector<Entry> out;
    for (std::uint16_t i = 0; i < combo.entryCount(); ++i)
        out.push_back({combo.entryText(i).chars(), combo.dataAt(i)});
    return out;
}

// Without a current trace window the result is empty, so a test that expects lines fails in its
// comparison instead of reading through a null pointer.
std::vector<std::string> traced()
{
    std::vector<std::string> lines;
    if (TraceWindow* window = TraceWindow::current()) {
        for (std::uint16_t i = 0; i < window->list().entryCount(); ++i)
            lines.emplace_back(window->list().entryText(i).chars());
    }
    return lines;
}

class DocumentChoiceFillsTest : public ::testing::Test {
protected:
    // The trace file goes into the test's own folder, which works because folder is declared first
    // and so already exists when this body runs.
    DocumentChoiceFillsTest() { TraceWindow::setTraceFile(KitFileEntry(KitString(folder.file("trace.log").c_str()))); }
    // The trace window is reached through a static call, not owned by the fixture. Closing it here
    // keeps its lines from reaching the next test's traced(), and happens while the folder still
    // exists, since members are destroyed after this body.
    ~DocumentChoiceFillsTest() override
    {
        if (TraceWindow* window = TraceWindow::current())
            window->close();
    }

    // The template argument picks the class to create, such as LockedClass, while callers get a
    // plain ModelClass pointer. The tests never delete the result; it is handed to the document.
    template <class Class = ModelClass>
    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new Class(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }
    template <class Type = DataTypeItem>
    DataTypeItem* makeType(const char* name)
    {
        auto* dataType = new Type(&document, nullptr);
        dataType->setName(name);
        document.dataTypes().append(dataType);
        return dataType;
    }

    // The order matters: members are destroyed in reverse, so the document goes before the folder
    // that holds its files.
    TestFolder folder;
    ProjectDocument document;
};

TEST_F(DocumentChoiceFillsTest, ModulesAreListedByTheMask)
{
    SourceModule* def = document.ensureDefaultModule();
    auto* plain = new SourceModule(document, "plain");
    auto* excluded = new SourceModule(document, "excluded");
    excluded->setExcludedFromGeneration(1);
    auto* locked = new LockedModule(document, "locked");
    ASSERT_NE(def, nullptr);
    // Mask 4 lists the modules not excluded from generation, 5 adds the excluded one, and 1 alone
    // lists nothing. The default module appears in no case, and editableOnly drops the locked one.
    struct Case {
        std::int32_t mask;
        bool editableOnly;
        std::vector<SourceModule*> listed;
    } cases[] = {
        {4, false, {plain, locked}},
        {5, false, {plain, excluded, locked}},
        {1, false, {}},
        {5, true, {plain, excluded}},
    };
    ItemDataList list(nullptr, std::uint32_t(0));
    // This stale row is in no expected result, so the first case passes only if filling clears the
    // list; the later cases then start from the rows of the one before.
    list.insertText(KitString("left over"));
    for (const Case& c : cases) {
        document.fillModuleChoices(list, c.editableOnly, c.mask);
        std::vector<Entry> expected;
        for (SourceModule* module : c.listed)
            expected.push_back({module->displayLabel().chars(), module});
        EXPECT_EQ(entriesOf(list), expected) << c.mask << " " << c.editableOnly;
    }
}

TEST_F(DocumentChoiceFillsTest, ListsCarryTheItemsTheyShow)
{
    ModelClass* order = makeClass("Order");
    ModelClass* locked = makeClass<LockedClass>("Locked");
    // The text is longer than a row shows: of the 250 characters, the list is expected to keep the
    // first 199.
    auto* item = new ClassCodeItem(std::string(250, 'k').c_str());
    order->addCodeItem(item);
    DataTypeItem* named = makeType("Zeta");
    // The empty name makes the two kinds of output differ: the choice list skips this type, while
    // the rows include it.
    DataTypeItem* unnamed = makeType("");
    DataTypeItem* alpha = makeType<LockedDataType>("Alpha");
    auto* view = new ViewDefinition(&document);
    view->setName("Overview");
    document.views().append(view);

    ItemDataList list(nullptr, std::uint32_t(0));
    document.fillClassChoices(list, false);
    EXPECT_EQ(entriesOf(list), (std::vector<Entry>{{"Order", order}, {"Locked", locked}}));
    list.clear();
    document.fillClassChoices(list, true);
    EXPECT_EQ(entriesOf(list), (std::vector<Entry>{{"Order", order}}));
    list.clear();
    document.fillCodeItemChoices(list, false);
    EXPECT_EQ(entriesOf(list), (std::vector<Entry>{{std::string(199, 'k'), item}}));
    list.clear();
    document.fillDataTypeChoices(list, false);
    // Choices keep the order in which the types were added, so Zeta stands before Alpha; the rows
    // further down are sorted instead.
    EXPECT_EQ(entriesOf(list), (std::vector<Entry>{{"Zeta", named}, {"Alpha", alpha}}));
    // No clear() comes before this call, so the single expected entry shows that filling the views
    // replaces the data types already listed.
    document.fillViewChoices(list);
    EXPECT_EQ(entriesOf(list), (std::vector<Entry>{{"Overview", view}}));

    // The rows list the unnamed data type too, in name order.
    ItemListControl rows(nullptr, std::uint32_t(0));
    document.fillDataTypeRows(rows, false);
    // An assertion, not an expectation, because the lines below dereference rows 0 to 2 and must
    // not run with fewer.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.rowObjectAt(0)->data(), unnamed);
    EXPECT_EQ(rows.rowObjectAt(1)->data(), alpha);
    EXPECT_EQ(rows.rowObjectAt(2)->data(), named);
    ItemListControl editable(nullptr, std::uint32_t(0));
    document.fillDataTypeRows(editable, true);
    // Of the three types only the locked Alpha is dropped; the unnamed one still counts.
    EXPECT_EQ(editable.rowCount(), 2);
}

TEST_F(DocumentChoiceFillsTest, CombosCarryTheItemsOrTheirCode)
{
    ModelClass* shape = makeClass("Shape");
    auto* member = new ClassMember(shape);
    member->setName("Kind");
    // Only a member with this type code is offered, and its entry carries the type item rather
    // than the member. The member "plain" keeps its initial type and must not appear.
    member->setTypeCode(MemberTypeCode::dataType);
    member->typeItem()->setName("Kind");
    (new ClassMember(shape))->setName("plain");
    // Empties the list first, so that the exact comparison below depends on the two entries added
    // here and not on what a new document holds.
    document.namedTypes().deleteAll();
    document.namedTypes().append(new NamedTypeEntry("String", 7));
    document.namedTypes().append(new NamedTypeEntry("Date", 4));

    ItemDataComboBox combo(nullptr, std::uint32_t(0));
    document.fillClassCombo(combo);
    EXPECT_EQ(entriesOf(combo), (std::vector<Entry>{{"Shape", shape}}));
    combo.clear();
    document.fillMemberTypeChoices(combo);
    EXPECT_EQ(entriesOf(combo), (std::vector<Entry>{{"Kind", member->typeItem()}}));
    combo.clear();
    document.fillNamedTypeChoices(combo);
    // The data slot holds a number cast to a pointer, not an address, and must not be
    // dereferenced. Both rows carry the same code, so only their text tells them apart.
    const void* code = reinterpret_cast<const void*>(std::intptr_t{MemberTypeCode::namedTypeEntry});
    EXPECT_EQ(entriesOf(combo), (std::vector<Entry>{{"String", code}, {"Date", code}}));

    combo.insertText(KitString("left over"));
    document.fillTypedefChoices(combo);
    std::vector<Entry> typedefs = entriesOf(combo);
    // Two fixed entries come first, followed by one for each typedef of the document. The "left
    // over" row would make the count one too high.
    ASSERT_EQ(typedefs.size(), 2u + static_cast<std::size_t>(document.typedefs().count()));
    EXPECT_EQ(typedefs[0], (Entry{"1", nullptr}));
    EXPECT_EQ(typedefs[1], (Entry{"*", nullptr}));

    combo.clear();
    document.fillNamedKindCombo(combo);
    EXPECT_EQ(combo.entryCount(), document.namedKinds().count());
}

TEST_F(DocumentChoiceFillsTest, RenamingReplacesTheNameInEveryTextOfTheDocument)
{
    // As whole words, underscores and digits count as part of a word: _Order, Order_ and Order2
    // stay, while the brackets around (Order) end the word and let it change. Without whole words,
    // OrderLine becomes PurchaseLine.
    struct Case {
        const char* before;
        bool wholeWords;
        const char* after;
    } cases[] = {
        {"Order and OrderLine", true, "Purchase and OrderLine"},
        {"Order and OrderLine", false, "Purchase and PurchaseLine"},
        {"_Order Order_ Order2 (Order)", true, "_Order Order_ Order2 (Purchase)"},
    };
    for (const Case& c : cases) {
        ProjectDocument fresh;
        fresh.documentTitle().assign(c.before);
        fresh.extraTextA().assignChars(c.before);
        fresh.extraTextB().assignChars(c.before);
        auto* modelClass = new ModelClass(&fresh);
        fresh.addItem(modelClass);
        modelClass->setName("Holder");
        auto* member = new ClassMember(modelClass);
        member->setName("m");
        member->setComment(c.before);
        auto* dataType = new DataTypeItem(&fresh, nullptr);
        dataType->setName("T");
        dataType->setDefinition(c.before);
        fresh.dataTypes().append(dataType);
        auto* module = new SourceModule(fresh, "module");
        auto* statement = new StatementUnit(module);
        statement->setText(c.before);
        // Resets the flag after the setup, so that the isModified check at the end can only be
        // satisfied by the rename.
        fresh.setModified(false);

        fresh.renameEverywhere("Order", "Purchase", c.wholeWords, DocumentBase::RenameScope::userRights);
        EXPECT_STREQ(fresh.documentTitle().chars, c.after) << c.before;
        EXPECT_STREQ(fresh.extraTextA().chars(), c.after) << c.before;
        EXPECT_STREQ(fresh.extraTextB().chars(), c.after) << c.before;
        EXPECT_STREQ(member->comment().chars(), c.after) << c.before;
        EXPECT_STREQ(dataType->definition().chars(), c.after) << c.before;
        EXPECT_STREQ(statement->text().chars(), c.after) << c.before;
        EXPECT_TRUE(fresh.isModified()) << c.before;
    }
}

TEST_F(DocumentChoiceFillsTest, TheUsersRenameLeavesWhatHeMayNotChangeAndTracesIt)
{
    // The lock sits on the owner in two of the three cases: the member is guarded by its class and
    // the statement by its module, while the data type guards its own definition.
    ModelClass* locked = makeClass<LockedClass>("Locked");
    auto* member = new ClassMember(locked);
    member->setName("m");
    member->setComment("Order");
    DataTypeItem* type = makeType<LockedDataType>("Sealed");
    type->setDefinition("Order");
    auto* module = new LockedModule(document, "fixed");
    auto* statement = new StatementUnit(module);
    statement->setText("Order");

    document.renameEverywhere("Order", "Purchase", true, DocumentBase::RenameScope::userRights);
    EXPECT_STREQ(member->comment().chars(), "Order");
    EXPECT_STREQ(type->definition().chars(), "Order");
    EXPECT_STREQ(statement->text().chars(), "Order");
    std::vector<std::string> expected;
    // One line is expected for each locked owner, carrying its name, in the order classes, data
    // types, modules.
    for (const char* name : {"Locked", "Sealed", "fixed"})
        expected.emplace_back(formatCatalogText(12960, {name}).chars());
    EXPECT_EQ(traced(), expected);

    // A merge renames in the copy it builds, whoever may change it.
    document.renameEverywhere("Order", "Purchase", true, DocumentBase::RenameScope::everything);
    EXPECT_STREQ(member->comment().chars(), "Purchase");
    EXPECT_STREQ(type->definition().chars(), "Purchase");
    EXPECT_STREQ(statement->text().chars(), "Purchase");
}

TEST(ClipTextTest, AppendsWhatFitsBesideTheTerminator)
{
    // The size counts the whole buffer including the terminator, not the room left. With size 8 at
    // most 7 characters remain, so "abcde" takes just "01" from the digits. A full buffer or a
    // null text leaves the start unchanged.
    struct Case {
        const char* start;
        const char* text;
        std::size_t size;
        const char* result;
    } cases[] = {
        {"abcde", "0123456789", 8, "abcde01"},
        {"abc", "de", 8, "abcde"},
        {"abcdefg", "x", 8, "abcdefg"},
        {"", "xyz", 1, ""},
        {"ab", nullptr, 8, "ab"},
    };
    for (const Case& c : cases) {
        // The array is larger than any size in the table, and even the longest unclipped result,
        // 15 characters and the terminator, fits. A clipping error therefore shows up as a wrong
        // string instead of an overrun.
        char buffer[16] = {};
        std::strcpy(buffer, c.start);
        EXPECT_EQ(clipText(buffer, c.text, c.size), buffer);
        EXPECT_STREQ(buffer, c.result) << c.start << " + " << (c.text ? c.text : "none");
    }
    EXPECT_EQ(clipText(nullptr, "x", 4), nullptr);
}

// The store file of the other tool: one entry of its own, one of this program's.
class StoreSyncTest : public DocumentChoiceFillsTest {
protected:
    // The B path names the file that writeStore creates, and the A path the second one;
    // storedNames passes them to StoreFile in that same order, B before A.
    StoreSyncTest()
    {
        document.altPathTextB().assign(folder.file("first.store").c_str());
        document.altPathTextA().assign(folder.file("second.store").c_str());
    }

    // Builds the file byte by byte: two zero-terminated signatures, the version with its low byte
    // first, zeros up to the header size, then one chunk of names and a closing marker. The names
    // chunk has a 16-bit length, so all entries with the end entry must stay within 65,535 bytes.
    void writeStore(const std::vector<std::pair<std::string, const char*>>& entries)
    {
        std::string bytes(StoreFile::firstSignature);
        bytes.push_back('\0');
        bytes += StoreFile::secondSignature;
        bytes.push_back('\0');
        bytes.push_back(static_cast<char>(StoreFile::version & 0xFF));
        bytes.push_back(static_cast<char>(StoreFile::version >> 8));
        bytes.resize(StoreFile::headerSize, '\0');
        std::string names;
        for (const auto& [name, mark] : entries) {
            // Starting from a zero-filled entry keeps unused bytes zero and the size fixed,
            // provided the name fits. The mark must supply four characters, as exactly four are
            // copied.
            std::string entry(StoreFile::entrySize, '\0');
            entry.replace(StoreFile::nameOffset, name.size(), name);
            entry.replace(StoreFile::ownerMarkOffset, 4, mark, 4);
            names += entry;
        }
        // The end entry has the same size as the others and counts toward the chunk length.
        // StoreFile reports it as well, as a last entry with an empty name.
        std::string end(StoreFile::entrySize, '\0');
        end[1] = static_cast<char>(0x80);
        names += end;
        // The explicit length is needed because a string built from the literal alone would stop
        // at the zero byte.
        bytes += std::string("\x35\x00", 2);
        // Low byte first: the 65,448 bytes of the full-chunk test are written as A8 FF.
        bytes.push_back(static_cast<char>(names.size() & 0xFF));
        bytes.push_back(static_cast<char>(names.size() >> 8));
        bytes += names;
        bytes += std::string("\xFF\xFF\x00\x00", 4);
        writeTextFile(folder.file("first.store"), bytes);
    }
    std::vector<std::string> storedNames()
    {
        StoreFile file(document.altPathTextB().chars, document.altPathTextA().chars);
        std::vector<std::string> names;
        // A store that cannot be opened gives no names, which the callers notice because they
        // expect a filled list.
        if (!file.open())
            return names;
        for (std::int32_t i = 0; i < file.entryCount(); ++i)
            names.emplace_back(file.entryName(i).chars());
        return names;
    }
};

TEST_F(StoreSyncTest, ThisProgramsEntriesAreReplacedByTheGeneratedModules)
{
    writeStore({{"OTHER/TOOL.C", "TOOL"}, {"OLD/GONE.CPP", "KRUM"}});
    auto* first = new SourceModule(document, "first");
    first->setFilePath("src/first.cpp");
    auto* skipped = new SourceModule(document, "skipped");
    skipped->setFilePath("src/skipped.cpp");
    skipped->setExcludedFromGeneration(1);
    auto* second = new SourceModule(document, "second");
    // This path has 86 characters, more than an entry takes. It is expected to be stored as its
    // first 75, "SRC/" and 71 letters, in upper case.
    second->setFilePath(("src/" + std::string(80, 'l') + ".h").c_str());
    // A modal box shown during the sync would arrive here and fail the test; shortening a path is
    // meant to be traced, not shown.
    KitScopedModalRunner runner([](KitModal&) -> std::uint16_t {
        ADD_FAILURE() << "no box expected";
        return 1;
    });
    document.syncStoreFile();
    // The KRUM entry is gone and the TOOL entry stays. New entries go in at the front, so the
    // module added last comes first, and the excluded module gets none.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"SRC/" + std::string(71, 'L'), "SRC/FIRST.CPP", "OTHER/TOOL.C", ""}));
    // The trace names the full path as the module holds it, not the shortened upper-case form.
    EXPECT_EQ(traced(), std::vector<std::string>{formatCatalogText(12962, {second->filePath().chars()}).chars()});
}

TEST_F(StoreSyncTest, APathTheFullNameChunkCannotTakeIsTracedAndTheRestKept)
{
    // 605 names of the other tool and the end entry fill the chunk to 65,448 bytes.
    std::vector<std::pair<std::string, const char*>> entries;
    // The 606 entries take 108 bytes each. One more would make 65,556 bytes, beyond the 65,535
    // that the 16-bit chunk length can express.
    for (int i = 0; i < 605; ++i)
        entries.emplace_back("T" + std::to_string(i), "TOOL");
    writeStore(entries);
    auto* module = new SourceModule(document, "module");
    module->setFilePath("src/module.cpp");
    document.syncStoreFile();
    std::vector<std::string> names = storedNames();
    ASSERT_EQ(names.size(), 606u);
    // A new entry would stand at the front, so T0 there, with the count still 606, shows that
    // nothing was inserted.
    EXPECT_EQ(names.front(), "T0");
    EXPECT_EQ(traced(), std::vector<std::string>{formatCatalogText(12961, {"src/module.cpp"}).chars()});
}

TEST_F(StoreSyncTest, AStoreFileThatCannotBeOpenedIsReportedAndLeftAlone)
{
    writeTextFile(folder.file("first.store"), "not a store file");
    new SourceModule(document, "module");
    std::vector<std::pair<std::string, std::int32_t>> boxes;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* box = dynamic_cast<ErrorBox*>(modal.modalDialog());
        // A fatal assertion cannot be used in a function that returns a value, so the check is
        // non-fatal and the test below guards the pointer.
        EXPECT_NE(box, nullptr);
        if (box)
            boxes.emplace_back(box->textControl().text().chars(), box->helpId());
        return 1;
    });
    document.syncStoreFile();
    // The second call covers a missing file after the unreadable one. Both must bring up the same
    // box, and the last check makes sure that the failed sync does not create the file.
    std::remove(folder.file("first.store").c_str());
    document.syncStoreFile();
    const std::pair<std::string, std::int32_t> expected{StringCatalog::text(1200).chars(), 3118};
    EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::int32_t>>{expected, expected}));
    EXPECT_FALSE(std::ifstream(folder.file("first.store")).good());
}

}  // namespace
}  // namespace modelyard
