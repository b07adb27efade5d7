// The template outputs: marker lines replaced by their listings (in the order the
// markers are tested), long lines copied in pieces, the default sequences without a
// template, and an output that cannot be written.
#include "codegen/TemplateOutputs.h"
#include "codegen/GeneratedFile.h"

#include "support/ModelFixtures.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "foundation/StringCatalog.h"
#include "model/DataTypeItem.h"
#include "model/SourceModule.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace modelyard {
namespace {

// Sets up one data type and two classes that the listings should show, and one of each that they
// should leave out. The document folder and the current directory are both the test folder, so the
// relative template and output paths lead there.
class TemplateOutputsTest : public testing::Test {
protected:
    TemplateOutputsTest()
    {
        // Read before the directory changes, for the destructor to restore.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        document.documentFolder().assignChars(folder.path().c_str());
        document.fileExtA().assign(".h");
        document.fileExtB().assign(".cpp");
        auto* listed = new DataTypeItem(&document);
        listed->setName("Money");
        document.dataTypes().append(listed);
        auto* hidden = new DataTypeItem(&document);
        hidden->setName("Hidden");
        // Excluded from generation, so "Hidden" must not appear in an expected text.
        hidden->setNotGenerated(1);
        document.dataTypes().append(hidden);
        // Listed: an option word of its own or of a base, and not nested.
        document.makeClass("Order")->setOptionWord(1);
        ModelClass* derived = document.makeClass("Rush");
        // Rush has no option word and is listed only through its base. Item 1 is the first class,
        // Order; Plain has neither a word nor a base and stays out.
        inherit(derived, static_cast<ModelClass*>(document.classes().at(1)));
        document.makeClass("Plain");
        // The classes' modules are headers, which the third output includes.
        for (ItemListIter it(document.classes()); it.valid();) {
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            // The include lines below show this path, so it is set to the plain name with .h.
            classModule(modelClass, true)->setFilePath((std::string(modelClass->name().chars()) + ".h").c_str());
        }
        document.outputPathA().assignChars("first.template");
        document.outputPathB().assignChars("first.cpp");
        document.outputPathC().assignChars("second.template");
        document.outputPathD().assignChars("second.cpp");
        document.outputPathE().assignChars("third.template");
        document.outputPathF().assignChars("third.cpp");
    }
    ~TemplateOutputsTest() override { std::filesystem::current_path(previous); }

    TestFolder folder;
    std::filesystem::path previous;
    RecordingDocument document;
};

TEST_F(TemplateOutputsTest, MarkerLinesBecomeTheirListings)
{
    // Longer than the 256 characters that are copied in one piece, so it must come out joined
    // again without a break or a loss.
    const std::string longLine(300, 'x');
    // Text after a marker on its line is dropped with it. In the last line the marker starts after
    // exactly 256 dashes, at the head of the second piece, and is recognised there: the dashes
    // stay, the names follow, and " in a long line" is gone.
    writeTextFile(folder.file("first.template"),
                  "// first\n//## name entries\n//## name pairs and more\n//## inclusions dropped\n" + longLine +
                      "\n" + std::string(256, '-') + std::string(templateMarkers::names) + " in a long line\n");
    writeTextFile(folder.file("second.template"), "//## second name lines\n");
    writeTextFile(folder.file("third.template"), "//## listed names\n//## includes of classes\n");
    ASSERT_TRUE(writeTemplateOutput1(document));
    ASSERT_TRUE(writeTemplateOutput2(document));
    ASSERT_TRUE(writeTemplateOutput3(document));
    // Data types come before classes, so Money leads.
    const std::string names = "    \"Money\",\n    \"Order\",\n    \"Rush\",\n";
    EXPECT_EQ(readTextFile(folder.file("first.cpp")),
              "// first\n" + names +
                  "    {\"Money\", &Money::describe},\n    {\"Order\", &Order::describe},\n"
                  "    {\"Rush\", &Rush::describe},\n" +
                  longLine + "\n" + std::string(256, '-') + names +
                  "// The end of the generated listing.\n");
    EXPECT_EQ(readTextFile(folder.file("second.cpp")),
              "    Money::registerType();\n    Order::registerType();\n    Rush::registerType();\n"
              "// The end of the generated listing.\n");
    // The third output lists classes alone, so Money is missing, and its includes follow the same
    // choice.
    EXPECT_EQ(readTextFile(folder.file("third.cpp")),
              "    \"Order\",\n    \"Rush\",\n#include \"Order.h\"\n#include \"Rush.h\"\n"
              "// The end of the generated listing.\n");
}

// No template is written here, so the built-in sequence supplies the frame around the listings,
// and the closing line of the template outputs does not appear.
TEST_F(TemplateOutputsTest, WithoutATemplateTheDefaultSequenceIsWritten)
{
    ASSERT_TRUE(writeTemplateOutput1(document));
    ASSERT_TRUE(writeTemplateOutput3(document));
    EXPECT_EQ(readTextFile(folder.file("first.cpp")),
              "    \"Money\",\n    \"Order\",\n    \"Rush\",\n};\n\nconst TypeEntry typeEntries[] = {\n"
              "    {\"Money\", &Money::describe},\n    {\"Order\", &Order::describe},\n"
              "    {\"Rush\", &Rush::describe},\n};\n");
    EXPECT_EQ(readTextFile(folder.file("third.cpp")),
              "// The headers of the listed classes.\n#include \"Order.h\"\n#include \"Rush.h\"\n"
              "// The headers of the listed classes.\n\nconst char* const classNames[] = {\n"
              "    \"Order\",\n    \"Rush\",\n};\n");
}

// The file size limit makes every write past it fail, as a full disk would.
TEST_F(TemplateOutputsTest, AnOutputThatCannotBeWrittenIsToldAndTheOldOneStays)
{
    // Collects the message boxes that are examined at the end.
    ScriptedUser user;
    writeTextFile(folder.file("first.cpp"), "old\n");
    // Written before the limit is lowered, or the template itself would be cut. Its 8001 bytes
    // exceed the 4096 allowed for the output.
    writeTextFile(folder.file("first.template"), std::string(8000, 'x') + "\n");
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process. Ignored, it lets the write return an error, which
    // the code under test can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // without special rights.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool result = writeTemplateOutput1(document);
    // Restored before the checks, so the limit cannot affect files written by the rest of the run.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result);
    // The failed output must not have replaced or shortened the earlier file.
    EXPECT_EQ(readTextFile(folder.file("first.cpp")), "old\n");
    // The folder does not exist, so this output fails on its path and not on its size.
    document.outputPathD().assignChars("no/folder/second.cpp");
    EXPECT_FALSE(writeTemplateOutput2(document));
    // One box for each failed output, told apart by its help id; the first text starts with the
    // file's name.
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[0].text, "first.cpp: " + std::string(StringCatalog::text(unwrittenFileText).chars()));
    EXPECT_EQ(user.boxes[0].helpId, templateOutputTexts::helpFirst);
    EXPECT_EQ(user.boxes[1].helpId, templateOutputTexts::helpSecond);
}

}  // namespace
}  // namespace modelyard
