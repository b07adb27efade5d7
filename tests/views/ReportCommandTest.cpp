// The model report as a user makes it from an entity view (command 713): the report
// output dialog with a report option set chosen, written as RTF and as text,
// printed to PDF, seen in the preview first; and the owner groups (766) given to the
// marked classes of the view.
#include "EntityViewScene.h"
#include "app/Application.h"
#include "dialogs/OwnerGroupDialog.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "reports/ModelReport.h"
#include "reports/PrintPreviewFrame.h"
#include "reports/ReportOptionSets.h"
#include "reports/ReportOutputDialog.h"
#include "support/GroupRights.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"
#include "ui/ProfileHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint16_t left = MouseInput::leftButton;
constexpr std::uint16_t reportCommand = 713;
constexpr std::uint16_t ownerGroupsCommand = 766;
// The option byte of the class table.
constexpr std::size_t classesSection = 6;

// Runs the commands without a user: the runner receives each modal dialog and answers by its type,
// with the test's own onReport or onOwners where the answer differs. A test sets the handler
// before it sends the command, since calling an empty std::function throws.
class ReportCommandTest : public ::testing::Test {
protected:
    ReportCommandTest()
        : pdfPath(folder.file("report.pdf")),
          runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              if (auto* report = dynamic_cast<ReportOutputDialog*>(dialog)) {
                  onReport(*report);
                  // A handler may leave the dialog open, for instance after a click that does not
                  // end it; 0 is then the result of the run.
                  return report->isEnded() ? report->endCode() : 0;
              }
              if (dynamic_cast<PrintPreviewFrame*>(dialog)) {
                  ++previews;
                  // Stands for the user's choice in the preview: 1 lets the report be printed, 0
                  // leaves it unprinted.
                  return previewPrints ? 1 : 0;
              }
              if (auto* owners = dynamic_cast<OwnerGroupDialog*>(dialog)) {
                  // The handler only works the controls; OK is clicked here afterwards, so a
                  // handler has no need to end the dialog itself.
                  onOwners(*owners);
                  owners->okButton1.click();
                  return owners->endCode();
              }
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  // Kept as "text / help id", so that two boxes with the same text can still be
                  // told apart in the expectations.
                  boxes.push_back(std::string(box->textControl().text().chars()) + " / " +
                                  std::to_string(box->helpId()));
                  box->button(MessageBoxButton::ok)->click();
                  return box->endCode();
              }
              // ADD_FAILURE records the failure and goes on, which a lambda with a return value
              // needs: the fatal macros return without one.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
        // Printing ends up in this file, so whether the file exists tells a test whether anything
        // was printed.
        auto printer = std::make_unique<KitPrinter>();
        printer->setPdfFile(KitFileEntry(KitString(pdfPath.c_str())));
        Application::instance().setPrinter(std::move(printer));
        alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
        beta = addPlacedClass(*scene.document, "Beta", 300, 40);
        scene.open();
        // The profile belongs to the application and not to the fixture, so sets left by an
        // earlier test are removed before new ones are written.
        clearSets();
        // A report option set without the class table, for the user to choose.
        ReportOptions noClasses;
        noClasses.bytes[classesSection] = 0;
        // A set takes two entries, its options in a section of its own and its name in the list
        // section. clearSets() deletes both.
        saveReportOptionSet(profile(), noClasses, KitString("No classes"));
        writeProfileStringList(profile(), StringCatalog::kitText(reportSetListSectionText),
                               {KitString("No classes")});
    }
    ~ReportCommandTest() override
    {
        // The application outlives the test, so the sets and the printer with its path into the
        // test's folder are taken back out of it.
        clearSets();
        Application::instance().setPrinter(nullptr);
    }

    static KitProfile& profile() { return *Application::instance().programProfile(); }
    static void clearSets()
    {
        profile().deleteSection(StringCatalog::kitText(reportSetListSectionText));
        profile().deleteSection(reportOptionSetSection(KitString("No classes")));
    }
    void mark(ModelClass* modelClass)
    {
        // The view is painted before the click, and press and release hit the same point, so that
        // the box is marked and not dragged.
        scene.paint();
        scene.press(left, 0, scene.centre(modelClass));
        scene.release(left, 0, scene.centre(modelClass));
    }
    // The dialog's answer: to a file in a format, with a report option set.
    void writeToFile(KitRadioButton ReportOutputDialog::*format, const std::string& name,
                     const char* reportSet = "Default")
    {
        // Nothing runs yet: the handler is stored for the next command. It copies the name and the
        // format but only the pointer of reportSet, so that text has to live until the command has
        // run; the tests pass literals.
        onReport = [=, this](ReportOutputDialog& dialog) {
            // Chooses a file as the target. The printing test clicks neither this nor a format,
            // and its report goes to the printer.
            dialog.radioButton5.click();
            (dialog.*format).click();
            // Drops whatever set the dialog has preselected, so that the named one alone is
            // chosen.
            dialog.listBox2.clearSelection();
            dialog.listBox2.selectText(KitString(reportSet));
            dialog.editField2.setText(KitString(folder.file(name).c_str()));
            dialog.pushButton4.click();
        };
    }
    std::string pdfText()
    {
        std::string output;
        // The check is not a fatal one because the function returns a string; the program's output
        // explains a failure.
        EXPECT_EQ(runProgram({"pdftotext", pdfPath, folder.file("report.txt")}, output), 0) << output;
        return readTextFile(folder.file("report.txt"));
    }

    // Before the classes, which the user's group then owns.
    GroupRights rights;
    // Declared before pdfPath, whose initialiser asks the folder for the file name.
    TestFolder folder;
    std::string pdfPath;
    EntityViewScene scene;
    ModelClass* alpha = nullptr;
    ModelClass* beta = nullptr;
    std::function<void(ReportOutputDialog&)> onReport;
    std::function<void(OwnerGroupDialog&)> onOwners;
    bool previewPrints = true;
    int previews = 0;
    std::vector<std::string> boxes;

private:
    // Declared last, so it is destroyed first and the callback cannot be called once the members
    // it uses are gone.
    KitScopedModalRunner runner_;
};

TEST_F(ReportCommandTest, WrittenAsRtfAndAsTextWithTheChosenReportSet)
{
    // The name is given without an extension, and the file is looked for as model.rtf.
    writeToFile(&ReportOutputDialog::radioButton3, "model");
    ASSERT_TRUE(scene.view->onCommand(reportCommand));
    const std::string rtf = readTextFile(folder.file("model.rtf"));
    // rfind with position 0 can only match at the very start, so this is a test for the prefix.
    ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u) << "an RTF file with the default extension";
    EXPECT_NE(rtf.find("Alpha"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pdfPath)) << "nothing printed";

    // The same report without its class table, and the set chosen stays the
    // document's for the next report.
    writeToFile(&ReportOutputDialog::radioButton2, "all.txt");
    ASSERT_TRUE(scene.view->onCommand(reportCommand));
    writeToFile(&ReportOutputDialog::radioButton2, "short.txt", "No classes");
    ASSERT_TRUE(scene.view->onCommand(reportCommand));
    // The document remembers the set by name, from the last report made.
    EXPECT_EQ(scene.document->lastReportSetName(), KitString("No classes"));
    const std::string all = readTextFile(folder.file("all.txt"));
    const std::string shorter = readTextFile(folder.file("short.txt"));
    EXPECT_NE(all.find("Beta"), std::string::npos);
    EXPECT_LT(shorter.size(), all.size()) << "the class table is left out";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ReportCommandTest, OnlyTheMarkedClassesWhenClassesAreMarked)
{
    mark(alpha);
    writeToFile(&ReportOutputDialog::radioButton2, "marked.txt");
    // The handler stored by writeToFile() is copied into the capture before onReport is replaced.
    // Called through onReport itself, it would run this lambda again without end.
    onReport = [this, write = onReport](ReportOutputDialog& dialog) {
        // The dialog has to come up with the marked classes already chosen, before any click of
        // the test.
        EXPECT_TRUE(dialog.radioButton629.isChecked());
        write(dialog);
    };
    ASSERT_TRUE(scene.view->onCommand(reportCommand));
    const std::string text = readTextFile(folder.file("marked.txt"));
    // Modules and their units are listed whole; the class details only for the scope.
    EXPECT_NE(text.find("Class, Alpha"), std::string::npos) << text;
    // Searched with its "Class, " heading, since the bare name may still turn up in the list of
    // modules and units.
    EXPECT_EQ(text.find("Class, Beta"), std::string::npos) << text;
}

TEST_F(ReportCommandTest, PrintedToPdfDirectlyOrFromThePreview)
{
    struct Case {
        bool preview;
        bool previewPrints;
        // The order matters: the last case prints, so a file is there for the text check after the
        // loop. The first case opens the preview once, is answered with 0 and must leave no file.
        bool printed;
    } cases[] = {{true, false, false}, {false, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.preview << c.previewPrints);
        // A file from the pass before would make the existence check pass wrongly. Removing one
        // that is not there is no error.
        std::filesystem::remove(pdfPath);
        previews = 0;
        previewPrints = c.previewPrints;
        // Captures the loop's case by reference, which holds because the command runs it within
        // the same pass.
        onReport = [&](ReportOutputDialog& dialog) { (c.preview ? dialog.pushButton5 : dialog.pushButton4).click(); };
        ASSERT_TRUE(scene.view->onCommand(reportCommand));
        EXPECT_EQ(previews, c.preview ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(pdfPath), c.printed);
    }
    // The skip comes after the loop, so a missing program costs only the reading of the text and
    // not the printing checks.
    if (findProgram("pdftotext").empty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string text = pdfText();
    EXPECT_NE(text.find("Alpha"), std::string::npos) << text;
}

// The two documentations from the same dialog: the styled one as one RTF file, the
// RTF one as help sources or as linked pages.
TEST_F(ReportCommandTest, TheDocumentationsAreWrittenWhereTheDialogSays)
{
    // Pointers to members let one loop click different buttons. The name is typed without an
    // extension and the file expected carries the one that belongs to the form, "pages" becoming
    // "pages.html".
    struct Case {
        KitRadioButton ReportOutputDialog::*writer;
        KitRadioButton ReportOutputDialog::*form;
        const char* name;
        const char* written;
        const char* starts;
    } cases[] = {
        {&ReportOutputDialog::radioButton102, &ReportOutputDialog::radioButton2, "styled", "styled.rtf", "{\\rtf"},
        {&ReportOutputDialog::radioButton103, &ReportOutputDialog::radioButton4, "help", "help.rtf", "{\\rtf"},
        {&ReportOutputDialog::radioButton103, &ReportOutputDialog::radioButton6, "pages", "pages.html", "<"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own, where every file written is looked at.
        const std::filesystem::path into = std::filesystem::path(folder.path()) / c.name;
        std::filesystem::create_directory(into);
        onReport = [&](ReportOutputDialog& dialog) {
            (dialog.*c.writer).click();
            (dialog.*c.form).click();
            dialog.editField2.setText(KitString((into / c.name).c_str()));
            dialog.pushButton4.click();
        };
        boxes.clear();
        ASSERT_TRUE(scene.view->onCommand(reportCommand));
        const std::string text = readTextFile((into / c.written).string());
        EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text.substr(0, 80);
        bool named = false;
        // The class may be described in another file than the one named, as with linked pages, so
        // every file in the folder is searched.
        for (const auto& file : std::filesystem::directory_iterator(into))
            named = named || readTextFile(file.path().string()).find("Alpha") != std::string::npos;
        EXPECT_TRUE(named) << "a class is documented";
        EXPECT_FALSE(std::filesystem::exists(pdfPath));
    }
}

TEST_F(ReportCommandTest, CancelWritesNothing)
{
    onReport = [](ReportOutputDialog& dialog) { dialog.cancelButton2.click(); };
    // A cancelled dialog still counts as a handled command, so the result is true here too.
    ASSERT_TRUE(scene.view->onCommand(reportCommand));
    EXPECT_FALSE(std::filesystem::exists(pdfPath));
}

// The marked class gets the group; the group's items are selected by it; without a
// group chosen both buttons say so.
TEST_F(ReportCommandTest, OwnerGroupsGoToTheMarkedClassesOfTheView)
{
    mark(alpha);
    std::vector<std::string> selected;
    onOwners = [&](OwnerGroupDialog& dialog) {
        // Both buttons are clicked with no group chosen yet, and each has to answer with a message
        // box, collected in boxes.
        dialog.pushButton463.click();
        dialog.pushButton464.click();
        // Selects the marked class in the list, so that the next click on 463 gives the group to
        // Alpha alone.
        dialog.pushButton475.click();
        dialog.listBox465.control().chooseEntry(dialog.listBox465.indexOfData(&GroupRights::group("high")));
        dialog.pushButton463.click();
        // Emptied first, so that what is selected afterwards comes from the group's button and not
        // from the earlier selection.
        dialog.multiListBox539.clearSelection();
        dialog.pushButton464.click();
        // Read while the dialog is still open; the runner clicks OK only after this handler
        // returns.
        for (std::uint16_t n = 0; n < dialog.multiListBox539.selectedCount(); ++n)
            selected.emplace_back(dialog.multiListBox539.selectedText(n).chars());
    };
    ASSERT_TRUE(scene.view->onCommand(ownerGroupsCommand));
    const std::string noGroup = StringCatalog::text(1144).chars();
    // The same text twice, told apart by help id and in the order of the clicks.
    EXPECT_EQ(boxes, (std::vector<std::string>{noGroup + " / 3048", noGroup + " / 3049"}));
    EXPECT_TRUE(alpha->isOwnedByGroup(GroupRights::group("high").name));
    // Beta was not selected and keeps the group it was created with.
    EXPECT_TRUE(beta->isOwnedByGroup(GroupRights::group("mine").name));
    EXPECT_EQ(selected, std::vector<std::string>{"Alpha"});
}

}  // namespace
}  // namespace modelyard
