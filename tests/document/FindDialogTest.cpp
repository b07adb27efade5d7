/*
 * Checks the search and replace engine without a window: FindDialog holds the settings and the
 * state of a run, and findNextInText takes one text through it. Where a match needs an answer the
 * engine calls promptAtMatch, which ScriptedFind overrides to hand out prepared answers and note
 * what it was shown. The state lives in the dialog, so replacing all or stopping in one text also
 * decides what happens to the texts after it. findNextInText returns true when it changed the
 * text.
 */
#include "model/FindDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Plays the user at the prompt: one answer per match, then stop.
class ScriptedFind : public FindDialog {
public:
    ScriptedFind(const FindSettings& settings, std::vector<int> answers)
        : FindDialog(settings), answers_(std::move(answers))
    {
    }
    // Notes the matched characters and whether replacing was offered before it answers, so the
    // match that ends the run is recorded as well.
    int promptAtMatch(const char*, const DynString& text, FindMatch match, bool mayReplace) override
    {
        shown.push_back(std::string(text.chars() + match.start, std::size_t(match.end - match.start)));
        offered.push_back(mayReplace);
        // 0 is none of the answers that go on, so running out of answers stops the search.
        if (next_ >= answers_.size())
            return 0;
        return answers_[next_++];
    }

    std::vector<std::string> shown;
    std::vector<bool> offered;

private:
    std::vector<int> answers_;
    std::size_t next_ = 0;
};

FindSettings settingsFor(const char* find, const char* replace, bool ask, bool matchCase = false, bool wholeWord = false)
{
    FindSettings settings;
    settings.findText.assignChars(find);
    settings.replaceText.assignChars(replace);
    settings.askEachReplacement = ask;
    settings.matchCase = matchCase;
    settings.wholeWord = wholeWord;
    return settings;
}

TEST(FindDialogTest, MatchesByCaseAndWholeWord)
{
    // start is the index of the match, or -1 for none. Letters, digits and the underscore belong
    // to a word: in "size_t size" the first "size" is only part of one and the match is at 7, and
    // "x1size" has none.
    struct Case {
        const char* text;
        bool matchCase;
        bool wholeWord;
        std::int32_t start;
    };
    const Case cases[] = {
        {"a Size here", false, false, 2},
        {"a size here", true, false, 2},
        {"a Size here", true, false, -1},
        {"sizes size", false, true, 6},
        {"size_t size", false, true, 7},
        {"size", false, true, 0},
        {"x1size", false, true, -1},
        {"", false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The find text is in small letters throughout, so without match case the text alone
        // varies in case.
        ScriptedFind dialog(settingsFor("size", "", false, c.matchCase, c.wholeWord), {});
        EXPECT_EQ(dialog.findMatch(DynString::fromChars(c.text), 0).start, c.start);
    }
    // An empty find text matches nowhere, not at every position.
    ScriptedFind empty(settingsFor("", "x", false), {});
    EXPECT_EQ(empty.findMatch(DynString::fromChars("abc"), 0).start, -1);
}

TEST(FindDialogTest, ReplacesWithoutAskingAndNeverSearchesAReplacementAgain)
{
    // The replacement contains the find text. The search has to go on behind what it put in, or it
    // would find "ab" inside "xaby" again and not end.
    ScriptedFind dialog(settingsFor("ab", "xaby", false), {});
    DynString text = DynString::fromChars("ab-AB-ab");
    EXPECT_TRUE(findNextInText(dialog, text, "label", true));
    EXPECT_STREQ(text.chars(), "xaby-xaby-xaby");
    EXPECT_EQ(dialog.replacementCount(), 3);
    EXPECT_TRUE(dialog.shown.empty());
}

TEST(FindDialogTest, AnswersAtThePrompt)
{
    // Find next, replace this, then replace all: the rest is replaced without asking.
    ScriptedFind dialog(settingsFor("a", "b", true), {FindDialog::findNext, FindDialog::replaceThis, FindDialog::replaceAll});
    // The first "a" is passed over, the second replaced alone, and replaceAll takes the third and
    // fourth, which gives "a b b b".
    DynString first = DynString::fromChars("a a a a");
    EXPECT_TRUE(findNextInText(dialog, first, "first", true));
    EXPECT_STREQ(first.chars(), "a b b b");
    DynString later = DynString::fromChars("a");
    EXPECT_TRUE(findNextInText(dialog, later, "later", true));
    EXPECT_STREQ(later.chars(), "b");
    // Three prompts for five matches: after replaceAll neither the fourth "a" nor the later text
    // asked again.
    EXPECT_EQ(dialog.shown.size(), 3u);

    // Any other answer stops the run; later texts are not searched.
    ScriptedFind stopped(settingsFor("a", "b", true), {FindDialog::replaceThis});
    // The one answer replaces the first "a". The prompt for the second gets 0 and stops the run,
    // but the replacement already made stays.
    DynString text = DynString::fromChars("a a");
    EXPECT_TRUE(findNextInText(stopped, text, "text", true));
    EXPECT_STREQ(text.chars(), "b a");
    EXPECT_TRUE(stopped.hasStopped());
    DynString untouched = DynString::fromChars("a");
    EXPECT_FALSE(findNextInText(stopped, untouched, "next", true));
    // Still two prompts, so the text after the stop was not searched at all.
    EXPECT_EQ(stopped.shown.size(), 2u);
}

TEST(FindDialogTest, NothingIsReplacedWhereReplacingIsNotAllowed)
{
    // Not asking does not override the permission: a text that may not change is left alone
    // without a prompt, and the result is false.
    ScriptedFind silent(settingsFor("a", "b", false), {});
    DynString locked = DynString::fromChars("a a");
    EXPECT_FALSE(findNextInText(silent, locked, "locked", false));
    EXPECT_STREQ(locked.chars(), "a a");

    FindSettings findOnly = settingsFor("a", "b", false);
    // Find only prompts at each match even though asking is off, and offers no replacement. An
    // answer of replaceAll changes nothing, and the second match is still shown.
    findOnly.findOnly = true;
    ScriptedFind finding(findOnly, {FindDialog::replaceAll, FindDialog::findNext});
    DynString text = DynString::fromChars("a a");
    EXPECT_FALSE(findNextInText(finding, text, "text", true));
    EXPECT_STREQ(text.chars(), "a a");
    EXPECT_EQ(finding.offered, (std::vector<bool>{false, false}));
    EXPECT_TRUE(finding.opensItemAtMatch());
}

TEST(FindDialogTest, ATextThatWouldGrowPastTheLimitKeepsTheMatch)
{
    // The replacement is one character below the limit. Putting it in place of the "a" of "ab"
    // gives 2 - 1 + (limit - 1), exactly the limit, and that is already refused.
    ScriptedFind dialog(settingsFor("a", std::string(DynString::appendLimit - 1, 'x').c_str(), false), {});
    // Makes sure the settings hold the long text in full; a shortened one would fit and the test
    // would prove nothing.
    ASSERT_EQ(dialog.settings().replaceText.length(), DynString::appendLimit - 1);
    DynString text = DynString::fromChars("ab");
    EXPECT_FALSE(findNextInText(dialog, text, "long", true));
    EXPECT_STREQ(text.chars(), "ab");
}

TEST(FindDialogTest, EachItemIsVisitedOncePerRun)
{
    ScriptedFind dialog(settingsFor("a", "b", false), {});
    ObjectBase item;
    // Asking also marks: the first call answers that the item was not visited before, and the
    // second finds the mark.
    EXPECT_FALSE(dialog.markVisited(&item));
    EXPECT_TRUE(dialog.markVisited(&item));
}

}  // namespace
}  // namespace modelyard
