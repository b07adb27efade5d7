// Replace all in the editor view: its results against sed's on the same text,
// the one undo step that takes it back at any size, and its painting.
#include "EditorViewFixture.h"
#include "editor/SearchState.h"
#include "kit/KitApplication.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace modelyard {
namespace {

using O = std::uint32_t;
constexpr O fromStart = SearchOption::fromStart;
constexpr O regex = SearchOption::regularExpression;
constexpr O ignoreCase = SearchOption::ignoreCase;

class SearchStateTest : public EditorViewFixture {
protected:
    EditorView& viewWith(const std::string& text)
    {
        EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
        view.setText(text);
        return view;
    }

    std::int32_t replaceAll(EditorView& view, const char* pattern, const char* replacement, O options)
    {
        return view.searchState().replaceAll(view, KitString(pattern), KitString(replacement), options);
    }

    // sed -E over the text in a file, with g (and I for ignoring case).
    std::string sed(const std::string& text, const std::string& pattern, const std::string& replacement, bool icase)
    {
        std::string file = folder.file("sed.txt");
        std::ofstream(file, std::ios::binary) << text;
        std::string output;
        std::string script = "s/" + pattern + "/" + replacement + "/g" + (icase ? "I" : "");
        EXPECT_EQ(runProgram({"env", "LC_ALL=C", "sed", "-E", script, file}, output), 0) << output;
        return output;
    }

    TestFolder folder;
};

TEST_F(SearchStateTest, ReplaceAllAgreesWithSed)
{
    struct Case {
        const char* text;
        const char* pattern;
        O options;
        const char* sedPattern;  // where sed must be told otherwise
    };
    // Replaced by "R", which neither the editor nor sed reads as anything else.
    const Case cases[] = {
        // "^" matches at a line's start only, not where a search goes on.
        {"aaa\nxa\n", "^a", regex, nullptr},
        {"aaa\nxa\n", "a$", regex, nullptr},
        {"xa aa a\n", "\\ba", regex, nullptr},
        {"xa aa a\n", "\\<a", regex, nullptr},
        // Ignoring case keeps the upper-case escapes what they are.
        {"ab, CD!\n", "\\W+", regex | ignoreCase, nullptr},
        {"Ab  cD\n", "\\S+", regex | ignoreCase, nullptr},
        {"ab B bb\n", "\\Bb", regex | ignoreCase, nullptr},
        {"abC dE 1\n", "[a-z]+", regex | ignoreCase, nullptr},
        // The longest match at the leftmost place wins.
        {"abcabc\n", "(ab|abc)", regex, nullptr},
        {"One one ONE\n", "one", ignoreCase, nullptr},
        {"a.b.c\n", ".", 0, "\\."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        EditorView& view = viewWith(c.text);
        replaceAll(view, c.pattern, "R", c.options | fromStart);
        const char* sedPattern = c.sedPattern ? c.sedPattern : c.pattern;
        EXPECT_EQ(view.text(), sed(c.text, sedPattern, "R", (c.options & ignoreCase) != 0));
        view.markClean();
    }
}

TEST_F(SearchStateTest, ReplaceAllFromTheCursorStartsInTheMiddleOfItsLine)
{
    EditorView& view = viewWith("aaa\nxa\naa");
    view.goToPosition(false, TextPosition(1, 0));
    // The cursor's column is no line start: only the last line's "a" is.
    EXPECT_EQ(replaceAll(view, "^a", "b", regex), 1);
    EXPECT_EQ(view.text(), "aaa\nxa\nba");
    EXPECT_EQ(view.cursorObject().position(), TextPosition(1, 2));
    view.markClean();
}

TEST_F(SearchStateTest, ReplaceAllIsOneUndoStepAtAnySize)
{
    // More matches than the undo stack holds records.
    std::string text;
    for (int i = 0; i < 9000; ++i)
        text += "a word and a word " + std::to_string(i) + "\n";
    EditorView& view = viewWith("");
    view.dispatchAction(actionInsertChar, '>');
    view.insertText(&text, false);
    std::string before = view.text();
    std::size_t steps = view.undoCount();
    EXPECT_EQ(replaceAll(view, "word", "other thing", fromStart), 18000);
    std::string after = view.text();
    EXPECT_EQ(after.find("word"), std::string::npos);
    EXPECT_EQ(view.undoCount(), steps + 1);
    // Compared whole, without printing 300 KB on a difference.
    view.undo();
    EXPECT_TRUE(view.text() == before);
    view.redo();
    EXPECT_TRUE(view.text() == after);
    view.undo();
    EXPECT_TRUE(view.text() == before);
    // The edits before it are still there to undo, one by one.
    view.undo();
    view.undo();
    EXPECT_EQ(view.text(), "");
    view.markClean();
}

TEST_F(SearchStateTest, ReplaceAllKeepsLinesWithinTheirLimitAndTheReplacementWithinALine)
{
    std::string full(std::size_t(TextLine::maxLength - 6), 'a');
    EditorView& view = viewWith(full + "xxxx\nx");
    // Each "x" becomes "yy": two fit, the rest of the long line stays.
    EXPECT_EQ(replaceAll(view, "x", "yy", fromStart), 3);
    EXPECT_EQ(view.text(), full + "yyyyxx\nyy");
    EXPECT_EQ(replaceAll(view, "y", "a\nb", fromStart), 0);
    EXPECT_EQ(view.text(), full + "yyyyxx\nyy");
    view.markClean();
}

TEST_F(SearchStateTest, ReplaceAllPaintsAsOftenForManyMatchesAsForFew)
{
    auto paintsFor = [this](int matches) {
        std::string text;
        for (int i = 0; i < matches; ++i)
            text += "key = value;\n";
        EditorView& view = viewWith(text);
        window.paints = 0;
        EXPECT_EQ(replaceAll(view, "value", "other", fromStart), matches);
        KitApplication::instance()->processPendingEvents();
        int paints = window.paints;
        view.markClean();
        return paints;
    };
    int few = paintsFor(2);
    EXPECT_GE(few, 1);
    EXPECT_EQ(paintsFor(500), few);
}

}  // namespace
}  // namespace modelyard
