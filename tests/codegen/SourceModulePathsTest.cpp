// A module's computed file name, its full and include paths, the file-time tests
// that decide whether it is written or compiled again, and its package.
#include "model/SourceModule.h"

#include "foundation/FilePaths.h"
#include "foundation/PathText.h"
#include "foundation/TimeClock.h"
#include "kit/KitFileEntry.h"
#include "model/ValueUnits.h"
#include "support/ModelFixtures.h"
#include "support/ScopedPathStyle.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Modules are made in a document whose folder is a fresh test folder, while the process runs in
// the root directory. A relative path resolved against the current directory would come out below
// / and miss the text that inFolder builds.
class SourceModulePathsTest : public ::testing::Test {
protected:
    SourceModulePathsTest()
    {
        document.documentFolder().assignChars(folder.path().c_str());
        // With both lists empty a computed name has no directory, so tests can compare with plain
        // names such as Shape.cpp. Tests about directories fill the lists themselves.
        document.outputDirA().assignChars("");
        document.outputDirB().assignChars("");
        // The first extension goes to modules marked as headers, the second to the others.
        document.fileExtA().assign(".h");
        document.fileExtB().assign(".cpp");
        // made() dereferences the default module, so it has to exist before a test body runs.
        document.ensureDefaultModule();
        // The document's folder is not where the test runs from.
        setCurrentDirectory("/");
    }
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow. This body runs before the members are destroyed, so previous is still valid.
    ~SourceModulePathsTest() override { setCurrentDirectory(previous.c_str()); }

    SourceModule* made(const char* name) { return SourceModule::cloneFrom(*document.defaultModule(), name); }
    std::string inFolder(const std::string& name) const { return folder.file(name); }

    // Member initialisers run before the constructor body, so this holds the directory from before
    // the change to the root.
    std::string previous = KitFileEntry::currentFolder().text().chars();
    TestFolder folder;
    RecordingDocument document;
};

// Each new module takes the computed name as its path; a name that clashes with a
// stored path gets the counter, cut further in the 8.3 style.
TEST_F(SourceModulePathsTest, ClashingNamesGetACounter)
{
    // paths[n] is the path expected for names[n]. The order of the names matters, because the
    // counter depends on the modules made before.
    struct Case {
        std::int32_t style;
        std::vector<const char*> names;
        std::vector<const char*> paths;
    };
    // "Shape<T>" and "Shape copy" both reduce to Shape.cpp, which the first module stores, so they
    // get 1 and 2. In the short style "Rectangles" is cut to the eight letters Rectangl; with a
    // counter only seven letters are kept, and Rectang1 is eight characters again.
    const Case cases[] = {
        {pathStyles::platform, {"Shape", "Shape<T>", "Shape copy", "Circle"},
         {"Shape.cpp", "Shape1.cpp", "Shape2.cpp", "Circle.cpp"}},
        {pathStyles::shortNames, {"Rectangles", "Rectangles<int>", "Rectangles copy", "Dot"},
         {"Rectangl.cpp", "Rectang1.cpp", "Rectang2.cpp", "Dot.cpp"}},
    };
    for (const Case& c : cases) {
        // The style has to hold both while the modules take their paths and while the names are
        // computed a second time below.
        ScopedPathStyle style(c.style);
        std::vector<SourceModule*> modules;
        for (const char* name : c.names)
            modules.push_back(made(name));
        // The modules are checked while they all still exist: deleting one frees its path and
        // could change the name computed for another.
        for (std::size_t n = 0; n < modules.size(); ++n) {
            EXPECT_STREQ(modules[n]->filePath().chars(), c.paths[n]) << c.names[n];
            // Taking a path is not writing the file, so no file time is recorded yet.
            EXPECT_EQ(modules[n]->storedFileTime(), 0);
            // Its own stored path is no clash.
            EXPECT_STREQ(moduleFileName(*modules[n]).chars(), c.paths[n]) << c.names[n];
        }
        for (SourceModule* module : modules)
            delete module;
    }
}

// A path no module stores any more is free again: after a module went, or its path changed.
TEST_F(SourceModulePathsTest, AFreedPathIsTakenAgain)
{
    SourceModule* first = made("Shape");
    SourceModule* second = made("Shape<A>");
    ASSERT_STREQ(second->filePath().chars(), "Shape1.cpp");
    // Shape1.cpp is still stored by the second module, but the plain name is tried before any
    // counter, so the next clone gets Shape.cpp and not Shape2.cpp.
    delete first;
    EXPECT_STREQ(made("Shape<B>")->filePath().chars(), "Shape.cpp");
    // Setting another path gives up Shape1.cpp. Shape.cpp is in use again by now, so the next
    // clone takes the counter 1.
    second->setFilePath("elsewhere.cpp");
    EXPECT_STREQ(made("Shape<C>")->filePath().chars(), "Shape1.cpp");
    // Two modules that store one path: the name is taken while either does.
    SourceModule* copy = made("Copy");
    // Shape.cpp and Shape1.cpp are in use here, and two modules now store Shape2.cpp. Deleting one
    // must not release the name: if it did, the last clone would get 2 instead of 3.
    copy->setFilePath("Shape2.cpp");
    made("Other")->setFilePath("Shape2.cpp");
    delete copy;
    EXPECT_STREQ(made("Shape<D>")->filePath().chars(), "Shape3.cpp");

    // A module read from a model file stores its path as well.
    RecordingDocument other;
    // This module belongs to another document, so its path takes no name in the tested one until
    // the record is read there.
    SourceModule* written = new SourceModule(other, "Read");
    written->setFilePath("Read.cpp");
    roundTrip(inFolder("record"), [&](FileStream& out) { written->writeRecord(out); },
              [&](FileStream& in) { SourceModule::readRecord(document, in); });
    // Read.cpp can be taken here only through the record just read, so the counter shows that
    // reading registers the path too.
    EXPECT_STREQ(made("Read<T>")->filePath().chars(), "Read1.cpp");
}

// Only the first entry of the kind's directory list is tried.
TEST_F(SourceModulePathsTest, TheFileNameTakesTheFirstDirectoryOfItsKind)
{
    struct Case {
        const char* headerList;
        const char* sourceList;
        bool header;
        std::string expected;
    };
    // A relative directory is placed in the document's folder and an absolute one is used as it
    // stands. If the first entry is unusable or blank, the name stays without a directory:
    // "*bad;include" gives part.h, not include/part.h.
    const Case cases[] = {
        {"include;other", "src", true, inFolder("include/part.h")},
        {"include", "src;other", false, inFolder("src/part.cpp")},
        {"include", "", false, "part.cpp"},
        {"*bad;include", "", true, "part.h"},
        {"   ;include", "", true, "part.h"},
        {"/abs/inc", "", true, "/abs/inc/part.h"},
    };
    SourceModule* module = new SourceModule(document, "part");
    for (const Case& c : cases) {
        document.outputDirA().assignChars(c.headerList);
        document.outputDirB().assignChars(c.sourceList);
        // The header mark selects both the directory list and the extension, so one module can
        // serve for both kinds.
        module->setHeader(c.header);
        EXPECT_STREQ(moduleFileName(*module).chars(), c.expected.c_str()) << c.headerList << " | " << c.sourceList;
    }
}

// Names come from model files and analysed sources: whatever they hold, the file
// stays in the output folder.
TEST_F(SourceModulePathsTest, AHostileNameStaysInTheOutputFolder)
{
    // These modules are not headers, so the second directory list applies to them.
    document.outputDirB().assignChars("out");
    struct Case {
        const char* name;
        const char* fileName;
    };
    // Slashes and backslashes become underscores while dots between other characters stay: a\..\b
    // gives a_.._b.cpp, a single file name. A name of two dots and an empty name turn into
    // underscores alone, so neither can stand for a folder.
    const Case cases[] = {
        {"../../x", ".._.._x.cpp"}, {"a/b", "a_b.cpp"},       {"..", "___.cpp"},
        {"/etc/passwd", "_etc_passwd.cpp"}, {"a\\..\\b", "a_.._b.cpp"}, {"", "_.cpp"},
    };
    for (const Case& c : cases) {
        SourceModule* module = new SourceModule(document, c.name);
        DynString path = module->resolvedPath(false);
        DynString folderPart;
        DynString name;
        splitPath(path, folderPart, name);
        // The folder is compared apart from the name, so a separator that survived in the name
        // would show up here as a longer folder.
        EXPECT_STREQ(folderPart.chars(), inFolder("out").c_str()) << c.name;
        EXPECT_STREQ(name.chars(), c.fileName) << c.name;
        delete module;
    }
}

TEST_F(SourceModulePathsTest, TheResolvedPathIsFullInTheDocumentFolder)
{
    SourceModule* module = new SourceModule(document, "part");
    struct Case {
        const char* stored;
        bool replace;
        std::string expected;
    };
    // An empty stored path falls back to the computed name. A relative one is put in the
    // document's folder, with backslashes turned and parent steps resolved, so gen\old\..\part.cpp
    // becomes gen/part.cpp. With replace set, the extension becomes .o, also for a computed name.
    const Case cases[] = {
        {"", false, inFolder("part.cpp")},
        {"gen/part.cpp", false, inFolder("gen/part.cpp")},
        {"gen\\old\\..\\part.cpp", false, inFolder("gen/part.cpp")},
        {"/abs/part.cpp", true, "/abs/part.o"},
        {"", true, inFolder("part.o")},
    };
    for (const Case& c : cases) {
        module->setFilePath(c.stored);
        EXPECT_STREQ(module->resolvedPath(c.replace).chars(), c.expected.c_str()) << c.stored;
    }
}

TEST_F(SourceModulePathsTest, AnIncludePathIsBelowTheFirstDirectoryThatHoldsIt)
{
    document.outputDirA().assignChars("inc1;inc2");
    document.outputDirB().assignChars("src");
    std::string backslashed = "sub\\part.h";
    struct Case {
        std::string stored;
        std::int32_t style;
        std::string expected;
    };
    // Both directory lists are searched with all their entries, unlike for the computed file name:
    // inc2 is a second entry and src is in the other list. A file below none of them is given
    // relative to the document's folder, or by its full path if it lies outside that too.
    const Case cases[] = {
        {"inc2/sub/part.h", pathStyles::platform, "sub/part.h"},
        {"inc1/part.h", pathStyles::platform, "part.h"},
        {"src/part.h", pathStyles::platform, "part.h"},
        {"elsewhere/part.h", pathStyles::platform, "elsewhere/part.h"},
        {"/outside/part.h", pathStyles::platform, "/outside/part.h"},
        {"inc2/sub/part.h", pathStyles::backslashes, backslashed},
        // The directory itself is no file below it.
        {"inc1", pathStyles::platform, "inc1"},
    };
    SourceModule* module = new SourceModule(document, "part");
    for (const Case& c : cases) {
        // The style changes the separators of the result, not the match: the path stored with
        // slashes is found below inc2 and returned with a backslash.
        ScopedPathStyle style(c.style);
        module->setFilePath(c.stored.c_str());
        EXPECT_STREQ(module->includePath().chars(), c.expected.c_str()) << c.stored;
    }
}

// Directories and paths written in every form a user or a model file gives them: the
// include path is the same as for their plain form.
TEST_F(SourceModulePathsTest, AnIncludePathTakesDirectoriesInAnyForm)
{
    struct Case {
        std::string directories;
        std::string stored;
        std::string expected;
    };
    // Directory and path are compared in their resolved form. "x/../inc1" means inc1, empty
    // entries and trailing slashes do not count, and a relative directory matches a full path in
    // the document's folder: inc1 holds inFolder("inc1/part.h"), which leaves part.h.
    const Case cases[] = {
        {"inc1/;;inc2", "inc2/part.h", "part.h"},
        {"inc1//", "inc1/part.h", "part.h"},
        {"x/../inc1", "inc1/sub/part.h", "sub/part.h"},
        {"./inc1", "inc1/part.h", "part.h"},
        {"inc1\\sub", "inc1/sub/part.h", "part.h"},
        {"inc1", "inc1\\sub\\part.h", "sub/part.h"},
        {"inc1", "inc1/./sub/../part.h", "part.h"},
        {inFolder("abs"), inFolder("abs/part.h"), "part.h"},
        {inFolder("abs") + "/", inFolder("abs/part.h"), "part.h"},
        {"inc1", inFolder("inc1/part.h"), "part.h"},
        // Below none of the directories, but in the document's folder.
        {"inc1", "other/part.h", "other/part.h"},
        {"inc1", "/outside/../part.h", "/part.h"},
    };
    SourceModule* module = new SourceModule(document, "part");
    for (const Case& c : cases) {
        document.outputDirA().assignChars(c.directories.c_str());
        module->setFilePath(c.stored.c_str());
        EXPECT_STREQ(module->includePath().chars(), c.expected.c_str()) << c.directories << " " << c.stored;
    }
}

TEST_F(SourceModulePathsTest, RegenerationFollowsTheFileTimes)
{
    // Taken once, so that the rows share one reference. Offsets of 100 and more are far larger
    // than the time that can pass before touch() below.
    const std::int32_t now = currentTime();
    struct Case {
        const char* what;
        bool fileThere;
        std::int32_t fileTime;
        std::int32_t stored;
        bool expected;
    };
    // A file is left alone if its time equals the stored one and is later than the module's last
    // change. At now + 200 against a stored now + 100 it counts as changed, though it is newer
    // than the module. A stored 0 leaves out that comparison, and only the module's change time
    // decides.
    const Case cases[] = {
        {"never written", false, 0, 0, true},
        {"as written, newer than the module", true, now + 100, now + 100, false},
        {"changed on disk", true, now + 200, now + 100, true},
        {"older than the module's last change", true, now - 100, now - 100, true},
        {"no stored time, newer than the module", true, now + 100, 0, false},
    };
    SourceModule* module = new SourceModule(document, "part");
    new StatementUnit(module);  // not empty
    // Sets the module's change time to about now, the time the rows' file times lie before or
    // after.
    module->touch(false);
    ASSERT_LE(module->modified(), now + 1);
    const std::string path = inFolder("part.cpp");
    for (const Case& c : cases) {
        // Removing a file that is not there is no error, so the first row needs no special case.
        std::filesystem::remove(path);
        if (c.fileThere) {
            writeTextFile(path, "x");
            setFileTime(path, c.fileTime);
        }
        module->setStoredFileTime(c.stored);
        EXPECT_EQ(module->needsRegeneration(), c.expected) << c.what;
    }
    // An empty module never needs writing.
    SourceModule* empty = new SourceModule(document, "empty");
    // There is no file and no stored time here either, the same state as in the "never written"
    // row; the missing units alone turn the answer round.
    EXPECT_FALSE(empty->needsRegeneration());
}

TEST_F(SourceModulePathsTest, CompilingFollowsTheClassFile)
{
    ModelClass* shape = document.makeClass("Shape");
    SourceModule* module = classModule(shape, false);
    ASSERT_NE(module, nullptr);
    SourceModule* plain = new SourceModule(document, "plain");
    SourceModule* excluded = new SourceModule(document, "excluded");
    excluded->setExcludedFromGeneration(1);
    const std::string source = inFolder("Shape.cpp");
    // The class file takes the name of the class and lies beside the source, in the document's
    // folder.
    const std::string derived = inFolder("Shape.class");
    struct Case {
        const char* what;
        SourceModule* module;
        bool force;
        bool sourceThere;
        std::int32_t derivedTime;  // 0: none
        bool expected;
    };
    // The source has the time 2000, so a class file of 1000 is out of date and one of 3000 is
    // current. Force wins even over a missing source, but not over the default module or an
    // excluded one. Without a class unit there is no class file to compare with, so an existing
    // source is enough.
    const Case cases[] = {
        {"default module", document.defaultModule(), true, true, 0, false},
        {"excluded", excluded, true, true, 0, false},
        {"forced", module, true, false, 0, true},
        {"no file", module, false, false, 0, false},
        {"no class file", module, false, true, 0, true},
        {"class file older", module, false, true, 1000, true},
        {"class file newer", module, false, true, 3000, false},
        {"no class unit", plain, false, true, 0, true},
    };
    for (const Case& c : cases) {
        // All three files go before a row sets up its own, or a class file from an earlier row
        // would decide the next.
        std::filesystem::remove(source);
        std::filesystem::remove(derived);
        std::filesystem::remove(inFolder("plain.cpp"));
        if (c.sourceThere) {
            for (const std::string& path : {source, inFolder("plain.cpp")}) {
                writeTextFile(path, "x");
                setFileTime(path, 2000);
            }
        }
        if (c.derivedTime != 0) {
            writeTextFile(derived, "x");
            setFileTime(derived, c.derivedTime);
        }
        EXPECT_EQ(c.module->needsCompile(c.force), c.expected) << c.what;
    }
}

TEST_F(SourceModulePathsTest, ThePackageIsTheFirstPackageStatements)
{
    struct Case {
        std::vector<const char*> statements;
        const char* expected;
    };
    // Comments before the word and blanks around the dots are dropped, so "package   shop . orders
    // ;" gives shop.orders. The word has to match whole, which "packaged" does not, and without a
    // match the result is empty.
    const Case cases[] = {
        {{"package a.b.c;"}, "a.b.c"},
        {{"import x.Y;", "/* the package */ package   shop . orders ;"}, "shop.orders"},
        {{"package first;", "package second;"}, "first"},
        {{"import a.b;", "packaged;"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SourceModule* module = new SourceModule(document, "java");
        // A unit enters its module on construction, so the statements stand in the order of the
        // row.
        for (const char* text : c.statements)
            (new StatementUnit(module))->setText(text);
        // The check for an empty list is needed because indexing an empty vector is undefined.
        EXPECT_STREQ(module->packageName().chars(), c.expected) << (c.statements.empty() ? "" : c.statements[0]);
        delete module;
    }
}

TEST_F(SourceModulePathsTest, TheGuardSymbolComesFromTheFileName)
{
    struct Case {
        const char* stored;
        const char* path;
        const char* expected;
    };
    // A stored symbol is returned unchanged. Otherwise the part after the last slash or backslash
    // is put in capitals, dots and hyphens become underscores, and a leading digit gets one in
    // front: 3d-view.h gives _3D_VIEW_H. "gen/" has no file name and gives nothing, while an empty
    // path falls back to the computed part.cpp.
    const Case cases[] = {
        {"ORDERS_GUARD", "orders.h", "ORDERS_GUARD"},
        {"", "gen/shape.h", "SHAPE_H"},
        {"", "gen\\old\\shape.hpp", "SHAPE_HPP"},
        {"", "3d-view.h", "_3D_VIEW_H"},
        {"", "/abs/gen\\x.y/part.h", "PART_H"},
        {"", "gen/", ""},
        {"", "", "PART_CPP"},
    };
    SourceModule* module = new SourceModule(document, "part");
    for (const Case& c : cases) {
        module->setGuardSymbol(c.stored);
        module->setFilePath(c.path);
        EXPECT_STREQ(includeGuardSymbol(*module).chars(), c.expected) << c.path;
    }
}

}  // namespace
}  // namespace modelyard
