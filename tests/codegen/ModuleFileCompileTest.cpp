// Whole models written to real module files and handed to the compilers users run on
// them: g++ for the C++ headers and source, javac for the Java files of a package.
// Also what a second run over the same files rewrites, and the way back from a
// compiler's error line to the member that wrote it.
#include "codegen/ModuleFiles.h"

#include "support/RecordingLog.h"
#include "support/ScopedVariable.h"
#include "foundation/StringCatalog.h"
#include "foundation/TimeClock.h"
#include "model/ClassMember.h"
#include "model/ItemWindows.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "support/RichModel.h"
#include "support/RunProgram.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace modelyard {
namespace {

using namespace moduleFileTexts;

std::string text(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

// Which member's window a line led to, and which window.
class OpenedMembers final : public ItemWindows {
public:
    OpenedMembers() : previous_(itemWindows()) { installItemWindows(this); }
    ~OpenedMembers() override { installItemWindows(&previous_); }

    void openMemberEditor(ClassMember& member, KitWindow*) override { opened.push_back({&member, "editor"}); }
    void openMemberDialog(ClassMember& member, KitWindow*) override { opened.push_back({&member, "dialog"}); }

    std::vector<std::pair<ClassMember*, std::string>> opened;

private:
    ItemWindows& previous_;
};

// The file's inode: a module written again is a new file renamed over the old one.
ino_t fileIdentity(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The line of the first error g++ reports in the file ("path:line:column: error"),
// 0 when it reports none there.
int firstErrorLine(const std::string& output, const std::string& path)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(path + ":", 0) != 0)
            continue;
        std::istringstream place(line.substr(path.size() + 1));
        int number = 0;
        int column = 0;
        char colon = 0;
        char secondColon = 0;
        std::string kind;
        if (place >> number >> colon >> column >> secondColon >> kind && kind == "error:")
            return number;
    }
    return 0;
}

// File times count in seconds: what happens next is later than `time`.
void waitUntilAfter(std::int32_t time)
{
    while (currentTime() <= time)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

class ModuleFileCompileTest : public ::testing::Test {
protected:
    // Writes every module; each one's file path, in the modules' order.
    std::vector<std::string> writeAll(const std::vector<SourceModule*>& modules, bool onlyChanged = false)
    {
        std::vector<std::string> paths;
        for (SourceModule* module : modules) {
            paths.push_back(makeModuleFolder(*module));
            EXPECT_TRUE(generateModuleFile(*module, onlyChanged)) << paths.back();
        }
        return paths;
    }

    // g++ over the source, which includes both headers; its exit status.
    int compileCpp(std::string& output)
    {
        return runProgram({gpp, "-std=c++17", "-fsyntax-only", "-Wall", "-Werror", "-I", folder.file("include"),
                           folder.file("src/rich.cpp")},
                          output);
    }

    std::string listing(const std::vector<std::string>& paths)
    {
        std::string all;
        for (const std::string& path : paths)
            all += "==== " + path + "\n" + readTextFile(path);
        return all;
    }

    TestFolder folder;
    RecordingDocument document;
    ScriptedUser user;
    RecordingLog log;
    const std::string gpp = findProgram("g++");
    const std::string javac = findProgram("javac");
};

TEST_F(ModuleFileCompileTest, TheCppHeadersAndSourceCompile)
{
    if (gpp.empty())
        GTEST_SKIP() << "g++ is not installed";
    RichCppModel model = buildRichCppModel(document, folder.path());
    const std::vector<std::string> paths = writeAll(model.modules);
    EXPECT_EQ(paths, (std::vector<std::string>{folder.file("include/shapes.h"), folder.file("include/area.h"),
                                               folder.file("src/rich.cpp")}));
    std::string output;
    EXPECT_EQ(compileCpp(output), 0) << output << listing(paths);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(user.boxes.empty());

    // Each header also stands on its own, and twice over through its guard.
    for (const char* header : {"shapes.h", "area.h"}) {
        const std::string twice = folder.file(std::string("twice-") + header + ".cpp");
        writeTextFile(twice, std::string("#include \"") + header + "\"\n#include \"" + header + "\"\n");
        EXPECT_EQ(runProgram({gpp, "-std=c++17", "-fsyntax-only", "-Wall", "-Werror", "-I", folder.file("include"), twice},
                             output),
                  0)
            << header << "\n" << output;
    }
}

TEST_F(ModuleFileCompileTest, TheJavaFilesCompileUnderTheirPackagesFolders)
{
    if (javac.empty())
        GTEST_SKIP() << "javac is not installed";
    RichJavaModel model = buildRichJavaModel(document, folder.path());
    ScopedVariable classPath(classPathVariable, model.classPathRoot.c_str());
    const std::vector<std::string> paths = writeAll(model.modules);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    std::vector<std::string> arguments{javac, "-d", folder.file("classes")};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    std::string output;
    EXPECT_EQ(runProgram(arguments, output), 0) << output << listing(paths);
    for (const char* compiled : {"Drawable", "Figure", "Square", "Square$Corner", "Order"})
        EXPECT_TRUE(std::filesystem::exists(folder.file("classes/shop/orders/") + compiled + ".class")) << compiled;
}

// The package checks warn of what javac then refuses: Order names the square by
// its package.
TEST_F(ModuleFileCompileTest, AWrongPackageWarnsAndJavacRefusesIt)
{
    if (javac.empty())
        GTEST_SKIP() << "javac is not installed";
    auto replaced = [](std::uint32_t id, const char* className, const char* package) {
        std::string message = text(id);
        message.replace(message.find(classPlaceholder), 2, className);
        if (package)
            message.replace(message.find(packagePlaceholder), 2, package);
        return "Square: " + message;
    };
    struct Case {
        const char* what;
        const char* statement;  // Square's package statement; none when empty
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"another package",
         "package shop.other;",
         {"Square: " + text(folderNotPackage), replaced(classNotInPackage, "shop.orders.Square", "shop.other")}},
        {"no package statement", "", {replaced(classWithoutPackage, "shop.orders.Square", nullptr)}},
    };
    for (const Case& c : cases) {
        RecordingDocument caseDocument;
        TestFolder caseFolder;
        RichJavaModel model = buildRichJavaModel(caseDocument, caseFolder.path());
        ScopedVariable classPath(classPathVariable, model.classPathRoot.c_str());
        StatementUnit* package = nullptr;
        for (ItemListIter it(model.square->units()); it.valid() && !package;)
            package = dynamic_cast<StatementUnit*>(static_cast<ModuleUnit*>(it.advance()));
        ASSERT_NE(package, nullptr);
        if (*c.statement)
            package->setText(c.statement);
        else
            package->remove();
        log.lines.clear();
        std::vector<std::string> arguments{javac, "-d", caseFolder.file("classes")};
        for (SourceModule* module : model.modules) {
            arguments.push_back(makeModuleFolder(*module));
            EXPECT_TRUE(generateModuleFile(*module, false)) << c.what;
        }
        EXPECT_EQ(log.lines, c.warnings) << c.what;
        std::string output;
        EXPECT_NE(runProgram(arguments, output), 0) << c.what;
        EXPECT_NE(output.find("Order.java"), std::string::npos) << c.what << "\n" << output;
    }
}

TEST_F(ModuleFileCompileTest, OnlyTheModulesWhoseModelChangedAreWrittenAgain)
{
    RichCppModel model = buildRichCppModel(document, folder.path());
    waitUntilAfter(currentTime());
    const std::vector<std::string> paths = writeAll(model.modules);
    std::map<std::string, ino_t> written;
    for (const std::string& path : paths)
        written[path] = fileIdentity(path);
    const std::string areaHeader = paths[1];

    writeAll(model.modules, true);
    for (const std::string& path : paths)
        EXPECT_EQ(fileIdentity(path), written[path]) << "unchanged, yet written again: " << path;

    // The body of Circle::area is defined in the source, the operation declared in
    // the shapes header: those two are written again, the area header is not.
    waitUntilAfter(model.source->currentFileTime());
    model.circleArea->setBody("return 3.0 * radius * radius;");
    model.circleArea->changed(false);
    writeAll(model.modules, true);
    EXPECT_NE(fileIdentity(paths[0]), written[paths[0]]);
    EXPECT_EQ(fileIdentity(areaHeader), written[areaHeader]);
    EXPECT_NE(fileIdentity(paths[2]), written[paths[2]]);
    EXPECT_NE(readTextFile(paths[2]).find("return 3.0 * radius * radius;"), std::string::npos);
    EXPECT_TRUE(user.boxes.empty());

    // A file changed outside since it was written is written over only when the user
    // says so, whether every module is written or only the changed ones.
    struct Case {
        MessageBoxButton answer;
        bool onlyChanged;
        bool result;
        bool writtenOver;
    };
    const Case cases[] = {
        {MessageBoxButton::no, true, true, false},
        {MessageBoxButton::cancel, false, false, false},
        {MessageBoxButton::no, false, true, false},
        {MessageBoxButton::yes, true, true, true},
    };
    const std::string generated = readTextFile(areaHeader);
    const std::int32_t stored = model.areaHeader->storedFileTime();
    for (const Case& c : cases) {
        writeTextFile(areaHeader, "// edited by hand\n");
        setFileTime(areaHeader, stored + 60);
        user.boxes.clear();
        user.answer(c.answer);
        EXPECT_EQ(generateModuleFile(*model.areaHeader, c.onlyChanged), c.result);
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, "area: " + text(changedOutside));
        EXPECT_EQ(readTextFile(areaHeader), c.writtenOver ? generated : "// edited by hand\n");
        EXPECT_EQ(model.areaHeader->storedFileTime(), c.writtenOver ? model.areaHeader->currentFileTime() : stored);
    }
}

// An error placed in a body: the line g++ names leads back to the member whose
// body it is, in a header and in the source.
TEST_F(ModuleFileCompileTest, AnErrorLineOfGppLeadsBackToTheMember)
{
    if (gpp.empty())
        GTEST_SKIP() << "g++ is not installed";
    RichCppModel model = buildRichCppModel(document, folder.path());
    struct Case {
        ClassMember* member;
        const char* body;
        SourceModule* module;
    };
    const Case cases[] = {
        {model.shapeResize, "width += by;\nwidth += notDeclared;", model.shapesHeader},
        {model.shapeArea, "double twice = 2 * width;\nreturn twice * undeclaredToo;", model.source},
    };
    OpenedMembers windows;
    for (const Case& c : cases) {
        const std::string kept = c.member->body().chars();
        c.member->setBody(c.body);
        writeAll(model.modules);
        std::string output;
        EXPECT_NE(compileCpp(output), 0);
        const int line = firstErrorLine(output, c.module->resolvedPath(false).chars());
        ASSERT_GT(line, 0) << output;
        windows.opened.clear();
        EXPECT_TRUE(openItemAtLine(*c.module, line));
        EXPECT_EQ(windows.opened, (std::vector<std::pair<ClassMember*, std::string>>{{c.member, "dialog"}}))
            << output;
        c.member->setBody(kept.c_str());
    }
}

// A user's text that holds the end of a block comment stays inside its comment.
TEST_F(ModuleFileCompileTest, TextsHoldingACommentsEndStayInTheirComments)
{
    if (gpp.empty())
        GTEST_SKIP() << "g++ is not installed";
    RichCppModel model = buildRichCppModel(document, folder.path());
    model.shape->setComment("Ends here */ int broken;");
    model.shapeWidth->setComment("*/ int alsoBroken;");
    model.shapeArea->setSecondComment("a*/b");
    model.source->setText("The */ module.");
    auto* note = new CommentTextUnit(model.source);
    note->setText("written as a block */ int notCode;");
    note->setFlag(0);
    ClassMember* check = model.shape->findOperation("check");
    ASSERT_NE(check, nullptr);
    check->setExceptionList("std::bad_alloc */ int");
    const std::vector<std::string> paths = writeAll(model.modules);
    std::string output;
    EXPECT_EQ(compileCpp(output), 0) << output << listing(paths);
    EXPECT_NE(readTextFile(paths[0]).find("/** Ends here * / int broken; */"), std::string::npos) << listing(paths);
}

}  // namespace
}  // namespace modelyard
