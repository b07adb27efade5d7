/*
 * Checks the units of a module that carry a value of their own: statements, comments, numbers,
 * free text and includes. It covers their labels, their clones, the link between an include and
 * the module it names, which can be seen from both ends, and find and replace through a single
 * unit or a whole module. The fixture puts two modules into one document, so includes and name
 * clashes have a second module to meet. A scripted dialog stands in for the user in the find runs,
 * and the labels it collects show which texts were visited and in what order.
 */
#include "model/ValueUnits.h"

#include "model/SourceModule.h"
#include "model/FindDialog.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// A find run that answers every match with the same code and keeps the labels.
class AnsweringFind : public FindDialog {
public:
    AnsweringFind(const char* find, const char* replace, int answer)
        : FindDialog(replaceSettings(find, replace, true)), answer_(answer)
    {
    }
    // The label is kept before the answer goes back, so a run that is stopped at a match still
    // shows where. The tests answer with replaceThis to replace and go on, or with 0 to stop.
    int promptAtMatch(const char* label, const DynString&, FindMatch, bool) override
    {
        labels.emplace_back(label);
        return answer_;
    }
    std::vector<std::string> labels;

private:
    int answer_;
};

// Both modules are built on document, so it must be declared before them.
class ValueUnitsTest : public ::testing::Test {
protected:
    RecordingDocument document;
    SourceModule* orders = new SourceModule(document, "orders");
    SourceModule* lines = new SourceModule(document, "lines");
};

TEST_F(ValueUnitsTest, LabelsShowTheFirstLineOfAtMost400Characters)
{
    struct Case {
        const char* text;
        const char* statement;
    } cases[] = {
        {"a = 1;", "a = 1;"},
        {"a\t= 1;", "a = 1;"},
        {"first\r\nsecond", "first ..."},
        {"last line\n", "last line ..."},
        {"", ""},
    };
    auto* statement = new StatementUnit(orders);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A tab turns into one blank. The label ends at the first line break and gets " ..." even
        // when nothing follows the break, as "last line\n" shows.
        statement->setText(c.text);
        EXPECT_STREQ(statement->label().chars(), c.statement);
    }

    // The limit counts the text without the "Text: " prefix. 500 characters are cut to 400 and
    // marked with " ...", while exactly 400 stay whole and unmarked.
    const std::string longLine(500, 'x');
    auto* text = new TextUnit(orders);
    text->setText(longLine.c_str());
    EXPECT_EQ(std::string(text->label().chars()), "Text: " + longLine.substr(0, 400) + " ...");
    text->setText(longLine.substr(0, 400).c_str());
    EXPECT_EQ(std::string(text->label().chars()), "Text: " + longLine.substr(0, 400));

    auto* comment = new CommentTextUnit(orders);
    comment->setText("note");
    EXPECT_STREQ(comment->label().chars(), "// note");
    comment->setFlag(0);
    EXPECT_STREQ(comment->label().chars(), "/* note");
}

TEST_F(ValueUnitsTest, NumberAndIncludeLabels)
{
    auto* number = new NumberUnit(orders);
    // Only the presence of a label is checked for 0 to 4, not its wording. Any wording will do,
    // but 7 below has to give an empty one.
    for (std::int32_t n : {0, 1, 2, 3, 4}) {
        number->setNumber(n);
        EXPECT_GT(number->label().length(), 0u) << n;
    }
    number->setNumber(7);
    EXPECT_STREQ(number->label().chars(), "");

    auto* include = new IncludeUnit(orders);
    include->setIncludedModule(lines);
    EXPECT_STREQ(include->label().chars(), "Include: lines");
}

TEST_F(ValueUnitsTest, ClonesAreDetachedCopies)
{
    auto* statement = new StatementUnit(orders);
    statement->setText("x();");
    statement->setFlag(0);
    auto* comment = new CommentTextUnit(orders);
    comment->setText("why");
    comment->setFlag(0);
    auto* number = new NumberUnit(orders);
    number->setNumber(2);
    auto* text = new TextUnit(orders);
    text->setText("#pragma once");
    auto* include = new IncludeUnit(orders);
    include->setIncludedModule(lines);
    include->setDelimiterFlag(1);

    auto* statementCopy = static_cast<StatementUnit*>(statement->clone());
    EXPECT_STREQ(statementCopy->text().chars(), "x();");
    // A statement's clone starts with flag 1 although the original has 0. The comment's flag, in
    // contrast, is carried over.
    EXPECT_EQ(statementCopy->flag(), 1);
    auto* commentCopy = static_cast<CommentTextUnit*>(comment->clone());
    EXPECT_STREQ(commentCopy->text().chars(), "why");
    EXPECT_EQ(commentCopy->flag(), 0);
    auto* numberCopy = static_cast<NumberUnit*>(number->clone());
    EXPECT_EQ(numberCopy->number(), 2);
    auto* textCopy = static_cast<TextUnit*>(text->clone());
    EXPECT_STREQ(textCopy->text().chars(), "#pragma once");
    auto* includeCopy = static_cast<IncludeUnit*>(include->clone());
    EXPECT_EQ(includeCopy->includedModule(), lines);
    EXPECT_EQ(includeCopy->delimiterFlag(), 1);
    // The original and its clone both register with the included module, even though the clone is
    // in no module itself.
    EXPECT_EQ(lines->includedBy().count(), 2);

    // The clones belong to no module, so the test has to remove each one itself. The count below
    // then drops from 2 to 1, which shows that a detached include also takes back its
    // registration.
    for (ModuleUnit* copy : std::vector<ModuleUnit*>{statementCopy, commentCopy, numberCopy, textCopy, includeCopy}) {
        EXPECT_EQ(copy->module(), nullptr);
        EXPECT_EQ(copy->document(), nullptr);
        copy->remove();
    }
    EXPECT_EQ(lines->includedBy().count(), 1);
}

TEST_F(ValueUnitsTest, ANewModuleCopiesThePatternsValueUnits)
{
    auto* statement = new StatementUnit(orders);
    statement->setText("using Id = int;");
    statement->setFlag(0);
    (new IncludeUnit(orders))->setIncludedModule(lines);
    // The new module is in the same document, so its units are attached, unlike the bare clones
    // above. The statement's flag becomes 1 here too, and the include still points to the original
    // lines module, not to a copy of it.
    SourceModule* copy = SourceModule::cloneFrom(*orders, "copy");
    ASSERT_EQ(copy->units().count(), 2);
    auto* copied = static_cast<StatementUnit*>(copy->units().at(1));
    EXPECT_STREQ(copied->text().chars(), "using Id = int;");
    EXPECT_EQ(copied->flag(), 1);
    EXPECT_EQ(copied->document(), &document);
    EXPECT_EQ(static_cast<IncludeUnit*>(copy->units().at(2))->includedModule(), lines);
}

TEST_F(ValueUnitsTest, AnIncludeUnitStartsAtTheSelectedModuleAndGoesWithTheModuleItIncludes)
{
    document.setSelectedModule(lines);
    auto* include = new IncludeUnit(orders);
    // A new include takes the module that is selected in the document at that moment.
    EXPECT_EQ(include->includedModule(), lines);
    auto* again = new IncludeUnit(orders);
    again->setIncludedModule(lines);
    // Setting the same module again must not register the unit twice: two includes give a count of
    // 2, not 3.
    again->setIncludedModule(lines);
    EXPECT_EQ(lines->includedBy().count(), 2);
    // Without a module there is no document to ask for a selection, so the include starts empty.
    EXPECT_EQ(IncludeUnit(nullptr).includedModule(), nullptr);
    (new IncludeUnit(lines))->setIncludedModule(lines);

    // At this point lines is included by two units of orders and by one of its own. Deleting it
    // must cope with all three and take the two out of orders. The fixture's pointer must not be
    // used after this.
    delete lines;
    EXPECT_EQ(orders->units().count(), 0);
}

TEST_F(ValueUnitsTest, FindReplaceInTheTextOfAUnit)
{
    auto* text = new TextUnit(orders);
    text->setText("#ifdef ORDER_LIMIT");
    auto* number = new NumberUnit(orders);

    // Building the units may already have marked the document as modified. Clearing the mark makes
    // the check below speak for the replacement alone.
    document.setModified(false);
    AnsweringFind replace("ORDER", "LINE", FindDialog::replaceThis);
    EXPECT_TRUE(text->findReplace(replace));
    // A number has no text to search, so it reports success without a prompt. The single label
    // below comes from the text unit.
    EXPECT_TRUE(number->findReplace(replace));
    EXPECT_STREQ(text->text().chars(), "#ifdef LINE_LIMIT");
    EXPECT_TRUE(document.isModified()) << "so that the replacement is saved";
    EXPECT_EQ(replace.labels, std::vector<std::string>{"Module orders: Directive"});

    AnsweringFind stop("LINE", "X", 0);
    // The false result means that the run was stopped, so the caller should not go on to further
    // units.
    EXPECT_FALSE(text->findReplace(stop));
    EXPECT_STREQ(text->text().chars(), "#ifdef LINE_LIMIT");
}

TEST_F(ValueUnitsTest, EachTextBearingUnitLabelsItsFieldInTheFindPrompt)
{
    const std::pair<TextBearingUnit*, const char*> cases[] = {
        {new StatementUnit(orders), "Module orders: Verbatim text"},
        {new CommentTextUnit(orders), "Module orders: Comment"},
        {new TextUnit(orders), "Module orders: Directive"},
    };
    for (const auto& [unit, label] : cases) {
        SCOPED_TRACE(label);
        unit->setText("find me");
        // Made anew for each unit, so that labels holds just the one prompt of this round.
        AnsweringFind find("find", "found", FindDialog::replaceThis);
        EXPECT_TRUE(unit->findReplace(find));
        EXPECT_EQ(find.labels, std::vector<std::string>{label});
        EXPECT_STREQ(unit->text().chars(), "found me");
    }
}

TEST_F(ValueUnitsTest, AnIncludeTakesOnlyANameThatAModuleHas)
{
    auto* include = new IncludeUnit(orders);
    AnsweringFind nowhere("lines", "nothing", FindDialog::replaceThis);
    // No module is selected in this test, so the include names none and there is nothing to match.
    EXPECT_TRUE(include->findReplace(nowhere));
    EXPECT_TRUE(nowhere.labels.empty());

    include->setIncludedModule(lines);
    // The prompt is answered with a replacement, but no module is called "nothing". The include
    // keeps its target and the run still counts as successful.
    EXPECT_TRUE(include->findReplace(nowhere));
    EXPECT_EQ(include->includedModule(), lines);
    EXPECT_STREQ(lines->name().chars(), "lines");

    AnsweringFind toOrders("lines", "orders", FindDialog::replaceThis);
    // This name exists, so the include moves over to orders and leaves the list of lines. What
    // changes is the target of the include; the module lines keeps its name.
    EXPECT_TRUE(include->findReplace(toOrders));
    EXPECT_EQ(include->includedModule(), orders);
    EXPECT_EQ(lines->includedBy().count(), 0);
    EXPECT_STREQ(lines->name().chars(), "lines");
}

TEST_F(ValueUnitsTest, FindReplaceInAModuleLabelsEachTextAndGoesOnIntoItsUnits)
{
    orders->setText("orders text");
    orders->setFilePath("orders.cpp");
    orders->setGuardSymbol("orders_H");
    (new StatementUnit(orders))->setText("orders();");
    AnsweringFind replace("orders", "sales", FindDialog::replaceThis);
    EXPECT_TRUE(orders->findReplace(replace));
    // The name comes first, then path, guard and text, and the units last. The module's own labels
    // all show the old name, while the unit's label already shows the new one.
    EXPECT_EQ(replace.labels, (std::vector<std::string>{"Module orders: Name", "Module orders: Path",
                                                        "Module orders: Include guard", "Module orders: Text",
                                                        "Module sales: Verbatim text"}));
    EXPECT_STREQ(orders->name().chars(), "sales");
    EXPECT_EQ(document.findModule("sales"), orders);
    EXPECT_STREQ(orders->filePath().chars(), "sales.cpp");
    EXPECT_STREQ(orders->text().chars(), "sales text");
    EXPECT_STREQ(static_cast<StatementUnit*>(orders->units().at(1))->text().chars(), "sales();");
    EXPECT_TRUE(document.isModified()) << "so that the replacements are saved";

    // A name that another module has is not taken: it would be there twice.
    AnsweringFind clash("sales", "lines", FindDialog::replaceThis);
    // Refusing the name does not stop the run, so the result is still true.
    EXPECT_TRUE(orders->findReplace(clash));
    EXPECT_STREQ(orders->name().chars(), "sales");
    EXPECT_EQ(document.findModule("lines"), lines);

    AnsweringFind stop("lines", "x", 0);
    EXPECT_FALSE(lines->findReplace(stop));
    EXPECT_STREQ(lines->name().chars(), "lines");
}

}  // namespace
}  // namespace modelyard
