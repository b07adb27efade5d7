// The build rules: the include scan of one file, and the build-rules and response
// files of a document's modules, read by make and compared with g++'s own rules.
#include "codegen/BuildRules.h"

#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "foundation/FilePaths.h"
#include "foundation/StringCatalog.h"
#include "model/SourceModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace modelyard {
namespace {

// "target: a b c" lines (continued lines joined) as target -> set of dependencies.
std::map<std::string, std::set<std::string>> rulesOf(std::string text)
{
    for (std::size_t at = text.find("\\\n"); at != std::string::npos; at = text.find("\\\n"))
        text.replace(at, 2, " ");
    std::map<std::string, std::set<std::string>> rules;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        if (line.empty() || line[0] == '\t' || line[0] == '#' || colon == std::string::npos ||
            line.find('=') != std::string::npos)
            continue;
        std::istringstream words(line.substr(colon + 1));
        std::set<std::string>& dependencies = rules[line.substr(0, colon)];
        for (std::string word; words >> word;)
            dependencies.insert(word);
    }
    return rules;
}

class BuildRulesTest : public testing::Test {
protected:
    BuildRulesTest()
    {
        std::filesystem::create_directories(folder.file("inc"));
        // orders.h and base.h include each other; one directive has no blank after
        // the keyword, one several; angle brackets and a missing header as well.
        writeTextFile(folder.file("orders.h"), "#pragma once\n#include \"base.h\"\n");
        writeTextFile(folder.file("inc/base.h"), "  #  include \"orders.h\"\n#include <vector>\n");
        writeTextFile(folder.file("orders.cpp"), "#include\"orders.h\"\nint f();\n");
        writeTextFile(folder.file("customer.h"), "#include    \"orders.h\"\n#include \"missing.h\"\n");
        writeTextFile(folder.file("customer.cpp"), "#include \"customer.h\"\n#include \"orders.h\"\n");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        document.documentFolder().assignChars(folder.path().c_str());
        document.outputDirA().assignChars("inc");
        for (const char* name : {"orders", "customer"})
            (new SourceModule(document, name))->setFilePath((std::string(name) + ".cpp").c_str());
        document.pathTextB().assign("build.mk");
        document.pathTextA().assign("build.template");
        document.infoTextD().assign("The build rules");
        document.infoTextC().assign("of the project");
        document.infoTextE().assign("OBJECTS");
        document.infoTextG().assign("program: $(OBJECTS)\n\t$(CXX) -o program");
    }
    ~BuildRulesTest() override { std::filesystem::current_path(previous); }

    TestFolder folder;
    std::filesystem::path previous;
    RecordingDocument document;
};

TEST_F(BuildRulesTest, EachFileIsListedOnceInTheOrderFirstMet)
{
    // A directive written "# include" is not the keyword and gives nothing.
    EXPECT_EQ(dependencyLine("orders.h", "inc", false), "orders.o: inc/base.h orders.h");
    EXPECT_EQ(dependencyLine("customer.h", "inc", false), "customer.o: orders.h inc/base.h missing.h customer.h");
    EXPECT_EQ(dependencyLine("orders.cpp", "inc", false), "orders.o: orders.h inc/base.h orders.cpp");
    // Without the search path the name stays as written; with system includes the
    // angle brackets count, found or not.
    EXPECT_EQ(dependencyLine("orders.h", "", true), "orders.o: base.h orders.h");
    writeTextFile(folder.file("inc/base.h"), "#include <vector>\n#include \"orders.h\"\n");
    EXPECT_EQ(dependencyLine("orders.h", "inc", true), "orders.o: inc/base.h vector orders.h");
    EXPECT_EQ(dependencyLine("gone.cpp", "inc", false), "gone.o: gone.cpp");
}

TEST_F(BuildRulesTest, TheRulesFileIsReadByMakeAndNamesWhatTheCompilerNames)
{
    if (findProgram("make").empty() || findProgram("g++").empty())
        GTEST_SKIP() << "make or g++ is not installed";
    // g++ looks for the quoted names beside the including file and along -I; it finds
    // none of them in the document's folder, which the scan starts from.
    writeTextFile(folder.file("inc/base.h"), "#pragma once\n#include \"orders.h\"\n");
    writeTextFile(folder.file("build.template"), "CXX = g++\nCXXFLAGS = -Iinc\n\n# DEPENDENCIES\n\n# OBJ FILES\n"
                                                 "missing.h:\n\ttouch missing.h\n");
    generateBuildFile(document, nullptr);
    const std::string rules = readTextFile(folder.file("build.mk"));
    EXPECT_EQ(rules.rfind("# The build rules\n# of the project\nCXX = g++\n", 0), 0u) << rules;

    std::string output;
    ASSERT_EQ(runProgram({"make", "-n", "-f", "build.mk", "program"}, output), 0) << output << rules;
    EXPECT_NE(output.find("g++ -Iinc -c -o orders.o orders.cpp"), std::string::npos) << output;
    EXPECT_NE(output.find("g++ -o program @build.rsp"), std::string::npos) << output;

    std::map<std::string, std::set<std::string>> ours = rulesOf(rules);
    ours.erase("program");
    ours.erase("missing.h");
    std::string compilers;
    for (const char* file : {"orders.cpp", "customer.cpp"}) {
        ASSERT_EQ(runProgram({"g++", "-MM", "-MG", "-Iinc", file}, output), 0) << output;
        compilers += output;
    }
    EXPECT_EQ(ours, rulesOf(compilers)) << rules << compilers;
    EXPECT_EQ(readTextFile(folder.file("build.rsp")), "orders.o\ncustomer.o\nOBJECTS\n");
}

TEST_F(BuildRulesTest, WithoutATemplateOnlyTheDependenciesFollowTheHeader)
{
    generateBuildFile(document, nullptr);
    EXPECT_EQ(readTextFile(folder.file("build.mk")),
              "# The build rules\n# of the project\n"
              "orders.o: orders.h inc/base.h orders.cpp\n\t$(CXX) $(CXXFLAGS) -c -o $@ orders.cpp\n"
              "customer.o: customer.h orders.h inc/base.h missing.h customer.cpp\n"
              "\t$(CXX) $(CXXFLAGS) -c -o $@ customer.cpp\n");
}

TEST_F(BuildRulesTest, FilesThatCannotBeWrittenAreToldAndKept)
{
    ScriptedUser user;
    document.pathTextB().assign("");
    generateBuildFile(document, nullptr);
    document.pathTextB().assign("no/folder/build.mk");
    generateBuildFile(document, nullptr);
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[0].helpId, buildRuleTexts::helpNoBuildFile);
    EXPECT_EQ(user.boxes[1].helpId, buildRuleTexts::helpBuildFileNotWritten);
    EXPECT_FALSE(std::filesystem::exists(folder.file("no")));
    // A response file whose name is taken by a folder: the build file stays written.
    std::filesystem::create_directories(folder.file("build.rsp/inside"));
    document.pathTextB().assign("build.mk");
    generateBuildFile(document, nullptr);
    ASSERT_EQ(user.boxes.size(), 3u);
    EXPECT_EQ(user.boxes[2].helpId, buildRuleTexts::helpResponseFileNotWritten);
    EXPECT_TRUE(std::filesystem::exists(folder.file("build.mk")));
}

}  // namespace
}  // namespace modelyard
