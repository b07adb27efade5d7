/*
 * Checks how a project document counts its model over three scopes: the whole document, the
 * classes of a view, and the classes marked in a window. The fixture builds one small model,
 * collectStatistics counts it into a ModelStatistics, and statisticsTable turns that into text
 * cells, which the tests look up by row id. Every count is split into generated, not generated and
 * all, so a change to the fixture model shifts expected texts in several cases at once. The last
 * two tests use bare documents, for averages with nothing to divide by and for scopes that lack
 * their window or view.
 */
#include "document/ModelStatistics.h"

#include "model/SourceModule.h"
#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "foundation/FailedCheck.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/TextTable.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A view whose marked boxes are given.
class MarkedView : public DiagramView {
public:
    // May hold the same object twice; the marked case relies on that to show that duplicates count
    // once.
    std::vector<ObjectBase*> marked;
    std::vector<ObjectBase*> collectMarkedObjects() const override { return marked; }
};

// The handler's parameters carry no context, so the count lives at namespace scope and a test must
// reset it before use.
int failedChecks = 0;
void countFailedCheck(const char*, int)
{
    ++failedChecks;
}

// Five classes (Archive not generated, Line nested in Order, Loose and Line placed
// in no view), members of every group and visibility, a data type of each form owned
// by a member and free, three views (one of them empty) and three relations.
class ModelStatisticsTest : public ::testing::Test {
protected:
    ModelStatisticsTest()
    {
        // A module joins the document through its constructor, so it needs no append call as the
        // data types and views do.
        core = new SourceModule(document, "core");
        legacy = new SourceModule(document, "legacy");
        legacy->setExcludedFromGeneration(1);
        order = makeClass("Order");
        archive = makeClass("Archive");
        archive->setNotGenerated(true);
        customer = makeClass("Customer");
        loose = makeClass("Loose");

        // The last argument is the visibility. The expected texts show 1 as public, 2 as protected
        // and 0 as private: id, status and lines are the 3 public ones, compute and name the 2
        // protected, total the private one and note the one not set, 7 generated members in all.
        member(order, "id", 0, 1);
        member(order, "total", 0, 0);
        member(order, "compute", 5, 2);
        member(order, "note", 21, -1);
        member(order, "status", 17, 1)->typeItem()->setForm(DataTypeForm::enumeration);
        ClassMember* lines = member(order, "lines", 25, 1);
        // The nested class is tied both ways: it is made with the member as its owner, and the
        // member is then told of the class. It is also added to the document as an item, so it
        // counts as a fifth class.
        line = new ModelClass(&document, lines);
        document.addItem(line);
        lines->setNestedClass(line);
        member(archive, "archive", 5, 1);
        member(archive, "blob", 17, 0)->typeItem()->setForm(DataTypeForm::alias);
        member(customer, "name", 0, 2);

        // Colour has no mark of its own; its excluded module puts it in the not generated column,
        // while Money in core counts as generated.
        freeType("Colour", legacy, DataTypeForm::enumeration);
        freeType("Money", core, DataTypeForm::alias);

        sales = makeView("Sales", {order, customer});
        makeView("Old", {archive});
        // A view without a generated class counts as not generated, so Old and Empty give 2
        // against 1 for Sales.
        makeView("Empty", {});

        // A relation is not generated only when both ends are. Archive to Order still counts as
        // generated through Order, and Archive to itself does not, which gives 2|1|3.
        document.appendRelation(new Relation(order, customer, RelationKind::classMember, nullptr));
        document.appendRelation(new Relation(archive, order, RelationKind::classReference, nullptr));
        document.appendRelation(new Relation(archive, archive, RelationKind::inheritance, nullptr));
    }

    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }
    // A visibility below 0 is left unset.
    ClassMember* member(ModelClass* owner, const char* name, std::int32_t code, std::int32_t visibility)
    {
        ClassMember* made = makeMember(owner, name, code);
        if (visibility >= 0)
            made->setVisibility(visibility);
        return made;
    }
    void freeType(const char* name, SourceModule* module, DataTypeForm form)
    {
        auto* type = new DataTypeItem(&document, module);
        type->setName(name);
        type->setForm(form);
        document.dataTypes().append(type);
    }
    ViewDefinition* makeView(const char* name, std::vector<ModelClass*> classes)
    {
        auto* view = new ViewDefinition(&document);
        view->setName(name);
        document.views().append(view);
        for (ModelClass* modelClass : classes)
            view->addClass(modelClass, true);
        return view;
    }

    // The rows of the table by their caption's id, each as "other|not generated|all".
    std::map<std::uint32_t, std::string> rows(StatisticsScope scope, DiagramView* view)
    {
        ModelStatistics statistics;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(document.collectStatistics(statistics, scope, view));
        std::unique_ptr<TextTable> table = ProjectDocument::statisticsTable(statistics);
        std::map<std::uint32_t, std::string> out;
        for (std::size_t n = 0; n < statisticsRowIds.size(); ++n) {
            // Row 0 holds the column captions, so the row of the first id is 1.
            const auto row = static_cast<std::int32_t>(n + 1);
            out[statisticsRowIds[n]] = std::string(table->cellText(row, 1)) + '|' + table->cellText(row, 2) + '|' +
                                       table->cellText(row, 3);
        }
        return out;
    }

    ProjectDocument document;
    // The fixture keeps plain pointers to objects handed to the document and deletes none of them
    // itself.
    SourceModule* core;
    SourceModule* legacy;
    ModelClass* order;
    ModelClass* archive;
    ModelClass* customer;
    ModelClass* loose;
    ModelClass* line;
    ViewDefinition* sales;
};

// The averages divide column by column. Classes per view over the whole model are 2/1, 1/2 and
// 3/3, so 2.00|0.50|1.00; for the view's classes Archive drops out, but all three views still
// divide, giving 2/1, 0/2 and 2/3. Members per class are 7/4 = 1.75, 2/1 = 2.00 and 9/5 = 1.80. In
// the view's case no class is left that is not generated, so that cell is empty rather than zero.
TEST_F(ModelStatisticsTest, TableOverTheModelTheViewAndTheMarkedClasses)
{
    // This window supplies only a view definition and the next one only marks, since each scope
    // reads just its own source.
    MarkedView shown;
    shown.setViewDefinition(sales);
    MarkedView marked;
    // Archive is listed twice, yet the expected class row is 1|1|2.
    marked.marked = {archive, loose, archive};
    // A member count of zero is still written out in full, unlike an average without classes,
    // which is left empty.
    const std::string none = "0; 0 public; 0 protected; 0 private; 0 not set";
    struct Case {
        const char* name;
        StatisticsScope scope;
        DiagramView* view;
        std::map<std::uint32_t, std::string> expected;
    } cases[] = {
        {"the whole model",
         StatisticsScope::document,
         nullptr,
         {{2008, "2|2|4"},
          {2009, "1|1|2"},
          {2010, "1|1|2"},
          {2011, "1|1|2"},
          {2012, "1|1|2"},
          {2013, "4|1|5"},
          {2014, "1|0|1"},
          {2015, "3|1|4"},
          {2016, "0|0|0"},
          {2017, "2|0|2"},
          {2018, "1|2|3"},
          {2019, "2.00|0.50|1.00"},
          {2020, "7; 3 public; 2 protected; 1 private; 1 not set|2; 1 public; 0 protected; 1 private; 0 not set|"
                 "9; 4 public; 2 protected; 2 private; 1 not set"},
          {2021, "1; 0 public; 1 protected; 0 private; 0 not set|1; 1 public; 0 protected; 0 private; 0 not set|"
                 "2; 1 public; 1 protected; 0 private; 0 not set"},
          {2022, "3; 1 public; 1 protected; 1 private; 0 not set|" + none + "|" +
                     "3; 1 public; 1 protected; 1 private; 0 not set"},
          {2023, "1; 1 public; 0 protected; 0 private; 0 not set|1; 0 public; 0 protected; 1 private; 0 not set|"
                 "2; 1 public; 0 protected; 1 private; 0 not set"},
          {2024, "1; 1 public; 0 protected; 0 private; 0 not set|" + none + "|" +
                     "1; 1 public; 0 protected; 0 private; 0 not set"},
          {2025, "1; 0 public; 0 protected; 0 private; 1 not set|" + none + "|" +
                     "1; 0 public; 0 protected; 0 private; 1 not set"},
          {2026, none + "|" + none + "|" + none},
          {2027, "1.75; 0.75 public; 0.50 protected; 0.25 private; 0.25 not set|"
                 "2.00; 1.00 public; 0.00 protected; 1.00 private; 0.00 not set|"
                 "1.80; 0.80 public; 0.40 protected; 0.40 private; 0.20 not set"},
          {2034, "2|1|3"},
          {2038, "0|0|0"},
          // Each outer class has a module of its own, and the default module (excluded
          // from generation) holds the units new modules copy.
          {2039, "5|2|7"},
          {2040, "9|2|11"}}},
        // Only the free data types count whatever the scope; a relation with one end
        // in the view counts once; the views' class sums take only the view's classes.
        {"the view's classes",
         StatisticsScope::view,
         &shown,
         {{2008, "2|1|3"},
          {2009, "1|1|2"},
          {2010, "1|0|1"},
          {2011, "1|0|1"},
          {2012, "1|1|2"},
          {2013, "2|0|2"},
          {2014, "0|0|0"},
          {2017, "0|0|0"},
          {2018, "1|2|3"},
          {2019, "2.00|0.00|0.67"},
          {2020, "7; 3 public; 2 protected; 1 private; 1 not set|" + none + "|" +
                     "7; 3 public; 2 protected; 1 private; 1 not set"},
          {2027, "3.50; 1.50 public; 1.00 protected; 0.50 private; 0.50 not set||"
                 "3.50; 1.50 public; 1.00 protected; 0.50 private; 0.50 not set"},
          {2034, "2|0|2"}}},
        {"the marked classes, each once",
         StatisticsScope::marked,
         &marked,
         {{2011, "0|1|1"},
          {2013, "1|1|2"},
          {2017, "1|0|1"},
          {2019, "0.00|0.50|0.33"},
          {2020, none + "|2; 1 public; 0 protected; 1 private; 0 not set|" +
                     "2; 1 public; 0 protected; 1 private; 0 not set"},
          {2034, "1|1|2"},
          {2039, "5|2|7"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::uint32_t, std::string> got = rows(c.scope, c.view);
        // Only the rows a case lists are compared. An id that the table lacks reads as an empty
        // string here, so it fails against its expected text.
        for (const auto& [id, text] : c.expected)
            EXPECT_EQ(got[id], text) << id;
    }
}

TEST_F(ModelStatisticsTest, CaptionsAndCellValuesOfTheTable)
{
    ModelStatistics statistics;
    ASSERT_TRUE(document.collectStatistics(statistics, StatisticsScope::document, nullptr));
    std::unique_ptr<TextTable> table = ProjectDocument::statisticsTable(statistics);
    // The 24 rows whose values the whole-model case lists, and the caption row above them.
    ASSERT_EQ(table->rowCount(), 25);
    ASSERT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->columnWeight(0), 2);
    EXPECT_EQ(table->columnWeight(3), 1);
    const std::vector<std::string> captions = {table->cellText(0, 0), table->cellText(0, 1), table->cellText(0, 2),
                                               table->cellText(0, 3)};
    EXPECT_EQ(captions, (std::vector<std::string>{"Counted", "Generated", "Not generated", "All"}));
    EXPECT_STREQ(table->cellText(13, 0), "Members");
    // Cells carry a number besides their text, the caption row included, and within one row it
    // differs from column to column.
    EXPECT_EQ(table->cellValue(0, 2), 204);
    EXPECT_EQ(table->cellValue(5, 0), 201);
    EXPECT_EQ(table->cellValue(5, 1), 203);
    EXPECT_EQ(table->cellValue(5, 3), 207);
}

// With no classes and no views the averages have no divisor. They must show as empty cells, while
// plain counts still show their zeros.
TEST(ModelStatistics, ADocumentWithoutClassesLeavesTheClassAveragesEmpty)
{
    ProjectDocument document;
    auto* type = new DataTypeItem(&document, new SourceModule(document, "types"));
    type->setName("Money");
    document.dataTypes().append(type);
    ModelStatistics statistics;
    ASSERT_TRUE(document.collectStatistics(statistics, StatisticsScope::document, nullptr));
    // The missing average is a marker value in the statistics, which the table then turns into an
    // empty cell.
    EXPECT_EQ(statistics.membersPerClass[0].averages[0].all, AverageTriple::none);
    std::unique_ptr<TextTable> table = ProjectDocument::statisticsTable(statistics);
    for (std::size_t n = 0; n < statisticsRowIds.size(); ++n) {
        const auto row = static_cast<std::int32_t>(n + 1);
        const std::uint32_t id = statisticsRowIds[n];
        // The comparison below works both ways: average rows must be empty in all three columns,
        // and the other rows must not be.
        const bool classAverage = id == 2019 || (id >= 2027 && id <= 2033);
        for (std::int32_t column = 1; column <= 3; ++column)
            EXPECT_EQ(std::string(table->cellText(row, column)).empty(), classAverage) << id << ' ' << column;
    }
    EXPECT_EQ(statistics.freeDataTypes.all, 1);
    // The module made above is the only one; no default module adds to the count as it does in the
    // fixture.
    EXPECT_EQ(statistics.modules.all, 1);
    EXPECT_EQ(statistics.modules.other, 1);
}

// The view scope needs a window with a view definition, while the marked scope needs only a
// window. The first three calls therefore fail one check each, and the fourth succeeds although
// nothing is marked.
TEST(ModelStatistics, AScopeWithoutItsWindowOrViewIsAFailedCheck)
{
    ProjectDocument document;
    MarkedView withoutDefinition;
    const FailedCheckHandler previous = setFailedCheckHandler(countFailedCheck);
    failedChecks = 0;
    ModelStatistics statistics;
    EXPECT_FALSE(document.collectStatistics(statistics, StatisticsScope::view, nullptr));
    EXPECT_FALSE(document.collectStatistics(statistics, StatisticsScope::marked, nullptr));
    EXPECT_FALSE(document.collectStatistics(statistics, StatisticsScope::view, &withoutDefinition));
    EXPECT_TRUE(document.collectStatistics(statistics, StatisticsScope::marked, &withoutDefinition));
    // Put back before the last expectation. The expectations above are not fatal, so this line is
    // reached even when one of them fails, and later tests do not inherit the counting handler.
    setFailedCheckHandler(previous);
    EXPECT_EQ(failedChecks, 3);
}

}  // namespace
}  // namespace modelyard
