// The document's tool runs on real programs: which modules are targets (the
// default and excluded modules never; with "all" every other one; else those
// whose output exists and whose product is missing or older), each module path
// one argument whatever it holds, the closing line, a tool text that names no
// program, and generation that stops the run.
#include "document/ModuleTools.h"

#include "app/Application.h"
#include "app/OutputLog.h"
#include "app/OutputWindow.h"
#include "model/SourceModule.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "model/ModelClass.h"
#include "platform/CommandLine.h"
#include "support/ModelFixtures.h"
#include "support/TestFolder.h"
#include "ui/PaneHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace modelyard {
namespace {

class ModuleToolsTest : public testing::Test {
protected:
    ModuleToolsTest()
    {
        // The program's output log is installed when the application is made.
        Application::instance();
        OutputLog::setPaneHost(&host);
        document.documentFolder().assignChars(folder.path().c_str());
        document.infoTextA().assignChars("printf");
        document.infoTextB().assignChars("\"<%s>\\n\"");
        document.ensureDefaultModule();
        noClass = module("noclass", true);
        missing = module("missing", false);
        excluded = module("excluded", true);
        excluded->setExcludedFromGeneration(1);
        built = module("built", true);
        document.makeClass("Built")->setModule(built);
        stale = module("stale", true);
        document.makeClass("Stale")->setModule(stale);
        unbuilt = module("unbuilt", true);
        document.makeClass("Unbuilt")->setModule(unbuilt);
        age(folder.file("stale.cpp"), 0);
        age(folder.file("Stale.o"), -100);
        age(folder.file("built.cpp"), -100);
        age(folder.file("Built.o"), 0);
    }
    ~ModuleToolsTest() override
    {
        OutputLog::closeInstance();
        KitApplication::instance()->processPendingEvents();
        OutputLog::setPaneHost(nullptr);
        std::error_code error;
        if (!startFolder.empty())
            std::filesystem::current_path(startFolder, error);
    }

    SourceModule* module(const char* name, bool withFile)
    {
        std::string path = folder.file(std::string(name) + ".cpp");
        if (withFile)
            writeTextFile(path, "\n");
        auto* made = new SourceModule(document, name);
        made->setFilePath(path.c_str());
        return made;
    }
    // The file exists, with its time moved by seconds from now.
    static void age(const std::string& path, int seconds)
    {
        if (!std::filesystem::exists(path))
            writeTextFile(path, "\n");
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::seconds(seconds));
    }
    std::string expectedRun(const std::vector<SourceModule*>& modules) const
    {
        std::string text;
        for (SourceModule* each : modules) {
            std::string path = each->filePath().chars();
            text += "printf \"<%s>\\\\n\" " + CommandLine::join({path}) + "\r\n<" + path + ">\n";
        }
        return text + StringCatalog::text(11235).chars() + "\r\n";
    }
    static std::string logText() { return readTextFile(OutputLog::instance()->filePath()); }

    // The runs enter the document folder; the other tests keep theirs.
    // (An earlier test in the same run may have left it in a folder that is gone.)
    std::error_code noFolder;
    std::filesystem::path startFolder = std::filesystem::current_path(noFolder);
    TestFolder folder;
    PaneHost host{nullptr, 0};
    RecordingDocument document;
    SourceModule* noClass;
    SourceModule* missing;
    SourceModule* excluded;
    SourceModule* built;
    SourceModule* stale;
    SourceModule* unbuilt;
};

TEST_F(ModuleToolsTest, TheToolRunsOnTheTargetModulesInOrder)
{
    // With "all": every module but the default and the excluded one, the
    // classes' own modules (made with them, without a file) too.
    std::vector<SourceModule*> everyOther;
    document.forEachModule([&](SourceModule* each) -> long {
        if (each != document.defaultModule() && each != excluded)
            everyOther.push_back(each);
        return 0;
    });
    ASSERT_EQ(everyOther.size(), 8u);
    struct Case {
        bool all;
        std::vector<SourceModule*> targets;
    };
    const Case cases[] = {
        {true, everyOther},
        {false, {noClass, stale, unbuilt}},
    };
    for (const Case& c : cases) {
        runModuleTool(document, c.all);
        ASSERT_NE(OutputLog::instance(), nullptr);
        EXPECT_EQ(logText(), expectedRun(c.targets)) << c.all;
        EXPECT_TRUE(OutputLog::instance()->isCloseAllowed());
        EXPECT_EQ(OutputLog::instance()->window()->runPage()->title(), KitString(moduleToolTitle));
    }
    EXPECT_FALSE(isToolTarget(*document.defaultModule(), true));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder.path()));
}

TEST_F(ModuleToolsTest, AModulePathIsOneArgumentWhateverItHolds)
{
    std::string odd = folder.file("a b; touch x $(id) 'q'.cpp");
    writeTextFile(odd, "\n");
    SourceModule odds(document, "odd");
    odds.setFilePath(odd.c_str());
    std::optional<std::vector<std::string>> arguments = moduleToolArguments(document, odds);
    ASSERT_TRUE(arguments);
    EXPECT_EQ(*arguments, (std::vector<std::string>{"printf", "<%s>\\n", odd}));

    SourceModule windowsPath(document, "windows");
    windowsPath.setFilePath("src\\sub\\file.cpp");
    EXPECT_EQ(moduleToolArguments(document, windowsPath)->back(), "src/sub/file.cpp");

    runModuleTool(document, true);
    EXPECT_NE(logText().find("<" + odd + ">\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.file("x")));
}

TEST_F(ModuleToolsTest, ToolTextsThatNameNoProgramRunNothing)
{
    for (const char* tool : {"", "  ", "\"unclosed"}) {
        document.infoTextA().assignChars(tool);
        document.infoTextB().assignChars("");
        EXPECT_FALSE(moduleToolArguments(document, *noClass)) << tool;
        runModuleTool(document, false);
        std::string text = logText();
        EXPECT_EQ(text.find('<'), std::string::npos) << text;
        EXPECT_NE(text.find(noClass->filePath().chars()), std::string::npos) << tool;
    }
}

TEST_F(ModuleToolsTest, GenerationComesFirstAndItsRefusalStopsTheRun)
{
    int generated = 0;
    generateAndRunModuleTool(document, [&] { ++generated; return false; }, true);
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(OutputLog::instance(), nullptr);

    generateAndRunModuleTool(document, [&] { ++generated; return true; }, false);
    EXPECT_EQ(generated, 2);
    ASSERT_NE(OutputLog::instance(), nullptr);
    EXPECT_EQ(logText(), expectedRun({noClass, stale, unbuilt}));
    EXPECT_EQ(OutputLog::instance()->window()->runPage()->title(), KitString(generateToolTitle));
}

}  // namespace
}  // namespace modelyard
