// The styled model documentation: its paragraphs and styles for a fixture model,
// the file as an RTF reader takes it, and the boxes when it cannot be written.
#include "reports/StyledDocumenter.h"

#include "document/ProjectDocument.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NameTable.h"
#include "reports/DocumentationChecks.h"
#include "reports/PrintJob.h"
#include "support/FileSizeLimit.h"
#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// The fixture's document holds one class with a marked-up comment and two members, and one
// enumeration of three literals. One test builds it and compares the paragraphs in memory; the
// other writes them to a file, reads that back, and then makes the writing fail in two ways.
class StyledDocumenterTest : public testing::Test {
protected:
    StyledDocumenterTest()
    {
        document.documentTitle().assign("Shop");
        // Text between dollar signs becomes a heading: $Overview$ gives the paragraph of style
        // 228, and the text after the line break gives the one of style 240.
        document.extraTextA().assignChars("$Overview$\r\nThe shop's model.");
        shape = new ModelClass(&document);
        document.addItem(shape);
        shape->setName("Shape");
        // The part marked with percent signs leaves no text in the paragraph, so "see " and "
        // here" meet with two spaces between them. $Kinds$ after the bare \r becomes a heading of
        // style 230.
        shape->setComment("see %i%Shape%Shape% here\r$Kinds$");
        shape->setAssignedItem(&kind);
        makeMember(shape, "size", 1)->setVisibility(0);
        // A member of type code 22 gives no paragraph: the expected list goes from size straight
        // on to the chapter of types.
        makeMember(shape, "#define X", 22);
        auto* colour = new DataTypeItem(&document);
        colour->setName("Colour");
        colour->setForm(DataTypeForm::enumeration);
        for (const char* literal : {"red", "green", "blue"})
            colour->appendLiteral(literal);
        document.dataTypes().append(colour);
    }

    TestFolder folder;
    ProjectDocument document;
    ScriptedUser user;
    // The class is given the address of this value, so it must be a member and not a local of the
    // constructor.
    NamedValue kind{0, "class", 1};
    ModelClass* shape;
};

TEST_F(StyledDocumenterTest, ParagraphsTakeTheirStyles)
{
    StyledModelDocumenter documenter(document, nullptr, nullptr);
    documenter.build();
    std::vector<std::pair<std::int32_t, std::string>> shown;
    for (const StyledParagraph& p : documenter.paragraphs())
        shown.emplace_back(p.styleKey, p.text);
    const std::string visibility = std::string(NameTable::instance().view(NameTable::visibility0Section));
    const std::string enumeration = std::string(NameTable::instance().view(NameTable::enumerationWord));
    using P = std::pair<std::int32_t, std::string>;
    // The whole list is compared, so a missing, added or moved paragraph fails as well as a wrong
    // style. Every literal ends in a comma, the last one too, and the closing brace is a paragraph
    // of its own.
    const std::vector<P> expected = {
        {227, "Shop"},
        {228, "Overview"},
        {240, "The shop's model."},
        {227, StringCatalog::text(RtfModelDocumenter::classChapterText).chars()},
        {228, "Shape"},
        {234, "class Shape"},
        {229, StringCatalog::text(1041).chars()},
        {243, "see  here"},
        {230, "Kinds"},
        {229, "size"},
        {236, visibility + " " + MemberTypeCode::shownName(1) + " size;"},
        {227, StringCatalog::text(RtfModelDocumenter::typeChapterText).chars()},
        {228, "Colour"},
        {229, "Colour"},
        {235, enumeration + " Colour"},
        {235, "{"},
        {235, "red,"},
        {235, "green,"},
        {235, "blue,"},
        {235, "};"},
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(StyledDocumenterTest, TheFileIsReadAndFailuresGiveTheErrorBox)
{
    StyledModelDocumenter documenter(document, nullptr, nullptr);
    documenter.build();
    const std::string path = folder.file("styled.rtf");
    ASSERT_TRUE(documenter.write(path));
    EXPECT_TRUE(user.boxes.empty()) << "no message after a written file";
    const std::string rtf = readTextFile(path);
    EXPECT_EQ(rtfGroupFault(rtf), "");
    std::string text;
    ASSERT_EQ(runProgram({"unrtf", "--text", path}, text), 0) << text;
    for (const char* expected : {"Shop", "see here", "Kinds", "green,"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;

    // Each text has at least 35 characters, so the 3000 paragraphs hold over 100000 bytes, far
    // more than the 8192 allowed below.
    for (int i = 0; i < 3000; ++i)
        documenter.addParagraph("A long paragraph to fill the disk " + std::to_string(i), 236);
    {
        // The limit ends with this block, so the second failure below comes from the missing
        // folder alone.
        FileSizeLimit limit(8 * 1024);
        EXPECT_FALSE(documenter.write(path));
    }
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, StringCatalog::text(PrintJob::fileNotWrittenText).chars());
    EXPECT_EQ(readTextFile(path), rtf) << "the file written before stays whole";

    // The boxes add up from call to call; without this the next count would include the box of the
    // full disk.
    user.boxes.clear();
    EXPECT_FALSE(documenter.write(folder.file("missing/styled.rtf")));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, StringCatalog::text(PrintJob::fileNotMadeText).chars());
}

}  // namespace
}  // namespace modelyard
