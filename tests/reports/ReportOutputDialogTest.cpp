// The report output dialog: its scope, writer, format, destination and page rules,
// the file name and its extensions, the checks in their order, the two option-set
// menus with their name and option dialogs, and what it hands to the report.
#include "reports/ReportOutputDialog.h"

#include "app/Application.h"
#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "reports/ModelReport.h"
#include "reports/OptionSetDialogs.h"
#include "reports/OutputItemDialog.h"
#include "reports/OutputItemTable.h"
#include "reports/PrintChoices.h"
#include "reports/ReportOptionSets.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"
#include "ui/ProfileHelpers.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Works the report output dialog as a user would and checks what reaches the report, the document
// and the program profile. Each test builds a prepared report and a dialog on it, sets the
// controls and clicks. Dialogs opened on the way come to one modal runner, which answers message
// boxes from a queue of answers and hands other dialogs to a queue of steps, so both queues must
// be filled before the click that opens them. The view class returns a list of marks that a test
// sets directly, in place of a real selection.
class MarkingView : public DiagramView {
public:
    std::vector<ObjectBase*> marked;
    std::vector<ObjectBase*> collectMarkedObjects() const override { return marked; }
};

// What a message box showed, kept because the box itself is gone by the time the test looks.
struct Shown {
    std::string text;
    std::int32_t helpId;
};

// Copies the texts of a list in their order, so that a single comparison checks the names, their
// number and their places.
std::vector<std::string> entries(const ItemDataList& list)
{
    std::vector<std::string> texts;
    for (std::uint16_t i = 0; i < list.entryCount(); ++i)
        texts.emplace_back(list.entryText(i).chars());
    return texts;
}

// Holds a document with two classes and one view definition, the printer and the script for the
// dialogs. The definition is not given to the view here, so a test starts with neither a
// definition nor marks unless it sets them.
class ReportOutputDialogTest : public ::testing::Test {
protected:
    using Step = std::function<std::uint16_t(KitDialog&)>;

    ReportOutputDialogTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  boxes.push_back({box->textControl().text().chars(), box->helpId()});
                  // With no answer queued the box gets OK, so only questions with another answer
                  // need an entry. A real click is used so that the box sets its own end code.
                  box->button(answers.empty() ? MessageBoxButton::ok : answers.front())->click();
                  if (!answers.empty())
                      answers.pop_front();
                  return box->endCode();
              }
              // Dialogs other than message boxes have no default answer. One opened without a step
              // fails the test and is answered with 0.
              if (steps.empty() || !dialog) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              // The step is moved out of the queue before it runs. It may open a further dialog,
              // which comes back into this runner and must find the next step at the front, not
              // this one again.
              Step step = steps.front();
              steps.pop_front();
              return step(*dialog);
          })
    {
        printer.setPdfFile(KitFileEntry(KitString(folder.file("report.pdf").c_str())));
        for (const char* name : {"Order", "Customer"}) {
            // The two classes go into the document, and the plain pointers kept in the fixture let
            // a test mark one of them.
            auto* modelClass = new ModelClass(&document);
            document.addItem(modelClass);
            modelClass->setName(name);
            classes.push_back(modelClass);
        }
        definition = new ViewDefinition(&document);
        definition->setName("Main");
        document.views().append(definition);
        view.setDocument(&document);
        clearProfile();
    }
    ~ReportOutputDialogTest() override { clearProfile(); }

    static void clearProfile()
    {
        KitProfile& profile = *Application::instance().programProfile();
        // The lists of set names are stored apart from the sets themselves, so both have to go. A
        // list left behind would offer names whose settings are deleted.
        for (std::uint32_t list : {outputSetListSectionText, reportSetListSectionText})
            profile.deleteSection(StringCatalog::kitText(list));
        // The set names the tests write to. Each is removed both as a report set and as an output
        // set. A test that saves under a new name needs that name here, or its settings reach the
        // tests after it.
        for (const char* name : {"Default", "Short", "Mine", "Overview"}) {
            profile.deleteSection(reportOptionSetSection(KitString(name)));
            profile.deleteSection(OutputItemTable::sectionOf(KitString(name)));
        }
    }
    static KitProfile& profile() { return *Application::instance().programProfile(); }

    // The report refers to the fixture's printer, document and view, so it must not outlive the
    // test. It is prepared here, before a dialog is built on it.
    std::unique_ptr<ModelReport> makeJob()
    {
        auto job = std::make_unique<ModelReport>(nullptr, printer, document, &view);
        job->prepare();
        return job;
    }

    TestFolder folder;
    KitPrinter printer;
    ProjectDocument document;
    MarkingView view;
    ViewDefinition* definition = nullptr;
    std::vector<ModelClass*> classes;
    std::vector<Shown> boxes;
    std::deque<MessageBoxButton> answers;
    std::deque<Step> steps;

private:
    // Declared last, so it is set up after the queues its callback uses and taken down before
    // them.
    KitScopedModalRunner runner_;
};

TEST_F(ReportOutputDialogTest, TheScopeFollowsTheViewAndItsMarks)
{
    // Two things decide the scope offered: whether the view has a definition and whether anything
    // is marked. Marks win over the view, and the view wins over everything, as the last row shows
    // with both present.
    struct Case {
        bool withDefinition;
        bool marked;
        bool viewEnabled;
        bool markedEnabled;
        ReportScope checked;
    } cases[] = {
        {false, false, false, false, ReportScope::all},
        {true, false, true, false, ReportScope::view},
        {false, true, false, true, ReportScope::marked},
        {true, true, true, true, ReportScope::marked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withDefinition << c.marked);
        // The view is shared by all rows, so the definition and the marks are both set anew each
        // time, before the report and the dialog read them.
        view.setViewDefinition(c.withDefinition ? definition : nullptr);
        view.marked.clear();
        if (c.marked)
            view.marked.push_back(classes.front());
        auto job = makeJob();
        ReportOutputDialog dialog(nullptr, document, *job);
        // Reporting everything needs neither a definition nor marks, so it stays enabled in all
        // four rows.
        EXPECT_TRUE(dialog.radioButton627.isEnabled());
        EXPECT_EQ(dialog.radioButton628.isEnabled(), c.viewEnabled);
        EXPECT_EQ(dialog.radioButton629.isEnabled(), c.markedEnabled);
        // The three checks together make sure that exactly one scope is chosen.
        EXPECT_EQ(dialog.radioButton627.isChecked(), c.checked == ReportScope::all);
        EXPECT_EQ(dialog.radioButton628.isChecked(), c.checked == ReportScope::view);
        EXPECT_EQ(dialog.radioButton629.isChecked(), c.checked == ReportScope::marked);
        // The print button refuses a first page that is no number, so a valid one is needed to get
        // as far as handing over the scope.
        dialog.editField584.setText(KitString("1"));
        dialog.pushButton4.click();
        ASSERT_EQ(dialog.endCode(), 1);
        // Read from the report and not from the dialog, to show that the choice was passed on.
        EXPECT_EQ(job->scope(), c.checked);
    }
}

// The controls each writer and destination leaves enabled, and the checks the
// writer rules make.
TEST_F(ReportOutputDialogTest, WriterAndDestinationRules)
{
    auto job = makeJob();
    ReportOutputDialog dialog(nullptr, document, *job);
    // One snapshot of the controls. For the printer, true means enabled and checked; for the file
    // it means checked. The last three entries each join two controls and are true only when both
    // are enabled.
    struct State {
        bool printer, file, text, rtf, rtfFile, pages, lists, fileName, pageFields;
    };
    auto state = [&] {
        return State{dialog.radioButton1.isEnabled() && dialog.radioButton1.isChecked(),
                     dialog.radioButton5.isChecked(),
                     dialog.radioButton2.isEnabled(),
                     dialog.radioButton3.isEnabled(),
                     dialog.radioButton4.isEnabled(),
                     dialog.radioButton6.isEnabled(),
                     dialog.listBox1.control().isEnabled() && dialog.menuButton3.isEnabled(),
                     dialog.editField2.isEnabled() && dialog.pushButton3.isEnabled(),
                     dialog.editField584.isEnabled() && dialog.pushButton5.isEnabled()};
    };
    // Compares entry by entry, so that a failure names the control as well as the situation in the
    // label.
    auto expect = [&](const State& want, const char* label) {
        const State got = state();
        EXPECT_EQ(got.printer, want.printer) << label;
        EXPECT_EQ(got.file, want.file) << label;
        EXPECT_EQ(got.text, want.text) << label;
        EXPECT_EQ(got.rtf, want.rtf) << label;
        EXPECT_EQ(got.rtfFile, want.rtfFile) << label;
        EXPECT_EQ(got.pages, want.pages) << label;
        EXPECT_EQ(got.lists, want.lists) << label;
        EXPECT_EQ(got.fileName, want.fileName) << label;
        EXPECT_EQ(got.pageFields, want.pageFields) << label;
    };
    expect({true, false, false, false, false, false, true, false, true}, "the report to the printer");
    // Going to a file opens the two text formats and the file name and closes the page fields. The
    // printer entry turns false because its button is no longer checked.
    dialog.radioButton5.click();
    expect({false, true, true, true, false, false, true, true, false}, "the report to a file");
    // The printer is chosen again first, so that the change of writer has to move the destination
    // to the file by itself.
    dialog.radioButton1.click();
    dialog.radioButton103.click();
    expect({false, true, false, false, true, true, false, true, false}, "the RTF documentation");
    // This writer allows only the text format, so the format chosen under the writer before cannot
    // stay. The check after the comparison makes sure that the text button has taken over.
    dialog.radioButton102.click();
    expect({false, true, true, false, false, false, false, true, false}, "the styled documentation");
    EXPECT_TRUE(dialog.radioButton2.isChecked());
    // Back at the report the printer is offered again, but it has to be clicked: the destination
    // does not return to it by itself.
    dialog.radioButton101.click();
    EXPECT_TRUE(dialog.radioButton1.isEnabled());
    dialog.radioButton1.click();
    // The range field follows the choice between all pages and ranges at once, in both directions.
    dialog.radioButton12.click();
    EXPECT_TRUE(dialog.editField3.isEnabled());
    dialog.radioButton11.click();
    EXPECT_FALSE(dialog.editField3.isEnabled());
}

TEST_F(ReportOutputDialogTest, TheFileNameTakesTheDefaultExtension)
{
    auto job = makeJob();
    ReportOutputDialog dialog(nullptr, document, *job);
    // The file destination comes first, because the name field is disabled while the report goes
    // to the printer.
    dialog.radioButton5.click();
    const std::string base = folder.file("out");
    KitRadioButton* const text = &dialog.radioButton2;
    KitRadioButton* const rtf = &dialog.radioButton3;
    // A null button in "then" means that the field is left without a change of format. The row
    // with "out." counts the bare dot as an extension, so nothing is added, and "folder/" names no
    // file, so the field is emptied.
    struct Case {
        KitRadioButton* format;
        const char* typed;
        KitRadioButton* then;  // none: the field is left
        std::string shown;
    } cases[] = {
        {text, "out", nullptr, base + ".txt"},
        {text, "out.txt", rtf, base + ".rtf"},
        {rtf, "out.rtf", text, base + ".txt"},
        // Only the extension of the format before is taken off.
        {text, "out.rtf", text, base + ".rtf"},
        {text, "out.md", rtf, base + ".md"},
        {text, "out.", nullptr, base + "."},
        {text, "folder/", nullptr, ""},
    };
    // The typed names are relative and are completed from the current folder, so it must be the
    // test's folder for the results to begin with its path.
    KitFileEntry::setCurrentFolder(KitFileEntry(KitString(folder.path().c_str())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The format is set before the name is typed. Otherwise the click would already apply the
        // rule to the name, and the row would start from a different extension.
        c.format->click();
        dialog.editField2.setText(KitString(c.typed));
        // A format click replaces the extension of the format before: "out.txt" becomes "out.rtf".
        // Typing "out.md" and clicking the same button keeps ".md", which belongs to neither
        // format.
        if (c.then)
            c.then->click();
        else
            dialog.applyFileNameRule();
        EXPECT_EQ(dialog.editField2.text().chars(), c.shown);
    }
    // The documentation writers have extensions of their own, and under this one the default
    // changes with the format, from rtf to html.
    dialog.radioButton103.click();
    EXPECT_EQ(dialog.defaultExtension(), KitString("rtf"));
    dialog.radioButton6.click();
    EXPECT_EQ(dialog.defaultExtension(), KitString("html"));
}

TEST_F(ReportOutputDialogTest, ChecksRunInOrderAndKeepTheDialogOpen)
{
    // Rows with two mistakes fix the order: a missing file name is reported before the first page
    // "x", and so are missing ranges. The last row shows that the first page is checked for a file
    // too, although its field is disabled there.
    struct Case {
        bool toFile;
        const char* fileName;
        bool ranges;
        const char* rangeText;
        const char* firstPage;
        std::uint32_t text;  // 0: passes
        std::int32_t helpId;
    } cases[] = {
        {false, "", false, "", "1", 0, 0},
        {true, "", false, "", "x", ReportOutputDialog::noFileNameText, ReportOutputDialog::noFileNameHelp},
        {true, "out.txt", false, "", "1", 0, 0},
        {false, "", true, "", "x", PageChoiceTexts::noRangesText, PageChoiceTexts::noRangesHelp},
        {false, "", true, "4-", "1", PageChoiceTexts::badRangesText, PageChoiceTexts::badRangesHelp},
        {false, "", true, "2-4", "", PageChoiceTexts::badFirstPageText, PageChoiceTexts::badFirstPageHelp},
        // Every page chosen still needs a number to begin with.
        {false, "", false, "", "", PageChoiceTexts::badFirstPageText, PageChoiceTexts::badFirstPageHelp},
        {true, "out.txt", false, "", "1x", PageChoiceTexts::badFirstPageText, PageChoiceTexts::badFirstPageHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileName << " / " << c.rangeText << " / " << c.firstPage);
        boxes.clear();
        // A new report and dialog for each row, so that nothing handed over by a row that passed
        // reaches the next.
        auto job = makeJob();
        ReportOutputDialog dialog(nullptr, document, *job);
        (c.toFile ? dialog.radioButton5 : dialog.radioButton1).click();
        // The name is set after the destination, so that the click on the destination cannot
        // change it.
        dialog.editField2.setText(KitString(c.fileName));
        (c.ranges ? dialog.radioButton12 : dialog.radioButton11).click();
        dialog.editField3.setText(KitString(c.rangeText));
        dialog.editField584.setText(KitString(c.firstPage));
        dialog.pushButton4.click();
        if (c.text == 0) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(dialog.isEnded());
            EXPECT_EQ(dialog.endCode(), 1);
        } else {
            // Exactly one box: the checks stop at the first mistake. The assertion also guards the
            // reads of boxes[0].
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, StringCatalog::text(c.text).chars());
            EXPECT_EQ(boxes[0].helpId, c.helpId);
            EXPECT_FALSE(dialog.isEnded());
        }
    }
}

// A new report option set named, its switches chosen, chosen again from the list
// and handed to the report; then deleted, and the default set reset.
TEST_F(ReportOutputDialogTest, ReportOptionSetsAreMadeChosenAndDeleted)
{
    auto job = makeJob();
    {
        ReportOutputDialog dialog(nullptr, document, *job);
        EXPECT_EQ(entries(dialog.listBox2), std::vector<std::string>{"Default"});
        // The name dialog refuses an empty name and one given already.
        steps.push_back([](KitDialog& d) {
            // The three clicks on OK try an empty name, a taken one and a good one. The first two
            // each open a message box while this step is still running, and the runner answers it
            // with OK. A dialog of another class would make the cast throw.
            auto& names = dynamic_cast<ReportSetNameDialog&>(d);
            names.okButton1.click();
            names.editField1.setText(KitString("Default"));
            names.okButton1.click();
            names.editField1.setText(KitString("Short"));
            names.okButton1.click();
            return names.endCode();
        });
        steps.push_back([](KitDialog& d) {
            auto& options = dynamic_cast<ReportOptionSetDialog&>(d);
            EXPECT_TRUE(options.checkBox1.isChecked()) << "a new set shows every section on";
            // Two switches go off and the others stay on, so that the checks further down can tell
            // a stored choice from a set that is all on or all off.
            options.checkBox1.setChecked(false);
            options.checkBox573.setChecked(false);
            options.okButton1.click();
            return options.endCode();
        });
        // This one selection uses up both steps, first the name dialog and then the options
        // dialog, so they are queued in that order.
        dialog.menuButton3.selectItem(ReportOutputDialog::newSetItem);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].helpId, ReportSetNameDialog::emptyNameHelp);
        EXPECT_EQ(boxes[1].helpId, ReportSetNameDialog::takenNameHelp);
        EXPECT_EQ(entries(dialog.listBox2), (std::vector<std::string>{"Default", "Short"}));
        // The new set is chosen at once. The print button below hands over its switches without
        // another selection.
        EXPECT_EQ(dialog.listBox2.selectedText(), KitString("Short"));
        dialog.editField584.setText(KitString("1"));
        dialog.pushButton4.click();
        ASSERT_EQ(dialog.endCode(), 1);
    }
    // Bytes 12 and 2 belong to the two boxes switched off. Byte 0 was not touched and must still
    // be 1.
    EXPECT_EQ(job->options().bytes[12], 0);
    EXPECT_EQ(job->options().bytes[2], 0);
    EXPECT_EQ(job->options().bytes[0], 1);
    // Printing also leaves the name of the set in the document, and the next dialog reads it from
    // there.
    EXPECT_EQ(document.lastReportSetName(), KitString("Short"));
    EXPECT_EQ(readProfileStringList(profile(), StringCatalog::kitText(reportSetListSectionText)),
              (std::vector<KitString>{KitString("Default"), KitString("Short")}));

    // The count of boxes below is for the deletions alone, so the two from the name dialog are
    // dropped.
    boxes.clear();
    ReportOutputDialog again(nullptr, document, *job);
    ASSERT_EQ(again.listBox2.selectedText(), KitString("Short")) << "the last set is chosen again";
    // Opens the stored set only to look at it. Returning 0 without clicking OK counts as
    // cancelling, so nothing is saved.
    steps.push_back([](KitDialog& d) {
        auto& options = dynamic_cast<ReportOptionSetDialog&>(d);
        EXPECT_FALSE(options.checkBox1.isChecked());
        return std::uint16_t(0);
    });
    again.menuButton3.selectItem(ReportOutputDialog::editSetItem);
    // No keeps the set; Yes deletes it and its switches.
    answers = {MessageBoxButton::no, MessageBoxButton::yes};
    // The same menu item is chosen twice with different answers. After No both names must remain,
    // and after Yes only the default set does.
    again.menuButton3.selectItem(ReportOutputDialog::deleteSetItem);
    EXPECT_EQ(entries(again.listBox2), (std::vector<std::string>{"Default", "Short"}));
    again.menuButton3.selectItem(ReportOutputDialog::deleteSetItem);
    EXPECT_EQ(entries(again.listBox2), std::vector<std::string>{"Default"});
    ReportOptions read;
    // Loading a name without a stored section gives the defaults, so a 1 here shows that the
    // switches went along with the name.
    loadReportOptionSet(profile(), read, KitString("Short"));
    EXPECT_EQ(read.bytes[12], 1) << "a deleted set reads as every section on";
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].helpId, ReportOutputDialog::deleteReportSetHelp);

    // The default set keeps its name and gets every section back.
    ReportOptions defaults;
    // One section is switched off and saved, so that the reset has something to undo.
    defaults.bytes[4] = 0;
    saveReportOptionSet(profile(), defaults, KitString("Default"));
    boxes.clear();
    answers = {MessageBoxButton::yes};
    // The item that deletes other sets only resets the default one. The help id of the question
    // tells which of the two was asked.
    again.menuButton3.selectItem(ReportOutputDialog::deleteSetItem);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].helpId, ReportOutputDialog::resetReportSetHelp);
    EXPECT_EQ(entries(again.listBox2), std::vector<std::string>{"Default"});
    loadReportOptionSet(profile(), read, KitString("Default"));
    EXPECT_EQ(read.bytes[4], 1);
}

// A new output option set made from a preset and saved by the output item dialog;
// a preset deleted gets its built-in settings back and keeps its place.
TEST_F(ReportOutputDialogTest, OutputOptionSetsAreMadeFromAModelAndDeleted)
{
    auto job = makeJob();
    ReportOutputDialog dialog(nullptr, document, *job);
    // The three presets are listed although the fixture has just cleared the stored list, so they
    // do not depend on the profile.
    EXPECT_EQ(entries(dialog.listBox1), (std::vector<std::string>{"Overview", "Complete", "Names only"}));
    steps.push_back([](KitDialog& d) {
        auto& names = dynamic_cast<OutputSetNameDialog&>(d);
        names.editField1.setText(KitString("Mine"));
        // The selection is cleared first, so that the entry chosen next is the only model for the
        // new set.
        names.listBox1.clearSelection();
        names.listBox1.selectPos(2);
        names.okButton1.click();
        return names.endCode();
    });
    steps.push_back([](KitDialog& d) {
        auto& items = dynamic_cast<OutputItemDialog&>(d);
        // List positions count from 0 and the built-in tables from 1, so position 2 above and
        // table 3 here are the same preset. The item order compared next shows that the new set
        // began as its copy.
        const OutputItemTable namesOnly(3);
        EXPECT_EQ(items.working().category(8)->item(9)->order, namesOnly.category(8)->item(9)->order);
        items.editField3.enterText(KitString("My classes"));
        items.okButton1.click();
        return items.endCode();
    });
    dialog.menuButton4.selectItem(ReportOutputDialog::newSetItem);
    EXPECT_EQ(entries(dialog.listBox1), (std::vector<std::string>{"Overview", "Complete", "Names only", "Mine"}));
    // The stored list holds the presets as well as the new set: three and one make four.
    EXPECT_EQ(readProfileStringList(profile(), StringCatalog::kitText(outputSetListSectionText)).size(), 4u);
    // Read afresh from the profile, so the title is found only if OK in the item dialog really
    // saved it.
    const OutputItemTable stored(&profile(), KitString("Mine"));
    EXPECT_EQ(stored.category(1)->title, KitString("My classes"));

    // The preset "Overview" changed, then deleted: its section goes, its name stays.
    OutputItemTable overview(&profile(), KitString("Overview"));
    // The preset is changed in the profile first. Without this, the comparison with the built-in
    // title would hold even if deleting did nothing.
    overview.category(1)->title = KitString("Changed");
    overview.save();
    // The new set was added before this, so "Overview" at position 0 has to be selected again for
    // the deletion to apply to it.
    dialog.listBox1.clearSelection();
    dialog.listBox1.selectPos(0);
    answers = {MessageBoxButton::yes};
    dialog.menuButton4.selectItem(ReportOutputDialog::deleteSetItem);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].helpId, ReportOutputDialog::resetOutputPresetHelp);
    // With its section gone the name reads as built-in table 1 again, so the changed title is no
    // longer found.
    EXPECT_EQ(OutputItemTable(&profile(), KitString("Overview")).category(1)->title, OutputItemTable(1).category(1)->title);
    // A preset is reset and not removed, so the three presets and "Mine" are all still listed.
    EXPECT_EQ(dialog.listBox1.entryCount(), 4);
}

TEST_F(ReportOutputDialogTest, Screenshots)
{
    auto job = makeJob();
    ReportOutputDialog dialog(nullptr, document, *job);
    EXPECT_TRUE(writeScreenshot(dialog, "ReportOutputDialog"));
    // These dialogs are built directly and never run, so the runner is not involved and no steps
    // are needed.
    ReportOptionSetDialog options(nullptr, profile(), KitString("Default"));
    EXPECT_TRUE(writeScreenshot(options, "ReportOptionSetDialog"));
    const std::vector<KitString> names = {KitString("Overview"), KitString("Complete")};
    OutputSetNameDialog outputName(nullptr, names, KitString("Complete"));
    EXPECT_TRUE(writeScreenshot(outputName, "OutputSetNameDialog"));
}

}  // namespace
}  // namespace modelyard
