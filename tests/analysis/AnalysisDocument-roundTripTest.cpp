// Module units written in the forms the analysis reads, and read back: the same
// units come out, in the same order.

#include "AnalysisFixture.h"

#include "analysis/AnalysisTexts.h"
#include "foundation/SourceMarkers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace modelyard {
namespace {

// The text of each value unit as a generator writes it.
std::string written(ModuleUnit* unit)
{
    std::ostringstream out;
    switch (unit->kind()) {
    case ModuleUnitKind::statement: {
        auto* statement = static_cast<StatementUnit*>(unit);
        // A set flag means the text is kept as written; between the two markers the analysis takes
        // it back as such a block.
        if (statement->flag())
            out << markerCommentText(SourceMarker::verbatimBegin).chars() << "\n"
                << statement->text().chars() << "\n"
                << markerCommentText(SourceMarker::verbatimEnd).chars() << "\n";
        else
            out << statement->text().chars() << "\n";
        break;
    }
    case ModuleUnitKind::commentText: {
        auto* comment = static_cast<CommentTextUnit*>(unit);
        std::string text = comment->text().chars();
        // A clear flag stands for a block comment, a set one for line comments.
        if (!comment->flag()) {
            out << AnalysisText::blockOpen << text << AnalysisText::blockClose << "\n";
            break;
        }
        const std::size_t lineEnd = text.find("\r\n");
        if (lineEnd == std::string::npos) {
            out << AnalysisText::linePrefix << " " << text << "\n";
            break;
        }
        // Every line but the last as a continued one.
        std::size_t start = 0;
        // Carriage return and line feed separate the lines within one unit. For first, second and
        // third, the loop writes two lines with the continued prefix, stepping two characters past
        // each separator, and third goes out below with the dot prefix, which ends the unit on
        // reading.
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            out << AnalysisText::continuedPrefix << text.substr(start, end - start) << "\n";
        out << AnalysisText::lineDotPrefix << text.substr(start) << "\n";
        break;
    }
    case ModuleUnitKind::number: {
        // Number 0 gives the module marker with name and description, 1 the generated imports
        // marker; other numbers write nothing.
        const std::int32_t number = static_cast<NumberUnit*>(unit)->number();
        if (number == 0)
            out << AnalysisText::moduleMarker << unit->module()->name().chars() << "\n"
                << AnalysisText::descriptionPrefix << unit->module()->text().chars() << "\n";
        else if (number == 1)
            out << markerCommentText(SourceMarker::generatedImports).chars() << "\n";
        break;
    }
    case ModuleUnitKind::text: out << static_cast<TextUnit*>(unit)->text().chars() << "\n"; break;
    case ModuleUnitKind::include: {
        auto* include = static_cast<IncludeUnit*>(unit);
        const char* name = include->includedModule()->name().chars();
        if (include->delimiterFlag())
            out << "#include <" << name << ".h>\n";
        else
            out << "#include \"" << name << ".h\"\n";
        break;
    }
    // Class and member units have no form here and give an empty text, so the test makes none.
    default: break;
    }
    return out.str();
}

using RoundTripTest = AnalysisTest;

TEST_F(RoundTripTest, ValueUnitsReadBackAsTheyWereWritten)
{
    // Starts from an empty list, so the units made below are the whole content of the module, in
    // the order of their creation.
    module->units().deleteAll();
    module->setText("The module's description.");
    SourceModule* other = SourceModule::cloneFrom(*document.ensureDefaultModule(), "other");
    SourceModule* system = SourceModule::cloneFrom(*document.ensureDefaultModule(), "system");
    // Stays at number 0 and so comes out as the module marker, which carries the name and
    // description to the target.
    new NumberUnit(module);
    auto statement = [&](const char* text, std::uint8_t flag = 0) {
        auto* unit = new StatementUnit(module);
        unit->setText(text);
        unit->setFlag(flag);
    };
    auto comment = [&](const char* text, std::uint8_t flag) {
        auto* unit = new CommentTextUnit(module);
        unit->setText(text);
        unit->setFlag(flag);
    };
    auto include = [&](SourceModule* included, std::uint8_t flag) {
        auto* unit = new IncludeUnit(module);
        unit->setIncludedModule(included);
        unit->setDelimiterFlag(flag);
    };
    include(other, 1);
    include(system, 0);
    (new TextUnit(module))->setText("#define LIMIT 10");
    comment("one line", 1);
    comment("first\r\nsecond\r\nthird", 1);
    comment("a block", 0);
    // Uses the spacing the analysis itself produces, such as counter=0 without blanks; other
    // spacing would not compare equal after reading.
    statement("int counter=0;");
    statement("void reset(){ counter = 0; }");
    statement("extern long total;");
    // The line break and the indentation survive because the flag sends this text through the
    // verbatim markers.
    statement("kept\r\n  as written", 1);
    (new NumberUnit(module))->setNumber(1);
    // Follows the imports marker but is no import, so it has to remain a statement.
    statement("int after;");

    std::string text;
    for (ItemListIter it(module->units()); it.valid();)
        text += written(static_cast<ModuleUnit*>(it.advance()));
    const std::vector<std::string> expected = units();

    // A new document has no modules named other or system, so reading the includes must make them.
    // The name analysed is free there too, so the marker can give it to the target without an
    // added underscore.
    ProjectDocument fresh;
    SourceModule* target = SourceModule::cloneFrom(*fresh.ensureDefaultModule(), "target");
    fresh.analyseModuleText(target, text.c_str());
    EXPECT_EQ(units(target), expected) << text;
    EXPECT_EQ(std::string(target->name().chars()), "analysed");
    EXPECT_EQ(std::string(target->text().chars()), "The module's description.");
    // Written again, the units give the same text.
    std::string again;
    for (ItemListIter it(target->units()); it.valid();)
        again += written(static_cast<ModuleUnit*>(it.advance()));
    // Catches what units() leaves out, such as whether an include has angle brackets or quotes.
    EXPECT_EQ(again, text);
}

}  // namespace
}  // namespace modelyard
