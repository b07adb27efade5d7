/*
 * Checks the text that units of a module write into a GeneratedText and the links that lead from a
 * generated line back to its unit. The helpers create units on the fixture's module, and
 * generateModule walks that module in order into one buffer. Most tests compare the exact text or
 * the failure result, while the last hands the output to g++ and javac, so both programs must be
 * installed.
 */
#include "codegen/UnitGeneration.h"

#include "codegen/GeneratedText.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

class UnitGenerationTest : public ::testing::Test {
protected:
    // The flag decides the spacing: with 0 the line stands by itself, with 1 an empty line goes
    // before and after it.
    StatementUnit* statement(const char* text, std::uint8_t flag)
    {
        auto* unit = new StatementUnit(module);
        unit->setText(text);
        unit->setFlag(flag);
        return unit;
    }
    TextUnit* freeText(const char* text)
    {
        auto* unit = new TextUnit(module);
        unit->setText(text);
        return unit;
    }
    // Every unit of the module in a tracking buffer.
    std::string generateModule(GeneratedText& out)
    {
        // EXPECT_TRUE is needed here, since an ASSERT cannot leave a function that returns a
        // value. After a unit that fails, the walk goes on with the next.
        for (ItemListIter it(module->units()); it.valid();)
            EXPECT_TRUE(generateUnit(*static_cast<ModuleUnit*>(it.advance()), out));
        return out.text();
    }
    // The unit whose link holds the line.
    ModuleUnit* unitAt(const GeneratedText& out, int line)
    {
        // A line without a link and a link of another kind both end up as nullptr, because
        // dynamic_cast passes null through.
        auto* link = dynamic_cast<ItemSourceLink*>(out.linkAt(line));
        return link ? &link->unit() : nullptr;
    }

    RecordingDocument document;
    SourceModule* module = new SourceModule(document, "shapes");
};

TEST_F(UnitGenerationTest, UnitsWriteTheirTextsLinkedToThemselves)
{
    // The blanks, the tab and the line break around the text are trimmed, and the writer adds a
    // single newline of its own.
    StatementUnit* include = statement("  #include <vector>\t\r\n", 0);
    StatementUnit* apart = statement("using Sizes = std::vector<int>;", 1);
    TextUnit* body = freeText("int main()\n{\n    return Sizes{}.size();\n}");
    GeneratedText out(module, true, true);
    EXPECT_EQ(generateModule(out),
              "#include <vector>\n"
              "\nusing Sizes = std::vector<int>;\n\n"
              "//{{ModelyardText\n"
              "int main()\n{\n    return Sizes{}.size();\n}\n"
              "//}}ModelyardText\n");

    // A link ends on the line after its text, where the next unit's link starts and wins.
    ModuleUnit* expected[] = {nullptr, include, apart, apart, apart, body, body, body, body, body, body, body, nullptr, nullptr};
    for (int line = 0; line < 14; ++line)
        EXPECT_EQ(unitAt(out, line), expected[line]) << line;

    DynString alone;
    ASSERT_TRUE(generatedUnitText(*body, alone));
    // Works because body is the last unit: everything from its opening marker to the end of the
    // buffer is its own text.
    EXPECT_STREQ(alone.chars(), out.text().substr(out.text().find("//{{")).c_str());
}

TEST_F(UnitGenerationTest, ATextOfOneDirectiveIsWrittenAsTheBareLine)
{
    // The source analysis reads a directive into a text unit of its own.
    freeText("#ifndef SHAPES_H");
    // The backslash continues the directive, so two lines still count as one and get no markers.
    freeText("#if defined(A) \\\n    && defined(B)");
    freeText("#endif\n");
    // Here the second line is not part of the directive, so the text is wrapped in markers.
    freeText("#define TWICE(x) x\nint twice;");
    GeneratedText out(module, true, true);
    EXPECT_EQ(generateModule(out), "#ifndef SHAPES_H\n"
                                   "#if defined(A) \\\n    && defined(B)\n"
                                   "#endif\n"
                                   "//{{ModelyardText\n#define TWICE(x) x\nint twice;\n//}}ModelyardText\n");
}

TEST_F(UnitGenerationTest, ANumberOfNoSectionProducesNothing)
{
    auto* number = new NumberUnit(module);
    number->setNumber(7);
    GeneratedText out(module, true, false);
    EXPECT_FALSE(generateUnit(*number, out));
    EXPECT_EQ(out.text(), "");
    DynString alone;
    EXPECT_FALSE(generatedUnitText(*number, alone));
}

// What statement and text units write is what a compiler takes as it stands.
TEST_F(UnitGenerationTest, GeneratedCppAndJavaCompile)
{
    TestFolder folder;
    std::string output;

    statement("#include <vector>", 0);
    statement("using Sizes = std::vector<int>;", 1);
    freeText("int main()\n{\n    return static_cast<int>(Sizes{}.size());\n}\n");
    GeneratedText cpp(module, false, true);
    writeTextFile(folder.file("shapes.cpp"), generateModule(cpp));
    EXPECT_EQ(runProgram({"g++", "-std=c++20", "-fsyntax-only", folder.file("shapes.cpp")}, output), 0) << output;

    // The same module serves both languages, so the C++ units must go before the Java ones are
    // added.
    module->clearUnits();
    statement("import java.util.List;", 0);
    freeText("public class Shapes {\n    List<String> names;\n}");
    GeneratedText java(module, false, true);
    // javac wants a public class in a file of the same name, hence the capital letter.
    writeTextFile(folder.file("Shapes.java"), generateModule(java));
    EXPECT_EQ(runProgram({"javac", "-d", folder.path(), folder.file("Shapes.java")}, output), 0) << output;
}

}  // namespace
}  // namespace modelyard
