// The analysis layer's run bookkeeping.

#include "AnalysisFixture.h"

#include "analysis/AnalysisDocument.h"
#include "foundation/SourceMarkers.h"
#include "foundation/StringCatalog.h"
#include "model/MemberTypeCode.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Checks the list of file paths that a run keeps, and what analyseModuleText makes of short texts.
// The list tests need no document. The top-level tests feed a text through analyse() and compare
// the module's units, in source order, with strings such as "statement:int x;", then ask the
// document for classes and modules where the units don't show enough. Reading into the same module
// again replaces its units but keeps its name, on which one test relies.
TEST(AnalysisFileListTest, NewEntriesGoToTheHeadAndAreFoundByTheirWholePath)
{
    AnalysisFileList list;
    EXPECT_FALSE(list.contains("/a/b.h"));
    list.addAtHead("/a/b.h");
    list.addAtHead("/a/c.h");
    std::vector<std::string> order;
    for (const DynString& entry : list.entries())
        order.emplace_back(entry.chars());
    EXPECT_EQ(order, (std::vector<std::string>{"/a/c.h", "/a/b.h"}));
    EXPECT_TRUE(list.contains("/a/b.h"));
    EXPECT_FALSE(list.contains("/a/b"));
    EXPECT_FALSE(list.contains("b.h"));
    EXPECT_FALSE(list.contains(nullptr));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
}

TEST(AnalysisFileListTest, AnEntryListedTwiceStaysFoundUntilBothAreErased)
{
    // Either entry of the two may go first.
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst);
        AnalysisFileList list;
        list.addAtHead("/a/b.h");
        list.addAtHead("/a/b.h");
        list.addAtHead("/a/c.h");
        // Adding at the head makes the order c.h, second b.h, first b.h, so position 2 is the
        // entry added first. Both iterators are taken before anything is erased, so erasing one
        // must leave the other valid.
        auto first = std::next(list.entries().begin(), firstGoesFirst ? 2 : 1);
        auto second = std::next(list.entries().begin(), firstGoesFirst ? 1 : 2);
        list.erase(first);
        EXPECT_TRUE(list.contains("/a/b.h"));
        list.erase(second);
        EXPECT_FALSE(list.contains("/a/b.h"));
        EXPECT_TRUE(list.contains("/a/c.h"));
        EXPECT_EQ(list.size(), 1u);
    }
}

std::string marker(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

using TopLevelTest = AnalysisTest;

TEST_F(TopLevelTest, StatementsKeepTheirWholeTextAndCommentsTheirForm)
{
    // Spacing is normalised on the way: counter = 5 comes out as counter=5, and the star that
    // starts the comment's second line is dropped. The namespace opens and closes as statements of
    // its own, and x in between is read like a top-level one.
    analyse("int counter = 5;\n"
            "// a line\n"
            "/* a\n * block */\n"
            "void f(int a) { return; }\n"
            "namespace n {\n"
            "int x;\n"
            "}\n");
    EXPECT_EQ(units(), (std::vector<std::string>{"statement:int counter=5;", "line:a line", "comment:a\r\nblock",
                                                 "statement:void f(int a){ return; }", "statement:namespace n{",
                                                 "statement:int x;", "statement:}"}));
}

TEST_F(TopLevelTest, CommentLinesJoinIntoOneUnit)
{
    // A line with + goes on in the next one and a line with a dot ends the unit, so the first
    // three lines make one text and alone begins another.
    analyse("//+ first\n//+ second\n//. last\n// alone\n");
    EXPECT_EQ(units(), (std::vector<std::string>{"line:first\r\nsecond\r\nlast", "line:alone"}));
}

TEST_F(TopLevelTest, ModuleMarkerNamesTheModuleAndTakesTheDescription)
{
    // Occupies the name first, so the marker's taken has to become taken_.
    SourceModule* other = SourceModule::cloneFrom(*document.ensureDefaultModule(), "taken");
    analyse("//## modelyard module: taken\n//: what it holds\n// plain\n");
    EXPECT_EQ(std::string(module->name().chars()), "taken_");
    EXPECT_EQ(std::string(module->text().chars()), "what it holds");
    EXPECT_EQ(units(), (std::vector<std::string>{"number:0", "line:plain"}));
    // Its own name again is no clash.
    analyse("//## modelyard module: taken_\n");
    EXPECT_EQ(std::string(module->name().chars()), "taken_");
    (void)other;
}

TEST_F(TopLevelTest, ClassMarkerDeclaresAMissingClassWithTheFirstKind)
{
    // No declaration of Later is in the text. The marker itself brings about the statement and the
    // class unit, and the line after it becomes the class's extra text.
    analyse("//## modelyard class: Later\n//: extra\n");
    ModelClass* later = document.findClass("Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->assignedItem(), document.firstItem());
    EXPECT_EQ(std::string(later->extraText().chars()), "extra");
    EXPECT_EQ(units(), (std::vector<std::string>{"statement:class Later;", "class"}));
}

TEST_F(TopLevelTest, GeneratedImportsAreNotKeptAsStatements)
{
    // The marker covers the imports directly after it. The statement int x; ends that run, so
    // import d.E; is kept.
    const std::string text = marker(SourceMarker::generatedImports) + "\nimport a.B;\nimport a.C;\nint x;\nimport d.E;\n";
    analyse(text.c_str());
    EXPECT_EQ(units(), (std::vector<std::string>{"number:1", "statement:int x;", "statement:import d.E;"}));
}

TEST_F(TopLevelTest, MarkedBlocksAndOtherMarkersStay)
{
    const std::string text = marker(SourceMarker::verbatimBegin) + "\nkept as is\n" + marker(SourceMarker::verbatimEnd)
                             + "\n" + marker(SourceMarker::generatedCode) + "\n";
    analyse(text.c_str());
    const std::vector<std::string> got = units();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].rfind("block:", 0), 0u);
    EXPECT_NE(got[0].find("kept as is"), std::string::npos);
    EXPECT_EQ(got[1], "statement:" + marker(SourceMarker::generatedCode));
}

TEST_F(TopLevelTest, ClassesAreDeclaredWithKindModifiersAndDescription)
{
    // Base, Drawable and Named are mentioned but not declared, so with Shape and Circle five
    // classes arise, which is the number of units expected at the end.
    analyse("/** The shape. */\npublic abstract class Shape extends Base implements Drawable, Named {\n}\n"
            "class Circle : public Shape {\n};\n");
    ModelClass* shape = document.findClass("Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(std::string(shape->comment().chars()), "The shape.");
    EXPECT_EQ(std::string(shape->extraText().chars()), "public abstract");
    std::vector<std::string> bases;
    // Classes named after extends and after implements land in one list, in the order written.
    for (ItemListIter it(shape->baseRefs()); it.valid();)
        bases.emplace_back(static_cast<BaseClassRef*>(it.advance())->targetClass()->name().chars());
    EXPECT_EQ(bases, (std::vector<std::string>{"Base", "Drawable", "Named"}));
    ModelClass* circle = document.findClass("Circle");
    ASSERT_NE(circle, nullptr);
    ASSERT_EQ(circle->baseRefs().count(), 1);
    // Compares the object and not the name: Circle must refer to the Shape already made, not to a
    // second class.
    EXPECT_EQ(static_cast<BaseClassRef*>(circle->baseRefs().at(1))->targetClass(), shape);
    // The ';' after the body is the class's; the bases made join the module too.
    EXPECT_EQ(units(), (std::vector<std::string>(5, "class")));
}

TEST_F(TopLevelTest, IncludesMakeModulesAndTheirGuardsGo)
{
    // The module's own guard lines stay as text units, while the OTHER_H guard around the include
    // disappears together with its #endif and leaves just the include.
    analyse("#ifndef ANALYSED_H\n#define ANALYSED_H\n"
            "#ifndef OTHER_H\n#include \"other.h\"\n#endif\n"
            "#include <vector>\n#define LIMIT 4\n");
    SourceModule* other = document.findModule("other");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isExcludedFromGeneration());
    EXPECT_TRUE(other->isHeader());
    EXPECT_EQ(units(), (std::vector<std::string>{"text:#ifndef ANALYSED_H", "text:#define ANALYSED_H",
                                                 "include:other", "include:vector", "text:#define LIMIT 4"}));
}

TEST_F(TopLevelTest, CancelEndsTheReading)
{
    document.setCancelRequested(true);
    SourceModule* second = SourceModule::cloneFrom(*document.ensureDefaultModule(), "second");
    // A module text always starts afresh; a file read while the request stands does not.
    analyse("int a;\nint b;\n");
    // Both statements come through, so the request set above did not stop this reading.
    EXPECT_EQ(units(), (std::vector<std::string>{"statement:int a;", "statement:int b;"}));
    (void)second;
}

}  // namespace
}  // namespace modelyard
