// The document finds a module by its file path and a free data type by its name
// through indexes; whatever happens to the items, the answer is the one a walk over
// the document's lists gives: the first such item in list order.
#include "document/ModelDocument.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/DataTypeItem.h"
#include "model/FindDialog.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelFile.h"
#include "model/ModelFileVersion.h"
#include "model/SourceModule.h"
#include "support/ModelFixtures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Gives the answer findModuleByPath is measured against. The default module is passed over even
// when its path matches, so a path held by it alone gives nullptr. An empty path is compared like
// the others and finds the first other module without a path.
SourceModule* moduleByWalk(DocumentBase& document, const char* path)
{
    // advance() returns the item and moves on, which is why the loop header has no step of its
    // own.
    for (ItemListIter it(document.modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (!module->isDefaultModule() && std::strcmp(module->filePath().chars(), path) == 0)
            return module;
    }
    return nullptr;
}

// Unlike the walk over modules this one leaves no item out: whatever stands in the list counts,
// and an item outside it, such as a member's data type, is not seen.
DataTypeItem* typeByWalk(DocumentBase& document, const char* name)
{
    for (ItemListIter it(document.dataTypes()); it.valid();) {
        auto* item = static_cast<DataTypeItem*>(it.advance());
        if (std::strcmp(item->nameRef().chars(), name) == 0)
            return item;
    }
    return nullptr;
}

// Asked after each step, so a path or name that nothing holds yet, or nothing holds any longer, is
// checked as well as the ones in use. The empty string asks for items that have no path or no
// name.
const char* const paths[] = {"/a/x.h", "/a/y.h", "/b/x.h", "/c/x.h", "/c/y.h", "/d/z.h", ""};
const char* const names[] = {"Colour", "Shade", "Hue", "Size", "Tint", ""};

// Every path and name asked of the indexes and of a walk, after the step.
void expectAsWalk(DocumentBase& document, const std::string& step)
{
    // Compares pointers, so among several items with one path or name the index must give the very
    // item the walk meets first.
    for (const char* path : paths) {
        EXPECT_EQ(document.findModuleByPath(path), moduleByWalk(document, path)) << step << ": path " << path;
        // This count takes in the default module, which moduleByWalk leaves out: with only the
        // default module on "/d/z.h" the path has a holder, yet the lookup gives nullptr.
        std::int32_t holders = 0;
        for (ItemListIter it(document.modules()); it.valid();)
            holders += std::strcmp(static_cast<SourceModule*>(it.advance())->filePath().chars(), path) == 0;
        // The number of holders is compared for real paths only; for the empty path the lookup
        // alone is checked.
        if (*path) {
            EXPECT_EQ(document.modulesWithPath(path), holders) << step << ": path " << path;
        }
    }
    for (const char* name : names)
        EXPECT_EQ(document.findTypeByName(name), typeByWalk(document, name)) << step << ": name " << name;
}

// Replaces every match without asking.
class ReplaceAll : public FindDialog {
public:
    ReplaceAll(const char* find, const char* replace) : FindDialog(replaceSettings(find, replace, false)) {}
    int promptAtMatch(const char*, const DynString&, FindMatch, bool) override { return replaceAll; }
};

// The name is set before the item is listed, so the index has to take the name in when the item is
// appended. The renaming steps below test the other order, a name changed while the item is in the
// list.
DataTypeItem* freeType(DocumentBase& document, const char* name)
{
    auto* item = new DataTypeItem(&document, nullptr);
    item->setName(name);
    document.dataTypes().append(item);
    return item;
}

TEST(DocumentIndexesTest, AnswerAsTheWalkOverTheListsThroughAddsRenamesAndRemovals)
{
    RecordingDocument document;
    ModelClass* owner = document.makeClass("Owner");
    auto* first = new SourceModule(document, "first");
    auto* second = new SourceModule(document, "second");
    auto* third = new SourceModule(document, "third");
    DataTypeItem* colour = freeType(document, "Colour");
    DataTypeItem* shade = freeType(document, "Shade");
    // Named like free ones, but in no list: a member's data type and a loose item.
    makeMember(owner, "Hue", MemberTypeCode::dataType)->typeItem()->setName("Hue");
    // Stays outside the list until the last step. Up to then a search for "Size" must give
    // nullptr, although the item knows its document and has its name.
    auto* loose = new DataTypeItem(&document, nullptr);
    loose->setName("Size");
    // Declared out here because one step sets the pointer and a later one uses it; the lambdas
    // hold references to these variables.
    DataTypeItem* copy = nullptr;
    DataTypeItem* kept = nullptr;
    RecordingDocument other;

    // The steps build on one another and must run in this order. On "/a/x.h", for instance, first
    // stands alone, then shares the path with second and the one listed earlier wins, and once
    // first moves to "/b/x.h" the answer is second. The two deletions take no item out of its list
    // beforehand, so deleting has to clear both the list and the index.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"paths given", [&] {
             first->setFilePath("/a/x.h");
             second->setFilePath("/a/y.h");
         }},
        {"a second module on one path", [&] { second->setFilePath("/a/x.h"); }},
        {"the first leaves it", [&] { first->setFilePath("/b/x.h"); }},
        {"a module renamed", [&] { second->rename("renamed"); }},
        {"the default module on a path", [&] { document.ensureDefaultModule()->setFilePath("/d/z.h"); }},
        {"paths replaced", [&] {
             // Puts third back under "/a/", so that the replacement meets two modules there,
             // second and third, while first on "/b/x.h" has no match.
             third->setFilePath("/a/y.h");
             ReplaceAll dialog("/a/", "/c/");
             for (SourceModule* module : {first, second, third})
                 module->findReplace(dialog);
         }},
        {"a module deleted", [&] { delete second; }},
        {"a module cloned onto a path", [&] { SourceModule::cloneFrom(*third, "clone")->setFilePath("/c/y.h"); }},
        {"a second data type of a name", [&] { shade->setName("Colour"); }},
        {"the first leaves the list", [&] {
             // find makes the item the list's current one, and detachCurrent then takes it out
             // without deleting it. From here shade is the only listed "Colour", and it stays the
             // answer when colour returns behind it in the next step.
             document.dataTypes().find(colour);
             document.dataTypes().detachCurrent();
         }},
        {"it comes back at the end", [&] { document.dataTypes().append(colour); }},
        {"renamed everywhere", [&] {
             document.renameEverywhere("Colour", "Tint", true, DocumentBase::RenameScope::everything);
         }},
        {"names replaced", [&] {
             // Only colour is searched, so shade keeps the name "Tint", which the copy takes over
             // in the next step.
             ReplaceAll dialog("Tint", "Shade");
             colour->findReplace(dialog);
         }},
        {"a copy of another's fields", [&] {
             // Listed without a name first; the name then arrives through copyFrom and not through
             // setName, and the index must notice that too.
             copy = freeType(document, "");
             copy->copyFrom(*shade);
         }},
        {"a data type deleted", [&] { delete shade; }},
        {"a data type taken by another document", [&] {
             kept = copy;
             document.dataTypes().find(kept);
             document.dataTypes().detachCurrent();
             // The item changes its document while it is in neither list: detached from the old
             // one above, appended to the new one below.
             kept->setDocument(&other);
             other.dataTypes().append(kept);
         }},
        {"the loose one listed", [&] { document.dataTypes().append(loose); }},
    };
    // Checks the starting state before a step has run, so that a later failure belongs to the step
    // it names.
    expectAsWalk(document, "at the start");
    for (const auto& [name, step] : steps) {
        step();
        expectAsWalk(document, name);
    }
    // The moved item carries the name it copied from shade, and the index of its new document must
    // know it.
    EXPECT_EQ(other.findTypeByName("Tint"), kept);
}

TEST(DocumentIndexesTest, AModelFileReadBackFindsItsModulesAndDataTypes)
{
    TestFolder folder;
    const std::string path = folder.file("model.mdl");
    {
        // The inner block ends the writing document before the reading starts, so what is found
        // later can only come from the file.
        RecordingDocument document;
        (new SourceModule(document, "shapes"))->setFilePath("/c/x.h");
        (new SourceModule(document, "colours"))->setFilePath("/c/y.h");
        freeType(document, "Colour");
        freeType(document, "Shade");
        FileStream out;
        ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
        // The magic number stands in front of what writeModelFile writes. The reading side
        // therefore takes it off the stream itself and hands it to setModelFileMagic before it
        // calls readModelFile.
        binWriteInt16(out, ModelFileMagic::plainWithRelations);
        writeModelFile(document, out, makeClassIdTable(document));
        ASSERT_TRUE(out.close());
    }
    RecordingDocument document;
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
    std::int32_t magic = 0;
    binReadInt16(in, magic);
    setModelFileMagic(magic);
    readModelFile(document, in);
    // The file version is kept outside the document, so it is set to the current one again once
    // the file has been read.
    setModelFileVersion(currentModelFileVersion);
    // Stops the test here if the module is missing, since the next line follows the pointer.
    ASSERT_NE(document.findModuleByPath("/c/y.h"), nullptr);
    EXPECT_STREQ(document.findModuleByPath("/c/y.h")->name().chars(), "colours");
    ASSERT_NE(document.findTypeByName("Shade"), nullptr);
    expectAsWalk(document, "read back");
}

}  // namespace
}  // namespace modelyard
