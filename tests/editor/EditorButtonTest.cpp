// The editor button: the larger editor and the external editor, and what comes
// back into the field from each.
#include "editor/EditorButton.h"

#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "editor/LargeEditorDialog.h"
#include "editor/EditorText.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitButton.h"
#include "kit/KitDialog.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "kit/KitTopWindow.h"
#include "support/DialogTemplates.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace modelyard {
namespace {

// A modal dialog holding one text field and the button that edits it, wired together as the tests
// need them. It has no parent window, and both controls are built from the dialog's own template.
class FieldDialog : public KitModalDialog {
public:
    FieldDialog() : KitModalDialog(nullptr, ResId(9902)), field(this, ResId(1)), larger(this, ResId(1))
    {
        // Comes after the member initialisers, because field and larger are still read from the
        // dialog's resource while they are constructed.
        KitResourceManager::instance().releaseResource(*this);
        // The button knows nothing of the field until this call; a button without it has nothing
        // to edit, which a test below relies on.
        larger.setEditorControl(&field);
    }

    EditorControl field;
    EditorButton larger;
};

// Counts the field's notifications, so a test can tell one change reported once from the same
// change reported several times.
struct ModifiedLog {
    void onModified(EditorControl*) { ++count; }
    int count = 0;
};

// The temporary files of the external editor go to a folder of the test.
class ScopedTemporaryFolder {
public:
    ScopedTemporaryFolder()
    {
        // The pointer from getenv may go stale once setenv changes the variable, so the value is
        // copied into previous_ before the new one is set.
        const char* previous = std::getenv("TMPDIR");
        previous_ = previous ? previous : "";
        // Kept apart from the text, so that the destructor can tell a variable that was unset from
        // one that had a value, and remove it again instead of setting it.
        hadPrevious_ = previous != nullptr;
        setenv("TMPDIR", folder.path().c_str(), 1);
    }
    // The body runs before the members are destroyed, so TMPDIR stops naming the folder before the
    // folder object itself goes.
    ~ScopedTemporaryFolder()
    {
        if (hadPrevious_)
            setenv("TMPDIR", previous_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

    // Counts the entries directly in the folder, by the distance from the first to the end
    // iterator. Zero after an edit shows that no temporary file was left behind.
    std::size_t fileCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.path()),
                                                      std::filesystem::directory_iterator()));
    }

    TestFolder folder;

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

class EditorButtonTest : public testing::Test {
protected:
    // The templates are declared before the dialog and so are in place when FieldDialog's
    // constructor loads template 9902. Swapping the two members would build the dialog first.
    EditorButtonTest() : templates_(std::string(MODELYARD_TEST_DATA) + "/dialogs")
    {
        // Set before the handler is attached, so this first text cannot reach the log and
        // modified.count starts at zero.
        dialog.field.setText(KitString("old text"));
        dialog.field.setModifiedHandler(Delegate::to<&ModifiedLog::onModified>(&modified));
    }
    // The external editor command is shared by the whole program, so a test that set one would
    // otherwise change what a click does in the next test.
    ~EditorButtonTest() override { clearExternalEditor(); }

    KitString caption() const { return dialog.larger.button().text(); }

    // Opens the larger editor: a frame of its own, with no modal run.
    EditorFrame& openLargeEditor()
    {
        // Any modal run during the click fails the test here. The runner ends with this function,
        // so a later ScriptedUser can answer the questions asked when the frame closes.
        KitScopedModalRunner runner([](KitModal&) -> std::uint16_t {
            ADD_FAILURE() << "the larger editor runs no dialog";
            return 0;
        });
        dialog.larger.click();
        EXPECT_NE(dialog.larger.largeEditor(), nullptr);
        // The frame belongs to the button's side, not to the caller. The reference is good until
        // the editor closes, after which largeEditor() gives null.
        return *dialog.larger.largeEditor();
    }

    ScopedDialogTemplates templates_;
    FieldDialog dialog;
    ModifiedLog modified;
};

TEST_F(EditorButtonTest, TakesItsCaptionFromTheTemplate)
{
    EXPECT_EQ(caption(), KitString("..."));
    EXPECT_EQ(dialog.larger.position(), Point16(320, 10));
    EXPECT_EQ(dialog.larger.button().size(), Size16(40, 24));
    EXPECT_EQ(dialog.larger.editorControl(), &dialog.field);
    EXPECT_TRUE(dialog.larger.isIdle());
}

TEST_F(EditorButtonTest, WithoutAFieldItBeepsAndOpensNothing)
{
    // No setEditorControl follows, so this button has no field, unlike dialog.larger.
    EditorButton alone(&dialog, std::uint32_t(0));
    // The count runs on for the whole application, so the test compares with the value before the
    // click and not with a fixed number.
    int beeps = KitApplication::instance()->beepCount();
    KitScopedModalRunner runner([](KitModal&) -> std::uint16_t { return 1; });
    alone.click();
    EXPECT_EQ(KitApplication::instance()->beepCount(), beeps + 1);
    EXPECT_EQ(runner.runCount(), 0);
    // With nothing open there is nothing to refuse, so a dialog holding such a button can still
    // close.
    EXPECT_TRUE(alone.closeEditor());
}

TEST_F(EditorButtonTest, TheLargerEditorGetsACopyAndKeepingItsTextBringsItBack)
{
    // These are set before the click so that the new frame can be checked for having taken them
    // over from the field and the button.
    dialog.field.setPlaceholderMenu(5);
    dialog.field.setDisplayToggle(true);
    dialog.larger.setEditorTitle(KitString("Operation body"));
    EditorFrame& editor = openLargeEditor();
    EXPECT_EQ(editor.view()->text(), "old text");
    EXPECT_EQ(editor.title(), KitString("Operation body"));
    EXPECT_EQ(editor.helpId(), 55);
    EXPECT_EQ(editor.parent(), &dialog.field);
    EXPECT_TRUE(editor.isShown());
    EXPECT_EQ(editor.placeholderMenu(), 5);
    EXPECT_TRUE(editor.displayToggle());
    // While the larger editor holds the text the field is disabled, so the two copies cannot be
    // edited side by side. The changed caption marks the same state.
    EXPECT_FALSE(dialog.field.isEnabled());
    EXPECT_FALSE(dialog.larger.isIdle());
    EXPECT_EQ(caption(), StringCatalog::kitText(12045));
    // A second click brings it to the front and opens nothing more.
    dialog.larger.click();
    EXPECT_EQ(dialog.larger.largeEditor(), &editor);
    // The cursor of the new editor is at the start of the text, so the typed character goes in
    // front: "old text" becomes ">old text".
    editor.view()->onKey(KeyInput('>', KitKeyCode(0, 0)));
    // Closing it asks; Yes keeps the text, which goes back to the field.
    ScriptedUser user;
    // The answer has to be queued before close(), which runs the box and returns after it is
    // answered.
    user.answer(MessageBoxButton::yes);
    EXPECT_TRUE(editor.close());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::query);
    EXPECT_EQ(dialog.field.getText(), KitString(">old text"));
    EXPECT_TRUE(dialog.field.isModified());
    // The text comes back as a single change, so the handler runs once for the whole edit.
    EXPECT_EQ(modified.count, 1);
    EXPECT_TRUE(dialog.field.isEnabled());
    EXPECT_TRUE(dialog.larger.isIdle());
    EXPECT_EQ(caption(), KitString("..."));
    EXPECT_EQ(dialog.larger.largeEditor(), nullptr);
}

TEST_F(EditorButtonTest, DroppingTheLargerEditorsTextLeavesTheFieldAsItWas)
{
    struct Case {
        const char* what;
        bool edited;
        MessageBoxButton answer;
    };
    // Both cases share one dialog. This works because each pass must leave the button idle and the
    // field at "old text", which is what the next pass starts from.
    for (const Case& c : {Case{"unchanged", false, MessageBoxButton::ok}, Case{"No", true, MessageBoxButton::no}}) {
        SCOPED_TRACE(c.what);
        EditorFrame& editor = openLargeEditor();
        if (c.edited)
            editor.view()->onKey(KeyInput('x', KitKeyCode(0, 0)));
        // A new user in each pass, so boxes starts empty. In the unchanged case no box appears and
        // the queued answer is not used.
        ScriptedUser user;
        user.answer(c.answer);
        EXPECT_TRUE(editor.close());
        EXPECT_EQ(user.boxes.size(), c.edited ? 1u : 0u);
        EXPECT_EQ(dialog.field.getText(), KitString("old text"));
        EXPECT_FALSE(dialog.field.isModified());
        EXPECT_TRUE(dialog.field.isEnabled());
        EXPECT_EQ(caption(), KitString("..."));
    }
}

TEST_F(EditorButtonTest, CloseEditorAsksTheLargerEditorAndTakesItsTextBack)
{
    // An idle button agrees at once: true means that the dialog may go on closing.
    EXPECT_TRUE(dialog.larger.closeEditor());  // idle
    EditorFrame& editor = openLargeEditor();
    editor.view()->setText("kept");
    // The modified mark is what makes closing ask; an unmodified editor closes without a box, as
    // the test above shows.
    editor.view()->markModified();
    ScriptedUser user;
    // Cancel: the larger editor stays, and so does the dialog.
    user.answer(MessageBoxButton::cancel);
    // False tells the caller to stay open. The same frame must still be there, with its text, for
    // the second attempt.
    EXPECT_FALSE(dialog.larger.closeEditor());
    EXPECT_FALSE(dialog.larger.isIdle());
    EXPECT_EQ(dialog.larger.largeEditor(), &editor);
    user.answer(MessageBoxButton::yes);
    EXPECT_TRUE(dialog.larger.closeEditor());
    EXPECT_TRUE(dialog.larger.isIdle());
    EXPECT_EQ(dialog.field.getText(), KitString("kept"));
    // The cancelled attempt must not have reported a change, so the count is one after both calls.
    EXPECT_EQ(modified.count, 1);
    EXPECT_TRUE(dialog.field.isEnabled());
}

TEST_F(EditorButtonTest, AButtonThatGoesTakesItsOpenLargerEditorWithIt)
{
    EditorControl other(&dialog, std::uint32_t(0));
    // Held by a pointer so that the button can be destroyed in the middle of the test while its
    // field and the dialog live on.
    auto button = std::make_unique<EditorButton>(&dialog, std::uint32_t(0));
    button->setEditorControl(&other);
    button->click();
    ASSERT_NE(button->largeEditor(), nullptr);
    EditorManager& manager = EditorManager::instance();
    // Read after the click, so it includes the larger editor's own view. Destroying the button
    // must take exactly that one away.
    std::int32_t views = manager.viewCount();
    button.reset();
    EXPECT_EQ(manager.viewCount(), views - 1);
    EXPECT_EQ(other.getText(), KitString(""));
}

TEST_F(EditorButtonTest, TheLargerEditorTemplateHoldsItsControls)
{
    // The dialog form of the larger editor, built directly here to check its template without
    // running it.
    LargeEditorDialog editor(&dialog);
    EXPECT_TRUE(editor.ok.isFromResource());
    EXPECT_TRUE(editor.cancel.isFromResource());
    EXPECT_TRUE(editor.editor.isShown());
    EXPECT_GT(editor.editor.size().getWidth(), 400);
    EXPECT_EQ(editor.position(), centredOnScreen(editor.size()));
    EXPECT_FALSE(editor.holdsResource());
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        // The runner sees the modal base type; the cast proves that the dialog run is the larger
        // editor and not some message box.
        EXPECT_NE(dynamic_cast<LargeEditorDialog*>(modal.modalDialog()), nullptr);
        return 2;
    });
    // The result of the modal run is handed through unchanged: the runner returns 2 and the caller
    // gets 2.
    EXPECT_EQ(openLargeEditorDialog(&dialog), 2);
    EXPECT_EQ(runner.runCount(), 1);
}

TEST_F(EditorButtonTest, TheExternalEditorGetsTheTextInAFileAndASecondClickTakesItBack)
{
    // Must exist before the click, because the click creates the temporary file and TMPDIR has to
    // name the test's folder by then.
    ScopedTemporaryFolder temporary;
    // The standard command "true" ends at once and leaves its file alone, so whatever is in the
    // file afterwards was put there by the button or by the test.
    setExternalEditor(KitString("true"));
    ASSERT_TRUE(externalEditorEnabled());
    dialog.larger.click();
    ASSERT_FALSE(dialog.larger.isIdle());
    // Copied now, as the path is still needed after the second click, when the edit is over and
    // the file should be gone.
    std::string file = dialog.larger.externalFile();
    ASSERT_FALSE(file.empty());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the path begins with the folder's path.
    EXPECT_EQ(file.rfind(temporary.folder.path(), 0), 0u);
    EXPECT_EQ(readTextFile(file), "old text");
    EXPECT_FALSE(dialog.field.isEnabled());
    EXPECT_EQ(caption(), StringCatalog::kitText(12045));

    // Stands for the user saving in the external editor. The second click then reads the file,
    // since the button is no longer idle.
    writeTextFile(file, "edited outside");
    dialog.larger.click();
    EXPECT_EQ(dialog.field.getText(), KitString("edited outside"));
    EXPECT_TRUE(dialog.field.isModified());
    EXPECT_TRUE(dialog.field.isEnabled());
    EXPECT_TRUE(dialog.larger.isIdle());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(temporary.fileCount(), 0u);
}

TEST_F(EditorButtonTest, CloseEditorTakesTheExternalEditorsFileBack)
{
    ScopedTemporaryFolder temporary;
    setExternalEditor(KitString("true"));
    dialog.larger.click();
    writeTextFile(dialog.larger.externalFile(), "from outside");
    // Closing does the work of the second click: it reads the file, sets the field once and
    // removes the file.
    EXPECT_TRUE(dialog.larger.closeEditor());
    EXPECT_EQ(dialog.field.getText(), KitString("from outside"));
    EXPECT_EQ(modified.count, 1);
    EXPECT_EQ(temporary.fileCount(), 0u);
}

// The message box runs of a click, each as its text.
std::vector<std::string> errorsOfClick(EditorButton& button)
{
    std::vector<std::string> texts;
    // The lambda writes into texts by reference, so texts is declared first and outlives the
    // runner.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        // Other kinds of modal are answered with 1 as well but are not recorded, so the size of
        // the result counts message boxes alone.
        if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
            texts.emplace_back(box->textControl().text().chars());
            EXPECT_EQ(box->helpId(), 3235);
        }
        return 1;
    });
    button.click();
    return texts;
}

TEST_F(EditorButtonTest, AnExternalEditorThatDoesNotStartLeavesNoFileAndSaysSo)
{
    ScopedTemporaryFolder temporary;
    // Each command has to fail in the same way for the user: one box with the same text, and no
    // file left. The button is idle again after each pass, so the next click starts a new attempt
    // and does not take a file back.
    for (const char* command : {"", "no-such-editor-program-here", "\"unclosed"}) {
        SCOPED_TRACE(command);
        setExternalEditor(KitString(command));
        std::vector<std::string> errors = errorsOfClick(dialog.larger);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], StringCatalog::kitText(12300).chars());
        EXPECT_TRUE(dialog.larger.isIdle());
        EXPECT_TRUE(dialog.field.isEnabled());
        EXPECT_EQ(temporary.fileCount(), 0u);
    }
}

TEST_F(EditorButtonTest, ATextThatCannotBeReadBackKeepsTheFieldAndTellsWhereTheFileIs)
{
    ScopedTemporaryFolder temporary;
    setExternalEditor(KitString("true"));
    dialog.larger.click();
    std::string file = dialog.larger.externalFile();
    // The editor left something too large to read back.
    writeTextFile(file, std::string(70000, 'x'));
    std::vector<std::string> errors = errorsOfClick(dialog.larger);
    ASSERT_EQ(errors.size(), 1u);
    // The box names the full path, as the file now holds the only copy of the outside edit.
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_EQ(dialog.field.getText(), KitString("old text"));
    EXPECT_FALSE(dialog.field.isModified());
    // Unlike a successful return, this one keeps the file, so the edit is not lost although the
    // button is idle again and the field can be used.
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(dialog.larger.isIdle());
    EXPECT_TRUE(dialog.field.isEnabled());
}

TEST_F(EditorButtonTest, TheExternalEditorSettingIsProgramWide)
{
    // No button takes part here: these free functions hold one command for the program. Setting a
    // command switches the external editor on, and clearing it switches it off and drops the
    // command.
    setExternalEditor(KitString());
    EXPECT_TRUE(externalEditorEnabled());
    setExternalEditor(KitString("vi -n"));
    EXPECT_EQ(externalEditorCommand(), KitString("vi -n"));
    clearExternalEditor();
    EXPECT_FALSE(externalEditorEnabled());
    EXPECT_EQ(externalEditorCommand(), KitString());
}

}  // namespace
}  // namespace modelyard
