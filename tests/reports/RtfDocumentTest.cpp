// The document writer: context ids and escapes, the help sources as an RTF reader
// and an INI reader take them, and the pages with their index and links.
#include "reports/RtfDocument.h"

#include "reports/DocumentationChecks.h"
#include "support/FileSizeLimit.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace modelyard {
namespace {

// makeContextId works by character range: letters stay, runs of ASCII punctuation are mapped in
// code order onto letters, and tab, line breaks and bytes above ASCII become an underscore. A
// space gives A and an underscore gives U, so my_x comes out as myUx.
TEST(RtfEscapeTest, ContextIdsAndEscapes)
{
    struct Case {
        std::string text, contextId, rtf, markup;
    };
    // rtfEscape puts a backslash before backslashes and braces, writes high bytes as hex escapes
    // and turns a carriage return into a paragraph end, while markupEscape changes quotes,
    // ampersands and angle brackets. One literal is split before its e because a C++ hex escape
    // takes in every hex digit that follows.
    const std::vector<Case> cases = {
        {"Shape", "Shape", "Shape", "Shape"},
        {"a b", "aAb", "a b", "a b"},
        {"my_x", "myUx", "my_x", "my_x"},
        {" !\"#$%&'()*+,-./", "ABCDEFGHIJKLMNOP", " !\"#$%&'()*+,-./", " !&quot;#$%&amp;'()*+,-./"},
        {":;<=>?@", "abcdefg", ":;<=>?@", ":;&lt;=&gt;?@"},
        {"[\\]^_`", "QRSTUV", "[\\\\]^_`", "[\\]^_`"},
        {"{|}~\x7f", "hijkl", "\\{|\\}~\x7f", "{|}~\x7f"},
        {"Gr\xfc\xdf" "e\t\n", "Gr__e__", "Gr\\'fc\\'dfe\t\n", "Gr\xfc\xdf" "e\t\n"},
        {"a\rb", "a_b", "a\\par\nb", "a\rb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeContextId(c.text), c.contextId) << c.text;
        EXPECT_EQ(rtfEscape(c.text), c.rtf) << c.text;
        EXPECT_EQ(markupEscape(c.text), c.markup) << c.text;
    }
}

// The scheme check has to see through case, leading blanks and an embedded tab, and a refused
// target leaves the bare label with no anchor. In notes/javascript:x the slash comes before the
// colon, so the word is part of a path and the link is kept.
TEST(RtfEscapeTest, PageLinksFromNotesNeverRunScript)
{
    struct Case {
        const char* target;
        const char* written;
    };
    const std::vector<Case> cases = {
        {"https://example.org/a?b=1&c=2", "<a href=\"https://example.org/a?b=1&amp;c=2\">label</a>"},
        {"page.html\" onclick=\"x()", "<a href=\"page.html&quot; onclick=&quot;x()\">label</a>"},
        {"javascript:alert(1)", "label"},
        {"  JavaScript:alert(1)", "label"},
        {"java\tscript:alert(1)", "label"},
        {"DATA:text/html,<b>", "label"},
        {"vbscript:x", "label"},
        {"notes/javascript:x", "<a href=\"notes/javascript:x\">label</a>"},
        {"", "label"},
    };
    RtfDocument document;
    for (const Case& c : cases) {
        std::string out;
        WriteState state{&out, &document, {}, {}};
        EXPECT_EQ(MarkupLinkElement("label", c.target, true).writeMarkup(state), nullptr);
        EXPECT_EQ(out, c.written) << c.target;
    }
}

// The family number picks the family word in the RTF font table: 1 gives froman, 2 gives fswiss,
// and 9 gives no word at all. The markup kind decides the page tags, with 4 a heading and 2 code.
std::unique_ptr<RtfStyleEntry> style(const char* name, const char* font, std::int32_t family, std::int32_t markupKind = 0)
{
    auto entry = std::make_unique<RtfStyleEntry>();
    entry->name = name;
    entry->fontName = font;
    entry->familyKind = family;
    entry->markupKind = markupKind;
    return entry;
}

// Links, chains and the top key refer to a section by its key; the heading is the title a reader
// sees.
std::unique_ptr<RtfSectionEntry> section(const std::string& key, const std::string& heading)
{
    auto entry = std::make_unique<RtfSectionEntry>();
    entry->setKey(key);
    entry->setHeading(heading);
    return entry;
}

// A contents topic linking to two topics of one chain, one with a table.
class RtfDocumentTest : public testing::Test {
protected:
    // Sections go in as Contents, Order list, Customer but are written in key order, which puts
    // Customer second. The expected lists in the tests follow the written order.
    RtfDocumentTest()
    {
        document.addStyle(style("Body", "Serif Font", 1));
        document.addStyle(style("Heading", "Sans Font", 2, 4));
        document.addStyle(style("Code", "Serif Font", 3, 2));
        document.addStyle(style("Odd", "Odd Font", 9));
        document.setTopKey("Contents");
        document.setHeadingStyle("Heading");
        document.setBodyStyle("Body");
        document.setCaption("The model");

        auto top = section("Contents", "The model");
        top->addPairParagraph("Orders", "Order list", true);
        top->addPairParagraph("Itself", "Contents", true);
        top->addPairParagraph("Nowhere", "No such topic", true);
        auto links = std::make_unique<RtfParagraph>();
        links->setSeparatorMode(1);
        links->addText("see");
        links->appendElement(std::make_unique<RtfStyleRefElement>("Code"));
        links->addPair("Customer", "Customer", false);
        // A target that begins with an exclamation mark is a macro, so it is escaped rather than
        // turned into a context id. Its braces would end the hidden group early if they were
        // written raw.
        links->appendElement(std::make_unique<RtfLinkElement>("help {macro}", "!Exec(\"x\")}{\\b", true));
        links->appendElement(std::make_unique<MarkupLinkElement>("site", "https://example.org/?a=1&b=\"2\"", true));
        links->appendElement(std::make_unique<MarkupLinkElement>("script", " JavaScript:alert(1)", true));
        top->appendParagraph(std::move(links));
        top->appendParagraph(std::make_unique<RtfParagraph>());
        document.addSection(std::move(top));

        auto orders = section("Order list", "Orders");
        // This keyword differs from the customer section's Order by case alone, which the index
        // test relies on.
        orders->addKeyword("order");
        orders->addKeyword("Bad}{\\keyword");
        orders->addRepeatParagraph(3);
        // Two rows by three column widths, hence the six cells below. The cell edges are running
        // sums times ten: 100, 100+200 and 100+200+300 give 1000, 3000 and 6000.
        auto table = std::make_unique<RtfTableElement>(2, std::vector<std::int32_t>{100, 200, 300});
        for (int cell = 0; cell < 6; ++cell) {
            auto paragraph = std::make_unique<RtfParagraph>();
            paragraph->addText("cell " + std::to_string(cell));
            table->appendCell(std::move(paragraph));
        }
        auto holder = std::make_unique<RtfParagraph>();
        holder->appendElement(std::move(table));
        orders->appendParagraph(std::move(holder));
        document.addSection(std::move(orders));

        auto customer = section("Customer", "Customer <&>");
        customer->addKeyword("Order");
        customer->addKeyword("customer");
        document.addSection(std::move(customer));

        // Position in the chain follows these calls and not the key order, so Order list is number
        // 00000 and Customer 00001. Contents is left out and so gets no browse footnote.
        const auto chain = document.newBrowseChain();
        document.appendToChain(*chain, "Order list");
        document.appendToChain(*chain, "Customer");
    }

    TestFolder folder;
    RtfDocument document;
};

TEST_F(RtfDocumentTest, TheHelpSourcesAreReadAsRtfAndIni)
{
    std::vector<std::int32_t> progress;
    // Progress comes once per topic in whole percent: 100/3, 200/3 and 300/3 give 33, 66 and 100.
    // The handler keeps a reference to a local vector, so document must not write after this body
    // returns.
    document.setProgressHandler([&](std::int32_t value) { progress.push_back(value); });
    const std::string base = folder.file("model");
    ASSERT_EQ(document.writeRtf(base), nullptr);
    EXPECT_EQ(progress, (std::vector<std::int32_t>{33, 66, 100}));

    const std::string rtf = readTextFile(base + RtfDocument::topicSuffix);
    EXPECT_EQ(rtfGroupFault(rtf), "") << "the hostile link target and keyword stay inside their groups";
    // One font entry per name, numbered in style-name order, with the first style's family.
    EXPECT_NE(rtf.find("{\\fonttbl\n{\\f0\\froman Serif Font;}\n{\\f1\\fswiss Sans Font;}\n{\\f2 Odd Font;}\n}"),
              std::string::npos)
        << rtf;
    // Styles are numbered from 0 by name: Body, Code, Heading, Odd. Heading is therefore s2, and
    // its Sans Font is the second font, f1.
    EXPECT_NE(rtf.find("{\\s2\\f1 Heading;}"), std::string::npos);

    // Every context string is a section key; every hidden target but the help
    // macro names one of them.
    const std::vector<std::string> ids = footnotes(rtf, '#');
    EXPECT_EQ(ids, (std::vector<std::string>{"Contents", "Customer", "OrderAlist"}));
    // An empty target would fail here as well: its first character reads as a null, not an
    // exclamation mark, and it is in no id list.
    for (const std::string& target : hiddenTargets(rtf))
        if (target[0] != '!')
            EXPECT_NE(std::find(ids.begin(), ids.end(), target), ids.end()) << target;
    EXPECT_NE(rtf.find("{\\uldb Orders}{\\v OrderAlist}"), std::string::npos) << "a jump to the converted key";
    EXPECT_NE(rtf.find("Itself\\par"), std::string::npos) << "a link to the topic itself is plain text";
    EXPECT_NE(rtf.find("Nowhere\\par"), std::string::npos);
    // The two blanks after f0 have different jobs: the first ends the control word and is
    // swallowed by a reader, the second is the separator.
    EXPECT_NE(rtf.find("see\\pard\\plain\\s1\\f0  {\\ul Customer}{\\v Customer} {\\uldb help \\{macro\\}}{\\v !Exec(\"x\")\\}\\{\\\\b}"),
              std::string::npos)
        << "separator 1 between inline elements only; the help link's target escaped";
    EXPECT_EQ(footnotes(rtf, 'K'), (std::vector<std::string>{"Order;customer", "order;Bad\\}\\{\\\\keyword"}));
    EXPECT_EQ(footnotes(rtf, '+'), (std::vector<std::string>{"chain1:00001", "chain1:00000"}));
    EXPECT_EQ(footnotes(rtf, '$'), (std::vector<std::string>{"The model", "Customer <&>", "Orders"}));
    EXPECT_NE(rtf.find("\\line\n\\line\n\\line\n\\par"), std::string::npos);
    EXPECT_NE(rtf.find("\\cellx1000\\cellx3000\\cellx6000"), std::string::npos);

    std::string text;
    // unrtf is an independent reader and has to be installed. Finding cell 5, the last one
    // appended, shows that it got through the table.
    ASSERT_EQ(runProgram({"unrtf", "--text", base + RtfDocument::topicSuffix}, text), 0) << text;
    for (const char* expected : {"The model", "Orders", "Customer <&>", "cell 5", "help {macro}"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;

    const IniFile project = parseIni(readTextFile(base + RtfDocument::projectSuffix));
    ASSERT_EQ(project.fault, "");
    EXPECT_EQ(project.sections.at("OPTIONS").at("CONTENTS"), "Contents");
    EXPECT_EQ(project.sections.at("OPTIONS").at("TITLE"), "The model");
    EXPECT_EQ(project.sections.at("FILES").count(base + RtfDocument::topicSuffix), 1u);
    EXPECT_NE(readTextFile(base + RtfDocument::companionSuffix).find(":Base " + base), std::string::npos);
}

TEST_F(RtfDocumentTest, WriteFailuresGiveTheirErrors)
{
    // This section names a style that is not defined, yet the first write must report the missing
    // top key, as that check comes before styles are resolved. Once the key is set, the style
    // error comes through, from the help and the page writer alike.
    auto bad = section("Bad", "Bad");
    auto paragraph = std::make_unique<RtfParagraph>();
    paragraph->appendElement(std::make_unique<RtfStyleRefElement>("No such style"));
    bad->appendParagraph(std::move(paragraph));
    RtfDocument empty;
    empty.addSection(std::move(bad));
    EXPECT_STREQ(empty.writeRtf(folder.file("empty")), RtfDocument::missingTopKeyError);
    empty.setTopKey("Bad");
    EXPECT_STREQ(empty.writeRtf(folder.file("empty")), RtfDocument::missingStyleError);
    EXPECT_STREQ(empty.writePages(folder.path(), "main.html", false), RtfDocument::missingStyleError);
    EXPECT_STREQ(document.writeRtf(folder.file("no/such/folder/model")), RtfDocument::topicFileError);

    auto table = std::make_unique<RtfTableElement>(2, std::vector<std::int32_t>{1, 2, 3});
    table->appendCell(std::make_unique<RtfParagraph>());
    EXPECT_FALSE(table->isValid());

    // A full disk stops the run with every page of the run before whole.
    const std::string full = folder.file("full");
    std::filesystem::create_directories(full);
    ASSERT_EQ(document.writePages(full, "main.html", false), nullptr);
    // Keyed by path, so the comparison also catches a stray or a lost file.
    std::map<std::string, std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(full))
        before[entry.path().string()] = readTextFile(entry.path().string());
    {
        FileSizeLimit limit(100);
        // main.html is longer than 100 bytes too, so getting this error shows that the index is
        // written before it.
        EXPECT_STREQ(document.writePages(full, "main.html", false), RtfDocument::indexPageError);
        EXPECT_STREQ(document.writeRtf(folder.file("full-help")), RtfDocument::topicFileError);
    }
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(full))
        after[entry.path().string()] = readTextFile(entry.path().string());
    EXPECT_EQ(after, before) << "no part of a page is left behind";

    // The first page that cannot be made stops the run and is named in the log.
    const std::string pages = folder.file("pages");
    // A folder that already has the page's name makes it impossible to create the file. The log
    // then holds one path and a newline, as the run ends there.
    std::filesystem::create_directories(pages + "/Customer.html");
    EXPECT_STREQ(document.writePages(pages, "index.html", false), RtfDocument::pageError);
    EXPECT_EQ(readTextFile(pages + "/" + RtfDocument::errorLogName), pages + "/Customer.html\n");
}

TEST_F(RtfDocumentTest, PagesLinkAlongTheChainsAndToTheIndex)
{
    const std::string pages = folder.file("pages");
    std::filesystem::create_directories(pages);
    // The top page takes the name passed in; the other pages are named by context id plus .html,
    // so Order list becomes OrderAlist.html.
    ASSERT_EQ(document.writePages(pages, "main.html", false), nullptr);
    const std::string top = readTextFile(pages + "/main.html");
    const std::string orders = readTextFile(pages + "/OrderAlist.html");
    const std::string customer = readTextFile(pages + "/Customer.html");
    const std::string index = readTextFile(pages + "/" + RtfDocument::longIndexPage);

    EXPECT_NE(top.find("<a href=\"OrderAlist.html\">Orders</a>"), std::string::npos);
    EXPECT_NE(top.find("Itself<br>"), std::string::npos);
    EXPECT_NE(top.find("<a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\">site</a>"), std::string::npos)
        << "a note's address is escaped inside the quoted attribute";
    EXPECT_NE(top.find(" script<br>"), std::string::npos) << "a script address is no link";
    EXPECT_EQ(top.find("!Exec"), std::string::npos) << "a help link has no page form";
    EXPECT_EQ(top.find("Contents</a>"), std::string::npos) << "the top page has no link to itself";
    EXPECT_NE(customer.find("<title>Customer &lt;&amp;&gt;</title>"), std::string::npos);
    // Heading (kind 4) closes after the heading; code (kind 2) stays open to the page end.
    EXPECT_NE(top.find("<h2>The model</h2>\n"), std::string::npos);
    EXPECT_NE(top.find("</code><hr>"), std::string::npos);
    // Order list opens the chain, so it has a Next link and no Previous one; Customer comes second
    // and links back.
    EXPECT_NE(orders.find("<a href=\"Customer.html\">Next</a>"), std::string::npos);
    EXPECT_EQ(orders.find("Previous</a>"), std::string::npos);
    EXPECT_NE(customer.find("<a href=\"OrderAlist.html\">Previous</a>"), std::string::npos);
    EXPECT_NE(customer.find("<a href=\"main.html\">Contents</a>"), std::string::npos);
    EXPECT_NE(customer.find(std::string("<a href=\"") + RtfDocument::longIndexPage + "\">Index</a>"), std::string::npos);

    // "Order" and "order" are one entry in the spelling met first, listing both sections;
    // the letters of the bar lead to their anchors.
    EXPECT_NE(index.find("Order &ndash; \n<ul>\n<li><a href=\"Customer.html\">"), std::string::npos) << index;
    // Sorted without regard to case, the keywords start with B, C and O, so the bar begins at B.
    EXPECT_EQ(attributeValues(index, "href").front(), "#B");
    std::set<std::string> anchors;
    for (const std::string& name : attributeValues(index, "name"))
        anchors.insert("#" + name);
    for (const std::string& href : attributeValues(index, "href"))
        if (href[0] == '#')
            EXPECT_EQ(anchors.count(href), 1u) << href;

    // With short names, pages are named by serial; one keyword listing gives no index.
    RtfDocument small;
    small.setTopKey("Top");
    small.addSection(section("Top", "Top"))->addKeyword("only");
    // addSection returns a plain pointer to the stored section and the document stays the owner,
    // so other can be used as long as small lives.
    RtfSectionEntry* other = small.addSection(section("Other", "Other"));
    const std::string shortPages = folder.file("short");
    std::filesystem::create_directories(shortPages);
    ASSERT_EQ(small.writePages(shortPages, "top.htm", true), nullptr);
    EXPECT_TRUE(std::filesystem::exists(shortPages + "/" + std::to_string(other->serial()) + ".htm"));
    EXPECT_FALSE(std::filesystem::exists(shortPages + "/" + RtfDocument::shortIndexPage));
    // The link has to go along with the index, or it would lead nowhere.
    EXPECT_EQ(readTextFile(shortPages + "/top.htm").find("Index</a>"), std::string::npos);
}

}  // namespace
}  // namespace modelyard
