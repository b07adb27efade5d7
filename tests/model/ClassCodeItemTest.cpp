/*
 * Runs the code items of a class through pasting, saving and loading, renaming and deletion. The
 * fixture keeps a recording document with the class Shape, and the tests of notices clear its log
 * just before the step they check. Pasting goes through a memory archive, while the file tests
 * write a record with one function and read it back with another. The format version is state
 * outside the fixture, so a test that changes it relies on the teardown.
 */
#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/MemoryArchive.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ModelClass.h"
#include "support/TestFolder.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace modelyard {
namespace {

std::string moduleName(SourceModule* module)
{
    return module ? module->name().chars() : "(none)";
}

class ClassCodeItemTest : public ::testing::Test {
protected:
    ClassCodeItemTest() : shape(document.makeClass("Shape")) {}
    // Puts back the version that a test may have lowered, or later tests would read and write
    // records in the older layout.
    void TearDown() override { setModelFileVersion(currentModelFileVersion); }

    ClassCodeItem* addItem(ModelClass* owner, const char* name)
    {
        auto* item = new ClassCodeItem(name);
        owner->addCodeItem(item);
        return item;
    }

    // The clipboard record of the item, pasted into a new item of the class.
    ClassCodeItem* paste(const ClassCodeItem& item, ModelClass* owner)
    {
        MemoryArchive archive;
        archive.beginWrite();
        writeCodeItemToArchive(item, archive);
        std::unique_ptr<char[]> transfer = archive.transferBytes();
        MemoryArchive received;
        EXPECT_TRUE(received.loadTransfer(transfer.get(), archive.usedSize()));
        auto* pasted = new ClassCodeItem("");
        // The item knows its owner before the record is read, but joins the list of the class only
        // afterwards.
        pasted->setOwnerClass(owner);
        EXPECT_TRUE(readCodeItemFromArchive(*pasted, received));
        // Bytes left over would mean that writer and reader disagree on the fields of the record.
        EXPECT_FALSE(received.notAtEnd());
        owner->addCodeItem(pasted);
        return pasted;
    }

    // Members are built in this order, and shape is made from document, so document has to come
    // first.
    RecordingDocument document;
    ModelClass* shape;
    TestFolder folder;
};

TEST_F(ClassCodeItemTest, PastedNamesGetTheFirstFreeNumber)
{
    ClassCodeItem* original = addItem(shape, "helper");
    original->setBody("return 1;");
    EXPECT_STREQ(paste(*original, shape)->name().chars(), "helper1");
    ClassCodeItem* third = paste(*original, shape);
    EXPECT_STREQ(third->name().chars(), "helper2");
    EXPECT_STREQ(third->body().chars(), "return 1;");

    // With a name this long, a number cut off at the end would make the copy's name look up the
    // original.
    const std::string longName(250, 'n');
    ClassCodeItem* longOne = addItem(shape, longName.c_str());
    ClassCodeItem* copy = paste(*longOne, shape);
    EXPECT_NE(document.findClassCodeItem(copy->name().chars()), longOne) << "the number lies within the key";
}

TEST_F(ClassCodeItemTest, PastedModulesAreFoundOrMadeAndExcluded)
{
    ClassCodeItem* original = addItem(shape, "helper");
    auto* other = new SourceModule(document, "elsewhere");
    original->setDeclaringModule(other);
    // The item is pasted into a second document, where the module elsewhere has not been made yet.
    RecordingDocument target;
    ModelClass* owner = target.makeClass("Owner");
    ClassCodeItem* pasted = paste(*original, owner);
    ASSERT_NE(pasted->declaringModule(), nullptr);
    EXPECT_EQ(moduleName(pasted->declaringModule()), "elsewhere");
    EXPECT_TRUE(pasted->declaringModule()->isExcludedFromGeneration());
    EXPECT_EQ(pasted->definingModule(), nullptr) << "no module is written as the empty name";
}

TEST_F(ClassCodeItemTest, AnOlderRecordTakesTheOwnersModules)
{
    ClassCodeItem* item = addItem(shape, "helper");
    // Version 30 makes the loader expect the record written by hand below: body, stamp, first text
    // and template arguments, with no module names. Both modules then come from the owner class.
    setModelFileVersion(30);
    roundTrip(folder.file("item30"),
              [&](FileStream& out) {
                  binWriteString(out, DynString::fromChars("body"));
                  item->writeStamp(out);
                  binWriteString(out, DynString::fromChars("first"));
                  binWriteString(out, DynString::fromChars("T"));
              },
              [&](FileStream& in) { loadClassCodeItem(*item, in); });
    EXPECT_EQ(item->declaringModule(), classModule(shape, true));
    EXPECT_EQ(moduleName(item->definingModule()), "Shape_def");
    EXPECT_STREQ(item->templateArguments().chars(), "T");
}

TEST_F(ClassCodeItemTest, TheCurrentRecordRoundTrips)
{
    ClassCodeItem* item = addItem(shape, "helper");
    item->setBody("body");
    item->setFirstText("first");
    // One module is set and the other left out, so that both a name and its absence make the round
    // trip.
    item->setDefiningModule(shape->secondModule(true));
    ClassCodeItem* read = addItem(shape, "read");
    roundTrip(folder.file("item"), [&](FileStream& out) { saveClassCodeItem(*item, out); },
              [&](FileStream& in) { loadClassCodeItem(*read, in); });
    EXPECT_STREQ(read->body().chars(), "body");
    EXPECT_STREQ(read->firstText().chars(), "first");
    EXPECT_EQ(read->declaringModule(), nullptr);
    EXPECT_EQ(read->definingModule(), item->definingModule());
}

TEST_F(ClassCodeItemTest, ADeletedItemLeavesItsClassAndRefreshesIt)
{
    ClassCodeItem* item = addItem(shape, "helper");
    document.log.clear();
    delete item;
    EXPECT_EQ(shape->codeItems().count(), 0);
    EXPECT_EQ(document.log, (std::vector<std::string>{"refresh Shape"}));
}

TEST_F(ClassCodeItemTest, ReplacingAWordNotifiesBothUnits)
{
    ClassCodeItem* item = addItem(shape, "helper");
    item->setDeclaringModule(classModule(shape, false));
    item->setDefiningModule(shape->secondModule(true));
    // The rename works on whole words, so helper changes and helpers stays.
    item->setBody("helper(); helpers();");
    document.log.clear();
    item->replaceWord(WordReplacement("helper", "aid", true));
    EXPECT_STREQ(item->name().chars(), "aid");
    EXPECT_STREQ(item->body().chars(), "aid(); helpers();");
    EXPECT_EQ(document.log, (std::vector<std::string>{"unit", "unit", "unit", "unit"}));
    EXPECT_TRUE(item->mayChange());
}

TEST_F(ClassCodeItemTest, BaseClassReferencesCarryTheLink)
{
    ModelClass* base = document.makeClass("Base");
    // The values 1, 2 and 7 differ, so a mix-up of flag, access and option would show.
    shape->addBaseRef(base, 1, 2, "Base", 7);
    BaseClassRef* ref = shape->findBaseRef(base);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->targetClass(), base);
    EXPECT_TRUE(ref->isFlagged());
    EXPECT_EQ(ref->access(), 2);
    EXPECT_STREQ(ref->nameText().chars(), "Base");
    EXPECT_EQ(ref->option(), 7);
    // The link is held as a base of shape and must not turn up as a derived class.
    EXPECT_EQ(shape->findDerivedRef(base), nullptr);
}

}  // namespace
}  // namespace modelyard
