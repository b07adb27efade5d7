// Class files read into what the analysis takes from them, and read ahead on worker
// threads in a run: the readings, the model built from them and the log are those
// of reading the files one after the other, damaged files among them.
#include "analysis/ClassFileReading.h"

#include "AnalysisFixture.h"
#include "ClassFileBytes.h"
#include "ClassPathSetting.h"
#include "analysis/AnalysisDocument.h"
#include "analysis/JavaClassFile.h"
#include "app/OutputLog.h"
#include "document/ProjectDocument.h"
#include "foundation/ScannerTables.h"
#include "kit/KitApplication.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModuleUnit.h"
#include "model/SourceModule.h"
#include "support/TestFolder.h"
#include "ui/PaneHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

namespace fs = std::filesystem;
using testing::be16;
using testing::ClassBuilder;

// A class file of p/<name> that names its source and refers to the other classes
// through a field each.
std::string classFileOf(const std::string& name, const std::string& sourceFile,
                        const std::vector<std::string>& referenced = {})
{
    ClassBuilder builder;
    if (!sourceFile.empty())
        builder.attribute("SourceFile", be16(builder.utf8(sourceFile)));
    builder.method(0x0001, "size", "()I");
    for (const std::string& other : referenced)
        builder.field(0x0002, "to" + other, "Lp/" + other + ";");
    return builder.bytes(0x0021, "p/" + name, "java/lang/Object");
}

void expectSameReading(const ClassFileReading& got, const ClassFileReading& expected, const std::string& path)
{
    EXPECT_EQ(got.outcome, expected.outcome) << path;
    EXPECT_EQ(got.sourceName, expected.sourceName) << path;
    EXPECT_EQ(got.declarationText, expected.declarationText) << path;
    EXPECT_EQ(got.className, expected.className) << path;
    EXPECT_EQ(got.referencedClasses, expected.referencedClasses) << path;
}

// A folder of class files under p/: good ones that refer to one another, and
// among them each kind of file that does not read.
class ClassFileFolder {
public:
    explicit ClassFileFolder(int good)
    {
        fs::create_directories(folder.file("classes/p"));
        for (int i = 0; i < good; ++i) {
            const std::string name = "C" + std::to_string(i);
            // Each refers to the one after it and to the first, so that a run with
            // references analyses them out of the chosen order.
            add(name + ".class", classFileOf(name, name + ".java", {"C" + std::to_string(i + 1), "C0"}));
            if (i == good / 2) {
                add("Cut.class", classFileOf("Cut", "Cut.java").substr(0, 40));
                add("Text.class", "not a class file\n");
                add("NoSource.class", classFileOf("NoSource", ""));
                add("Folders.class", classFileOf("Folders", "../../up/Folders.java"));
                fs::create_directories(folder.file("classes/p/Folder.class"));
                names.push_back("p/Folder.class");
                names.push_back("p/Missing.class");
            }
        }
    }

    std::vector<std::string> absolute() const
    {
        std::vector<std::string> paths;
        for (const std::string& name : names)
            paths.push_back(folder.file("classes/" + name));
        return paths;
    }

    TestFolder folder;
    std::vector<std::string> names;

private:
    void add(const std::string& name, const std::string& bytes)
    {
        writeTextFile(folder.file("classes/p/" + name), bytes);
        names.push_back("p/" + name);
    }
};

TEST(ClassFileReadingTest, EachKindOfFileReadsAsTheAnalysisTakesIt)
{
    const ClassFileFolder files(1);
    const std::string root = files.folder.file("classes/p/");
    const ClassFileReading good = readClassFile((root + "C0.class").c_str());
    EXPECT_EQ(good.outcome, ClassFileReading::Outcome::read);
    EXPECT_TRUE(good.analysable());
    EXPECT_EQ(good.sourceName, "C0.java");
    EXPECT_EQ(good.declarationText.find(javaSourceFileLeadIn), std::string::npos) << "the first line is cut off";
    EXPECT_NE(good.declarationText.find("size"), std::string::npos) << good.declarationText;
    EXPECT_EQ(good.className, "p.C0");
    JavaClassFile classFile;
    ASSERT_TRUE(classFile.readFile((root + "C0.class").c_str()));
    EXPECT_EQ(good.referencedClasses, classFile.referencedClasses());
    EXPECT_NE(good.referencedClasses.find("p.C1\n"), std::string::npos) << good.referencedClasses;

    struct Case {
        const char* name;
        ClassFileReading::Outcome outcome;
        const char* sourceName;
    } cases[] = {
        {"Cut.class", ClassFileReading::Outcome::notReadable, ""},
        {"Text.class", ClassFileReading::Outcome::notReadable, ""},
        {"Folder.class", ClassFileReading::Outcome::notReadable, ""},
        {"Missing.class", ClassFileReading::Outcome::notOpened, ""},
        // Read, but without a source line there is nothing to analyse.
        {"NoSource.class", ClassFileReading::Outcome::read, ""},
        // A source name with folders keeps only its file name.
        {"Folders.class", ClassFileReading::Outcome::read, "Folders.java"},
    };
    for (const Case& c : cases) {
        const ClassFileReading reading = readClassFile((root + c.name).c_str());
        EXPECT_EQ(reading.outcome, c.outcome) << c.name;
        EXPECT_EQ(reading.sourceName, c.sourceName) << c.name;
        EXPECT_EQ(reading.analysable(), *c.sourceName != '\0') << c.name;
    }
}

TEST(ClassFileReadingTest, TheReadAheadGivesWhatReadingEachFileGives)
{
    const ClassFileFolder files(40);
    const std::vector<std::string> paths = files.absolute();
    std::vector<ClassFileReading> expected;
    for (const std::string& path : paths)
        expected.push_back(readClassFile(path.c_str()));

    // In order, backwards (the run far ahead of the workers) and on one thread.
    for (const unsigned threads : {4u, 1u, 0u}) {
        for (const bool backwards : {false, true}) {
            ClassFileReadAhead readAhead(paths, threads);
            for (std::size_t n = 0; n < paths.size(); ++n) {
                const std::size_t i = backwards ? paths.size() - 1 - n : n;
                const std::optional<ClassFileReading> reading = readAhead.take(paths[i]);
                ASSERT_TRUE(reading.has_value()) << paths[i];
                expectSameReading(*reading, expected[i], paths[i]);
            }
            // Each reading is there once; a path not read ahead has none.
            EXPECT_FALSE(readAhead.take(paths.front()).has_value());
            EXPECT_FALSE(readAhead.take(files.folder.file("classes/p/Other.class")).has_value());
        }
    }
}

TEST(ClassFileReadingTest, APathLetGoOrGivenTwiceIsReadOnce)
{
    const ClassFileFolder files(3);
    std::vector<std::string> paths = files.absolute();
    paths.push_back(paths.front());
    ClassFileReadAhead readAhead(paths, 2);
    readAhead.letGo(paths[1]);
    EXPECT_FALSE(readAhead.take(paths[1]).has_value());
    EXPECT_TRUE(readAhead.take(paths.front()).has_value());
    EXPECT_FALSE(readAhead.take(paths.back()).has_value()) << "the second mention is the same file";
    EXPECT_TRUE(readAhead.take(paths[2]).has_value());
}

TEST(ClassFileReadingTest, WorkersWaitingAtAFullWindowStopWithTheReadAhead)
{
    TestFolder folder;
    const std::string bytes = classFileOf("W", "W.java");
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < ClassFileReadAhead::window + 40; ++i) {
        paths.push_back(folder.file("W" + std::to_string(i) + ".class"));
        writeTextFile(paths.back(), bytes);
    }
    {
        // Nothing taken: the workers fill the window and wait, and the end stops them.
        ClassFileReadAhead readAhead(paths, 4);
        EXPECT_TRUE(readAhead.take(paths.front()).has_value());
    }
    // Taken as fast as they come, the window moves on to the last file.
    ClassFileReadAhead readAhead(paths, 4);
    for (const std::string& path : paths)
        ASSERT_EQ(readAhead.take(path).value_or(ClassFileReading()).sourceName, "W.java") << path;
}

// A whole run over the folder: chosen by absolute paths, the class files are read
// ahead; by paths relative to the document's folder (which resolve to the same
// files, and like the absolute ones are no names that references queue), each is
// read when its turn comes. The two runs build the same model and log the same lines.
class ClassFileRunTest : public ::testing::Test {
protected:
    ClassFileRunTest()
    {
        initScannerTables();
        OutputLog::setPaneHost(&host);
    }
    ~ClassFileRunTest() override
    {
        OutputLog::closeInstance();
        KitApplication::instance()->processPendingEvents();
        OutputLog::setPaneHost(nullptr);
    }

    struct Result {
        std::string model;
        std::string log;
    };

    Result run(const std::vector<std::string>& names, AnalysisMode mode)
    {
        ProjectDocument document;
        document.ensureDefaultModule();
        document.documentFolder().assignChars(files.folder.file("document").c_str());
        fs::create_directories(files.folder.file("document"));
        document.directoryList().assignChars(files.folder.file("classes").c_str());
        document.setAnalysisMode(mode);
        std::vector<DynString> list;
        for (const std::string& name : names)
            list.push_back(DynString::fromChars(name.c_str()));
        document.analyseFileList(list, nullptr);
        Result result;
        for (ItemListIter it(document.classes()); it.valid();) {
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            result.model += std::string(modelClass->nameRef().chars()) + " in ";
            const SourceModule* module = classModule(modelClass, false);
            result.model += module ? std::string(module->name().chars()) + " " + module->filePath().chars() : "-";
            for (ItemListIter members(modelClass->members()); members.valid();) {
                auto* member = static_cast<ClassMember*>(members.advance());
                result.model += std::string("\n  ") + member->qualifiedName().chars() + " " +
                                member->returnType().chars() + member->namedTypeText().chars();
            }
            result.model += "\n";
        }
        document.forEachModule([&result](SourceModule* module) -> long {
            result.model += std::string("module ") + module->name().chars() + " " + module->filePath().chars();
            for (ItemListIter units(module->units()); units.valid();) {
                auto* unit = static_cast<ModuleUnit*>(units.advance());
                result.model += "\n  " + std::to_string(static_cast<int>(unit->kind())) + " " + unit->label().chars();
            }
            result.model += "\n";
            return 0;
        });
        result.log = readTextFile(OutputLog::instance()->filePath());
        return result;
    }

    testing::ClassPathSetting classPath{""};
    ClassFileFolder files{30};
    PaneHost host{nullptr, 0};
};

TEST_F(ClassFileRunTest, ClassFilesReadAheadBuildTheModelThatReadingThemInTurnBuilds)
{
    // A name found nowhere is logged as it was given: it stays out of the comparison.
    std::vector<std::string> absolute = files.absolute();
    std::vector<std::string> relative;
    for (const std::string& name : files.names)
        relative.push_back("../classes/" + name);
    const auto missing = std::find(files.names.begin(), files.names.end(), "p/Missing.class") - files.names.begin();
    absolute.erase(absolute.begin() + missing);
    relative.erase(relative.begin() + missing);
    for (const AnalysisMode mode : {AnalysisMode::queuedOnly, AnalysisMode::everything}) {
        const Result ahead = run(absolute, mode);
        const Result inTurn = run(relative, mode);
        EXPECT_EQ(ahead.model, inTurn.model) << static_cast<int>(mode);
        EXPECT_EQ(ahead.log, inTurn.log) << static_cast<int>(mode);
        for (int i = 0; i < 30; ++i)
            EXPECT_NE(ahead.model.find("p.C" + std::to_string(i) + " in C" + std::to_string(i) + " C"),
                      std::string::npos)
                << i << ahead.model;
        const std::string root = files.folder.file("classes/p/");
        for (const char* damaged : {"Cut.class", "Text.class", "Folder.class"})
            EXPECT_NE(ahead.log.find(root + damaged + ": this is not a class file that can be read."),
                      std::string::npos)
                << damaged << ahead.log;
    }
}

}  // namespace
}  // namespace modelyard
