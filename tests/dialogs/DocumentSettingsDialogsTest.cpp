// The document's settings dialogs as the user meets them through the document's
// commands: what OK writes back, that Cancel leaves the document as it was, the
// carrying of changed default texts into the items, and a screenshot of each.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "model/SourceModule.h"
#include "dialogs/DefaultTextsDialog.h"
#include "dialogs/DocumentOptionDialogs.h"
#include "dialogs/DocumentSettings.h"
#include "dialogs/DocumentTextDialogs.h"
#include "dialogs/GenerationPathsDialog.h"
#include "dialogs/GenerationTextsDialog.h"
#include "dialogs/ItemOrderDialog.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <utility>
#include <set>
#include <sstream>
#include <string>

namespace modelyard {
namespace {

// Drives the settings commands and dialogs from a user's side, without waiting for input. A
// command opens its dialog modally, the fixture's runner catches the run and passes the dialog to
// the test's answer function, and that function edits controls and clicks a button; the test then
// reads the document. Message boxes are answered by the runner, which keeps their texts in boxes.
// The answer must be set before a command runs. Some tests build a dialog directly instead, to
// look at it while it is still open. The second profile is shared by the tests, unlike the
// documents.
template <std::size_t Size>
std::string text(const FixedText<Size>& field)
{
    return field.chars;
}

// The second overload lets the checks treat fixed and dynamic texts alike.
std::string text(const DynString& field)
{
    return field.chars();
}

// Every field these dialogs edit, and the modified flag.
std::string fingerprint(ProjectDocument& d)
{
    std::ostringstream out;
    // The int casts print the flags as digits even where their type is a character type. Add a
    // field here when a dialog starts to edit it, or a Cancel that changes it goes unnoticed.
    out << int(d.genOptionA()) << int(d.genOptionB()) << int(d.genOptionC()) << int(d.emitOptionFlag()) << '|'
        << int(d.newLinkFlag()) << d.newLinkAccess() << int(d.schemaOptionFlag()) << '|' << text(d.pathTextA())
        << '|' << text(d.pathTextB()) << '|' << text(d.altPathTextA()) << '|' << text(d.altPathTextB()) << '|'
        << text(d.outputDirB()) << '|' << text(d.fileExtB()) << '|' << text(d.infoTextA()) << '|'
        << text(d.infoTextC()) << text(d.infoTextD()) << text(d.infoTextE()) << text(d.infoTextF())
        << text(d.infoTextG()) << text(d.infoTextH()) << '|' << text(d.extraTextA()) << '|' << text(d.extraTextB())
        << '|' << text(d.documentTitle()) << '|' << text(d.newModuleText()) << text(d.newClassTextA())
        << text(d.newClassTextB()) << text(d.newMemberTextA()) << text(d.newMemberTextB())
        << text(d.fifthDefaultText()) << '|' << text(d.outputPathA()) << text(d.outputPathB())
        << text(d.outputPathC()) << text(d.outputPathD()) << text(d.outputPathE()) << text(d.outputPathF()) << '|'
        << d.isAutosaveOn() << d.autosaveMinutes() << d.autosaveRetryMinutes() << d.isAutosaveAsking()
        << d.isBackupOnSave() << d.backupCount() << '|' << d.isModified();
    return out.str();
}

std::string profileValue()
{
    KitProfile& profile = *Application::instance().secondProfile();
    // Keys are read from the section selected last, so the section is chosen before every access.
    profile.selectSection(StringCatalog::kitText(SettingTextsDialog::profileSectionText));
    return profile.readKey(StringCatalog::kitText(SettingTextsDialog::profileKeyText)).chars();
}

void setProfileValue(const char* value)
{
    KitProfile& profile = *Application::instance().secondProfile();
    profile.selectSection(StringCatalog::kitText(SettingTextsDialog::profileSectionText));
    profile.writeKey(StringCatalog::kitText(SettingTextsDialog::profileKeyText), KitString(value));
}

// Setting the text from code is not typing, so the modified flag is raised by hand to make the
// editor look as if the user had changed it.
void typeInto(EditorControl& editor, const char* typed)
{
    editor.setText(KitString(typed));
    editor.setModified(true);
}

// Provides a main window, an empty document and a runner that stands in for the user in modal
// runs.
class DocumentSettingsDialogsTest : public testing::Test {
protected:
    DocumentSettingsDialogsTest()
        : main(nullptr, ResId(MainWindow::resourceId)), runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              // Message boxes are sorted out first, so an answer function never sees one. The cast
              // yields null for a null dialog, which then falls through to the failure below.
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  boxes.push_back(box->textControl().text().chars());
                  // Every box is answered with 1, whatever buttons it offers.
                  return 1;
              }
              // A test that sets no answer thereby states that no dialog but a message box may
              // run.
              if (!dialog || !answer) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              answer(*dialog);
              // An answer that leaves the dialog open makes the run return 0.
              return dialog->isEnded() ? dialog->endCode() : 0;
          })
    {
        main.setPosSize(Point16(40, 30), Size16(900, 700));
        Application::instance().setMainWindow(&main);
    }
    // Unregisters the window while the member still exists.
    ~DocumentSettingsDialogsTest() override { Application::instance().setMainWindow(nullptr); }

    // The tests keep only the plain pointer and do not delete the class; it was handed to the
    // document.
    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }

    MainWindow main;
    ProjectDocument document;
    // Called once per modal dialog, also for one opened from inside another, so it may be entered
    // again before it has returned.
    std::function<void(KitDialog&)> answer;
    // Message box texts in the order they appeared. Nothing empties the list between runs; a test
    // that loops clears it itself.
    std::vector<std::string> boxes;

private:
    // Declared last so that it is destroyed first: its function captures this and uses answer and
    // boxes, which must outlive it.
    KitScopedModalRunner runner_;
};

using Buttons = std::pair<KitButton*, KitButton*>;

// Works for any dialog with members okButton1 and cancelButton2. The order of the pair matters: OK
// is first, Cancel second.
template <class Dialog>
Buttons endButtons(Dialog& dialog)
{
    return {&dialog.okButton1, &dialog.cancelButton2};
}

template <class Dialog>
Dialog& as(KitDialog& dialog)
{
    auto* typed = dynamic_cast<Dialog*>(&dialog);
    EXPECT_TRUE(typed) << "another dialog ran";
    // The expectation only records the failure. A reference cannot be null, so the throw is what
    // stops the answer from going on with the wrong dialog.
    if (!typed)
        throw std::runtime_error("another dialog ran");
    return *typed;
}

TEST_F(DocumentSettingsDialogsTest, OkWritesTheEditsBackAndCancelLeavesTheDocumentAsItWas)
{
    struct Case {
        // Names the case in failure messages and also the screenshot, hence the resource number in
        // front and a suffix where one dialog appears twice.
        const char* name;
        // May be null; otherwise it puts the fresh document into the state that the case needs.
        std::function<void(ProjectDocument&)> prepare;
        std::function<void(ProjectDocument&, KitWindow*)> run;
        // Edits the dialog, then answers its OK and Cancel buttons.
        std::function<Buttons(KitDialog&)> edit;
        // Runs after OK only. For Cancel the fingerprint comparison covers all the cases alike.
        std::function<void(ProjectDocument&)> check;
        // The autosave and backup settings are kept with the window layout only.
        bool modifies = true;
    };
    const Case cases[] = {
        {"304-GenerationOptionsDialog", nullptr,
         [](ProjectDocument& d, KitWindow* w) { editGenerationOptions(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<GenerationOptionsDialog>(dialog);
             d.checkBox409.click();
             d.checkBox8995.click();
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             // Two boxes were clicked but all four options are checked, so a value written to the
             // wrong option shows up.
             EXPECT_EQ(d.genOptionB(), 1);
             EXPECT_EQ(d.genOptionC(), 1);
             EXPECT_EQ(d.genOptionA(), 1);
             EXPECT_EQ(d.emitOptionFlag(), 0);
         }},
        {"300-DocumentFlagsDialog", nullptr,
         [](ProjectDocument& d, KitWindow* w) { editClassReferenceOptions(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<DocumentFlagsDialog>(dialog);
             d.checkBox494.click();
             d.radioButton641.click();
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_EQ(d.newLinkFlag(), 1);
             EXPECT_EQ(d.newLinkAccess(), 0);
         }},
        {"9010-ClassReferencesDialog", [](ProjectDocument& d) { d.setFlavourC(true); },
         [](ProjectDocument& d, KitWindow* w) { editClassReferenceOptions(d, w); },
         [](KitDialog& dialog) {
             // The command is the same as in the case before; setFlavourC(true) makes it open this
             // dialog instead of DocumentFlagsDialog.
             auto& d = as<ClassReferencesDialog>(dialog);
             EXPECT_TRUE(d.checkBox9011.isChecked()) << "the option shows inverted";
             d.radioButton8817.click();
             // The box is the negation of schemaOptionFlag: it starts checked for 0, and
             // unchecking it stores 1.
             d.checkBox9011.click();
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_EQ(d.newLinkAccess(), 2);
             EXPECT_EQ(d.schemaOptionFlag(), 1);
         }},
        {"288-GenerationPathsDialog", nullptr, [](ProjectDocument& d, KitWindow* w) { editGenerationPaths(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<GenerationPathsDialog>(dialog);
             d.editField599.enterText(KitString("lists.tpl"));
             d.editField533.enterText(KitString("lists.txt"));
             d.editField471.enterText(KitString("generated"));
             d.editField473.enterText(KitString(".cc"));
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_EQ(text(d.pathTextA()), "lists.tpl");
             EXPECT_EQ(text(d.pathTextB()), "lists.txt");
             // Compared with a new document's value, so the check does not depend on what the
             // default text is. The alternative pair must stay untouched while option 763 is not
             // set.
             EXPECT_EQ(text(d.altPathTextA()), text(ProjectDocument().altPathTextA()));
             EXPECT_EQ(text(d.outputDirB()), "generated");
             EXPECT_EQ(text(d.fileExtB()), ".cc");
             // profileText() reaches the same two settings by index: 3 gives the directory and 4
             // the extension.
             EXPECT_EQ(text(d.profileText(3)), "generated");
             EXPECT_EQ(text(d.profileText(4)), ".cc");
         }},
        {"288-GenerationPathsDialog-store", [](ProjectDocument& d) { d.setOption763(1); },
         [](ProjectDocument& d, KitWindow* w) { editGenerationPaths(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<GenerationPathsDialog>(dialog);
             // With option 763 set to 1 the same two fields edit the alternative texts, so these
             // land in altPathTextA and altPathTextB while pathTextA keeps its default.
             d.editField599.enterText(KitString("second.nam"));
             d.editField533.enterText(KitString("first.nam"));
             d.editField473.enterText(KitString(""));
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_EQ(text(d.altPathTextA()), "second.nam");
             EXPECT_EQ(text(d.altPathTextB()), "first.nam");
             EXPECT_EQ(text(d.pathTextA()), text(ProjectDocument().pathTextA()));
             // An empty extension is accepted and stored as empty, not replaced by the default.
             EXPECT_EQ(text(d.fileExtB()), "");
         }},
        {"292-SettingTextsDialog", nullptr, [](ProjectDocument& d, KitWindow* w) { editThreeTexts(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<SettingTextsDialog>(dialog);
             d.editField548.enterText(KitString("make"));
             // This field alone is not kept in the document: its text goes to the second profile,
             // which is why the check reads profileValue().
             d.editField549.enterText(KitString("g++"));
             d.editField550.enterText(KitString("third"));
             d.editField555.enterText(KitString("eighth"));
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_EQ(text(d.infoTextA()), "make");
             EXPECT_EQ(text(d.infoTextC()), "third");
             EXPECT_EQ(text(d.infoTextH()), "eighth");
             EXPECT_EQ(profileValue(), "g++");
         }},
        {"290-DescriptionTextsDialog", nullptr,
         [](ProjectDocument& d, KitWindow* w) { editDescriptionTexts(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<DescriptionTextsDialog>(dialog);
             d.editField508.enterText(KitString("Orders"));
             typeInto(d.editorField579, "What the model holds");
             typeInto(d.editorField580, "Line one\nline two");
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_EQ(text(d.documentTitle()), "Orders");
             EXPECT_EQ(text(d.extraTextA()), "What the model holds");
             // The editor's single line feed is stored as carriage return and line feed, so a
             // comparison with the typed text would fail.
             EXPECT_EQ(text(d.extraTextB()), "Line one\r\nline two");
         }},
        {"306-GenerationTextsDialog", nullptr, [](ProjectDocument& d, KitWindow* w) { editClassText(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<GenerationTextsDialog>(dialog);
             d.editField390.enterText(KitString("first.tpl"));
             d.editField385.enterText(KitString("classes.txt"));
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_EQ(text(d.outputPathA()), "first.tpl");
             EXPECT_EQ(text(d.outputPathF()), "classes.txt");
         }},
        {"305-DefaultTextsDialog", nullptr, [](ProjectDocument& d, KitWindow* w) { editDefaultTexts(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<DefaultTextsDialog>(dialog);
             // All the default texts share one editor, and the radio buttons choose which one it
             // shows. The first text goes to the slot shown on opening, the module text; each
             // click must put the current text away before loading the next.
             typeInto(d.editorField481, "// module");
             d.radioButton398.click();
             typeInto(d.editorField481, "A class.");
             d.radioButton391.click();
             typeInto(d.editorField481, "A type.");
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_EQ(text(d.newModuleText()), "// module");
             EXPECT_EQ(text(d.newClassTextA()), "A class.");
             EXPECT_EQ(text(d.fifthDefaultText()), "A type.");
         }},
        {"8966-DocumentOptionsDialog", [](ProjectDocument& d) { d.setOption753(0); },
         [](ProjectDocument& d, KitWindow* w) { editDocumentOptions(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<DocumentOptionsDialog>(dialog);
             d.spinField1.enterText(KitString("30"));
             // One step up from the initial 3 gives the 4 that the check expects.
             d.spinField8994.spinUp();
             // Option 753 was set to 0 beforehand, because with 1 this click brings up a warning
             // and the test ends by requiring that no box appeared.
             d.radioButton2.click();
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             EXPECT_FALSE(d.isAutosaveOn());
             // The interval is stored although autosave was switched off in the same run; the
             // backup count behaves differently, as a later test shows.
             EXPECT_EQ(d.autosaveMinutes(), 30);
             EXPECT_EQ(d.autosaveRetryMinutes(), 4);
         },
         false},
        {"9108-BackupSettingsDialog", nullptr, [](ProjectDocument& d, KitWindow* w) { editBackupSettings(d, w); },
         [](KitDialog& dialog) {
             auto& d = as<BackupSettingsDialog>(dialog);
             d.editField1.enterText(KitString("12"));
             return endButtons(d);
         },
         [](ProjectDocument& d) {
             // The switch is not touched here, so OK must carry the value on through unchanged.
             EXPECT_TRUE(d.isBackupOnSave());
             EXPECT_EQ(d.backupCount(), 12);
         },
         false},
    };
    // The second profile's value is there already: only the edit could change it.
    setProfileValue("cc");
    std::set<std::string> shot;
    for (const Case& c : cases) {
        // Both runs start from a new document, but the profile carries over: the OK run of the
        // setting texts leaves "g++" behind. The Cancel check therefore compares with the value
        // read just before the run.
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? " OK" : " Cancel"));
            ProjectDocument target;
            if (c.prepare)
                c.prepare(target);
            // Preparing may itself mark the document as modified. Clearing the flag makes it
            // report the command's effect alone.
            target.setModified(false);
            const std::string before = fingerprint(target);
            const std::string profileBefore = profileValue();
            // Without this a command that opened no dialog would pass as a successful Cancel.
            bool ran = false;
            answer = [&](KitDialog& dialog) {
                ran = true;
                const Buttons buttons = c.edit(dialog);
                // Taken after the edits and before the click, so the picture shows the filled-in
                // dialog while it is still open.
                if (ok && shot.insert(c.name).second) {
                    EXPECT_TRUE(writeScreenshot(dialog, c.name));
                }
                (ok ? buttons.first : buttons.second)->click();
                EXPECT_TRUE(dialog.isEnded());
            };
            c.run(target, &main);
            EXPECT_TRUE(ran);
            if (ok) {
                c.check(target);
                // The autosave and backup cases expect false here even though their values did
                // change.
                EXPECT_EQ(target.isModified(), c.modifies);
            } else {
                EXPECT_EQ(fingerprint(target), before);
                EXPECT_EQ(profileValue(), profileBefore);
            }
        }
    }
    // None of the edits is invalid, so a message box in any of the runs is a failure.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentSettingsDialogsTest, TheSettingTextsDialogWritesTheProfileDefaultWhenTheValueIsEmpty)
{
    setProfileValue("");
    answer = [](KitDialog& dialog) {
        auto& d = as<SettingTextsDialog>(dialog);
        // The default is already in the field when the dialog opens, before anything is typed.
        EXPECT_EQ(std::string(d.editField549.text().chars()),
                  StringCatalog::text(SettingTextsDialog::profileDefaultText).chars());
        d.cancelButton2.click();
    };
    editThreeTexts(document, &main);
    // The default is in the profile in spite of the Cancel, while the document is not marked as
    // modified.
    EXPECT_EQ(profileValue(), StringCatalog::text(SettingTextsDialog::profileDefaultText).chars());
    EXPECT_FALSE(document.isModified());
}

// The module order is the document's as soon as the order dialog ends with OK.
TEST_F(DocumentSettingsDialogsTest, ModulesReorderedInTheSettingTextsDialogStayAfterCancel)
{
    // Three modules exist in the end, but the default one is not listed for ordering, so the
    // dialog offers two rows.
    SourceModule* fallback = document.ensureDefaultModule();
    auto* first = new SourceModule(document, "first");
    auto* second = new SourceModule(document, "second");
    answer = [&](KitDialog& dialog) {
        // The answer is entered twice: the button 429 clicked below opens the order dialog, whose
        // run comes back here while the outer call is still in progress.
        if (auto* order = dynamic_cast<ItemOrderDialog*>(&dialog)) {
            ASSERT_EQ(order->list().rowCount(), 2) << "the default module is not offered";
            // Row 0 is "first"; button 613 moves it down one place, which turns first, second into
            // second, first.
            order->list().setRowSelectedAt(0, true);
            order->pushButton613.click();
            order->okButton1.click();
            return;
        }
        auto& texts = as<SettingTextsDialog>(dialog);
        texts.pushButton429.click();
        // Cancels the outer dialog only after the inner one has ended with OK, which is the order
        // of events under test.
        texts.cancelButton2.click();
    };
    editThreeTexts(document, &main);
    std::vector<SourceModule*> modules;
    // advance() returns the current item and steps on, so the loop header has no step of its own.
    for (ItemListIter it(document.modules()); it.valid();)
        modules.push_back(static_cast<SourceModule*>(it.advance()));
    // The default module keeps its place at the head, and only the two offered modules have
    // changed places.
    EXPECT_EQ(modules, (std::vector<SourceModule*>{fallback, second, first}));
}

// A changed default reaches exactly the items that hold the old one unchanged,
// and stamps the modules of those items; the others keep their texts.
TEST_F(DocumentSettingsDialogsTest, AChangedDefaultTextReachesTheItemsThatStillHoldTheOldOne)
{
    document.setNewClassTextA("Old class");
    document.setNewMemberTextB("Old member");
    document.setNewModuleText("Old module");
    auto* module = new SourceModule(document, "orders");
    module->setText("Old module");
    auto* other = new SourceModule(document, "other");
    // Differs from the default by the trailing space alone. The whole text must match, so this
    // module must keep its text, and so must the class "Line" below.
    other->setText("Old module ");
    auto* order = makeClass("Order");
    order->setModule(module);
    order->setComment("Old class");
    auto* line = makeClass("Line");
    line->setComment("Old class ");
    ClassMember* member = makeMember(order, "count", 1);
    member->setSecondComment("Old member");
    ClassMember* kept = makeMember(line, "price", 1);
    // A text of its own, which no change of the default may overwrite.
    kept->setSecondComment("Other");

    struct Edit {
        // Index of the default text as slotButton() takes it: 0 is the module text, 1 the class
        // comment and 4 the second member comment.
        std::size_t slot;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        // The texts expected in the items once the case has run, one for each item created above.
        std::string module, other, order, line, member, kept;
        // The cases share one document and build on each other: the third turns the comment of
        // Order into "New class", and the fourth expects to find it so. Reordering them means
        // adjusting the expected texts.
        bool modified;
    } cases[] = {
        {"nothing changed", {}, "Old module", "Old module ", "Old class", "Old class ", "Old member", "Other", false},
        {"a default edited and restored", {{1, "New"}, {1, "Old class"}}, "Old module", "Old module ", "Old class",
         "Old class ", "Old member", "Other", false},
        {"class comments", {{1, "New class"}}, "Old module", "Old module ", "New class", "Old class ", "Old member",
         "Other", true},
        {"member second comments and the module text",
         {{4, "New member"}, {0, "New module"}},
         "New module", "Old module ", "New class", "Old class ", "New member", "Other", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for every case, so the flag checked at the end belongs to this case. An edit that
        // is taken back must leave it false, which shows that the final texts are compared with
        // the old ones.
        document.setModified(false);
        answer = [&](KitDialog& dialog) {
            auto& d = as<DefaultTextsDialog>(dialog);
            for (const Edit& edit : c.edits) {
                d.slotButton(edit.slot).click();
                EXPECT_EQ(d.currentSlot(), edit.slot);
                typeInto(d.editorField481, edit.text);
            }
            // A slot shown and left again keeps its edit.
            d.slotButton(5).click();
            d.okButton1.click();
        };
        editDefaultTexts(document, &main);
        // Each pair of checks sets an item that held the old default against one that did not.
        EXPECT_EQ(text(module->text()), c.module);
        EXPECT_EQ(text(other->text()), c.other);
        EXPECT_EQ(text(order->comment()), c.order);
        EXPECT_EQ(text(line->comment()), c.line);
        EXPECT_EQ(text(member->secondComment()), c.member);
        EXPECT_EQ(text(kept->secondComment()), c.kept);
        EXPECT_EQ(document.isModified(), c.modified);
    }
    // Besides the items, the defaults themselves must have changed, so that new items start with
    // the new texts.
    EXPECT_EQ(text(document.newModuleText()), "New module");
    EXPECT_EQ(text(document.newMemberTextB()), "New member");
}

TEST_F(DocumentSettingsDialogsTest, TheAutosaveIntervalsAreCheckedAndCorrectedToTheBound)
{
    // A message is the catalogue text followed directly by the bound that was broken, such as "5"
    // or "60".
    auto says = [](std::uint32_t text, const char* bound) {
        return std::string(StringCatalog::text(text).chars()) + bound;
    };
    struct Case {
        bool on;
        const char* minutes;
        const char* retry;
        // The message expected; empty means that OK accepts the values and ends the dialog.
        std::string shown;
        // The field contents after OK. The rejected value is replaced by the nearest bound: 61
        // minutes become 60, and a retry of 0 becomes 1. Text that is no number, like "ten", is
        // treated as too small and becomes 5.
        const char* minutesAfter;
        const char* retryAfter;
    } cases[] = {
        {true, "4", "3", says(DocumentOptionsDialog::tooSmallText, "5"), "5", "3"},
        {true, "61", "3", says(DocumentOptionsDialog::tooLargeText, "60"), "60", "3"},
        {false, "3", "3", says(DocumentOptionsDialog::tooSmallText, "5"), "5", "3"},
        {true, "5", "0", says(DocumentOptionsDialog::tooSmallText, "1"), "5", "1"},
        {true, "60", "61", says(DocumentOptionsDialog::tooLargeText, "60"), "60", "60"},
        {true, "ten", "3", says(DocumentOptionsDialog::tooSmallText, "5"), "5", "3"},
        {true, "5", "60", "", "5", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minutes) + " " + c.retry);
        boxes.clear();
        // Keeps the warning about switching off out of boxes in the one case that clicks the off
        // button. That case also shows that the interval is checked with autosave off.
        document.setOption753(0);
        // Built directly and not run modally, so a rejected dialog stays open and its corrected
        // fields can be read.
        DocumentOptionsDialog dialog(&main, document);
        (c.on ? dialog.radioButton1 : dialog.radioButton2).click();
        dialog.checkBox8704.setChecked(true);
        dialog.spinField1.setText(KitString(c.minutes));
        dialog.spinField8994.setText(KitString(c.retry));
        dialog.okButton1.click();
        EXPECT_EQ(boxes, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
        // A rejected OK corrects the field but leaves the dialog open, and the user has to confirm
        // again.
        EXPECT_EQ(dialog.isEnded(), c.shown.empty());
        EXPECT_EQ(std::string(dialog.spinField1.text().chars()), c.minutesAfter);
        EXPECT_EQ(std::string(dialog.spinField8994.text().chars()), c.retryAfter);
    }
    // Only the last case is accepted, so these are its values; the rejected ones wrote nothing
    // that could remain.
    EXPECT_EQ(document.autosaveMinutes(), 5);
    EXPECT_EQ(document.autosaveRetryMinutes(), 60);
}

TEST_F(DocumentSettingsDialogsTest, TheAutosaveArrowsGoRoundAndTheControlsFollowTheSwitches)
{
    DocumentOptionsDialog dialog(&main, document);
    struct Case {
        // A pointer to member lets one table serve both spin fields of the same dialog.
        KitSpinField DocumentOptionsDialog::* field;
        std::int32_t start;
        bool up;
        std::int32_t after;
    } cases[] = {
        {&DocumentOptionsDialog::spinField1, 60, true, 5},    {&DocumentOptionsDialog::spinField1, 5, false, 60},
        {&DocumentOptionsDialog::spinField1, 10, true, 11},   {&DocumentOptionsDialog::spinField8994, 1, false, 60},
        {&DocumentOptionsDialog::spinField8994, 60, true, 1},
    };
    dialog.radioButton1.click();
    // setChecked() is not a click, so updateEnabling() has to be called afterwards to bring the
    // fields in line with the switches.
    dialog.checkBox8704.setChecked(true);
    dialog.updateEnabling();
    for (const Case& c : cases) {
        KitSpinField& field = dialog.*c.field;
        field.setValue(c.start);
        // Past a bound the arrows go to the other end: the interval runs from 5 to 60, so up from
        // 60 gives 5, while the retry time starts at 1, so down from 1 gives 60.
        c.up ? field.spinUp() : field.spinDown();
        EXPECT_EQ(field.value(), c.after) << c.start;
    }
    EXPECT_TRUE(dialog.spinField8994.isEnabled());
    // Unchecking the box disables the retry time only; the interval depends on the autosave
    // switch.
    dialog.checkBox8704.click();
    EXPECT_FALSE(dialog.spinField8994.isEnabled());
    EXPECT_TRUE(dialog.spinField1.isEnabled());

    // Switching autosave off while deletions are confirmed warns first.
    boxes.clear();
    // This value is what triggers the warning; the other tests that switch autosave off set it to
    // 0 first.
    document.setOption753(1);
    dialog.radioButton2.click();
    EXPECT_EQ(boxes, std::vector<std::string>{StringCatalog::text(DocumentOptionsDialog::turnOffWarningText).chars()});
    // The runner answered the box with 1, after which the switch takes effect and disables the
    // interval and the box alike.
    EXPECT_FALSE(dialog.spinField1.isEnabled());
    EXPECT_FALSE(dialog.checkBox8704.isEnabled());
}

TEST_F(DocumentSettingsDialogsTest, TheBackupCountMustBeANumberFromOneTo999EvenWithBackupsOff)
{
    struct Case {
        const char* typed;
        // False clicks the off button before OK. The empty text is refused even then, whereas 999,
        // the upper bound, is accepted either way.
        bool on;
        bool accepted;
    } cases[] = {
        {"0", true, false}, {"1000", true, false}, {"12a", true, false}, {"", false, false},
        {"-5", true, false}, {"1", true, true},     {"999", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        // Starts switched on with a count of 10, so the field is enabled and can be typed into.
        BackupSettingsDialog dialog(&main, true, 10);
        dialog.editField1.enterText(KitString(c.typed));
        // Done after typing, because switching off disables the field.
        if (!c.on)
            dialog.radioButton2.click();
        EXPECT_EQ(dialog.editField1.isEnabled(), c.on);
        dialog.okButton1.click();
        EXPECT_EQ(dialog.isEnded(), c.accepted);
        // A refusal must come with a message, and an accepted value without one.
        EXPECT_EQ(boxes.empty(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.isOn(), c.on);
            // atoi() will do here, since the accepted texts consist of digits only.
            EXPECT_EQ(dialog.value(), std::atoi(c.typed));
        }
    }
    // Switched off, the count stays as it was.
    answer = [](KitDialog& d) {
        auto& backups = as<BackupSettingsDialog>(d);
        backups.editField1.enterText(KitString("7"));
        backups.radioButton2.click();
        backups.okButton1.click();
    };
    // The dialog itself would report the typed 7, just as it reports 999 above when switched off.
    // It is the command that stores the switch and leaves the document's 20 alone.
    document.setBackupCount(20);
    editBackupSettings(document, &main);
    EXPECT_FALSE(document.isBackupOnSave());
    EXPECT_EQ(document.backupCount(), 20);
}

TEST_F(DocumentSettingsDialogsTest, TheToolCommandCannotBeConfirmedEmpty)
{
    ToolCommandDialog dialog(&main);
    // The field starts empty, so OK must be disabled from the beginning and not only after the
    // first edit.
    EXPECT_FALSE(dialog.okButton1.isEnabled());
    dialog.editField534.enterText(KitString("make all"));
    EXPECT_TRUE(dialog.okButton1.isEnabled());
    dialog.editField534.enterText(KitString(""));
    EXPECT_FALSE(dialog.okButton1.isEnabled());
    // Setting the text from code has to update the button as well, not only the user's typing.
    dialog.setText(KitString("make"));
    EXPECT_TRUE(dialog.okButton1.isEnabled());
    // The dialog was never run, so the picture is taken directly and not from an answer function.
    EXPECT_TRUE(writeScreenshot(dialog, "289-ToolCommandDialog"));
}

}  // namespace
}  // namespace modelyard
