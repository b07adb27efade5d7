// The model report of a fixture model in its three scopes: as text parsed into its
// tab-separated tables, as RTF read by an RTF reader, printed to PDF and shown in
// the print preview; the sections switched off and a cancelled run.
#include "reports/ModelReport.h"

#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "kit/KitFileEntry.h"
#include "kit/KitPrinter.h"
#include "kit/KitPrintPreview.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/SourceModule.h"
#include "model/TypedefItem.h"
#include "model/ValueUnits.h"
#include "model/ViewDefinition.h"
#include "reports/PrintPreviewFrame.h"
#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "ui/BusyIndicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <strings.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A diagram window's view of the model: its view definition and its marked boxes.
class ReportView : public DiagramView {
public:
    std::vector<ObjectBase*> marked;
    std::vector<ObjectBase*> collectMarkedObjects() const override { return marked; }
};

// One block of the text form: its caption and its rows split at the tabs.
struct TextBlock {
    std::string caption;
    std::vector<std::vector<std::string>> rows;
};

// Begins with one empty part and opens another at each separator, so the result has one part more
// than the text has separators: "a\t\tb" gives "a", "" and "b", and an empty text gives one empty
// part. Empty fields have to survive, because parsedText compares the number of parts with the
// table's column count.
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

// Builds the same small model afresh for each test, with classes spread so that each scope gives a
// different set. A test takes a job from report(), lets it write a file into the test folder, and
// reads that file back through parsedText; table and firstColumn then pick out what it compares.
class ModelReportTest : public testing::Test {
protected:
    ModelReportTest()
    {
        printer.setPdfFile(KitFileEntry(KitString(folder.file("report.pdf").c_str())));
        document.documentFolder().assignChars(folder.path().c_str());
        document.documentTitle().assign("Order processing");
        document.extraTextA().assignChars("The shop's orders");
        document.extraTextB().assignChars("Kept for ten years");

        // This module has a file on disk and the next one only a path, so the listings cover both
        // a file's contents and the text shown when there is nothing to read.
        auto* orders = new SourceModule(document, "orders");
        orders->setFilePath("orders.h");
        writeTextFile(folder.file("orders.h"), "// orders header\nstruct Order;\n");
        (new StatementUnit(orders))->setText("int orderCount;");
        auto* missing = new SourceModule(document, "missing");
        missing->setFilePath("missing.h");

        customer = makeClass("Customer", "buys things");
        order = makeClass("Order", "an order of the shop");
        invoice = makeClass("Invoice", "");
        // The lower-case name is added last on purpose of the sort check: a byte-wise sort would
        // put "address" after "Order", while the expected lists have it first.
        makeClass("address", "where the goods go");
        inherit(order, customer);
        makeMember(order, "total", 1)->setComment("the sum");
        // This member bears the name of its class, and the operations table is expected to show it
        // as "Constructor" instead of "Order".
        makeMember(order, "Order", 5);
        ClassMember* print = makeMember(order, "print", 5);
        print->setReturnType("void");
        ClassMember* buyer = makeMember(order, "buyer", 8);
        order->addCodeItem(new ClassCodeItem("checks"));
        // Order now reaches Customer twice, by the inheritance above and by this relation, which
        // is why the expected relation rows name Order two times.
        auto* relation = new Relation(order, customer, RelationKind::classReference, buyer);
        document.appendRelation(relation);

        auto* money = new DataTypeItem(&document, orders);
        money->setName("Money");
        money->setForm(DataTypeForm::alias);
        money->definition().assignChars("double");
        auto* colour = new DataTypeItem(&document, orders);
        colour->setName("Colour");
        colour->setForm(DataTypeForm::enumeration);
        colour->appendLiteral("red");
        colour->appendLiteral("blue");
        document.dataTypes().append(money);
        document.dataTypes().append(colour);
        document.typedefs().append(new TypedefItem(&document, "OrderList", "std::list<Order>", 1, 0, nullptr));

        // The view holds Customer and Order while only Invoice is marked, so the view and marked
        // scopes share no class. "address" is in neither and can appear only in the scope of the
        // whole model.
        main = new ViewDefinition(&document);
        main->setName("Main");
        main->addClass(customer, true);
        main->addClass(order, true);
        document.views().append(main);
        view.setDocument(&document);
        view.setViewDefinition(main);
        view.marked = {invoice};
    }
    // The layout width is static and so outlives the fixture; resetting it keeps a value set
    // during one test from reaching the next.
    ~ModelReportTest() override { TextTable::layoutWidth = 0; }

    ModelClass* makeClass(const char* name, const char* comment)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        modelClass->setComment(comment);
        return modelClass;
    }

    // Sets the scope before prepare() and hands back a job that has written nothing yet. Tests
    // that want other sections change the options on the returned job, before their first call
    // that needs content.
    std::unique_ptr<ModelReport> report(ReportScope scope)
    {
        auto made = std::make_unique<ModelReport>(nullptr, printer, document, &view);
        made->setScope(scope);
        made->prepare();
        made->setTitle(StringCatalog::kitText(ModelReport::titleText));
        return made;
    }

    // The text form parsed block by block after the report's own blocks: a caption
    // line, one line per row with a field per column, then the gap lines.
    std::vector<TextBlock> parsedText(ModelReport& job, const std::string& path)
    {
        std::istringstream text(readTextFile(path));
        std::vector<TextBlock> parsed;
        std::string line;
        // The file has no marks that tell where a block ends, so the job's own blocks say how many
        // captions, rows and gap lines to read. The file must therefore have been written by this
        // same job, with its content unchanged since.
        for (const auto& block : job.blocks()) {
            TextBlock found;
            // A block without a caption has no caption line; reading one anyway would swallow its
            // first row and shift everything after it.
            if (block->caption.length() != 0) {
                std::getline(text, found.caption);
                EXPECT_EQ(found.caption, block->caption.chars());
            }
            const TextTable& table = *block->table;
            for (std::int32_t r = 0; r < table.rowCount(); ++r) {
                std::getline(text, line);
                if (table.columnCount() == 1) {
                    // A one-column cell keeps its line breaks.
                    const std::string cell = table.cellText(r, 0);
                    // Reads one more line for each line break in the cell. For "a\nb\n" the line
                    // read first is "a", the two breaks add "b" and an empty line, and the joined
                    // text is "a\nb\n" again.
                    for (char c : cell)
                        if (c == '\n') {
                            std::string more;
                            std::getline(text, more);
                            line += "\n" + more;
                        }
                }
                // One-column cells are split as well, so a tab inside such a cell would count as a
                // second field and fail the check below.
                found.rows.push_back(splitAt(line, '\t'));
                EXPECT_EQ(std::int32_t(found.rows.back().size()), table.columnCount())
                    << "a field per column in " << found.caption << ": " << line;
            }
            for (std::int16_t gap = 0; gap < block->gapLines; ++gap) {
                std::getline(text, line);
                EXPECT_EQ(line, "") << "gap after " << found.caption;
            }
            parsed.push_back(found);
        }
        // The read has to fail here. It catches rows or gap lines in the file beyond those the
        // blocks account for, which the loop alone would not notice.
        EXPECT_FALSE(std::getline(text, line)) << "nothing after the last block: " << line;
        return parsed;
    }

    // The first block of the caption, after the block whose first cell is `after`
    // when one is given.
    static const TextBlock* table(const std::vector<TextBlock>& blocks, const std::string& caption,
                                  const std::string& after = "")
    {
        // With no `after` the search is open from the start. Otherwise it opens at the block whose
        // first cell matches, and that block itself is not compared with the caption. Asking for
        // "Attributes" after "Class, Order" thus passes over the attributes of classes listed
        // earlier. The result is null when either is not found, and it points into `blocks`, which
        // must outlive it.
        bool seen = after.empty();
        for (const TextBlock& block : blocks) {
            if (!seen)
                seen = !block.rows.empty() && block.rows[0][0] == after;
            else if (block.caption == caption)
                return &block;
        }
        return nullptr;
    }
    // Leaves out row 0, which holds the column headings. A block with headings only, or with no
    // rows, gives an empty list.
    static std::vector<std::string> firstColumn(const TextBlock& block)
    {
        std::vector<std::string> names;
        for (std::size_t r = 1; r < block.rows.size(); ++r)
            names.push_back(block.rows[r][0]);
        return names;
    }

    // Members are destroyed in reverse order, so the view goes before the document it points to,
    // and the folder goes last, after the printer whose PDF file lies in it.
    TestFolder folder;
    KitPrinter printer;
    ProjectDocument document;
    ReportView view;
    ScriptedUser user;
    ModelClass* customer = nullptr;
    ModelClass* order = nullptr;
    ModelClass* invoice = nullptr;
    ViewDefinition* main = nullptr;
};

TEST_F(ModelReportTest, TheTextFormHoldsEveryTableOfTheScope)
{
    struct Case {
        ReportScope scope;
        std::vector<std::string> classes;
        std::vector<std::string> relations;
    };
    // Invoice has no relation or base, so for the marked scope the Relations table must still be
    // there but hold only its heading row.
    const std::vector<Case> cases = {
        {ReportScope::all, {"address", "Customer", "Invoice", "Order"}, {"Order", "Order"}},
        {ReportScope::view, {"Customer", "Order"}, {"Order", "Order"}},
        {ReportScope::marked, {"Invoice"}, {}},
    };
    for (const Case& c : cases) {
        const auto job = report(c.scope);
        // All three passes write to the same name, the largest scope first. Lines left over from a
        // longer earlier report would fail parsedText's check at the end of the file.
        const std::string path = folder.file("report.txt");
        ASSERT_TRUE(job->writeText(path.c_str()));
        const std::vector<TextBlock> blocks = parsedText(*job, path);
        const std::string scope = std::to_string(int(c.scope));

        const TextBlock* classes = table(blocks, "Classes");
        ASSERT_NE(classes, nullptr) << scope;
        EXPECT_EQ(classes->rows[0][0], "Name");
        EXPECT_EQ(firstColumn(*classes), c.classes) << "scope " << scope << ", sorted by name";
        const TextBlock* relations = table(blocks, "Relations");
        ASSERT_NE(relations, nullptr);
        EXPECT_EQ(firstColumn(*relations), c.relations) << "the relation, then the base link";

        const TextBlock* description = table(blocks, "Description");
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->rows[0], (std::vector<std::string>{"Title", "Order processing"}));
        EXPECT_EQ(description->rows[1], (std::vector<std::string>{"Description", "The shop's orders"}));

        // A detail heading per class in scope.
        std::vector<std::string> headings;
        // The prefix "Class, " is 7 characters long, so "Class, Order" yields "Order". Requiring
        // an empty caption and a single row keeps ordinary table rows from being taken for
        // headings.
        for (const TextBlock& block : blocks)
            if (block.caption.empty() && block.rows.size() == 1 && block.rows[0][0].rfind("Class, ", 0) == 0)
                headings.push_back(block.rows[0][0].substr(7));
        EXPECT_EQ(headings, c.classes) << scope;

        const TextBlock* aliases = table(blocks, "Data types (aliases)");
        ASSERT_NE(aliases, nullptr);
        // Row 0 holds the headings, so row 1 is the first entry. at() throws if the table is too
        // short, which fails the test instead of reading past the end.
        EXPECT_EQ(aliases->rows.at(1).at(0), "Money");
        EXPECT_EQ(aliases->rows.at(1).at(1), "double");
        const TextBlock* enumerations = table(blocks, "Data types (enumerations)");
        ASSERT_NE(enumerations, nullptr);
        EXPECT_EQ(enumerations->rows.at(1).at(1), "red, blue");
        const TextBlock* views = table(blocks, "Views");
        ASSERT_NE(views, nullptr);
        EXPECT_EQ(views->rows.at(1).at(2), "Customer, Order");
        ASSERT_NE(table(blocks, "Typedefs"), nullptr);
        EXPECT_EQ(table(blocks, "Typedefs")->rows.at(1).at(0), "OrderList");
        ASSERT_NE(table(blocks, "Member statistics"), nullptr);
        EXPECT_EQ(table(blocks, "Member statistics")->rows.size(), 25u);
        ASSERT_NE(table(blocks, "Modules"), nullptr);
        const std::vector<std::string> modules = firstColumn(*table(blocks, "Modules"));
        // The comparison ignores case, as the class order does, and is strict, so names that
        // differ only in case may stand in either order.
        EXPECT_TRUE(std::is_sorted(modules.begin(), modules.end(), [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        }));
        // The fixture creates no source module called "Order", only a class, yet the Modules table
        // is expected to name it beside the two real modules.
        for (const char* module : {"missing", "orders", "Order"})
            EXPECT_NE(std::find(modules.begin(), modules.end(), module), modules.end()) << module;
        const TextBlock* units = table(blocks, "Module units, orders");
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(units->rows.at(1).at(0), "int orderCount;");

        const TextBlock* listing = table(blocks, "Module listing (not protected) orders.h");
        ASSERT_NE(listing, nullptr);
        // The whole file stands in one cell with its line breaks, the closing one included, which
        // parsedText has put together from several lines.
        EXPECT_EQ(listing->rows.at(1).at(0), "// orders header\nstruct Order;\n");
        const TextBlock* lost = table(blocks, "Module listing (not protected) missing.h");
        ASSERT_NE(lost, nullptr);
        EXPECT_EQ(lost->rows.at(1).at(0), StringCatalog::text(1095).chars());
    }
}

TEST_F(ModelReportTest, ClassDetailsListMembersAndOperations)
{
    const auto job = report(ReportScope::view);
    const std::string path = folder.file("details.txt");
    ASSERT_TRUE(job->writeText(path.c_str()));
    const std::vector<TextBlock> blocks = parsedText(*job, path);
    // Customer is in this scope too and comes before Order, so captions that can occur once per
    // class are searched from Order's heading onwards.
    const TextBlock* attributes = table(blocks, "Attributes", "Class, Order");
    ASSERT_NE(attributes, nullptr);
    // "total" was created before "buyer", so the expected order is not the order of creation.
    EXPECT_EQ(firstColumn(*attributes), (std::vector<std::string>{"buyer", "total"}));
    const TextBlock* operations = table(blocks, "Operations", "Class, Order");
    ASSERT_NE(operations, nullptr);
    EXPECT_EQ(firstColumn(*operations), (std::vector<std::string>{"Constructor", "print"}))
        << "an operation named like its class is the constructor";
    const TextBlock* codeItems = table(blocks, "Code items", "Class, Order");
    ASSERT_NE(codeItems, nullptr);
    EXPECT_EQ(firstColumn(*codeItems), std::vector<std::string>{"checks"});
    const TextBlock* links = table(blocks, "Class links", "Class, Order");
    ASSERT_NE(links, nullptr);
    // The base is looked for in row 0, since this table's first row is already data and not a row
    // of headings.
    EXPECT_NE(links->rows.at(0).at(1).find("Customer"), std::string::npos) << "Order's base";
    const TextBlock* comment = table(blocks, "Comment");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->rows.at(0).at(0), "buys things");
    // Both classes in the view have a comment, hence two such blocks. The first one found above is
    // Customer's, as the classes come sorted by name.
    EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(), [](const TextBlock& b) { return b.caption == "Comment"; }), 2);
}

TEST_F(ModelReportTest, SectionsSwitchedOffLeaveTheirTablesOut)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> on;
        std::vector<std::string> captions;
    };
    // The numbers in `on` are positions in the options' byte array. The captions are the complete
    // expected list: a block without a caption would add an empty string and fail the comparison.
    // The fixture creates no users or groups, yet their two tables are expected.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"data types only", {2}, {"Data types (aliases)", "Data types (enumerations)"}},
        {"users and groups", {12}, {"User groups", "Users"}},
    };
    for (const Case& c : cases) {
        const auto job = report(ReportScope::all);
        job->options().bytes.fill(0);
        for (std::size_t byte : c.on)
            job->options().bytes[byte] = 1;
        const std::string path = folder.file("sections.txt");
        ASSERT_TRUE(job->writeText(path.c_str())) << c.name;
        std::vector<std::string> captions;
        for (const auto& block : job->blocks())
            captions.push_back(block->caption.chars());
        EXPECT_EQ(captions, c.captions) << c.name;
        EXPECT_EQ(job->hasPage(1), !c.captions.empty()) << c.name;
    }
    // With every section off, writeText above still succeeds, but print() must refuse and tell the
    // user. The single box also shows that the earlier passes brought up none.
    const auto empty = report(ReportScope::all);
    empty->options().bytes.fill(0);
    EXPECT_FALSE(empty->print());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, StringCatalog::text(PrintJob::nothingToPrintText).chars());
}

// A report whose user cancels it as soon as it starts.
class CancelledReport : public ModelReport {
public:
    using ModelReport::ModelReport;
    // Stays set until the test clears it, so that one job can first be cancelled and later build
    // its content normally.
    bool cancel = true;

protected:
    void buildContent() override
    {
        // The request is made before the base class builds anything, so its run meets a cancel
        // that is already pending.
        if (cancel)
            BusyIndicator::instance().requestCancel();
        ModelReport::buildContent();
    }
};

TEST_F(ModelReportTest, ACancelledRunStopsAndLeavesNoContent)
{
    CancelledReport job(nullptr, printer, document, &view);
    job.prepare();
    const std::string path = folder.file("cancelled.txt");
    EXPECT_FALSE(job.writeText(path.c_str()));
    // A cancelled run stays silent, unlike printing an empty report, which brings up a message.
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_TRUE(readTextFile(path).empty()) << "no file";
    EXPECT_FALSE(job.hasPage(1));
    EXPECT_TRUE(job.blocks().empty());
    // hasPage() builds missing content on demand, so the flag must be cleared first or the new run
    // would be cancelled as well.
    job.cancel = false;
    EXPECT_TRUE(job.hasPage(1)) << "built again at the next need";
}

TEST_F(ModelReportTest, PrintedToPdfWithHeadingsPageNumbersAndContinuedTables)
{
    // Numbers from 1000 to 1149 all have four digits, so sorting by name keeps them in numeric
    // order. With the fixture's four classes the table gets 154 entries, enough to need at least
    // three pages.
    for (int i = 0; i < 150; ++i)
        makeClass(("Generated" + std::to_string(1000 + i)).c_str(), "one of many");
    const auto job = report(ReportScope::all);
    // Only one section stays on, so the Classes table alone fills the pages; the count of
    // continued captions at the end depends on that.
    job->options().bytes.fill(0);
    job->options().bytes[6] = 1;
    std::int32_t pages = 0;
    // Asks for one page after another until there is none, so `pages` ends as the number of the
    // last page.
    while (job->hasPage(pages + 1))
        ++pages;
    ASSERT_GE(pages, 3);
    ASSERT_TRUE(job->print());
    const std::string pdf = folder.file("report.pdf");
    std::string info;
    ASSERT_EQ(runProgram({"pdfinfo", pdf}, info), 0) << info;
    // The line break in the pattern ends the number, so an expected count of 3 does not match a
    // reported 30.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +" + std::to_string(pages) + "\n"))) << info;
    std::string text;
    ASSERT_EQ(runProgram({"pdftotext", "-layout", pdf, "-"}, text), 0);
    std::size_t at = 0;
    for (std::int32_t p = 1; p <= pages; ++p) {
        // Each search starts where the previous number was found, so numbers out of order are
        // missed. Once one is missing, `at` is npos and the searches after it fail too.
        at = text.find(formatCatalogText(PrintJob::pageNumberText, {std::to_string(p).c_str()}).chars(), at);
        EXPECT_NE(at, std::string::npos) << "page " << p << " numbered in order";
    }
    EXPECT_NE(text.find("Model Report"), std::string::npos);
    const std::string continued = std::string("Classes") + StringCatalog::text(TableReportJob::continuedText).chars();
    std::size_t count = 0;
    // Counts each repeated caption. With 3 pages there must be 2, since the first page carries the
    // plain caption.
    for (std::size_t found = text.find(continued); found != std::string::npos; found = text.find(continued, found + 1))
        ++count;
    EXPECT_EQ(count, std::size_t(pages - 1)) << "every later page continues the table";
}

TEST_F(ModelReportTest, APageInThePreview)
{
    const auto job = report(ReportScope::view);
    // The frame works on the job by reference, so the job is declared first and destroyed after
    // it.
    PrintPreviewFrame frame(*job);
    frame.wholePageButton.click();
    // The view is invalidated and updated after each click, before the screenshot is written, so
    // that the picture follows the button.
    frame.view().invalidate();
    frame.view().update();
    EXPECT_TRUE(writeScreenshot(frame, "ModelReportPreview"));
    frame.nextPageButton.click();
    frame.view().invalidate();
    frame.view().update();
    EXPECT_TRUE(writeScreenshot(frame, "ModelReportPreviewPage2"));
}

TEST_F(ModelReportTest, TheRtfFormIsReadByAnRtfReader)
{
    const auto job = report(ReportScope::all);
    const std::string path = folder.file("report.rtf");
    ASSERT_TRUE(job->writeRtf(path.c_str()));
    const std::string rtf = readTextFile(path);
    // The title given in report() has to appear as the document's header group, not just somewhere
    // in the text.
    EXPECT_NE(rtf.find("{\\header\nModel Report\n}"), std::string::npos);
    std::string text;
    ASSERT_EQ(runProgram({"unrtf", "--text", path}, text), 0) << text;
    // The phrases come from different sections, from the description to the class details, so a
    // reader that stops halfway through the file is noticed.
    for (const char* expected : {"Order processing", "The shop's orders", "Classes", "Customer", "buys things",
                                 "Invoice", "Money", "red, blue", "OrderList", "Module listing", "// orders header",
                                 "Class, Order"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

}  // namespace
}  // namespace modelyard
