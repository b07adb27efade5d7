// Writing a module to its file: the overwrite question, the failures that leave the
// old file whole, the package checks, and the way back from a line to its unit.
#include "codegen/ModuleFiles.h"

#include "foundation/FilePaths.h"
#include "foundation/StringCatalog.h"
#include "foundation/TimeClock.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "support/FileSizeLimit.h"
#include "support/ModelFixtures.h"
#include "support/RecordingLog.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace modelyard {
namespace {

using namespace moduleFileTexts;

// Expected messages are fetched by id, so a change of wording in the catalog does not break the
// tests.
std::string text(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

class ModuleFilesTest : public ::testing::Test {
protected:
    ModuleFilesTest()
    {
        // This body runs after the members are built, so the module already exists; its file path
        // has to follow settings made later. With an empty output folder and .cpp as extension,
        // orders ends up at the place that path names.
        document.documentFolder().assignChars(folder.path().c_str());
        document.outputDirB().assignChars("");
        document.fileExtB().assign(".cpp");
        document.ensureDefaultModule();
    }

    StatementUnit* statement(SourceModule* into, const char* line)
    {
        auto* unit = new StatementUnit(into);
        unit->setText(line);
        unit->setFlag(0);
        return unit;
    }
    // A stored time that says the file was written earlier, or later, than it was.
    void pretendWritten(std::int32_t stored, std::int32_t onDisk)
    {
        // The time is set after the writing, since writing gives the file the present time.
        writeTextFile(path, "old text\n");
        setFileTime(path, onDisk);
        module->setStoredFileTime(stored);
    }

    TestFolder folder;
    RecordingDocument document;
    // The order of the members matters: the module needs the document, and path needs the folder.
    SourceModule* module = new SourceModule(document, "orders");
    std::string path = folder.file("orders.cpp");
    ScriptedUser user;
    RecordingLog log;
};

TEST_F(ModuleFilesTest, TheUnitsAreWrittenInOrderAndTheFileTimeIsKept)
{
    statement(module, "#include <vector>");
    statement(module, "int orders();");
    // Cleared after the statements were added, so that the true expected below can only come from
    // writing the file, which stores a new time in the model.
    document.setModified(false);
    // A path taken from the current folder would now miss the test folder; the file must be found
    // through the document folder.
    setCurrentDirectory("/");
    EXPECT_TRUE(generateModuleFile(*module, false));
    EXPECT_EQ(readTextFile(path), "#include <vector>\nint orders();\n");
    EXPECT_EQ(module->storedFileTime(), module->currentFileTime());
    // Zero stands for a module that was never written, so a real time must differ from it.
    EXPECT_NE(module->storedFileTime(), 0);
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(user.boxes.empty());
    // Nothing else is left in the folder: the file was written beside itself and renamed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(ModuleFilesTest, AFileChangedOutsideIsWrittenOverOnlyWhenTheUserSaysYes)
{
    statement(module, "int orders();");
    // The result says whether the run may go on, not whether the file was written: the answer no
    // gives true with the old text kept, cancel gives false.
    struct Case {
        std::int32_t stored;
        std::int32_t onDisk;
        MessageBoxButton answer;
        std::uint32_t message;
        bool result;
        bool written;
    };
    // A stored time below the one on disk, 1000 against 2000, means that someone else wrote the
    // file since. A stored time above it, 3000 against 2000, means that the file was put back to
    // an older state. Each has its own question.
    const Case cases[] = {
        {1000, 2000, MessageBoxButton::yes, changedOutside, true, true},
        {1000, 2000, MessageBoxButton::no, changedOutside, true, false},
        {1000, 2000, MessageBoxButton::cancel, changedOutside, false, false},
        {3000, 2000, MessageBoxButton::yes, olderThanWritten, true, true},
        {3000, 2000, MessageBoxButton::no, olderThanWritten, true, false},
    };
    for (const Case& c : cases) {
        // Set up anew in each round, because a yes replaces both the file and the stored time.
        pretendWritten(c.stored, c.onDisk);
        user.boxes.clear();
        user.answer(c.answer);
        EXPECT_EQ(generateModuleFile(*module, false), c.result);
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, "orders: " + text(c.message));
        EXPECT_EQ(user.boxes[0].helpId, helpChanged);
        EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::query);
        EXPECT_EQ(readTextFile(path), c.written ? "int orders();\n" : "old text\n");
        // A module not written keeps its time, and asks again next time.
        EXPECT_EQ(module->storedFileTime(), c.written ? module->currentFileTime() : c.stored);
    }
}

TEST_F(ModuleFilesTest, AModuleNeverWrittenIsWrittenOverAFileWithoutAQuestion)
{
    statement(module, "int orders();");
    // A stored time of 0 turns the question off, whatever time the file has.
    pretendWritten(0, 2000);
    EXPECT_TRUE(generateModuleFile(*module, false));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(readTextFile(path), "int orders();\n");
}

TEST_F(ModuleFilesTest, OnlyChangedModulesAreWrittenWhenAsked)
{
    statement(module, "int orders();");
    ASSERT_TRUE(generateModuleFile(*module, false));
    // The file's time lies 100 seconds ahead, so the statement added above counts as older than
    // the file and the module as unchanged.
    const std::int32_t later = currentTime() + 100;
    setFileTime(path, later);
    // Kept equal to the time on disk, otherwise the overwrite question would come up.
    module->setStoredFileTime(later);
    // The text differs from what the module would generate, so finding it again proves that
    // nothing was written. Writing it moved the file time, which is why the time is set once more.
    writeTextFile(path, "kept\n");
    setFileTime(path, later);
    EXPECT_TRUE(generateModuleFile(*module, true));
    EXPECT_EQ(readTextFile(path), "kept\n");

    // A change after the file was written: the module's stamp is later than the file.
    setFileTime(path, currentTime() - 100);
    // Stored time and file time agree again, so no question comes, but both now lie 100 seconds
    // back. The next statement stamps the module with the present time, and that makes it changed.
    module->setStoredFileTime(currentTime() - 100);
    statement(module, "int more();");
    EXPECT_TRUE(generateModuleFile(*module, true));
    EXPECT_EQ(readTextFile(path), "int orders();\nint more();\n");
}

TEST_F(ModuleFilesTest, AUnitThatFailsStopsTheRunAndTheCutFileIsWrittenAgainNextTime)
{
    statement(module, "int orders();");
    (new NumberUnit(module))->setNumber(7);  // makes no section
    statement(module, "int never();");
    // Equal times keep the overwrite question away, so only the failing unit decides the outcome.
    pretendWritten(2000, 2000);
    EXPECT_FALSE(generateModuleFile(*module, false));
    // The text made before the failing unit does replace the old file, and nothing after that unit
    // is generated.
    EXPECT_EQ(readTextFile(path), "int orders();\n");
    // The stored time is left alone, so the cut file is not taken for a finished one and the
    // module still asks to be generated.
    EXPECT_EQ(module->storedFileTime(), 2000);
    EXPECT_TRUE(module->needsRegeneration());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"orders: " + text(cutShort)}));
    EXPECT_EQ(log.titles, (std::vector<std::string>{text(pageTitle)}));
    // The message is put into the log without the log being opened.
    EXPECT_EQ(log.opened, 0);
}

TEST_F(ModuleFilesTest, AFileThatCannotBeMadeAsksWhetherTheRunGoesOn)
{
    statement(module, "int orders();");
    // A relative path is taken from the document folder, as the message below shows with its full
    // path.
    module->setFilePath("missing/folder/orders.cpp");
    // The file fails to open in both rounds; only the answer differs. With ok the run goes on past
    // this module, with cancel it stops.
    for (auto [answer, result] : {std::pair{MessageBoxButton::ok, true}, std::pair{MessageBoxButton::cancel, false}}) {
        user.boxes.clear();
        user.answer(answer);
        EXPECT_EQ(generateModuleFile(*module, false), result);
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, folder.file("missing/folder/orders.cpp") + ": " + text(cannotOpen));
        EXPECT_EQ(user.boxes[0].helpId, helpCannotOpen);
        EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::error);
    }
    // Writing a module does not create missing folders by itself.
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

// The file size limit makes every write past it fail, as a full disk would.
TEST_F(ModuleFilesTest, AFailedWriteLeavesTheOldFileWholeAndSaysSo)
{
    (new TextUnit(module))->setText(std::string(200000, 'x').c_str());
    // Equal times again, so the one message box expected below is the write error and not the
    // overwrite question.
    pretendWritten(2000, 2000);
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a file grows past the limit. Ignored, it lets
    // the write return an error that the code can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, to 4096 bytes against the 200000 of the text. The hard limit
    // stays, so the old value can be put back without special rights.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool result = generateModuleFile(*module, false);
    // The limit holds for the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(result);
    EXPECT_EQ(readTextFile(path), "old text\n");
    EXPECT_EQ(module->storedFileTime(), 2000);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, path + ": " + text(cannotWrite));
    EXPECT_EQ(user.boxes[0].helpId, helpCannotWrite);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"orders: " + text(cannotWrite)}));
    // Only the old file is there: the partly written one was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A run's files go in place together after the last module: until then every old
// file stands; a file whose data could not be synced keeps its old file and time,
// and the others go in with their times.
TEST_F(ModuleFilesTest, ARunsFilesGoInTogetherAndAFailedOneKeepsItsOldFileAndTime)
{
    statement(module, "int orders();");
    SourceModule* stock = new SourceModule(document, "stock");
    statement(stock, "int stock();");
    SourceModule* bills = new SourceModule(document, "bills");
    statement(bills, "int bills();");
    for (const char* name : {"orders", "stock", "bills"}) {
        writeTextFile(folder.file(name) + ".cpp", "old text\n");
        // The files get the same time as is stored for their modules, 2000, so no overwrite
        // question interrupts the batch.
        setFileTime(folder.file(name) + ".cpp", 2000);
    }
    for (SourceModule* each : {module, stock, bills})
        each->setStoredFileTime(2000);
    // Cleared here, so that the modified state checked at the end comes from the new times stored
    // by the commit.
    document.setModified(false);

    ModuleFileBatch batch;
    for (SourceModule* each : {module, stock, bills})
        EXPECT_TRUE(batch.write(*each, false));
    // Accepting a module changes neither its file nor its stored time; both wait for the commit.
    for (const char* name : {"orders", "stock", "bills"})
        EXPECT_EQ(readTextFile(folder.file(name) + ".cpp"), "old text\n") << name;
    EXPECT_EQ(module->storedFileTime(), 2000);
    // The hook reports a failed sync for the one target with stock in its path. It is static and
    // would reach into other tests, so it is taken out right after the commit.
    KitFileBatch::setSyncHook([](const std::string& target) { return target.find("stock") == std::string::npos; });
    const bool committed = batch.commit();
    KitFileBatch::setSyncHook(nullptr);

    // One failed file makes the whole commit false, although the other two were put in place.
    EXPECT_FALSE(committed);
    EXPECT_EQ(readTextFile(path), "int orders();\n");
    EXPECT_EQ(readTextFile(folder.file("stock.cpp")), "old text\n");
    EXPECT_EQ(readTextFile(folder.file("bills.cpp")), "int bills();\n");
    EXPECT_EQ(module->storedFileTime(), module->currentFileTime());
    EXPECT_EQ(stock->storedFileTime(), 2000);
    EXPECT_EQ(bills->storedFileTime(), bills->currentFileTime());
    // The check above would also hold if neither time had moved, so this one makes sure that the
    // file is new.
    EXPECT_NE(bills->storedFileTime(), 2000);
    EXPECT_TRUE(document.isModified());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, folder.file("stock.cpp") + ": " + text(cannotWrite));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"stock: " + text(cannotWrite)}));
    // Three modules, three files: the data prepared for stock is gone too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);
}

// The batch's writers meet the full disk (the size limit) after the module was
// handed over: the commit keeps that old file and time, and the others go in.
TEST_F(ModuleFilesTest, AWriteThatFailsInARunKeepsThatOldFileAndTimeAndTheOthersGoIn)
{
    (new TextUnit(module))->setText(std::string(200000, 'x').c_str());
    // Its text is far below the limit, so of the two files only the one for orders fails.
    SourceModule* stock = new SourceModule(document, "stock");
    statement(stock, "int stock();");
    for (const char* name : {"orders", "stock"}) {
        writeTextFile(folder.file(name) + ".cpp", "old text\n");
        setFileTime(folder.file(name) + ".cpp", 2000);
    }
    for (SourceModule* each : {module, stock})
        each->setStoredFileTime(2000);

    // Starts as true, so the false expected below has to come from the commit.
    bool committed = true;
    {
        // Declared ahead of the batch, so the batch is destroyed first, still under the limit. The
        // block ends before the checks, which then run without it.
        FileSizeLimit limit(4096);
        ModuleFileBatch batch;
        for (SourceModule* each : {module, stock})
            EXPECT_TRUE(batch.write(*each, false)) << "the write fails on a writer, later";
        committed = batch.commit();
    }
    // The failure that write could not yet report surfaces here, in the result of the commit.
    EXPECT_FALSE(committed);
    EXPECT_EQ(readTextFile(path), "old text\n");
    EXPECT_EQ(module->storedFileTime(), 2000);
    EXPECT_EQ(readTextFile(folder.file("stock.cpp")), "int stock();\n");
    EXPECT_EQ(stock->storedFileTime(), stock->currentFileTime());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, path + ": " + text(cannotWrite));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"orders: " + text(cannotWrite)}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST_F(ModuleFilesTest, AHostileModuleNameWritesInsideTheOutputFolder)
{
    std::filesystem::create_directories(folder.file("deep/out"));
    // The output folder lies two levels down, so a name like ../../x taken literally would land in
    // the test folder itself, where the listing below would still find it.
    document.documentFolder().assignChars(folder.file("deep").c_str());
    document.outputDirB().assignChars("out");
    for (const char* name : {"../../x", "a/b", ".."}) {
        // Slashes turn into underscores, so a/b becomes a_b and ../../x becomes .._.._x. The name
        // .. has no slash and still must not stay as it is; it becomes ___.
        SourceModule* hostile = new SourceModule(document, name);
        statement(hostile, "int x;");
        EXPECT_TRUE(generateModuleFile(*hostile, false)) << name;
    }
    std::vector<std::string> written;
    // Folders are listed along with files, so a folder made by mistake would show up as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        written.push_back(entry.path().string());
    // The order of a directory walk is not specified, so the paths are sorted before the
    // comparison.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{folder.file("deep"), folder.file("deep/out"),
                                                 folder.file("deep/out/.._.._x.cpp"), folder.file("deep/out/___.cpp"),
                                                 folder.file("deep/out/a_b.cpp")}));
}

// The shared setup for Java modules: a file in src/a/b, which fits the package a.b when src is on
// the class path.
class PackageChecksTest : public ModuleFilesTest {
protected:
    PackageChecksTest()
    {
        // The base constructor has already set the document folder, so the relative path below
        // leads into the folders made here.
        std::filesystem::create_directories(folder.file("src/a/b"));
        module->setFilePath("src/a/b/Orders.java");
    }
    void addClass(const char* name)
    {
        ModelClass* modelClass = document.makeClass(name);
        // Assigning the module is what places the class among the module's units, after those
        // already there.
        modelClass->setModule(module);
    }
    std::string warning(std::uint32_t id, const char* className = nullptr, const char* package = nullptr)
    {
        // Placeholders are two characters long. A name may only be given for a message that holds
        // its placeholder: otherwise find returns npos and replace throws.
        std::string message = text(id);
        if (className)
            message.replace(message.find(classPlaceholder), 2, className);
        if (package)
            message.replace(message.find(packagePlaceholder), 2, package);
        return "orders: " + message;
    }
};

TEST_F(PackageChecksTest, APackageStatementMustFitItsClassesAndComeFirst)
{
    // With src on the class path the folder of package a.b is in order, so the warnings below come
    // from the units alone.
    ScopedVariable classPath(classPathVariable, folder.file("src").c_str());
    struct Case {
        const char* what;
        std::vector<std::string> units;  // "s:" statements, "c:" classes
        std::vector<std::string> warnings;
    };
    // Warnings are compared in order. A second package statement behind a class earns two, first
    // for its place and then for being the second; an import may follow the package but not
    // precede it.
    const Case cases[] = {
        {"fits", {"s:package a.b;", "s:import java.util.List;", "c:a.b.C"}, {}},
        {"other package", {"s:package a.b;", "c:x.D"}, {warning(classNotInPackage, "x.D", "a.b")}},
        {"class without package", {"s:package a.b;", "c:Plain"}, {warning(classNotInPackage, "Plain", "a.b")}},
        {"no package statement", {"c:a.b.E"}, {warning(classWithoutPackage, "a.b.E")}},
        {"second package after a class",
         {"s:package a.b;", "c:a.b.F", "s:package a.b;"},
         {warning(packageTooLate), warning(secondPackage)}},
        {"package after an import", {"s:import java.util.List;", "s:package a.b;"}, {warning(packageTooLate)}},
    };
    for (const Case& c : cases) {
        // All rows share one module, so the units of the row before have to go first.
        module->clearUnits();
        for (const std::string& unit : c.units) {
            if (unit[0] == 's')
                statement(module, unit.c_str() + 2);
            else
                addClass(unit.c_str() + 2);
        }
        log.lines.clear();
        EXPECT_EQ(checkModuleUnits(*module), c.warnings.empty()) << c.what;
        EXPECT_EQ(log.lines, c.warnings) << c.what;
    }
}

TEST_F(PackageChecksTest, ThePackageFolderMustEndTheModulesFolderUnderTheClassPath)
{
    // This folder agrees with a.b in its last part only, so a check of the last name alone would
    // let it pass.
    std::filesystem::create_directories(folder.file("src/x/b"));
    const std::string root = folder.file("src");
    const std::string elsewhere = folder.file("elsewhere");
    struct Case {
        const char* what;
        // No value means that the variable is not set at all, which is not the same as a path that
        // lacks the root.
        std::optional<std::string> classPath;
        const char* modulePath;
        const char* package;
        std::vector<std::string> warnings;
    };
    // Two separate conditions are at work. The module's folder must end in the package's parts,
    // src/a/b for a.b, and what remains in front, src, must be on the class path. The row with x/b
    // breaks the first, the last row only the second.
    const Case cases[] = {
        {"root on the class path", elsewhere + ":" + root, "src/a/b/Orders.java", "a.b", {}},
        {"root with a trailing separator", root + "/", "src/a/b/Orders.java", "a.b", {}},
        {"the current folder", elsewhere + ":.", "src/a/b/Orders.java", "a.b", {}},
        {"no class path", std::nullopt, "src/a/b/Orders.java", "a.b", {warning(noClassPath)}},
        {"wrong folder", root, "src/x/b/Orders.java", "a.b", {warning(folderNotPackage)}},
        {"package deeper than the folders", root, "Orders.java", "a.b.c.d.e.f.g.h.i.j.k.l", {warning(folderNotPackage)}},
        {"root not listed", elsewhere, "src/a/b/Orders.java", "a.b", {warning(rootNotOnClassPath)}},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so each row has its own class path and none is carried over.
        ScopedVariable classPath(classPathVariable, c.classPath ? c.classPath->c_str() : nullptr);
        module->setFilePath(c.modulePath);
        log.lines.clear();
        EXPECT_EQ(checkPackageDirectory(*module, c.package), c.warnings.empty()) << c.what;
        EXPECT_EQ(log.lines, c.warnings) << c.what;
    }
}

TEST_F(ModuleFilesTest, ALineOfTheFileOpensTheModuleOfTheUnitThatWroteIt)
{
    statement(module, "int first();");
    auto* text = new TextUnit(module);
    text->setText("int second();\n");
    // Line 1 the statement, 2 to 4 the text between its two marker lines; a link
    // holds the line after its text too.
    for (std::int32_t line : {0, 6, 100}) {
        // No file is written in this test: the lines are worked out from the units. These failing
        // lines come first because a hit opens the dialog, and the check for a null dialog would
        // no longer hold.
        EXPECT_FALSE(openItemAtLine(*module, line)) << line;
        EXPECT_EQ(module->propertiesDialog(), nullptr) << line;
    }
    for (std::int32_t line : {1, 3, 5})
        EXPECT_TRUE(openItemAtLine(*module, line)) << line;
    EXPECT_NE(module->propertiesDialog(), nullptr);
    // A module without units has no line that could lead anywhere, not even the first.
    SourceModule* empty = new SourceModule(document, "empty");
    EXPECT_FALSE(openItemAtLine(*empty, 1));
}

}  // namespace
}  // namespace modelyard
