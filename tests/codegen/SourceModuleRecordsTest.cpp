/*
 * Writes source module records to a file, reads them back and checks what arrives in the document.
 * The fixture's two helpers open the same path, first for writing and then for reading, and the
 * reading one also requires that no byte is left over. The tests cover the current record, an old
 * record that becomes two modules, and a whole model file. In the first and the last the document
 * already holds a module of the same name, so the one read has to be renamed.
 */
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ModelFile.h"
#include "model/ModelTexts.h"
#include "model/ValueUnits.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace modelyard {
namespace {

class TestDocument : public DocumentBase {
public:
    ~TestDocument() override { markClosing(); }
};

class SourceModuleRecordsTest : public ::testing::Test {
protected:
    // A failed ASSERT returns from the function it stands in, which must return void; the calling
    // test goes on.
    void writeFile(const std::function<void(FileStream&)>& write)
    {
        FileStream out;
        ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
        write(out);
        ASSERT_TRUE(out.close());
    }

    void readFile(const std::function<void(FileStream&)>& read)
    {
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        read(in);
        EXPECT_FALSE(in.failed());
        // A reader that skips a field or reads one too few leaves bytes behind, which would shift
        // whatever record follows.
        EXPECT_EQ(in.bytesLeft(), 0);
    }

    TestFolder folder;
    std::string path = folder.file("modules");
    TestDocument document;
};

TEST_F(SourceModuleRecordsTest, RecordReadsBackAndATakenNameCountsUp)
{
    auto* original = new SourceModule(document, "orders");
    original->setText("the orders");
    original->setFilePath("out/orders.h");
    original->setExcludedFromGeneration(1);
    original->setHeader(1);
    original->setGuardSymbol("ORDERS_H");
    writeFile([&](FileStream& out) { original->writeRecord(out); });

    SourceModule* copy = nullptr;
    readFile([&](FileStream& in) { copy = SourceModule::readRecord(document, in); });
    ASSERT_NE(copy, nullptr);
    // The original is still in the document and holds the name "orders", so the copy gets the
    // suffix _1. Its file path is not made unique: both modules then store out/orders.h.
    EXPECT_STREQ(copy->name().chars(), "orders_1");
    EXPECT_EQ(document.findModule("orders_1"), copy);
    EXPECT_EQ(document.findModule("orders"), original);
    EXPECT_STREQ(copy->text().chars(), "the orders");
    EXPECT_STREQ(copy->filePath().chars(), "out/orders.h");
    EXPECT_TRUE(copy->isExcludedFromGeneration());
    EXPECT_TRUE(copy->isHeader());
    EXPECT_STREQ(copy->guardSymbolText().chars(), "ORDERS_H");
    EXPECT_EQ(copy->storedFileTime(), original->storedFileTime());
    EXPECT_FALSE(copy->isDefaultModule());
}

TEST_F(SourceModuleRecordsTest, AnOldRecordDescribesAPairOfModules)
{
    // The fields have no tags, so their order is the format. After the base name come pairs, the
    // first of each for the module being read and the second for its partner. The single flag, the
    // creator and the times follow once for both.
    writeFile([&](FileStream& out) {
        for (const char* field : {"Order", "first text", "second text", "a/Order.h", "a/Order.cpp", "x", "y"})
            binWriteString(out, DynString::fromChars(field));
        binWriteBool16(out, 1);
        binWriteString(out, DynString::fromChars("ann"));
        binWriteInt32(out, 1000);
        binWriteString(out, DynString::fromChars("design"));
        binWriteString(out, DynString::fromChars("bob"));
        binWriteInt32(out, 2000);
    });
    auto* module = new SourceModule(document, "reading");
    // The existing module is filled and renamed from the base name and a suffix; the second module
    // is created in the document on the way.
    readFile([&](FileStream& in) { module->readOldRecord(in); });
    const std::string base = "Order";
    EXPECT_EQ(module->name().chars(), base + ModelText::oldDeclarationModuleSuffix);
    SourceModule* second = document.findModule((base + ModelText::oldDefinitionModuleSuffix).c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(module->text().chars(), "first text");
    EXPECT_STREQ(second->text().chars(), "second text");
    EXPECT_STREQ(module->filePath().chars(), "a/Order.h");
    EXPECT_STREQ(second->filePath().chars(), "a/Order.cpp");
    EXPECT_TRUE(module->isExcludedFromGeneration());
    EXPECT_TRUE(second->isExcludedFromGeneration());
    EXPECT_STREQ(second->creator().chars(), "ann");
    EXPECT_EQ(second->modified(), 2000);
}

// The unit records name their module by the name it was written under; a module
// renamed on reading because the document had that name already keeps its own units.
TEST_F(SourceModuleRecordsTest, ARenamedModuleKeepsItsUnits)
{
    {
        // This document is gone before the reading starts, so the unit found later can come only
        // from the file.
        TestDocument written;
        auto* shapes = new SourceModule(written, "shapes");
        (new StatementUnit(shapes))->setText("int area;");
        writeFile([&](FileStream& out) { writeModelFile(written, out, makeClassIdTable(written)); });
    }
    // Has to exist before the file is read, so that the name is taken and the module from the file
    // becomes shapes_1.
    auto* earlier = new SourceModule(document, "shapes");
    readFile([&](FileStream& in) { EXPECT_EQ(readModelFile(document, in), ModelFilePartRead::whole); });

    SourceModule* read = document.findModule("shapes_1");
    ASSERT_NE(read, nullptr);
    // If the unit had been attached by the name in its record, it would have landed in this
    // module.
    EXPECT_EQ(earlier->units().count(), 0);
    ASSERT_EQ(read->units().count(), 1);
    read->units().rewind();
    EXPECT_STREQ(static_cast<StatementUnit*>(read->units().currentItem())->text().chars(), "int area;");
}

}  // namespace
}  // namespace modelyard
