// The report style sheet writer: the style sheets of both sets, paragraphs,
// headers and tables byte for byte, and the file as an RTF reader takes it.
#include "reports/RtfStyleSheet.h"

#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "ui/TextTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// What follows the style sheet: the writes of the test, then the closing brace.
std::string bodyOf(const std::string& file)
{
    // The brace that closes the style sheet is followed by par and pard, which a brace between two
    // styles is not. Without a match the result is empty, and that fails against the expected
    // bodies, since they end in a brace.
    const std::string opening = "}\n\\par\n\\pard\n";
    const std::size_t at = file.find(opening);
    return at == std::string::npos ? std::string() : file.substr(at + opening.size());
}

// Opens, writes, closes and then reads, in that order, because the file gets its new content at
// close. The checks are EXPECT since ASSERT needs a function returning void.
std::string written(std::int32_t mode, const std::function<void(RtfStyleSheet&)>& write)
{
    TestFolder folder;
    const std::string path = folder.file("out.rtf");
    RtfStyleSheet sheet(mode);
    EXPECT_TRUE(sheet.open(path.c_str()));
    write(sheet);
    EXPECT_TRUE(sheet.close());
    return readTextFile(path);
}

// The style numbers the sheet defines, in file order.
std::vector<int> styleNumbers(const std::string& file)
{
    std::vector<int> numbers;
    // The brace, the digits and the line break pick out definitions: a paragraph's style has no
    // brace in front, and sbasedon and stylesheet have no digit after the s.
    const std::regex style("\\{\\\\s([0-9]+)\n");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), style); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi((*it)[1]));
    return numbers;
}

TEST(RtfStyleSheetTest, TheTwoSetsListTheirStylesInKeyOrder)
{
    struct Case {
        std::int32_t mode;
        std::set<int> expected;
    };
    // 100 to 325 is 226 numbers, and leaving out 236 makes 225.
    std::set<int> report;
    for (int n = 100; n <= 325; ++n)
        if (n != 236)
            report.insert(n);
    // Five numbers shared with the report set, then 14 and 8 more, make 27; 340 to 342 are not
    // defined here.
    std::set<int> documentation = {100, 101, 102, 103, 104};
    for (int n = 326; n <= 339; ++n)
        documentation.insert(n);
    for (int n = 343; n <= 350; ++n)
        documentation.insert(n);
    for (const Case& c : {Case{1, report}, Case{7, report}, Case{0, documentation}}) {
        const std::string file = written(c.mode, [](RtfStyleSheet&) {});
        const std::vector<int> numbers = styleNumbers(file);
        // The count is checked besides the set, because a style defined twice would vanish in the
        // set and still pass is_sorted.
        EXPECT_EQ(numbers.size(), c.mode == 0 ? 27u : 225u) << "mode " << c.mode;
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), c.expected) << "mode " << c.mode;
        EXPECT_EQ(file.rfind("{\\rtf1\n\\ansi\n{\\stylesheet\n{\\s100\n", 0), 0u) << file.substr(0, 60);
    }
}

TEST(RtfStyleSheetTest, StyleDefinitionsCarryParentAndFormatting)
{
    // These strings run from brace to brace, so an extra or misplaced control word fails the
    // search. In the numbered styles the number in the name is the style number less 100, as in
    // 210 and Text Heading 110.
    const std::string report = written(1, [](RtfStyleSheet&) {});
    for (const char* definition : {"{\\s105\nCaption;\n}", "{\\s106\nTable;\n}", "{\\s107\n\\sbasedon106\nHeading Cell;\n}",
                                   "{\\s123\n\\sbasedon105\nCaption 23;\n}", "{\\s210\n\\sbasedon113\nText Heading 110;\n}",
                                   "{\\s322\n\\sbasedon117\nType Heading 222;\n}"})
        EXPECT_NE(report.find(definition), std::string::npos) << definition;

    // Font sizes are in half-points and spacing in twips, so fs28 is 14 points and sa60 is 3
    // points. Heading 5 has no keepn, and List Base builds on 104 where these headings build on
    // 326.
    const std::string documentation = written(0, [](RtfStyleSheet&) {});
    for (const char* definition :
         {"{\\s327\n\\sbasedon326\n\\b\n\\sa60\n\\keepn\n\\fs28\nHeading 1;\n}",
          "{\\s328\n\\sbasedon326\n\\b\n\\i\n\\sa60\n\\keepn\n\\fs24\nHeading 2;\n}",
          "{\\s331\n\\sbasedon326\n\\b\n\\sa60\n\\fs22\nHeading 5;\n}", "{\\s338\n\\sbasedon104\nList Base;\n}"})
        EXPECT_NE(documentation.find(definition), std::string::npos) << definition;
}

TEST(RtfStyleSheetTest, ParagraphsEscapeTheirTextAndHeadersDoNot)
{
    struct Case {
        const char* name;
        std::function<void(RtfStyleSheet&)> write;
        std::string expected;
    };
    // The style argument is an offset from 100, so 7 gives s107. In paragraph text a form feed is
    // dropped, a carriage return and the E9 byte go through raw, and a newline becomes a line
    // control word. Header and footer text is written as it is, so a caller must pass balanced RTF
    // there.
    const std::vector<Case> cases = {
        {"plain paragraph", [](RtfStyleSheet& s) { s.writeParagraph(KitString("Hello"), 7); },
         "\\pard\n\\plain\n\\s107\nHello\n\\par\n"},
        {"tab, braces, form feed, CR",
         [](RtfStyleSheet& s) { s.writeParagraph(std::string_view("a\tb{c}\fd\re\\f\"g\nh"), 1); },
         "\\pard\n\\plain\n\\s101\na\n\\tab\nb\n\\{c\n\\}d\re\n\\\\f\n\\'22g\n\\line\nh\n\\par\n"},
        {"the Windows-1252 letters",
         [](RtfStyleSheet& s) { s.writeParagraph(std::string_view("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xE9"), 0); },
         "\\pard\n\\plain\n\\s100\n\n\\'c4\n\\'d6\n\\'dc\n\\'e4\n\\'f6\n\\'fc\n\\'df\xE9\n\\par\n"},
        {"header and footer unescaped",
         [](RtfStyleSheet& s) {
             s.writeHeader(KitString("Title {x}"));
             s.writeFooter(KitString("Printed\\now"));
         },
         "\\pard\n\\plain\n\\s100\n{\\header\nTitle {x}\n}\\pard\n\\plain\n\\s101\n{\\footer\nPrinted\\now\n}"},
        {"page break", [](RtfStyleSheet& s) { s.writePageBreak(); }, "\\page\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bodyOf(written(1, c.write)), c.expected + "}") << c.name;
}

TEST(RtfStyleSheetTest, TablesShareTheWidthByWeightWithOuterAndInnerBorders)
{
    // The table width of 9072 twips is split by weight: 1 of 4 parts ends at 2268, and the second
    // column ends at the full 9072, because cellx gives a right edge and not a width.
    TextTable table(1, 2);
    table.columnWeight(0) = 1;
    table.columnWeight(1) = 3;
    table.setCell(0, 0, "left", 9);
    table.setCell(0, 1, "right{", 10);
    // Outer edges are 30 wide and inner ones 15. In a single row of two cells the edge between
    // them is the one inner edge.
    auto borders = [](const char* top, const char* left, const char* bottom, const char* right) {
        return std::string("\\clbrdrt\n\\brdrs\n\\brdrw") + top + "\n\\clbrdrl\n\\brdrs\n\\brdrw" + left +
               "\n\\clbrdrb\n\\brdrs\n\\brdrw" + bottom + "\n\\clbrdrr\n\\brdrs\n\\brdrw" + right + "\n";
    };
    const std::string cells = "\\pard\n\\plain\n\\s109\n\\intbl\nleft\n\\cell\n"
                              "\\pard\n\\plain\n\\s110\n\\intbl\nright\n\\{\n\\cell\n"
                              "\\pard\n\\intbl\n\\row\n\\pard\n\\par\n}";
    EXPECT_EQ(bodyOf(written(1, [&](RtfStyleSheet& s) { s.writeTable(table, true); })),
              "\\trowd\n" + borders("30", "30", "30", "15") + "\\cellx2268\n" + borders("30", "15", "30", "30") +
                  "\\cellx9072\n" + cells);
    EXPECT_EQ(bodyOf(written(1, [&](RtfStyleSheet& s) { s.writeTable(table, false); })),
              "\\trowd\n\\cellx2268\n\\cellx9072\n" + cells);

    // Three rows: the top border of the first row and the bottom of the last are outer.
    TextTable tall(3, 1);
    // With one column, left and right are both outer, so the rows differ just in top and bottom,
    // which keeps the three border texts distinct.
    const std::string file = bodyOf(written(1, [&](RtfStyleSheet& s) { s.writeTable(tall, true); }));
    const std::size_t first = file.find(borders("30", "30", "15", "30"));
    const std::size_t middle = file.find(borders("15", "30", "15", "30"));
    const std::size_t last = file.find(borders("15", "30", "30", "30"));
    // npos is the largest value, so a missing last row would pass the order check if these did not
    // stop the test first.
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(middle, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(first, middle);
    EXPECT_LT(middle, last);
}

TEST(RtfStyleSheetTest, AnRtfReaderFindsTheTextsAndCells)
{
    TestFolder folder;
    const std::string path = folder.file("read.rtf");
    RtfStyleSheet sheet(1);
    ASSERT_TRUE(sheet.open(path.c_str()));
    sheet.writeHeader(KitString("The header"));
    sheet.writeParagraph(KitString("First paragraph with {braces} and a back\\slash"), 5);
    TextTable table(2, 2);
    table.setCell(0, 0, "Name");
    table.setCell(0, 1, "Comment");
    table.setCell(1, 0, "Customer");
    // The tab becomes a control word that a reader may show in its own way, so the two words are
    // looked for apart.
    table.setCell(1, 1, "Buys\tthings");
    sheet.writeTable(table, true);
    sheet.writeParagraph(std::string_view("Gr\xFC\xDF" "e"), 2);
    ASSERT_TRUE(sheet.close());

    std::string text;
    ASSERT_EQ(runProgram({"unrtf", "--text", path}, text), 0) << text;
    for (const char* expected : {"First paragraph with {braces} and a back\\slash", "Name", "Comment", "Customer",
                                 "Buys", "things"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // The reader writes the letters in the document's character set, Windows-1252.
    EXPECT_NE(text.find("Gr\xFC\xDF" "e"), std::string::npos) << text;
}

TEST(RtfStyleSheetTest, AFileThatCannotBeMadeIsRefusedAndAnOldFileStays)
{
    TestFolder folder;
    RtfStyleSheet sheet(1);
    EXPECT_FALSE(sheet.open(folder.file("no/such/folder/out.rtf").c_str()));

    const std::string path = folder.file("kept.rtf");
    writeTextFile(path, "old");
    {
        // Leaving the block destroys the writer without a close, so the new text must not have
        // reached the path itself by then.
        RtfStyleSheet dropped(1);
        ASSERT_TRUE(dropped.open(path.c_str()));
        dropped.writeParagraph(KitString("new"), 0);
    }
    EXPECT_EQ(readTextFile(path), "old") << "a writer dropped before its close leaves the file";
}

}  // namespace
}  // namespace modelyard
