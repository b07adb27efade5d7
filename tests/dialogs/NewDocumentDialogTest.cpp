// The new-document dialog as a user meets it: the proposed names, the template
// list, the file it writes and reads back, the files it never writes over, its
// failures, the settings buttons on the new document and Cancel; and command 8609.
#include "app/AppCommands.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "model/SourceModule.h"
#include "dialogs/DocumentOptionDialogs.h"
#include "dialogs/DocumentTextDialogs.h"
#include "dialogs/GenerationPathsDialog.h"
#include "dialogs/ModulePropertiesDialog.h"
#include "dialogs/NewDocumentDialog.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "model/ModelClass.h"
#include "support/OpenDocuments.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"
#include "views/EntityDiagramView.h"
#include "views/GraphDiagramView.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Runs the new-document dialog and the command that opens it against real files, then checks the
// controls, the document made and what can be read back from disk. Modal runs do not wait for a
// person: the fixture's runner feeds queued paths to file dialogs and queued buttons to message
// boxes, and hands other dialogs to the test's answer function. Tests must therefore fill these
// before the click that needs them, and read the recorded boxes afterwards. Each test works in its
// own folder, made the current one, while the template folder, the program profile and the main
// window are shared and put in order by the fixture.
struct Shown {
    std::string text;
    std::int32_t helpId;
    bool operator==(const Shown&) const = default;
};

// Found by the test library through the argument's namespace; a failed comparison then shows the
// text and help id instead of raw bytes.
void PrintTo(const Shown& shown, std::ostream* out)
{
    *out << '"' << shown.text << "\" " << shown.helpId;
}

// Builds the expected message from the same catalog text and path as the dialog, so the tests do
// not repeat its wording.
std::string fileText(const std::string& path, std::uint32_t textId)
{
    return fileMessageText(path.c_str(), textId).chars();
}

// Sets up the process-wide state the dialog reads and takes it down again in the destructor. The
// answers to modal runs are plain members that a test fills in.
class NewDocumentDialogTest : public testing::Test {
protected:
    NewDocumentDialogTest()
        : main(nullptr, ResId(MainWindow::resourceId)), runner_([this](KitModal& modal) -> std::uint16_t {
              // The kind is checked first because the cast below it is unchecked.
              if (modal.modalKind() == KitModalKind::fileDialog) {
                  auto& dialog = static_cast<KitFileDialog&>(modal);
                  // Taking the front of an empty queue would be undefined, so an unplanned file
                  // dialog is reported and given up with 0.
                  if (paths.empty()) {
                      ADD_FAILURE() << "an unexpected file dialog";
                      return 0;
                  }
                  dialog.choosePath(KitFileEntry(KitString(paths.front().c_str())));
                  paths.pop_front();
                  return 1;
              }
              KitDialog* dialog = modal.modalDialog();
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  // The box shows its lines with CR LF.
                  boxes.push_back({box->textControl().text().withLineEnds(KitLineEnd::lf).chars(), box->helpId()});
                  // With nothing queued, OK is pressed. A test that cares about the answer has to
                  // queue a button for every box it expects.
                  MessageBoxButton button = buttons.empty() ? MessageBoxButton::ok : buttons.front();
                  if (!buttons.empty())
                      buttons.pop_front();
                  EXPECT_TRUE(box->button(button)) << boxes.back().text;
                  // A box without the wanted button is already reported as a failure; returning
                  // here avoids a call through a null pointer.
                  if (!box->button(button))
                      return 0;
                  box->button(button)->click();
                  return box->endCode();
              }
              // A dialog that no test announced is a failure, not something to be quietly closed.
              if (!dialog || !answer) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              answer(*dialog);
              // The answer may leave its dialog open, and such a run counts as 0.
              return dialog->isEnded() ? dialog->endCode() : 0;
          })
    {
        main.setPosSize(Point16(40, 30), Size16(900, 700));
        Application::instance().setMainWindow(&main);
        // The current folder belongs to the whole process, so it is kept here and restored in the
        // destructor. The dialog proposes its file name in that folder.
        startFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        std::filesystem::create_directories(templates());
        // The last chosen template is kept in the profile and would be selected at the start of
        // the next test; this resets it to none.
        remember(StringCatalog::text(NewDocumentDialog::noTemplateText).chars());
    }
    // Documents and dialogs go first, while the main window still exists. The current folder is
    // restored before the members are destroyed, so the test folder is no longer in use when it
    // goes, and the application lets go of the main window before that is destroyed.
    ~NewDocumentDialogTest() override
    {
        discardOpenDocuments();
        AppDialog::deleteOpenDialogs();
        std::filesystem::remove_all(templates());
        std::filesystem::current_path(startFolder);
        Application::instance().setMainWindow(nullptr);
    }

    // The folder the program itself uses, not one inside the test folder. The destructor removes
    // it with all its contents.
    static std::string templates() { return templateFolder().nativePath(); }
    // Writes the choice where the dialog looks for it. The section has to be selected before the
    // key is written.
    static void remember(const char* name)
    {
        KitProfile& profile = *Application::instance().programProfile();
        profile.selectSection(StringCatalog::kitText(NewDocumentDialog::profileSectionText));
        profile.writeKey(StringCatalog::kitText(NewDocumentDialog::profileKeyText), KitString(name));
    }
    // A template of flavour B with one class, saved into the template folder under
    // its title, which the template index then holds.
    void makeTemplate(const char* name, const char* title)
    {
        ProjectDocument source;
        // Differs from the document a dialog makes by default, so a test can tell that the content
        // came from the template.
        source.setFlavourB(true);
        source.documentTitle().assign(title);
        auto* order = new ModelClass(&source);
        source.addItem(order);
        order->setName("Order");
        // A bare file name with no folder; the test of the OK button checks that the file of this
        // name is copied next to the new document.
        source.pathTextA().assign("lists.tpl");
        // On failure this leaves only the helper, and the calling test goes on without its
        // template.
        ASSERT_TRUE(saveProjectFile(source, &main, (templates() + "/" + name).c_str()));
    }
    static std::vector<std::string> entries(NewDocumentDialog& dialog)
    {
        std::vector<std::string> texts;
        for (std::uint16_t i = 0; i < dialog.listBox9110.entryCount(); ++i)
            texts.emplace_back(dialog.listBox9110.entryText(i).chars());
        return texts;
    }
    static void choose(NewDocumentDialog& dialog, std::uint16_t position)
    {
        dialog.listBox9110.selectPos(position);
        // The handler is called by hand after the position is set, so the dialog takes in the
        // choice as it would after a user's click.
        dialog.onTemplateSelect(nullptr);
    }
    static void nameFile(NewDocumentDialog& dialog, const std::string& path)
    {
        dialog.editField8829.enterText(KitString(path.c_str()));
    }
    // The model file read back into a document of its own.
    struct ReadBack {
        // Belongs to the caller, because reading fills an existing document, and the caller goes
        // on looking at it.
        ProjectDocument document;
        bool opened = false;
    };
    void readBack(const std::string& path, ReadBack& into)
    {
        into.opened = openModelFile(into.document, path.c_str(), &main);
    }

    // Declared first among the members, so it is destroyed last.
    MainWindow main;
    TestFolder folder;
    std::filesystem::path startFolder;
    std::function<void(KitDialog&)> answer;
    std::vector<Shown> boxes;
    std::deque<MessageBoxButton> buttons;
    std::deque<std::string> paths;

private:
    // Declared last, since its function uses the members above. It is still active while the
    // destructor's body runs, so a box raised by discarding documents is answered too.
    KitScopedModalRunner runner_;
};

TEST_F(NewDocumentDialogTest, TheProposedNameIsTheFirstFreeOneAndKeepsItsLength)
{
    // The fourth case has a gap: with only model01 present the answer is model00, so the search
    // starts from the bottom and not after the highest name.
    struct Case {
        std::vector<std::string> existing;
        const char* proposed;
    } cases[] = {
        {{}, "model00.mod"},
        {{"model00"}, "model01.mod"},
        {{"model00", "model01", "model02"}, "model03.mod"},
        {{"model01"}, "model00.mod"},
        {{"model00", "model01", "model02", "model03", "model04", "model05", "model06", "model07", "model08",
          "model09"},
         "model10.mod"},
    };
    for (const Case& c : cases) {
        // A folder of its own for each case, so files of earlier cases do not count. What is in
        // the files does not matter, only that they exist.
        TestFolder here;
        for (const std::string& name : c.existing)
            writeTextFile(here.file(name + ".mod"), "x");
        EXPECT_EQ(std::string(proposeNewFileName(KitFileEntry(KitString(here.path().c_str()))).text().chars()),
                  here.file(c.proposed));
    }
    // Past two digits the counter takes a third character of the name.
    TestFolder full;
    // Takes model00 to model99, so the next number is 100. The name stays eight characters long by
    // giving up the "l": model99 is followed by mode100.
    for (int i = 0; i < 100; ++i)
        writeTextFile(full.file("model" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".mod"), "x");
    EXPECT_EQ(std::string(proposeNewFileName(KitFileEntry(KitString(full.path().c_str()))).text().chars()),
              full.file("mode100.mod"));

    NewDocumentDialog dialog(&main);
    // The test folder is current and empty, so the dialog proposes the first name there, with the
    // full path.
    EXPECT_EQ(std::string(dialog.editField8829.text().chars()), folder.file("model00.mod"));
}

TEST_F(NewDocumentDialogTest, TheTemplateListShowsTitlesAndTheChoiceDecidesWhatCanBeSet)
{
    makeTemplate("orders.mod", "Order model");
    makeTemplate("plain.mod", "");
    // The name contains the same " - " that separates name and title in the list. The choice must
    // still come back as "x - y.mod" and not as "x".
    makeTemplate("x - y.mod", "");
    writeTextFile(templates() + "/notes.txt", "not a template");
    NewDocumentDialog dialog(&main);
    const std::string none = StringCatalog::text(NewDocumentDialog::noTemplateText).chars();
    // The entry for no template comes first and the text file is left out. A template without a
    // title shows its file name alone. The cases below choose by these positions.
    EXPECT_EQ(entries(dialog), (std::vector<std::string>{none, "orders.mod - Order model", "plain.mod", "x - y.mod"}));
    EXPECT_EQ(dialog.listBox9110.selectedPos(), 0);
    EXPECT_TRUE(dialog.radioButton8830.isChecked());
    EXPECT_TRUE(dialog.checkBox753.isChecked());
    EXPECT_TRUE(dialog.checkBox8837.isChecked());
    EXPECT_TRUE(dialog.checkBox8831.isChecked());
    EXPECT_FALSE(dialog.checkBox8833.isChecked());

    // Controls for what a template decides by itself; they are usable only while no template is
    // chosen.
    std::vector<KitWindow*> decided = {&dialog.radioButton8830, &dialog.radioButton9030, &dialog.checkBox784,
                                       &dialog.checkBox8612,    &dialog.pushButton408,   &dialog.pushButton414,
                                       &dialog.pushButton8834};
    // Position 0 comes second on purpose, so the controls are seen to be enabled again after they
    // were disabled.
    struct Case {
        std::uint16_t position;
        const char* chosen;
        bool enabled;
    } cases[] = {{1, "orders.mod", false}, {0, "", true}, {2, "plain.mod", false}, {3, "x - y.mod", false}};
    for (const Case& c : cases) {
        choose(dialog, c.position);
        EXPECT_EQ(std::string(dialog.chosenTemplate().chars()), c.chosen);
        for (KitWindow* control : decided)
            EXPECT_EQ(control->isEnabled(), c.enabled) << c.chosen;
        EXPECT_TRUE(dialog.checkBox753.isEnabled());
    }
    choose(dialog, 1);
    EXPECT_TRUE(writeScreenshot(dialog, "8827-NewDocumentDialog"));
}

TEST_F(NewDocumentDialogTest, OkWritesTheTemplateIntoANewFileThatReadsBackAndIsRememberedNextTime)
{
    makeTemplate("orders.mod", "Order model");
    writeTextFile(templates() + "/lists.tpl", "the template text\n");
    // Taken before the dialog runs, to show later that creating a document left the template
    // untouched.
    const std::string templateBytes = readTextFile(templates() + "/orders.mod");
    const std::string target = folder.file("shop.mod");
    {
        // The dialog is gone before the files are read back, so the checks further down rest on
        // the disk alone.
        NewDocumentDialog dialog(&main);
        choose(dialog, 1);
        nameFile(dialog, target);
        dialog.okButton1.click();
        ASSERT_TRUE(dialog.isEnded());
        EXPECT_EQ(dialog.endCode(), 1);
        ProjectDocument* made = dialog.takeDocument();
        ASSERT_TRUE(made);
        EXPECT_FALSE(made->isModified());
        EXPECT_FALSE(made->isReadOnly());
        EXPECT_EQ(std::string(made->fileName().chars()), "shop.mod");
        // The new document is titled after its own file; the template's title "Order model" is not
        // carried over.
        EXPECT_EQ(std::string(made->documentTitle().chars), "shop.mod");
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(readTextFile(templates() + "/orders.mod"), templateBytes) << "the template is only read";
    EXPECT_EQ(readTextFile(folder.file("lists.tpl")), "the template text\n") << "its text file comes along";
    ReadBack back;
    readBack(target, back);
    ASSERT_TRUE(back.opened);
    // Flavour B and the class Order are found only in the template, so both prove that its content
    // reached the new file.
    EXPECT_TRUE(back.document.isFlavourB());
    EXPECT_TRUE(back.document.findClass("Order"));

    NewDocumentDialog again(&main);
    EXPECT_EQ(again.listBox9110.selectedPos(), 1) << "the template chosen last";
    // The template is remembered but the file name is not: a new dialog proposes a name of its
    // own.
    EXPECT_NE(std::string(again.editField8829.text().chars()), target);
}

TEST_F(NewDocumentDialogTest, OkWithoutATemplateAppliesTheFlavourAndOptions)
{
    // The flavour button is given as a pointer to a member, so one loop can click a different
    // button of each new dialog.
    struct Case {
        const char* name;
        KitRadioButton NewDocumentDialog::* flavour;
        bool fullLists;
        bool a, b, c;
        std::uint8_t option784, option8612, genA, genB;
    } cases[] = {
        {"plain.mod", &NewDocumentDialog::radioButton8830, false, false, false, false, 1, 0, 1, 0},
        {"a.mod", &NewDocumentDialog::radioButton9030, false, true, false, false, 1, 0, 1, 1},
        {"b.mod", &NewDocumentDialog::radioButton8822, true, false, true, false, 0, 1, 0, 0},
        {"c.mod", &NewDocumentDialog::radioButton8821, false, false, false, true, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocumentDialog dialog(&main);
        (dialog.*c.flavour).click();
        // Clicked in every case, yet option784 ends as 1 in three of them and 0 in b.mod, where
        // the full lists are also asked for. The table states the combined result and not the
        // state of this box alone.
        dialog.checkBox784.click();
        if (c.fullLists)
            dialog.checkBox8612.click();
        // The box starts checked, so this click clears it and the option is expected to be 0.
        dialog.checkBox753.click();
        nameFile(dialog, folder.file(c.name));
        dialog.okButton1.click();
        ASSERT_TRUE(dialog.isEnded());
        ProjectDocument* made = dialog.document();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->isFlavourA(), c.a);
        EXPECT_EQ(made->isFlavourB(), c.b);
        EXPECT_EQ(made->isFlavourC(), c.c);
        EXPECT_EQ(made->option784(), c.option784);
        EXPECT_EQ(made->option8612(), c.option8612);
        EXPECT_EQ(made->genOptionA(), c.genA);
        EXPECT_EQ(made->genOptionB(), c.genB);
        EXPECT_EQ(made->option753(), 0);
        EXPECT_FALSE(made->isModified());
        // The flavours are checked a second time on the file, so they were saved and not only set
        // in memory.
        ReadBack back;
        readBack(folder.file(c.name), back);
        EXPECT_TRUE(back.opened);
        EXPECT_EQ(back.document.isFlavourA(), c.a);
        EXPECT_EQ(back.document.isFlavourB(), c.b);
    }
    EXPECT_TRUE(boxes.empty());
    NewDocumentDialog again(&main);
    // Going without a template is remembered as well: the next dialog starts at position 0.
    EXPECT_EQ(again.listBox9110.selectedPos(), 0);
}

// Each case leads OK into one failure and expects the dialog to stay open with a document still in
// it. The last part then shows that the user can recover from the same dialog.
TEST_F(NewDocumentDialogTest, AnExistingFileIsNeverWrittenOverAndTheFailuresKeepTheDialogOpen)
{
    const std::string existing = folder.file("kept.mod");
    writeTextFile(existing, "the user's own file");
    const std::string unwritable = folder.file("no such folder/new.mod");
    makeTemplate("gone.mod", "Gone");
    // Sorts before gone.mod, so in the list this is position 1 and the other is position 2.
    writeTextFile(templates() + "/broken.mod", "no model file at all");

    struct Case {
        const char* name;
        std::function<void(NewDocumentDialog&)> setUp;
        std::vector<Shown> shown;
        // OK is switched off only when the file name is at fault, as pressing it again with the
        // same name would fail again. In the other cases it stays usable.
        bool okDisabled;
    };
    const std::string gone = templates() + "/gone.mod";
    const Case cases[] = {
        {"an existing file", [&](NewDocumentDialog& d) { nameFile(d, existing); },
         {{fileText(existing, NewDocumentDialog::fileExistsText), NewDocumentDialog::fileExistsHelp}}, true},
        {"a folder that does not exist", [&](NewDocumentDialog& d) { nameFile(d, unwritable); },
         {{fileText(unwritable, NewDocumentDialog::cannotCreateText), NewDocumentDialog::cannotCreateHelp}}, true},
        {"no view", [](NewDocumentDialog& d) { d.checkBox8831.click(); }, {}, false},
        {"a template that went away",
         [&](NewDocumentDialog& d) {
             // The template is chosen first and deleted afterwards, so the dialog still offers it
             // and meets the loss only on OK.
             choose(d, 2);
             std::filesystem::remove(gone);
         },
         {{fileText(gone, NewDocumentDialog::cannotOpenText), NewDocumentDialog::cannotOpenHelp}}, false},
        // Its message comes from the model file reader.
        {"a template that is no model file", [](NewDocumentDialog& d) { choose(d, 1); }, {{"", 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        NewDocumentDialog dialog(&main);
        c.setUp(dialog);
        dialog.okButton1.click();
        EXPECT_FALSE(dialog.isEnded());
        ASSERT_EQ(boxes.size(), c.shown.size());
        // A help id of 0 marks a message whose wording is not checked here; for that case the
        // number of boxes is enough.
        if (!c.shown.empty() && c.shown[0].helpId != 0) {
            EXPECT_EQ(boxes, c.shown);
        }
        EXPECT_EQ(dialog.okButton1.isEnabled(), !c.okDisabled);
        ASSERT_TRUE(dialog.document());
        // A template that fails partway must not leave its classes in the document, or a second
        // try would start from a mixture.
        EXPECT_EQ(dialog.document()->classes().count(), 0) << "a fresh document after a failed template";
    }
    EXPECT_EQ(readTextFile(existing), "the user's own file");
    EXPECT_FALSE(std::filesystem::exists(unwritable));

    // Another name makes OK usable again, and it goes through.
    boxes.clear();
    // Puts the remembered choice back to none, so the cases above cannot decide what this dialog
    // starts with.
    remember(StringCatalog::text(NewDocumentDialog::noTemplateText).chars());
    NewDocumentDialog dialog(&main);
    nameFile(dialog, existing);
    // Refused because the file exists, which disables OK. Only the new name entered after that
    // enables it again.
    dialog.okButton1.click();
    EXPECT_FALSE(dialog.okButton1.isEnabled());
    nameFile(dialog, folder.file("fresh.mod"));
    EXPECT_TRUE(dialog.okButton1.isEnabled());
    dialog.okButton1.click();
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_TRUE(std::filesystem::exists(folder.file("fresh.mod")));
    // Nothing was there to replace, so no backup file with this ending may appear.
    EXPECT_FALSE(std::filesystem::exists(folder.file("fresh.000"))) << "nothing to back up";
}

TEST_F(NewDocumentDialogTest, TheBrowseButtonTakesTheChosenPath)
{
    NewDocumentDialog dialog(&main);
    // Queued before the click, because the file dialog runs and ends inside it.
    paths.push_back(folder.file("chosen.mod"));
    dialog.pushButton3.click();
    EXPECT_EQ(std::string(dialog.editField8829.text().chars()), folder.file("chosen.mod"));
    // The field and the path the dialog works with are checked separately, so one cannot lag
    // behind the other.
    EXPECT_EQ(std::string(dialog.filePath().text().chars()), folder.file("chosen.mod"));
}

TEST_F(NewDocumentDialogTest, TheSettingsButtonsEditTheNewDocument)
{
    NewDocumentDialog dialog(&main);
    // The settings dialogs work on this very document, so their changes are read through the
    // reference without pressing OK in the new-document dialog.
    ProjectDocument& document = *dialog.document();
    // Each case names the button, how the dialog behind it is answered, and the one value of the
    // document that must differ afterwards.
    struct Case {
        const char* name;
        KitPushButton NewDocumentDialog::* button;
        std::function<void(KitDialog&)> answer;
        std::function<bool(ProjectDocument&)> changed;
    } cases[] = {
        {"generation paths", &NewDocumentDialog::pushButton408,
         [](KitDialog& d) {
             auto& paths = dynamic_cast<GenerationPathsDialog&>(d);
             paths.editField471.enterText(KitString("out"));
             paths.okButton1.click();
         },
         [](ProjectDocument& d) { return std::string(d.outputDirB().chars()) == "out"; }},
        {"document flags", &NewDocumentDialog::pushButton8835,
         [](KitDialog& d) {
             auto& flags = dynamic_cast<DocumentFlagsDialog&>(d);
             flags.radioButton8817.click();
             flags.okButton1.click();
         },
         [](ProjectDocument& d) { return d.newLinkAccess() == 2; }},
        {"three texts", &NewDocumentDialog::pushButton8836,
         [](KitDialog& d) {
             auto& texts = dynamic_cast<SettingTextsDialog&>(d);
             texts.editField548.enterText(KitString("cc"));
             texts.okButton1.click();
         },
         [](ProjectDocument& d) { return std::string(d.infoTextA().chars()) == "cc"; }},
        {"description texts", &NewDocumentDialog::pushButton8834,
         [](KitDialog& d) {
             auto& texts = dynamic_cast<DescriptionTextsDialog&>(d);
             texts.editField508.enterText(KitString("Shop"));
             texts.okButton1.click();
         },
         [](ProjectDocument& d) { return std::string(d.documentTitle().chars) == "Shop"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows that the button really opened a dialog; without it, a click that did nothing would
        // be noticed only through the missing change.
        bool ran = false;
        answer = [&](KitDialog& d) {
            ran = true;
            c.answer(d);
        };
        (dialog.*c.button).click();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(c.changed(document));
        EXPECT_FALSE(dialog.isEnded());
    }
    // The function refers to variables of the finished loop and must not be called again. With no
    // answer set, a modal run now counts as a failure, so the dialog opened next is shown to be
    // modeless.
    answer = nullptr;

    // The default module's property dialog: made once, shown again, modeless.
    EXPECT_FALSE(document.defaultModule());
    dialog.pushButton414.click();
    SourceModule* module = document.defaultModule();
    ASSERT_TRUE(module);
    ModulePropertiesDialog* properties = module->propertiesDialog();
    ASSERT_TRUE(properties);
    EXPECT_TRUE(properties->isShown());
    EXPECT_FALSE(properties->editField502.isEnabled()) << "the default module has no file of its own";
    EXPECT_TRUE(writeScreenshot(*properties, "7911-ModulePropertiesDialog"));
    // Hidden, not closed, so the second click has to bring back the same dialog of the same
    // module.
    properties->hide();
    dialog.pushButton414.click();
    EXPECT_EQ(document.defaultModule(), module);
    EXPECT_EQ(module->propertiesDialog(), properties);
    EXPECT_TRUE(properties->isShown());
    // The default module is counted among the document's modules, and the second click has not
    // added another.
    EXPECT_EQ(document.modules().count(), 1);
}

TEST_F(NewDocumentDialogTest, TheModulePropertiesRefuseAUsedNameAndCloseOnOk)
{
    ProjectDocument document;
    SourceModule* module = document.ensureDefaultModule();
    // Takes the name "orders", which the default module is then refused.
    new SourceModule(document, "orders");
    module->openProperties(&main);
    ModulePropertiesDialog* properties = module->propertiesDialog();
    ASSERT_TRUE(properties);
    properties->editField508.enterText(KitString("orders"));
    properties->okButton1.click();
    EXPECT_EQ(boxes, (std::vector<Shown>{{StringCatalog::text(ModulePropertiesDialog::nameUsedText).chars(),
                                           ModulePropertiesDialog::nameUsedHelp}}));
    // After the refusal the same dialog is still attached to the module, and the next name is
    // entered into it.
    EXPECT_EQ(module->propertiesDialog(), properties);
    properties->editField508.enterText(KitString("patterns"));
    properties->okButton1.click();
    EXPECT_EQ(std::string(module->name().chars()), "patterns");
    EXPECT_FALSE(module->propertiesDialog()) << "closed: the next open makes a new one";
    EXPECT_TRUE(document.isModified());
    // The closed dialog is deleted here, before the local document at the top of the test is
    // destroyed.
    KitApplication::instance()->processPendingEvents();
}

// Excludes a module that has one generated and one excluded class, and answers the question about
// them with yes and then with no.
TEST_F(NewDocumentDialogTest, TheClassesOfAModuleFollowItsExclusionWhenTheUserAgrees)
{
    struct Case {
        MessageBoxButton answer;
        bool followed;
    } cases[] = {{MessageBoxButton::yes, true}, {MessageBoxButton::no, false}};
    for (const Case& c : cases) {
        ProjectDocument document;
        auto* module = new SourceModule(document, "orders");
        module->setFilePath(folder.file("orders.cpp").c_str());
        auto makeClass = [&](const char* name, bool notGenerated) {
            auto* modelClass = new ModelClass(&document);
            document.addItem(modelClass);
            modelClass->setName(name);
            modelClass->setModule(module);
            // The two classes start out different: only the one that is still generated disagrees
            // with the excluded module.
            modelClass->setNotGenerated(notGenerated);
            return modelClass;
        };
        ModelClass* order = makeClass("Order", false);
        ModelClass* line = makeClass("Line", true);
        boxes.clear();
        // One answer for the one box expected. With an empty queue the runner would press OK
        // instead.
        buttons = {c.answer};
        module->openProperties(&main);
        ModulePropertiesDialog& properties = *module->propertiesDialog();
        properties.checkBox410.click();
        properties.okButton1.click();
        // The module itself is excluded whatever the answer; the answer decides only about its
        // classes.
        EXPECT_TRUE(module->isExcludedFromGeneration());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].helpId, ModulePropertiesDialog::classesDifferHelp);
        // Order becomes excluded after yes and stays generated after no, while Line is excluded
        // either way.
        EXPECT_EQ(order->isNotGenerated(), c.followed);
        EXPECT_TRUE(line->isNotGenerated());
        KitApplication::instance()->processPendingEvents();
    }
}

TEST_F(NewDocumentDialogTest, CancelGivesTheDocumentUpAndAsksFirstWhenItWasChanged)
{
    struct Case {
        const char* name;
        bool modify;
        // The number of answers is also the number of boxes expected, so the empty list means that
        // no question may be asked.
        std::deque<MessageBoxButton> answers;
        bool ended;
    } cases[] = {
        {"unchanged: no question", false, {}, true},
        {"changed, not saved", true, {MessageBoxButton::no}, true},
        {"changed, the question cancelled", true, {MessageBoxButton::cancel}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        buttons = c.answers;
        NewDocumentDialog dialog(&main);
        if (c.modify)
            dialog.document()->setModified(true);
        dialog.cancelButton2.click();
        EXPECT_EQ(boxes.size(), c.answers.size());
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].helpId, 3127);
        }
        EXPECT_EQ(dialog.isEnded(), c.ended);
        // The dialog gives up its document exactly when it ends. If the question is cancelled, it
        // keeps both the document and itself.
        EXPECT_EQ(dialog.document() == nullptr, c.ended);
        if (c.ended) {
            EXPECT_EQ(dialog.endCode(), 0);
        }
    }
    // Documents of dialogs that were given up must not turn up among the application's open ones.
    EXPECT_TRUE(Application::instance().documents().empty());
}

TEST_F(NewDocumentDialogTest, TheNewCommandOpensTheNewDocumentWithTheViewsAskedFor)
{
    ASSERT_EQ(appCommandState(8609), CommandState::handled);
    // Set before the command runs, as the dialog is opened, answered and ended inside
    // runAppCommand().
    answer = [&](KitDialog& d) {
        auto& dialog = dynamic_cast<NewDocumentDialog&>(d);
        // This view is off by default, so one click asks for it in addition to the graph view.
        dialog.checkBox8833.click();
        nameFile(dialog, folder.file("shop.mod"));
        dialog.okButton1.click();
    };
    EXPECT_TRUE(runAppCommand(8609));
    // A reference to the application's own list, so it is not a snapshot and changes as documents
    // are opened.
    const std::vector<ProjectDocument*>& open = Application::instance().documents();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(Application::instance().currentDocument(), open[0]);
    EXPECT_EQ(std::string(open[0]->fileName().chars()), "shop.mod");
    // The graph view (on by default) and the entity view asked for.
    int graphViews = 0;
    int entityViews = 0;
    for (ItemListIter it(open[0]->windows()); it.valid();) {
        ObjectBase* window = it.advance();
        // A comparison counts as 1 when the window is of that kind and as 0 when it is not.
        graphViews += dynamic_cast<GraphDiagramView*>(window) != nullptr;
        entityViews += dynamic_cast<EntityDiagramView*>(window) != nullptr;
    }
    // With one view of each kind, a total of 2 rules out a window of some third kind.
    EXPECT_EQ(open[0]->windows().count(), 2);
    EXPECT_EQ(graphViews, 1);
    EXPECT_EQ(entityViews, 1);
    EXPECT_TRUE(std::filesystem::exists(folder.file("shop.mod")));

    // Cancelled, nothing is added.
    answer = [](KitDialog& d) { dynamic_cast<NewDocumentDialog&>(d).cancelButton2.click(); };
    // Still true after Cancel: the result says that the command was carried out, not that a
    // document was made.
    EXPECT_TRUE(runAppCommand(8609));
    EXPECT_EQ(Application::instance().documents().size(), 1u);
}

}  // namespace
}  // namespace modelyard
