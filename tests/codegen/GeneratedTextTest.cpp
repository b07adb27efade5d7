/*
 * Exercises the buffer that generated code is collected in. Appended text moves a line counter,
 * links opened and closed in between remember the lines they span, and linkAt finds the link for a
 * line. Writing to a stream empties the buffer whether or not the write succeeds. The tests cover
 * tracking on and off, overlapping links, long texts and refused writes.
 */
#include "codegen/GeneratedText.h"

#include "foundation/FileStream.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// A link that is only looked up.
class MarkLink : public SourceLink {
public:
    void open() override {}
};

// Ownership moves into the text; the returned pointer is for comparing and is good only as long as
// the text keeps the link.
SourceLink* openMark(GeneratedText& text)
{
    auto link = std::make_unique<MarkLink>();
    SourceLink* kept = link.get();
    text.openLink(std::move(link));
    return kept;
}

TEST(GeneratedTextTest, CountsLinesOnlyWhileTracking)
{
    GeneratedText tracked(nullptr, true, false);
    EXPECT_EQ(tracked.line(), 1);
    tracked.append("a\nb\n");
    // Two line ends take the count from 1 to 3; text without one leaves it alone.
    EXPECT_EQ(tracked.line(), 3);
    tracked.append("no line end");
    tracked.append('x');
    EXPECT_EQ(tracked.line(), 3);
    tracked.append('\n');
    EXPECT_EQ(tracked.line(), 4);

    GeneratedText plain(nullptr, false, true);
    EXPECT_TRUE(plain.isFileOutput());
    plain.append("a\nb\n");
    // Without tracking a link may still be opened and closed, but no line leads to it.
    openMark(plain);
    plain.append("c\n");
    plain.closeLink();
    EXPECT_EQ(plain.line(), 1);
    EXPECT_EQ(plain.text(), "a\nb\nc\n");
    for (int line = 0; line <= 4; ++line)
        EXPECT_EQ(plain.linkAt(line), nullptr) << line;
}

TEST(GeneratedTextTest, NestedAndLaterLinksWinTheirLines)
{
    GeneratedText text(nullptr, true, false);
    text.append("1\n");
    SourceLink* outer = openMark(text);  // line 2
    text.append("2\n3\n");
    SourceLink* inner = openMark(text);  // line 4
    text.append("4\n5\n");
    text.closeLink();  // line 6
    SourceLink* next = openMark(text);  // line 6, the inner link's last line
    text.append("6\n7\n8\n");
    text.closeLink();  // line 9
    text.closeLink();  // the outer one, line 9
    SourceLink* unclosed = openMark(text);
    text.append("9\n10\n");

    EXPECT_EQ(outer->startLine(), 2);
    EXPECT_EQ(outer->endLine(), 9);
    EXPECT_EQ(inner->endLine(), 6);
    EXPECT_EQ(unclosed->endLine(), 0);
    struct Case {
        int line;
        SourceLink* found;
    } cases[] = {
        {1, nullptr}, {2, outer}, {3, outer}, {4, inner}, {5, inner}, {6, next},
        {8, next},    {9, next},  {10, nullptr}, {11, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text.linkAt(c.line), c.found) << c.line;
}

TEST(GeneratedTextTest, WritesTextsOfAnyLengthWholeAndEmptiesTheBuffer)
{
    TestFolder folder;
    std::string expected;
    // Goes past 65535, the most a 16-bit length can hold.
    for (int i = 0; expected.size() <= 70000; ++i)
        expected += "line " + std::to_string(i) + " of a long unit\n";
    GeneratedText text(nullptr, true, true);
    text.append(expected);
    std::int32_t line = text.line();

    FileStream stream;
    ASSERT_TRUE(stream.open(folder.file("unit.cpp").c_str(), FileAccess::write));
    EXPECT_TRUE(text.writeTo(stream));
    EXPECT_EQ(text.text(), "");
    // Writing empties the text but not the line count, so text appended afterwards goes on
    // numbering where the file stands.
    EXPECT_EQ(text.line(), line);
    EXPECT_TRUE(text.writeTo(stream));  // nothing left: nothing written, and true
    // Closed before reading back, so that whatever the stream still buffers has reached the file.
    ASSERT_TRUE(stream.close());
    EXPECT_EQ(readTextFile(folder.file("unit.cpp")), expected);
}

TEST(GeneratedTextTest, AWriteThatFallsShortFails)
{
    TestFolder folder;
    writeTextFile(folder.file("kept.cpp"), "kept\n");
    GeneratedText text(nullptr, false, true);
    text.append("int value;\n");

    FileStream readOnly;
    ASSERT_TRUE(readOnly.open(folder.file("kept.cpp").c_str(), FileAccess::read));
    EXPECT_FALSE(text.writeTo(readOnly));
    // The text is dropped after a failed write as well, so the next append starts from nothing.
    EXPECT_EQ(text.text(), "");

    // A device that takes nothing: a text larger than the stream's buffer goes
    // straight to it and is refused.
    FileStream full;
    ASSERT_TRUE(full.open("/dev/full", FileAccess::write));
    text.append(std::string(4 * FileStream::largeWriteBufferSize, 'x'));
    EXPECT_FALSE(text.writeTo(full));
    EXPECT_EQ(readTextFile(folder.file("kept.cpp")), "kept\n");
}

}  // namespace
}  // namespace modelyard
