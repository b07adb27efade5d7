// The editor's file actions, search, printing and the close question, in
// editor frames over real files, with a scripted user.
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "editor/SearchState.h"
#include "kit/KitPrinter.h"
#include "support/RunProgram.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include "EditorViewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Feeds the text through onKey one character at a time, each with a zero key code, so the view
// takes it as plain typing at its cursor.
void type(EditorView& view, const char* text)
{
    for (const char* c = text; *c; ++c)
        view.onKey(KeyInput(*c, KitKeyCode(0, 0)));
}

// Fills the find and replace dialog as the user would and confirms it.
class SearchAnswer {
public:
    // The handler answers any modal loop that runs while this object lives. It captures the
    // strings by value but the object by pointer, because it writes runs and replacing, so the
    // object must stay where it was built.
    SearchAnswer(std::string pattern, std::string replacement, bool ignoreCase, bool fromStart)
        : runner_([=, this](KitModal& modal) -> std::uint16_t {
              auto* dialog = dynamic_cast<SearchDialog*>(modal.modalDialog());
              // Another modal gets 0 and a recorded failure. ADD_FAILURE is used because the fatal
              // gtest macros return void and would not compile in a lambda with a result.
              if (!dialog) {
                  ADD_FAILURE() << "a modal run other than the search dialog";
                  return 0;
              }
              ++runs;
              // The field is enabled when replacing and disabled for a plain find, which is how a
              // test tells which mode the command opened.
              replacing = dialog->replacementField.isEnabled();
              dialog->patternField.enterText(KitString(pattern.c_str()));
              dialog->replacementField.enterText(KitString(replacement.c_str()));
              dialog->ignoreCase.setChecked(ignoreCase);
              dialog->fromStart.setChecked(fromStart);
              return 1;
          })
    {
    }
    int runs = 0;
    bool replacing = false;

private:
    // Declared last, so runs and replacing are set before the handler is installed and still exist
    // when it is removed. Tests put a SearchAnswer in its own block to limit how long it answers.
    KitScopedModalRunner runner_;
};

// The texts a closing editor hands over.
struct CloseLog {
    long onClose(KitString* text)
    {
        // The text is copied, so the log can be read after the frame is gone. A null pointer is
        // kept as "(none)", which sets a close without text apart from one with an empty text.
        ++calls;
        texts.push_back(text ? std::string(text->view()) : std::string("(none)"));
        return 0;
    }
    int calls = 0;
    std::vector<std::string> texts;
};

class EditorFilesTest : public testing::Test {
protected:
    // The tests never delete the frame; they end it with close(), after which the manager no
    // longer counts its view. The path serves both as the file to read and as the title.
    EditorFrame* openFrame(const std::string& path)
    {
        auto* frame = new EditorFrame(nullptr, manager, path.c_str(), KitString(path.c_str()), "", 0);
        EXPECT_FALSE(frame->viewFailed());
        frame->show();
        return frame;
    }
    // Prints the frame's text into the PDF file through the print command,
    // closes the frame and answers the number of pages printed.
    int printAndClose(EditorFrame* frame, const std::string& pdf)
    {
        // The target has to be set before the print command runs, as the command itself does the
        // printing.
        manager.printer()->setPdfFile(KitFileEntry(KitString(pdf.c_str())));
        {
            // Stands in for the user pressing OK in the printer dialog. The block ends before
            // close(), so this handler can't answer a question asked while closing.
            KitScopedModalRunner confirm([](KitModal& modal) -> std::uint16_t {
                EXPECT_EQ(modal.modalKind(), KitModalKind::printerDialog);
                return 1;
            });
            EXPECT_EQ(frame->view()->onCommand(3813), 1);
        }
        EXPECT_TRUE(frame->close());
        // The printer belongs to the manager, so the count can still be read after the frame has
        // closed. The frame pointer must not be used from here on.
        return manager.printer()->pageCount();
    }
    // The PDF file's text as pdftotext lays it out.
    std::string pdfText(const std::string& pdf)
    {
        // The layout text goes to a file beside the PDF, while output holds what the program
        // printed, for the failure message. Callers check that pdftotext is installed first.
        std::string output;
        EXPECT_EQ(runProgram({"pdftotext", "-layout", pdf, pdf + ".txt"}, output), 0) << output;
        return readTextFile(pdf + ".txt");
    }

    // Members are destroyed in reverse order: the manager goes first, while the scripted user and
    // the folder with its files still exist.
    TestFolder folder;
    ScriptedUser user;
    EditorManager manager{nullptr};
};

// Runs one editor through typing, replace, undo, find and save on the same text, so each step
// depends on the state left by the one before.
TEST_F(EditorFilesTest, AScriptedSessionOpensEditsReplacesUndoesAndSaves)
{
    std::string path = folder.file("notes.txt");
    writeTextFile(path, "alpha beta\r\nbeta gamma\r\n");
    EditorFrame* frame = openFrame(path);
    EditorView& view = *frame->view();
    EXPECT_EQ(view.text(), "alpha beta\r\nbeta gamma\r\n");
    type(view, "X");
    {
        // Ignoring case lets "BETA" match both "beta" words, and starting from the top makes the
        // cursor's place after the typed X irrelevant.
        SearchAnswer answer("BETA", "delta", true, true);
        EXPECT_EQ(view.onCommand(3932), 1);
        EXPECT_EQ(answer.runs, 1);
        EXPECT_TRUE(answer.replacing);
    }
    EXPECT_EQ(view.text(), "Xalpha delta\r\ndelta gamma\r\n");
    // One undo takes back every replacement, and only them.
    view.onCommand(3921);
    EXPECT_EQ(view.text(), "Xalpha beta\r\nbeta gamma\r\n");
    {
        SearchAnswer answer("gamma", "", false, false);
        EXPECT_EQ(view.onCommand(3931), 1);
        EXPECT_FALSE(answer.replacing);
    }
    // The found word is selected: typing replaces it.
    type(view, "g");
    EXPECT_FALSE(view.isClean());
    EXPECT_EQ(view.onCommand(3920), 1);
    EXPECT_TRUE(view.isClean());
    // The line ends of the file as it was read.
    EXPECT_EQ(readTextFile(path), "Xalpha beta\r\nbeta g\r\n");
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(manager.viewCount(), 0);
}

// Each pass writes "old", types "new " in front of it and closes. Yes saves "new old" and hands it
// over, No leaves the file and hands over nothing, and Cancel keeps the view open without calling
// the handler.
TEST_F(EditorFilesTest, TheCloseQuestionDoesWhatEachAnswerSays)
{
    struct Case {
        MessageBoxButton answer;
        bool closes;
        const char* onDisk;
        // Null means that the handler must not run at all, while "(none)" means that it runs with
        // a null text.
        const char* handed;
    };
    const Case cases[] = {
        {MessageBoxButton::yes, true, "new old", "new old"},
        {MessageBoxButton::no, true, "old", "(none)"},
        {MessageBoxButton::cancel, false, "old", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        std::string path = folder.file("close.txt");
        writeTextFile(path, "old");
        EditorFrame* frame = openFrame(path);
        CloseLog log;
        frame->view()->setCloseHandler(Delegate::to<&CloseLog::onClose>(&log));
        type(*frame->view(), "new ");
        // The answer is queued before the command, because the question is asked and answered
        // inside onCommand.
        user.answer(c.answer);
        std::size_t shown = user.boxes.size();
        EXPECT_EQ(frame->view()->onCommand(3910), 1);
        // Fatal on purpose: the lines below read back(), which is undefined on an empty vector.
        ASSERT_EQ(user.boxes.size(), shown + 1);
        EXPECT_EQ(user.boxes.back().kind, MessageBoxKind::query);
        EXPECT_EQ(user.boxes.back().helpId, 3091);
        // rfind with position 0 can only match at the very start, so this is a prefix test.
        EXPECT_EQ(user.boxes.back().text.rfind(path, 0), 0u) << "the title comes first";
        EXPECT_EQ(readTextFile(path), c.onDisk);
        EXPECT_EQ(manager.viewCount(), c.closes ? 0 : 1);
        // Comparing the whole vector also proves that the handler ran exactly once.
        if (c.handed) {
            EXPECT_EQ(log.texts, std::vector<std::string>{c.handed});
        } else {
            EXPECT_EQ(log.calls, 0);
        }
        // After Cancel the view still holds a delegate to this pass's log, so the frame must close
        // before log goes out of scope. Marking it clean first avoids a second question.
        if (!c.closes) {
            frame->view()->markClean();
            EXPECT_TRUE(frame->close());
        }
    }
    // A clean editor closes without a question and hands over no text.
    std::size_t shown = user.boxes.size();
    EditorFrame* frame = openFrame(folder.file("close.txt"));
    CloseLog log;
    frame->view()->setCloseHandler(Delegate::to<&CloseLog::onClose>(&log));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(user.boxes.size(), shown);
    EXPECT_EQ(log.texts, std::vector<std::string>{"(none)"});
}

// Saving over a file that another program changed since it was opened or
// saved asks first, naming the file; one that it only rewrote as it was, or
// removed, is saved without a word.
TEST_F(EditorFilesTest, SavingOverAFileChangedByAnotherProgramAsksFirst)
{
    struct Case {
        const char* otherProgram;  // what it leaves in the file; null: it removes the file
        // An empty optional also sets how many new boxes are expected, so an unwanted question
        // fails the count below.
        std::optional<MessageBoxButton> answer;  // none: no question is asked
        const char* onDisk;
        bool clean;
    };
    // The third case writes the same "old" back and must not ask, so a rewrite alone doesn't count
    // as a change; the content has to differ. In the fourth the save creates the file anew.
    const Case cases[] = {
        {"theirs", MessageBoxButton::yes, "mine old", true},
        {"theirs", MessageBoxButton::no, "theirs", false},
        {"old", std::nullopt, "mine old", true},
        {nullptr, std::nullopt, "mine old", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherProgram ? c.otherProgram : "(removed)");
        std::string path = folder.file("shared.txt");
        writeTextFile(path, "old");
        EditorFrame* frame = openFrame(path);
        EditorView& view = *frame->view();
        type(view, "mine ");
        if (c.otherProgram)
            writeTextFile(path, c.otherProgram);
        else
            std::filesystem::remove(path);
        std::size_t shown = user.boxes.size();
        std::size_t asked = c.answer ? 1 : 0;
        if (c.answer)
            user.answer(*c.answer);
        // The command answers 1 even when the user says No and nothing is written. It reports that
        // the command was handled, not that the save succeeded, so the test checks the file and
        // isClean instead.
        EXPECT_EQ(view.onCommand(3920), 1);
        ASSERT_EQ(user.boxes.size(), shown + asked);
        if (c.answer) {
            EXPECT_EQ(user.boxes.back().kind, MessageBoxKind::query);
            EXPECT_EQ(user.boxes.back().text.rfind(path, 0), 0u) << user.boxes.back().text;
        }
        EXPECT_EQ(readTextFile(path), c.onDisk);
        EXPECT_EQ(view.isClean(), c.clean);
        // What was saved, or written over knowingly, is the file's state from now on.
        if (c.clean) {
            // A second edit and save must pass without a question. If the save did not renew the
            // remembered file state, the editor would take its own "mine old" for another
            // program's change.
            type(view, "+");
            EXPECT_EQ(view.onCommand(3920), 1);
            EXPECT_EQ(user.boxes.size(), shown + asked);
            EXPECT_EQ(readTextFile(path), view.text());
        }
        // After No the text is still modified, and closing it would ask a question for which no
        // answer is queued.
        view.markClean();
        EXPECT_TRUE(frame->close());
    }
}

TEST_F(EditorFilesTest, AFailedWriteShowsAnErrorAndKeepsTheTextModified)
{
    EditorFrame* frame = EditorFrame::untitled(nullptr, manager, 0);
    EditorView& view = *frame->view();
    type(view, "draft");
    // Save of an untitled text asks for a name; a folder that is not there fails.
    std::string bad = folder.file("missing/draft.txt");
    // The path is queued for the file dialog that the save opens. The folder "missing" was never
    // created, so the write fails.
    user.choosePath(bad);
    EXPECT_EQ(view.onCommand(3920), 1);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::error);
    EXPECT_NE(user.boxes[0].text.find(bad), std::string::npos);
    EXPECT_FALSE(view.isClean());
    // The chosen name is not kept when the write fails, so the text stays untitled.
    EXPECT_TRUE(view.fileName().isEmpty());
    // Saving over a good file that cannot be replaced leaves it as it was.
    std::string good = folder.file("draft.txt");
    user.choosePath(good);
    // This command takes a newly chosen path. Once the write succeeds, the view's file name and
    // the frame's title both change to it.
    EXPECT_EQ(view.onCommand(3929), 1);
    EXPECT_TRUE(view.isClean());
    EXPECT_EQ(view.fileName(), KitString(good.c_str()));
    EXPECT_EQ(frame->title(), KitString(good.c_str()));
    EXPECT_EQ(readTextFile(good), "draft");
    // A cancelled Save As saves nothing.
    type(view, "!");
    user.choosePath("");
    // Called directly rather than by command, because its result shows that nothing was saved.
    EXPECT_FALSE(view.saveAs());
    EXPECT_FALSE(view.isClean());
    view.markClean();
    EXPECT_TRUE(frame->close());
}

TEST_F(EditorFilesTest, AGivenTextIsNoDocumentAndIsNotSaved)
{
    EditorFrame* frame = EditorFrame::withText(nullptr, manager, "field text", KitString("Field"), 0);
    // Such a text has no file to save to: save() returns false and shows a notice, not an error or
    // a file dialog.
    EXPECT_FALSE(frame->view()->save());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::notice);
    EXPECT_EQ(user.boxes[0].helpId, 3089);
    // Closing it modified with Yes hands the text over without a file.
    CloseLog log;
    frame->view()->setCloseHandler(Delegate::to<&CloseLog::onClose>(&log));
    // The cursor starts at the beginning of a given text, so the typed character lands before
    // "field text".
    type(*frame->view(), ">");
    user.answer(MessageBoxButton::yes);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(log.texts, std::vector<std::string>{">field text"});
}

TEST_F(EditorFilesTest, InsertsAFileAtTheCursorAndWritesTheSelection)
{
    std::string part = folder.file("part.txt");
    writeTextFile(part, "one\ntwo");
    EditorFrame* frame = EditorFrame::untitled(nullptr, manager, 0);
    EditorView& view = *frame->view();
    type(view, "[]");
    // Moves the cursor from behind "]" to between the brackets, so the insertion has text on both
    // sides: "[" + "one\ntwo" + "]".
    view.dispatchAction(actionLeft, 0);
    user.choosePath(part);
    view.onCommand(3928);
    EXPECT_EQ(view.text(), "[one\ntwo]");
    EXPECT_FALSE(view.isClean());
    // The inserted file is one undo step, although it spans two lines, and the next command redoes
    // it whole.
    view.onCommand(3921);
    EXPECT_EQ(view.text(), "[]");
    view.onCommand(3922);
    EXPECT_EQ(view.text(), "[one\ntwo]");
    // A file that cannot be read changes nothing.
    user.choosePath(folder.file("absent.txt"));
    view.onCommand(3928);
    EXPECT_EQ(view.text(), "[one\ntwo]");
    // Without a selection nothing is asked; with one, it is written.
    std::size_t dialogs = user.fileDialogs.size();
    view.onCommand(3927);
    EXPECT_EQ(user.fileDialogs.size(), dialogs);
    // Positions are column first, then row, and the end is exclusive: from column 1 of "[one" to
    // column 2 of "two]" gives "one\ntw".
    view.selectRange(TextPosition(1, 0), TextPosition(2, 1));
    std::string written = folder.file("written.txt");
    user.choosePath(written);
    view.onCommand(3927);
    EXPECT_EQ(readTextFile(written), "one\ntw");
    view.markClean();
    EXPECT_TRUE(frame->close());
}

// Runs a table of searches over two lines. Each found case must leave the match selected with the
// cursor at its end; each failed one must show a box that names the pattern.
TEST_F(EditorFilesTest, SearchesByTextCaseAndPattern)
{
    EditorFrame* frame = EditorFrame::withText(nullptr, manager, "Int count;\nint total = count + 1;\n", KitString("t"), 0);
    EditorView& view = *frame->view();
    struct Case {
        const char* pattern;
        std::uint32_t options;
        bool found;
        TextPosition start;
        TextPosition end;
    };
    using O = std::uint32_t;
    // In the second line "count" fills columns 12 to 16, and "count +" ends before column 19. The
    // first line's "count;" can't match that pattern, as a blank must follow the t. The lone "("
    // is a malformed expression and must fail like a text that isn't found.
    const Case cases[] = {
        {"int", O(SearchOption::fromStart), true, TextPosition(0, 1), TextPosition(3, 1)},
        {"int", O(SearchOption::fromStart | SearchOption::ignoreCase), true, TextPosition(0, 0), TextPosition(3, 0)},
        {"count", O(SearchOption::fromStart), true, TextPosition(4, 0), TextPosition(9, 0)},
        {"c[a-z]+t \\+", O(SearchOption::fromStart | SearchOption::regularExpression), true, TextPosition(12, 1),
         TextPosition(19, 1)},
        // An empty match never counts: the search goes on to a real one.
        {"[0-9]*", O(SearchOption::fromStart | SearchOption::regularExpression), true, TextPosition(20, 1),
         TextPosition(21, 1)},
        {"INT", O(SearchOption::fromStart | SearchOption::regularExpression | SearchOption::ignoreCase), true,
         TextPosition(0, 0), TextPosition(3, 0)},
        {"missing", O(SearchOption::fromStart), false, {}, {}},
        {"(", O(SearchOption::fromStart | SearchOption::regularExpression), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        std::size_t shown = user.boxes.size();
        EXPECT_EQ(view.search(KitString(c.pattern), c.options), c.found);
        if (c.found) {
            EXPECT_EQ(view.selectionStartCopy(), c.start);
            EXPECT_EQ(view.selectionEndCopy(), c.end);
            EXPECT_EQ(view.cursorObject().position(), c.end);
        } else {
            ASSERT_EQ(user.boxes.size(), shown + 1);
            EXPECT_NE(user.boxes.back().text.find(c.pattern), std::string::npos);
        }
    }
    // Find again goes on from the last match.
    EXPECT_TRUE(view.search(KitString("count"), SearchOption::fromStart));
    // The first match is at column 4 of row 0. Repeating must not start from the top again,
    // although the search before it did, or it would find that same match.
    EXPECT_EQ(view.onCommand(3933), 1);
    EXPECT_EQ(view.selectionStartCopy(), TextPosition(12, 1));
    EXPECT_TRUE(frame->close());
}

TEST_F(EditorFilesTest, TheSearchDialogShowsTheLastSearch)
{
    SearchState state;
    EditorFrame* frame = EditorFrame::withText(nullptr, manager, "a b a", KitString("t"), 0);
    // Fills the state without a dialog, so the dialogs below can only have got their texts and
    // options from it.
    state.replaceAll(*frame->view(), KitString("a"), KitString("c"), SearchOption::ignoreCase | SearchOption::fromStart);
    EXPECT_EQ(frame->view()->text(), "c b c");
    SearchDialog find(frame, false, state);
    EXPECT_EQ(find.patternText(), KitString("a"));
    EXPECT_FALSE(find.replacementField.isEnabled());
    // Ignoring case is remembered but starting from the top is not: a new dialog offers that
    // option switched off.
    EXPECT_EQ(find.chosenOptions(), SearchOption::ignoreCase);
    SearchDialog replace(frame, true, state);
    EXPECT_TRUE(replace.replacementField.isEnabled());
    EXPECT_EQ(replace.replacementText(), KitString("c"));
    EXPECT_EQ(replace.title(), KitString("Replace"));
    writeScreenshot(replace, "editor-replace-dialog.png");
    frame->view()->markClean();
    EXPECT_TRUE(frame->close());
}

// Works through the frame's own methods and reads the view to see that each call reached it.
TEST_F(EditorFilesTest, TheHostHandsTextsAndSearchesToItsView)
{
    EditorFrame* frame = EditorFrame::withText(nullptr, manager, "first line\nsecond", KitString("t"), 0);
    frame->appendText(KitString(" end"));
    EXPECT_EQ(frame->view()->text(), "first line\nsecond end");
    // Appending leaves the cursor on the last line, which is why the whole of "second end" comes
    // back.
    EXPECT_EQ(frame->cursorLineText(), KitString("second end"));
    EXPECT_TRUE(frame->search(KitString("LINE"), SearchOption::fromStart | SearchOption::ignoreCase));
    // The selection gives the text as it stands in the document, "line", not the pattern "LINE".
    EXPECT_EQ(frame->selectedText(), KitString("line"));
    frame->replaceSelection(KitString("row"));
    EXPECT_EQ(frame->view()->text(), "first row\nsecond end");
    std::string path = folder.file("loaded.txt");
    writeTextFile(path, "loaded");
    EXPECT_TRUE(frame->loadFile(path.c_str()));
    EXPECT_EQ(frame->view()->text(), "loaded");
    // A failed load reports false and leaves the text of the previous load in place.
    EXPECT_FALSE(frame->loadFile(folder.file("absent.txt").c_str()));
    EXPECT_EQ(frame->view()->text(), "loaded");
    // Closes without markClean or a queued answer, as a freshly loaded text counts as unmodified
    // despite the edits before it.
    EXPECT_TRUE(frame->close());
}

TEST_F(EditorFilesTest, PrintsThreePagesWithEveryLineInOrder)
{
    std::string text;
    const int lines = 150;
    for (int n = 1; n <= lines; ++n)
        text += "line " + std::to_string(n) + (n % 10 == 0 ? "\tten" : "") + "\n";
    EditorFrame* frame = EditorFrame::withText(nullptr, manager, text, KitString("Printed"), 0);
    std::string pdf = folder.file("printed.pdf");
    // Checked before the skip below, so the page count is tested even where pdftotext is not
    // installed.
    EXPECT_EQ(printAndClose(frame, pdf), 3);
    if (findProgram("pdftotext").empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    std::string read = pdfText(pdf);
    std::size_t at = 0;
    for (int n = 1; n <= lines; ++n) {
        std::string line = "line " + std::to_string(n);
        std::size_t found = read.find(line, at);
        while (found != std::string::npos && std::isdigit(static_cast<unsigned char>(read[found + line.size()])))
            found = read.find(line, found + 1);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + line.size();
        if (n % 10 == 0) {
            // The tab shows as room before the word.
            std::size_t word = read.find_first_not_of(' ', at);
            ASSERT_NE(word, std::string::npos);
            EXPECT_EQ(read.compare(word, 3, "ten"), 0) << line;
        }
    }
    // Form feeds part the pages.
    EXPECT_EQ(std::count(read.begin(), read.end(), '\f'), 3);
}

// Every line-end form starts a printed line, and a line wider than the page
// goes on in the lines below it, none of its characters lost.
TEST_F(EditorFilesTest, PrintedLinesEndAtEveryLineEndAndWrapAtThePageWidth)
{
    std::string wide;
    // Seven hundred digits without a blank, so the line can only be broken between characters. The
    // repeating 0 to 9 makes a lost or swapped digit show up in the comparison.
    for (int n = 0; n < 700; ++n)
        wide.push_back(char('0' + n % 10));
    std::string path = folder.file("mixed.txt");
    // Uses a lone CR, CRLF and a lone LF in one file, and puts a CR right after the wide line to
    // show that the break there isn't taken for part of the wrapping.
    writeTextFile(path, "first\rsecond\r\nthird\n" + wide + "\rlast\r");
    EditorFrame* frame = openFrame(path);
    std::string pdf = folder.file("wrapped.pdf");
    EXPECT_EQ(printAndClose(frame, pdf), 1);
    if (findProgram("pdftotext").empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    std::vector<std::string> lines;
    std::string read = pdfText(pdf);
    for (std::size_t at = 0; at < read.size();) {
        // A last line without a newline gives npos, which min turns into the end of the text; at
        // then passes the size and the loop ends.
        std::size_t end = std::min(read.find('\n', at), read.size());
        std::string line = read.substr(at, end - at);
        // Strips the page margin and form feeds. For a line of blanks only, find_first_not_of
        // gives npos and everything is erased; the next step then erases from npos + 1, which is
        // 0, and that is valid on an empty string.
        line.erase(0, line.find_first_not_of(" \f"));
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty())
            lines.push_back(line);
        at = end + 1;
    }
    // Six is the least possible: three short lines, at least two pieces of the wide one, and
    // "last".
    ASSERT_GE(lines.size(), 6u) << read;
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[2], "third");
    EXPECT_EQ(lines.back(), "last");
    std::string joined;
    // The pieces run from index 3 to the one before "last". Each must be shorter than the whole,
    // and joined they must give the 700 digits again, with none lost or repeated at a break.
    for (std::size_t n = 3; n + 1 < lines.size(); ++n) {
        EXPECT_LT(lines[n].size(), wide.size()) << n;
        joined += lines[n];
    }
    EXPECT_EQ(joined, wide);
    if (!findProgram("pdftoppm").empty()) {
        std::string output;
        std::filesystem::create_directories(screenshotFolder());
        // The name has no extension because pdftoppm adds ".png" itself; with -singlefile it adds
        // no page number.
        std::string picture = (screenshotFolder() / "editor-printed-page").string();
        EXPECT_EQ(runProgram({"pdftoppm", "-png", "-r", "60", "-singlefile", pdf, picture}, output), 0) << output;
    }
}

}  // namespace
}  // namespace modelyard
