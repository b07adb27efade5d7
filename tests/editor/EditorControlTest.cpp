// The editor field: its text, its modified state and handler, files, read-only
// fields and the keys it leaves to its dialog.
#include "editor/EditorControl.h"
#include "editor/EditorView.h"

#include "kit/KitButton.h"
#include "kit/KitDialog.h"
#include "kit/KitTextField.h"
#include "kit/KitTopWindow.h"
#include "support/DialogTemplates.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

class FieldDialog : public KitModalDialog {
public:
    FieldDialog() : KitModalDialog(nullptr, ResId(9902)), field(this, ResId(1)), fixed(this, ResId(2)), ok(this, ResId(1))
    {
        KitResourceManager::instance().releaseResource(*this);
    }

    EditorControl field;
    EditorControl fixed;
    KitOkButton ok;
};

// Types the characters into the field's view as keys.
void type(EditorControl& field, const char* text)
{
    for (const char* c = text; *c; ++c)
        field.view()->onKey(KeyInput(*c, KitKeyCode(0, 0)));
}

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

    EditorControl missing(&dialog, ResId(9));
    EXPECT_FALSE(missing.isShown());
    missing.setText(KitString("still works"));
    EXPECT_EQ(missing.getText(), KitString("still works"));
}

TEST_F(EditorControlTest, SetTextReplacesTheWholeTextAndLeavesTheFieldUnmodified)
{
    ModifiedLog log;
    dialog.field.setModifiedHandler(Delegate::to<&ModifiedLog::onModified>(&log));
    dialog.field.setText(KitString("first\r\nsecond"));
    EXPECT_EQ(dialog.field.getText(), KitString("first\nsecond"));
    EXPECT_FALSE(dialog.field.isModified());
    EXPECT_EQ(log.count, 0);
}

TEST_F(EditorControlTest, TypingReportsTheChangeToModifiedOnce)
{
    ModifiedLog log;
    EXPECT_FALSE(dialog.field.setModifiedHandler(Delegate::to<&ModifiedLog::onModified>(&log)).isSet());
    type(dialog.field, "typed");
    type(dialog.field, " more");
    EXPECT_TRUE(dialog.field.isModified());
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.last, &dialog.field);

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
    dialog.fixed.setText(KitString("shown"));
    type(dialog.fixed, "changed");
    EXPECT_EQ(dialog.fixed.getText(), KitString("shown"));
    EXPECT_FALSE(dialog.fixed.isModified());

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
    dialog.field.setText(KitString());
    ASSERT_TRUE(dialog.field.loadFile(path.c_str()));
    EXPECT_EQ(dialog.field.getText(), KitString("line one\nline two"));
    EXPECT_FALSE(dialog.field.loadFile(folder.file("missing.txt").c_str()));
    EXPECT_EQ(dialog.field.getText(), KitString("line one\nline two"));
    EXPECT_FALSE(dialog.field.saveFile(folder.file("no/such/folder.txt").c_str()));
}

TEST_F(EditorControlTest, ReturnPressesTheDefaultButtonAndTabMovesOn)
{
    dialog.show();
    dialog.field.setText(KitString("one"));
    // With Ctrl the key stays with the view: a line break.
    dialog.field.onKeyInput(KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, KeyCodeScheme::ctrl)));
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_EQ(dialog.field.getText(), KitString("\none"));
    dialog.field.setText(KitString("one"));
    dialog.field.onKeyInput(KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, 0)));
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_EQ(dialog.endCode(), 1);
    EXPECT_EQ(dialog.field.getText(), KitString("one"));

    dialog.field.onKeyInput(KeyInput('\t', KitKeyCode(KeyCodeScheme::tab, 0)));
    EXPECT_EQ(dialog.field.getText(), KitString("one"));
}

TEST_F(EditorControlTest, TheHostKeepsTheViewSettingsOfTheField)
{
    EditorHost& host = dialog.field.host();
    host.setDisplayToggle(true);
    host.setPlaceholderMenu(7);
    ModifiedLog lookup;
    host.setWordLookupHandler(Delegate(&lookup, nullptr));
    EditorControl copy(&dialog, std::uint32_t(0));
    copy.copySettingsFrom(host);
    EXPECT_TRUE(copy.displayToggle());
    EXPECT_EQ(copy.placeholderMenu(), 7);
    EXPECT_EQ(copy.wordLookupHandler().object(), &lookup);
    EXPECT_FALSE(copy.isReadOnly());
    EditorControl readOnly(&dialog, EditorControl::readOnlyStyle);
    EXPECT_TRUE(readOnly.isReadOnly());
}

}  // namespace
}  // namespace modelyard
