/*
 * Tests find and replace as the user meets it: the dialog that collects texts, options and chosen
 * items, the prompt shown at a match, and the document's command that joins the two. Dialogs are
 * not waited for; a modal runner plays the user and returns the code that would have closed them.
 * What the dialog remembers between openings lives in FindMemory, and the user and groups live in
 * the Application, so the fixture clears them around each test. Tests about permissions log in an
 * ordinary user and give an item to a group that is not his.
 */
#include "app/Application.h"
#include "app/UserRecord.h"
#include "model/SourceModule.h"
#include "dialogs/NameClashDialog.h"
#include "dialogs/FindReplaceDialog.h"
#include "document/ProjectDocument.h"
#include "kit/KitModalRunner.h"
#include "model/ModelClass.h"
#include "ui/MainWindowScope.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Keeps the tests apart: the remembered find settings are shared by the whole program, and a test
// that expects empty histories would fail after one that had filled them.
class FindReplaceTest : public ::testing::Test {
protected:
    void SetUp() override { FindMemory::instance().reset(); }
    void TearDown() override
    {
        FindMemory::instance().reset();
        // The application holds a pointer to user_, a member of this fixture, so it must let go of
        // it before the fixture is destroyed.
        Application::instance().resetCurrentUser();
        Application::instance().groups().deleteAll();
    }
    // From here on the user is one of group "mine"; items of group "other" he may not change.
    void logInAsUser()
    {
        // The order matters, since lock() takes the second group by its position.
        for (const char* name : {"mine", "other"}) {
            auto* group = new UserGroup;
            group->name = DynString::fromChars(name);
            group->level = 3;
            Application::instance().groups().append(group);
        }
        user_.shortName = DynString::fromChars("ann");
        user_.groupName = DynString::fromChars("mine");
        // An administrator would not be held back by groups, and the locked items would prove
        // nothing.
        user_.isAdministrator = 0;
        Application::instance().setCurrentUser(&user_);
    }
    static void lock(ModelItemBase& item)
    {
        // Needs logInAsUser() first, which makes the groups. Positions in the list start at 1, so
        // 2 is "other".
        item.setOwnerGroup(static_cast<UserGroup*>(Application::instance().groups().at(2))->name);
    }

    UserRecord user_;
};

// The name is set after the class has joined the document; the tests later pick the class by this
// name in the dialog's list.
ModelClass* addClass(ProjectDocument& document, const char* name, const char* comment)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    modelClass->setComment(comment);
    return modelClass;
}

// Entries come in the order shown, which for the histories puts the latest text first.
std::vector<std::string> comboEntries(ItemDataComboBox& combo)
{
    std::vector<std::string> entries;
    for (std::uint16_t at = 0; at < combo.entryCount(); ++at)
        entries.push_back(combo.entryText(at).chars());
    return entries;
}

// An entry that is listed but not selected is left out, so a comparison with this result checks
// the choice and not the whole list.
std::vector<std::string> selectedEntries(ItemDataList& list)
{
    std::vector<std::string> entries;
    for (std::uint16_t at = 0; at < list.entryCount(); ++at) {
        if (list.isPosSelected(at))
            entries.push_back(list.entryText(at).chars());
    }
    return entries;
}

// What the user does in the find dialog of one run, and what he sees there first.
struct DialogRun {
    const char* find;
    const char* replace;
    bool findOnly;
    bool askEach;
    bool matchCase;
    bool wholeWord;
    // nullptr leaves the selection as the button for all entries made it.
    const char* choose;  // one entry to choose alone, or all
    // Seen when the dialog opens.
    std::vector<std::string> findHistory;
    std::vector<std::string> replaceHistory;
    bool findOnlyShown;
    bool askEachEnabled;
    std::vector<std::string> selectedShown;
};

TEST_F(FindReplaceTest, TheDialogRemembersTextsOptionsAndChoicesBetweenRuns)
{
    // One document serves all runs, because the remembered choice of items is checked against the
    // same two classes each time.
    ProjectDocument document;
    addClass(document, "Alpha", "");
    addClass(document, "Beta", "");
    // What a row expects to see comes from the rows before it. The second opens with "Size" in the
    // history and only Beta selected, as the first left them. The third turns find only on, so the
    // fourth opens with that box checked and the box for asking disabled.
    const DialogRun runs[] = {
        {"Size", "Dim", false, false, false, true, "Beta", {}, {}, false, true, {"Alpha", "Beta"}},
        // The same find text is not listed twice; the choice of the last run is shown.
        {"Size", "Len", false, true, true, false, nullptr, {"Size"}, {"Dim"}, false, true, {"Beta"}},
        // Find only is remembered, and shown while the replace text is empty.
        {"Name", "", true, true, false, false, nullptr, {"Size"}, {"Len", "Dim"}, false, true, {"Alpha", "Beta"}},
        {"x", "", false, true, false, false, nullptr, {"Name", "Size"}, {"Len", "Dim"}, true, false, {"Alpha", "Beta"}},
    };
    for (const DialogRun& run : runs) {
        SCOPED_TRACE(run.find);
        // A new dialog for each run, so what it shows at the start can only come from FindMemory.
        FindReplaceDialog dialog(nullptr, document);
        EXPECT_EQ(comboEntries(dialog.comboBox8701), run.findHistory);
        EXPECT_EQ(comboEntries(dialog.comboBox8702), run.replaceHistory);
        EXPECT_EQ(dialog.findOnlyBox().isChecked(), run.findOnlyShown);
        EXPECT_EQ(dialog.askEachBox().isEnabled(), run.askEachEnabled);
        EXPECT_EQ(selectedEntries(dialog.itemList()), run.selectedShown);

        // OK without a find text leaves the dialog open.
        dialog.comboBox8701.setText("");
        dialog.okButton1.click();
        // An end code of 0 here means the dialog is still open, so the same dialog can be filled
        // in and accepted below.
        EXPECT_EQ(dialog.endCode(), 0);

        dialog.comboBox8701.setText(run.find);
        dialog.comboBox8702.setText(run.replace);
        dialog.findOnlyBox().setChecked(run.findOnly);
        dialog.askEachBox().setChecked(run.askEach);
        dialog.matchCaseBox().setChecked(run.matchCase);
        dialog.wholeWordBox().setChecked(run.wholeWord);
        // Selects all entries. The second run shows this: it opens with Beta alone selected,
        // chooses nothing itself and ends with two chosen items.
        dialog.pushButton592.click();
        if (run.choose) {
            // selectText adds to what is selected, so the list is emptied first to leave the one
            // entry.
            dialog.itemList().clearSelection();
            dialog.itemList().selectText(run.choose);
        }
        dialog.okButton1.click();
        EXPECT_EQ(dialog.endCode(), 1);
        const FindSettings& settings = dialog.settings();
        // Without match case the search is for the small letters.
        EXPECT_STREQ(settings.findText.chars(), run.matchCase ? run.find : KitString(run.find).toLower().chars());
        EXPECT_STREQ(settings.replaceText.chars(), run.replace);
        EXPECT_EQ(settings.wholeWord, run.wholeWord);
        EXPECT_EQ(settings.askEachReplacement, run.askEach);
        EXPECT_EQ(dialog.chosenItems().count(), run.choose ? 1 : 2);
    }

    // A replace text given to the dialog clears the remembered find only.
    FindReplaceDialog given(nullptr, document, DynString::fromChars("a"), DynString::fromChars("b"));
    EXPECT_FALSE(given.findOnlyBox().isChecked());
    EXPECT_TRUE(given.comboBox8702.isEnabled());
}

TEST_F(FindReplaceTest, TheScopeButtonsListClassesOrModules)
{
    ProjectDocument document;
    addClass(document, "Alpha", "");
    new SourceModule(document, "io");
    FindReplaceDialog dialog(nullptr, document);
    // The dialog opens on classes with all of them selected, and the module is not listed.
    EXPECT_EQ(selectedEntries(dialog.itemList()), (std::vector<std::string>{"Alpha"}));
    dialog.modulesButton().click();
    // The list of modules has an entry "Alpha" as well as "io", although the test makes only "io"
    // by hand.
    EXPECT_EQ(selectedEntries(dialog.itemList()), (std::vector<std::string>{"Alpha", "io"}));
    dialog.comboBox8701.setText("o");
    // The scope is remembered when the dialog is accepted, and OK needs a find text, which is why
    // one is set above.
    dialog.okButton1.click();
    EXPECT_FALSE(dialog.settings().scopeIsClasses);
    FindReplaceDialog again(nullptr, document);
    EXPECT_TRUE(again.modulesButton().isChecked());
}

// Plays the user at the prompt: answers in turn; an answer with a text edits the field.
// Any other dialog goes to `other`.
struct PromptAnswer {
    int code;
    // nullptr leaves the field as the prompt filled it.
    const char* edit = nullptr;
};

class PromptUser {
public:
    // Answers dialogs from its construction to the end of its scope, so it has to exist before the
    // code that opens one.
    explicit PromptUser(std::vector<PromptAnswer> answers,
                        std::function<std::uint16_t(KitModal&)> other = nullptr)
        : answers_(std::move(answers)),
          other_(std::move(other)),
          runner_([this](KitModal& modal) { return answer(modal); })
    {
    }
    std::vector<std::string> labels;
    std::vector<bool> readOnly;
    std::vector<bool> replaceOffered;
    // Called while the prompt is open and before it is answered, for checks or pictures of the
    // live dialog.
    std::function<void(ReplacePromptDialog&)> look;

private:
    std::uint16_t answer(KitModal& modal)
    {
        auto* prompt = dynamic_cast<ReplacePromptDialog*>(modal.modalDialog());
        // Not a prompt: the call goes to other_, and without one the dialog counts as cancelled.
        if (!prompt)
            return other_ ? other_(modal) : 0;
        labels.push_back(prompt->groupBox1.text().chars());
        readOnly.push_back(prompt->textField().isReadOnly());
        replaceOffered.push_back(prompt->replaceButton().isEnabled());
        if (look)
            look(*prompt);
        // With no answer left it returns 0, which ends the run, so a test need not list an answer
        // for a final match it does not care about.
        if (next_ >= answers_.size())
            return 0;
        const PromptAnswer& given = answers_[next_++];
        if (given.edit) {
            prompt->textField().setText(given.edit);
            // Marks the text as changed by the user, as typing would, so that the prompt takes it
            // over.
            prompt->textField().setModified(true);
        }
        return std::uint16_t(given.code);
    }
    std::vector<PromptAnswer> answers_;
    std::size_t next_ = 0;
    std::function<std::uint16_t(KitModal&)> other_;
    // Last among the members, because its function reads the ones above: it is set up when they
    // are ready and gone before they are destroyed.
    KitScopedModalRunner runner_;
};

// Sets the two texts only. The other settings stay at their defaults, with which the engine asks
// at a match.
FindSettings askingSettings(const char* find, const char* replace)
{
    FindSettings settings;
    settings.findText.assignChars(find);
    settings.replaceText.assignChars(replace);
    return settings;
}

TEST_F(FindReplaceTest, ThePromptsAnswers)
{
    // Both texts go through one prompt dialog, so second shows whether an answer given in the
    // first text still holds. count covers both.
    struct Case {
        const char* title;
        std::vector<PromptAnswer> answers;
        const char* first;
        const char* second;
        std::int32_t count;
        bool stopped;
    };
    // In the last row the edit turns the text into "c a" while the match at 0 is selected. The
    // search goes on from the end of that selection, finds the "a" at 2 and replaces it, which
    // gives "c b" with a count of 1. In the first row the fourth replacement is the one in the
    // second text.
    const Case cases[] = {
        {"find next, replace, then replace all without asking",
         {{FindDialog::findNext}, {FindDialog::replaceThis}, {FindDialog::replaceAll}}, "a b b b", "b", 4, false},
        {"any other answer stops the run", {{FindDialog::replaceThis}, {2}}, "b a a a", "a", 1, true},
        {"an edit in the field is taken, and the search goes on after the selection",
         {{FindDialog::findNext, "c a"}, {FindDialog::replaceThis}, {FindDialog::findNext}}, "c b", "a", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PromptUser user(c.answers);
        ReplacePromptDialog prompt(nullptr, askingSettings("a", "b"));
        DynString first = DynString::fromChars("a a a a");
        DynString second = DynString::fromChars("a");
        findNextInText(prompt, first, "Class A: Comment", true);
        findNextInText(prompt, second, "Class B: Comment", true);
        EXPECT_STREQ(first.chars(), c.first);
        EXPECT_STREQ(second.chars(), c.second);
        EXPECT_EQ(prompt.replacementCount(), c.count);
        EXPECT_EQ(prompt.hasStopped(), c.stopped);
        // front() needs an entry, so the test ends here if no prompt appeared.
        ASSERT_FALSE(user.labels.empty());
        EXPECT_EQ(user.labels.front(), "Class A: Comment");
    }
}

TEST_F(FindReplaceTest, ThePromptOfAnItemThatMayNotChangeIsReadOnly)
{
    // The first answer tries both ways of changing the locked text, an edit in the field and a
    // replacement, and neither may get through.
    PromptUser user({{FindDialog::replaceThis, "edited"}, {FindDialog::replaceThis}});
    ReplacePromptDialog prompt(nullptr, askingSettings("a", "b"));
    DynString locked = DynString::fromChars("a");
    EXPECT_FALSE(findNextInText(prompt, locked, "locked", false));
    EXPECT_STREQ(locked.chars(), "a");
    // The same prompt dialog then meets a text that may change, so the read-only field and the
    // disabled button must be turned back on.
    DynString open = DynString::fromChars("a");
    EXPECT_TRUE(findNextInText(prompt, open, "open", true));
    EXPECT_STREQ(open.chars(), "b");
    EXPECT_EQ(user.readOnly, (std::vector<bool>{true, false}));
    EXPECT_EQ(user.replaceOffered, (std::vector<bool>{false, true}));

    // Find only hides the replace buttons.
    FindSettings findOnly = askingSettings("a", "");
    findOnly.findOnly = true;
    // The buttons are hidden as soon as the dialog is made, so it need not run for this check.
    ReplacePromptDialog finding(nullptr, findOnly);
    EXPECT_FALSE(finding.replaceButton().isShown());
    EXPECT_FALSE(finding.replaceAllButton().isShown());
}

// Runs the document's command with the dialog filled in as given (none: cancelled).
void runCommand(ProjectDocument& document, const std::function<void(FindReplaceDialog&)>& fillIn,
                std::vector<PromptAnswer> answers = {})
{
    // The prompts use up the answers; the find dialog is no prompt and so arrives at this
    // function, which fills it in and presses OK.
    PromptUser user(std::move(answers), [&](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<FindReplaceDialog*>(modal.modalDialog());
        EXPECT_NE(dialog, nullptr);
        // An empty function stands for a user who cancels.
        if (!dialog || !fillIn)
            return 0;
        fillIn(*dialog);
        dialog->okButton1.click();
        // The code OK has set; it would still be 0 if the dialog had refused what was filled in.
        return dialog->endCode();
    });
    findAndReplace(document, nullptr);
}

TEST_F(FindReplaceTest, TheRunReplacesInTheChosenItemsAndCountsInTheStatusBar)
{
    logInAsUser();
    // Provides the main window whose status bar the command writes to.
    MainWindowScope main;
    ProjectDocument document;
    ModelClass* open = addClass(document, "Open", "size and size_t and Size");
    ModelClass* locked = addClass(document, "Locked", "size");
    // The class is chosen in the dialog all the same, so it is the permission and not the choice
    // that keeps its comment from changing.
    lock(*locked);
    addClass(document, "Unchosen", "size");
    auto* module = new SourceModule(document, "size_io");

    struct Case {
        const char* title;
        std::function<void(FindReplaceDialog&)> fillIn;
        const char* openComment;
        const char* status;
    };
    // Returns a function that fills the dialog in. It sets the options itself because the dialog
    // opens with those of the last run. The captures are copies, since the function is called long
    // after this call has returned.
    const auto replaceWords = [](const char* find, const char* replace, bool findOnly) {
        return [=](FindReplaceDialog& dialog) {
            dialog.comboBox8701.setText(find);
            dialog.comboBox8702.setText(replace);
            dialog.askEachBox().setChecked(false);
            dialog.findOnlyBox().setChecked(findOnly);
            dialog.wholeWordBox().setChecked(true);
            dialog.itemList().clearSelection();
            dialog.itemList().selectText("Open");
            dialog.itemList().selectText("Locked");
        };
    };
    // The rows share the document and run in order. The second turns "size" and "Size" into "dim"
    // but not "size_t", which as a whole word is another one. That makes two replacements, and the
    // last row searches for the "dim" they left.
    const Case cases[] = {
        {"cancelled", nullptr, "size and size_t and Size", "before"},
        {"whole words without case, not asking", replaceWords("SIZE", "dim", false), "dim and size_t and dim",
         "2 replacements made"},
        {"nothing found still shows the count", replaceWords("absent", "x", false), "dim and size_t and dim",
         "0 replacements made"},
        {"find only shows no count", replaceWords("dim", "", true), "dim and size_t and dim", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A known text in the status bar, so "before" afterwards shows that the command wrote
        // nothing there.
        main.window.setStatusText("before");
        runCommand(document, c.fillIn);
        EXPECT_STREQ(open->comment().chars(), c.openComment);
        EXPECT_STREQ(locked->comment().chars(), "size");
        EXPECT_STREQ(document.findClass("Unchosen")->comment().chars(), "size");
        EXPECT_EQ(main.window.statusText(), KitString(c.status));
        // Must hold after a cancelled run as well, or the document's views would no longer follow
        // changes.
        EXPECT_TRUE(document.viewUpdatesOn());
    }

    // Modules: the name and the units, renamed through the index.
    runCommand(document, [](FindReplaceDialog& dialog) {
        dialog.modulesButton().click();
        dialog.comboBox8701.setText("size");
        dialog.comboBox8702.setText("dim");
        dialog.askEachBox().setChecked(false);
        // The underscore belongs to the word, so with whole words on "size" would not match in
        // "size_io".
        dialog.wholeWordBox().setChecked(false);
        // The last case left find only on, and the dialog remembers it; nothing would be replaced
        // without this.
        dialog.findOnlyBox().setChecked(false);
    });
    EXPECT_STREQ(module->name().chars(), "dim_io");
    // The lookup by the new name must give the same module, so the replacement has to go through
    // the renaming that keeps the index right.
    EXPECT_EQ(document.findModule("dim_io"), module);
    // Only the module's name counts. The comments of the classes "Locked" and "Unchosen" still
    // have "size" but are outside this scope.
    EXPECT_EQ(main.window.statusText(), KitString("1 replacements made"));
}

TEST_F(FindReplaceTest, Screenshots)
{
    ProjectDocument document;
    addClass(document, "Order", "");
    addClass(document, "Customer", "");
    FindReplaceDialog dialog(nullptr, document, DynString::fromChars("size"), DynString::fromChars("length"));
    // Painted without being run, so no answer is needed for this dialog.
    EXPECT_TRUE(writeScreenshot(dialog, "find-replace-dialog"));
    // Has no answers: the prompt opens, look takes the picture, and the 0 returned afterwards ends
    // the search.
    PromptUser user({});
    user.look = [](ReplacePromptDialog& prompt) { EXPECT_TRUE(writeScreenshot(prompt, "find-replace-prompt")); };
    ReplacePromptDialog prompt(nullptr, askingSettings("size", "length"));
    DynString text = DynString::fromChars("The size of the order, in lines.");
    findNextInText(prompt, text, "Class Order: Comment", true);
    NameClashDialog clash(nullptr, DynString::fromChars("Order"), DynString::fromChars("Order_1"));
    EXPECT_TRUE(writeScreenshot(clash, "name-clash-dialog"));
}

}  // namespace
}  // namespace modelyard
