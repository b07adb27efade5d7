// The editor field: its text, its modified state and handler, files, read-only
// fields and the keys it leaves to its dialog.
#include "editor/EditorControl.h"
#include "editor/EditorKeyHook.h"
#include "editor/EditorView.h"

#include "kit/KitButton.h"
#include "kit/KitDialog.h"
#include "kit/KitTextField.h"
#include "kit/KitTopWindow.h"
#include "support/DialogTemplates.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// A modal dialog built from template 9902 with the controls the tests drive. The base is
// constructed first and the members follow in the order they are declared, so the dialog can
// already serve as parent when each control is handed this.
class FieldDialog : public KitModalDialog {
public:
    FieldDialog() : KitModalDialog(nullptr, ResId(9902)), field(this, ResId(1)), fixed(this, ResId(2)), ok(this, ResId(1))
    {
        // The body runs after the member initialisers, so the template is let go only once the
        // three controls have been built from it.
        KitResourceManager::instance().releaseResource(*this);
    }

    EditorControl field;
    EditorControl fixed;
    KitOkButton ok;
};

// Types the characters into the field's view as keys.
void type(EditorControl& field, const char* text)
{
    // The key code is zero, so only the character counts. The key goes straight to the view's
    // onKey, past the field's own onKeyInput and the key hook.
    for (const char* c = text; *c; ++c)
        field.view()->onKey(KeyInput(*c, KitKeyCode(0, 0)));
}

// Counts the calls of the modified handler and keeps the control from the last one, so a test can
// tell both how often and for which field it ran.
struct ModifiedLog {
    void onModified(EditorControl* control)
    {
        ++count;
        last = control;
    }
    int count = 0;
    EditorControl* last = nullptr;
};

class EditorControlTest : public testing::Test {
protected:
    EditorControlTest() : templates_(std::string(MODELYARD_TEST_DATA) + "/dialogs") {}

    // Declared before the dialog, so the template folder is in place when the dialog's constructor
    // looks for template 9902, and it goes away only after the dialog.
    ScopedDialogTemplates templates_;
    FieldDialog dialog;
};

TEST_F(EditorControlTest, TakesItsPlaceFromTheTemplateAndItsViewFillsIt)
{
    EXPECT_TRUE(dialog.field.isShown());
    EXPECT_EQ(dialog.field.position(), Point16(10, 10));
    EXPECT_EQ(dialog.field.size(), Size16(300, 200));
    ASSERT_FALSE(dialog.field.viewFailed());
    EXPECT_EQ(dialog.field.view()->window(), &dialog.field);
    EXPECT_EQ(dialog.field.view()->family(), 0);
    EXPECT_FALSE(dialog.field.displayToggle());
    EXPECT_EQ(dialog.field.dialogParent(), &dialog);

    // The template has nothing to place for number 9. The control stays hidden, but it still takes
    // and returns text.
    EditorControl missing(&dialog, ResId(9));
    EXPECT_FALSE(missing.isShown());
    missing.setText(KitString("still works"));
    EXPECT_EQ(missing.getText(), KitString("still works"));
}

TEST_F(EditorControlTest, SetTextReplacesTheWholeTextAndLeavesTheFieldUnmodified)
{
    ModifiedLog log;
    // The handler is set before the text, so the count of 0 below shows that setText does not
    // report a modification.
    dialog.field.setModifiedHandler(Delegate::to<&ModifiedLog::onModified>(&log));
    // The text goes in with a carriage return and line feed and comes back with the line feed
    // alone.
    dialog.field.setText(KitString("first\r\nsecond"));
    EXPECT_EQ(dialog.field.getText(), KitString("first\nsecond"));
    EXPECT_FALSE(dialog.field.isModified());
    EXPECT_EQ(log.count, 0);
}

TEST_F(EditorControlTest, TypingReportsTheChangeToModifiedOnce)
{
    ModifiedLog log;
    // Setting a handler returns the one it replaces, which is unset the first time.
    EXPECT_FALSE(dialog.field.setModifiedHandler(Delegate::to<&ModifiedLog::onModified>(&log)).isSet());
    type(dialog.field, "typed");
    type(dialog.field, " more");
    EXPECT_TRUE(dialog.field.isModified());
    // Ten characters were typed, but only the first turned the field from unmodified to modified,
    // so there is one report.
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.last, &dialog.field);

    // Clearing the state arms the report again: the five characters of the next word take the
    // count from 1 to 2, not to 6.
    dialog.field.clearModified();
    EXPECT_FALSE(dialog.field.isModified());
    type(dialog.field, "again");
    EXPECT_EQ(log.count, 2);
    EXPECT_EQ(dialog.field.modifiedHandler().object(), &log);
}

TEST_F(EditorControlTest, ReadOnlyStyleRefusesEveryEdit)
{
    EXPECT_TRUE(dialog.fixed.isReadOnly());
    EXPECT_FALSE(dialog.field.isReadOnly());
    // Read-only holds back typing, not the program: setText still changes the text, and the typed
    // keys after it do not.
    dialog.fixed.setText(KitString("shown"));
    type(dialog.fixed, "changed");
    EXPECT_EQ(dialog.fixed.getText(), KitString("shown"));
    EXPECT_FALSE(dialog.fixed.isModified());

    // The same refusal, switched on at run time for a field whose style allows edits.
    dialog.field.setReadOnly(true);
    type(dialog.field, "changed");
    EXPECT_FALSE(dialog.field.isModified());
}

TEST_F(EditorControlTest, SavesAndLoadsFiles)
{
    TestFolder folder;
    std::string path = folder.file("text.txt");
    dialog.field.setText(KitString("line one\nline two"));
    ASSERT_TRUE(dialog.field.saveFile(path.c_str()));
    // Empties the field first, so the text compared below can only have come from the file.
    dialog.field.setText(KitString());
    ASSERT_TRUE(dialog.field.loadFile(path.c_str()));
    EXPECT_EQ(dialog.field.getText(), KitString("line one\nline two"));
    // What cannot be a field's text leaves the text as it was.
    writeTextFile(folder.file("long.txt"), std::string(65535, 'x'));
    // Four kinds of refusal: no file, a folder, a device that never reaches an end, and a file one
    // byte too long. Reading the device until its end would never return, so the load has to stop
    // by itself.
    for (const std::string& refused : {folder.file("missing.txt"), folder.path(), std::string("/dev/zero"),
                                       folder.file("long.txt")}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(dialog.field.loadFile(refused.c_str()));
        EXPECT_EQ(dialog.field.getText(), KitString("line one\nline two"));
    }
    // The limit from the other side: 65534 bytes load in full, while the 65535 bytes above were
    // refused.
    writeTextFile(folder.file("longest.txt"), std::string(65534, 'x'));
    ASSERT_TRUE(dialog.field.loadFile(folder.file("longest.txt").c_str()));
    EXPECT_EQ(dialog.field.getText().length(), 65534);
    // The parent folders do not exist, so the file cannot be created and the save returns false.
    EXPECT_FALSE(dialog.field.saveFile(folder.file("no/such/folder.txt").c_str()));
}

TEST_F(EditorControlTest, ReturnPressesTheDefaultButtonAndTabMovesOn)
{
    dialog.show();
    dialog.field.setText(KitString("one"));
    // With Ctrl the key stays with the view: a line break.
    dialog.field.onKeyInput(KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, KeyCodeScheme::ctrl)));
    EXPECT_FALSE(dialog.isEnded());
    // The break lands before the text because setText leaves the cursor at the start.
    EXPECT_EQ(dialog.field.getText(), KitString("\none"));
    dialog.field.setText(KitString("one"));
    // Without Ctrl the field passes the key to its dialog: the OK button ends it with code 1, and
    // no line break reaches the text.
    dialog.field.onKeyInput(KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, 0)));
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_EQ(dialog.endCode(), 1);
    EXPECT_EQ(dialog.field.getText(), KitString("one"));

    // A Tab given to the field is not typed as a character, so the text stays as it was.
    dialog.field.onKeyInput(KeyInput('\t', KitKeyCode(KeyCodeScheme::tab, 0)));
    EXPECT_EQ(dialog.field.getText(), KitString("one"));
}

TEST_F(EditorControlTest, TheHostKeepsTheViewSettingsOfTheField)
{
    EditorHost& host = dialog.field.host();
    host.setDisplayToggle(true);
    host.setPlaceholderMenu(7);
    ModifiedLog lookup;
    // Only the object of this delegate is set. That is enough to recognise the handler in the
    // copy, and nothing here calls it.
    host.setWordLookupHandler(Delegate(&lookup, nullptr));
    // The cast makes the zero a style with no bits set, the same kind of argument as readOnlyStyle
    // below.
    EditorControl copy(&dialog, std::uint32_t(0));
    copy.copySettingsFrom(host);
    EXPECT_TRUE(copy.displayToggle());
    EXPECT_EQ(copy.placeholderMenu(), 7);
    EXPECT_EQ(copy.wordLookupHandler().object(), &lookup);
    EXPECT_FALSE(copy.isReadOnly());
    EditorControl readOnly(&dialog, EditorControl::readOnlyStyle);
    EXPECT_TRUE(readOnly.isReadOnly());
}

// What the hook sends to the field that owns it.
struct HookLog : EditorKeyHookOwner {
    // Stores a copy of the key, so it can still be examined after the hook has returned.
    void onHookKey(const KeyInput& key) override { keys.push_back(key); }
    std::vector<KeyInput> keys;
};

TEST(EditorKeyHookTest, KeepsTheKeysADialogWouldTakeForTheFieldWithTheFocus)
{
    using K = KeyCodeScheme;
    // One key message and what should become of it. The code and the held modifiers are listed
    // apart and joined for the message; sentCode and sentCharacter matter only when the key is
    // kept.
    struct Case {
        const char* what;
        KitKeyMessage::Kind kind;
        std::uint16_t code;
        std::uint16_t held;
        char character;
        bool kept;
        std::uint16_t sentCode;
        char sentCharacter;
    };
    const Case cases[] = {
        // Ctrl alone keeps Return and Tab; they go on without the bit, which
        // the field adds back from the held modifiers.
        {"Ctrl+Return", KitKeyMessage::keyDown, K::returnKey, K::ctrl, '\r', true, K::returnKey, '\r'},
        {"Ctrl+Tab", KitKeyMessage::keyDown, K::tab, K::ctrl, '\t', true, K::tab, '\t'},
        {"Return", KitKeyMessage::keyDown, K::returnKey, 0, '\r', false, 0, 0},
        {"Tab", KitKeyMessage::keyDown, K::tab, 0, '\t', false, 0, 0},
        {"Ctrl+Shift+Return", KitKeyMessage::keyDown, K::returnKey, K::ctrl | K::shift, '\r', false, 0, 0},
        {"Ctrl+Alt+Return", KitKeyMessage::keyDown, K::returnKey, K::ctrl | K::alt, '\r', false, 0, 0},
        {"Ctrl+Return released", KitKeyMessage::keyUp, K::returnKey, K::ctrl, '\r', false, 0, 0},
        // With Alt: characters that are not letters or digits, and the cursor keys.
        {"Alt+-", KitKeyMessage::keyDown, 0, K::alt, '-', true, K::alt, '-'},
        {"Alt+Shift+_", KitKeyMessage::keyDown, 0, K::alt | K::shift, '_', true, K::alt | K::shift, '_'},
        {"Alt+A", KitKeyMessage::keyDown, K::letter('a'), K::alt, 'a', false, 0, 0},
        {"Alt+7", KitKeyMessage::keyDown, K::digit(7), K::alt, '7', false, 0, 0},
        {"Alt+control character", KitKeyMessage::keyDown, 0, K::alt, '\x1f', false, 0, 0},
        {"Alt+Left", KitKeyMessage::keyDown, K::left, K::alt, 0, true, K::left | K::alt, 0},
        {"Alt+Shift+Page Down", KitKeyMessage::keyDown, K::pageDown, K::alt | K::shift, 0, true,
         K::pageDown | K::alt | K::shift, 0},
        {"Alt+Backspace", KitKeyMessage::keyDown, K::backspace, K::alt, 0, true, K::backspace | K::alt, 0},
        {"Alt+F3", KitKeyMessage::keyDown, K::function(3), K::alt, 0, true, K::function(3) | K::alt, 0},
        {"Alt+F4", KitKeyMessage::keyDown, K::function(4), K::alt, 0, false, 0, 0},
        {"Alt+Delete", KitKeyMessage::keyDown, K::deleteKey, K::alt, 0, false, 0, 0},
        {"Left", KitKeyMessage::keyDown, K::left, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookLog owner;
        // Each case needs its own install and removal. An owner left in place would keep the hook,
        // and the next case's log would stay empty.
        installEditorKeyHook(&owner);
        KitKeyMessage message{c.kind, KitKeyCode(c.code, c.held), c.character, 1};
        EXPECT_EQ(editorKeyHook(message), c.kept);
        // The modifiers are tracked for each message, also for those the hook does not keep, such
        // as the released Ctrl+Return.
        EXPECT_EQ(editorKeyHookModifiers(), c.held);
        ASSERT_EQ(owner.keys.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            // Alt stays in the code that is sent and Ctrl does not: Alt+Left arrives as left with
            // the alt bit, Ctrl+Return as the bare return key.
            EXPECT_EQ(owner.keys[0].keyCode().value(), c.sentCode);
            EXPECT_EQ(owner.keys[0].character(), c.sentCharacter);
        }
        removeEditorKeyHook();
    }
}

TEST(EditorKeyHookTest, TheFirstOwnerKeepsTheHookAndWithoutOneNothingIsKept)
{
    HookLog first;
    HookLog second;
    KitKeyMessage ctrlReturn{KitKeyMessage::keyDown, KitKeyCode(KeyCodeScheme::returnKey, KeyCodeScheme::ctrl), '\r', 1};
    EXPECT_FALSE(editorKeyHook(ctrlReturn));
    installEditorKeyHook(&first);
    // A second install does not replace the owner, so the key below reaches the first log alone.
    installEditorKeyHook(&second);
    EXPECT_EQ(editorKeyHookOwner(), &first);
    EXPECT_TRUE(editorKeyHook(ctrlReturn));
    EXPECT_EQ(first.keys.size(), 1u);
    EXPECT_TRUE(second.keys.empty());
    // A release of Ctrl clears it as it comes.
    EXPECT_FALSE(editorKeyHook(KitKeyMessage{KitKeyMessage::keyUp, KitKeyCode(0, 0), 0, 1}));
    EXPECT_EQ(editorKeyHookModifiers(), 0);
    removeEditorKeyHook();
    EXPECT_EQ(editorKeyHookOwner(), nullptr);
    EXPECT_FALSE(editorKeyHook(ctrlReturn));
}

TEST_F(EditorControlTest, TheKitsDialogFilterHandsTheKeptKeysToTheFieldsView)
{
    dialog.show();
    dialog.field.setText(KitString("one"));
    // The calls below name the base class, so they skip the field's own onKeyInput and take the
    // kit's route through the dialog filter, where the hook is asked.
    installEditorKeyHook(&dialog.field);
    // Typed into the field as the user would: Ctrl+Return is a line break
    // in the view, which sees Return with Ctrl.
    dialog.field.KitControlWindow::onKeyInput(
        KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, KeyCodeScheme::ctrl)));
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_EQ(dialog.field.getText(), KitString("\none"));
    // The hook saw the key on its way (only it tracks the modifiers).
    EXPECT_EQ(editorKeyHookModifiers(), KeyCodeScheme::ctrl);
    // Return alone still presses the default button.
    dialog.field.KitControlWindow::onKeyInput(KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, 0)));
    // Return without Ctrl is not kept by the hook, so the filter gives it to the dialog and the
    // text gains no second break.
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_EQ(dialog.field.getText(), KitString("\none"));
    removeEditorKeyHook();
}

TEST_F(EditorControlTest, ANewFieldOrALostFocusTakesTheHookAway)
{
    installEditorKeyHook(&dialog.field);
    {
        EditorControl other(&dialog, std::uint32_t(0));
        // Constructing another field was enough to drop the hook, even though a different field
        // owned it.
        EXPECT_EQ(editorKeyHookOwner(), nullptr);
        installEditorKeyHook(&other);
    }
    // A field that goes takes the hook with it.
    EXPECT_EQ(editorKeyHookOwner(), nullptr);
    installEditorKeyHook(&dialog.fixed);
    // Called directly in place of a real change of focus; the field gives up the hook it owns.
    dialog.fixed.onFocusLost();
    EXPECT_EQ(editorKeyHookOwner(), nullptr);
}

}  // namespace
}  // namespace modelyard
