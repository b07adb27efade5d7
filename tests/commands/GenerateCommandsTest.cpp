// The generate commands as a user runs them: the selection window with the files the
// run offers, what is written (modules, template outputs, name store file, schema
// script), the output log's lines, Cancel between two modules, and failures that
// are told and logged as such.
#include "commands/DocumentCommands.h"

#include "support/RecordingLog.h"
#include "support/StoreFileBytes.h"
#include "support/TestFolder.h"
#include "../ui/MainWindowScope.h"
#include "codegen/Schema.h"
#include "codegen/GeneratedFile.h"
#include "dialogs/ModuleSelectionDialog.h"
#include "document/DocumentShell.h"
#include "document/GenerationRun.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "model/StoreFile.h"
#include "model/ValueUnits.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/ProgressDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace modelyard {
namespace {

using namespace generationTexts;

std::string text(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

// Answers the selection window by striking out the entries named (or all but those
// kept) and pressing OK
// (or Cancel), and every box with its first button; keeps what each showed.
class ScriptedGeneration {
public:
    // The handler runs for each modal window while this object lives. It tells the selection
    // window from a message box by its type and reports anything else as a test failure.
    ScriptedGeneration()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              if (auto* dialog = dynamic_cast<ModuleSelectionDialog*>(modal.modalDialog())) {
                  offered.emplace_back();
                  // The entries are recorded before anything is struck out, so offered shows what
                  // the run proposed, not what was kept.
                  for (std::uint16_t n = 0; n < dialog->multiListBox1.entryCount(); ++n)
                      offered.back().push_back(dialog->multiListBox1.entryText(n).chars());
                  bool anyStruck = false;
                  for (std::uint16_t n = 0; n < offered.back().size(); ++n) {
                      const std::string& entry = offered.back()[n];
                      // A filled keep list takes precedence, and strikeOut is then ignored.
                      const bool kept = keep.empty() ? std::count(strikeOut.begin(), strikeOut.end(), entry) == 0
                                                     : std::count(keep.begin(), keep.end(), entry) != 0;
                      if (!kept) {
                          dialog->multiListBox1.control().chooseEntry(n);
                          anyStruck = true;
                      }
                  }
                  // The strike-out button may only be enabled once an entry is chosen. The click
                  // below is made either way, so with nothing chosen it falls on a disabled
                  // button.
                  EXPECT_EQ(dialog->pushButton7891.isEnabled(), anyStruck);
                  dialog->pushButton7891.click();
                  // Cancel comes after the striking out and ends the window with 0, without
                  // pressing OK.
                  if (cancel)
                      return 0;
                  dialog->okButton1.click();
                  return dialog->endCode();
              }
              auto* box = dynamic_cast<MessageBox*>(modal.modalDialog());
              if (!box) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              boxes.push_back(box->textControl().text().chars());
              helpIds.push_back(box->helpId());
              return 1;
          })
    {
    }

    std::vector<std::string> strikeOut;
    std::vector<std::string> keep;
    bool cancel = false;
    std::vector<std::vector<std::string>> offered;
    std::vector<std::string> boxes;
    std::vector<std::int32_t> helpIds;

private:
    // Declared last, so the lists its handler writes to are built before it and destroyed after
    // it.
    KitScopedModalRunner runner_;
};

// Sets up a document in a folder of its own with two modules, a and b, each holding one
// declaration and writing to its own .cpp file. The default module is created as well but is not
// among the offered targets.
class GenerateCommandsTest : public testing::Test {
protected:
    GenerateCommandsTest()
    {
        document.documentFolder().assignChars(folder.path().c_str());
        document.fileExtB().assign(".cpp");
        document.ensureDefaultModule();
        for (const char* name : {"a", "b"}) {
            auto* module = new SourceModule(document, name);
            module->setFilePath((std::string(name) + ".cpp").c_str());
            auto* unit = new StatementUnit(module);
            unit->setText((std::string("int ") + name + ";").c_str());
            unit->setFlag(0);
        }
    }
    // The body runs before the members are destroyed, so the process is back in its former
    // directory before folder goes.
    ~GenerateCommandsTest() override { std::filesystem::current_path(previous); }

    // The files of the folder but the fixtures the test wrote itself.
    std::set<std::string> written()
    {
        // Every name in the folder goes in, so a file that a test wrote beforehand, such as
        // first.template, has to be in the expected set too. The set also makes the order of the
        // directory listing irrelevant.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::filesystem::path previous = std::filesystem::current_path();
    TestFolder folder;
    ProjectDocument document;
    ScriptedGeneration user;
    RecordingLog log;
};

TEST_F(GenerateCommandsTest, GenerateAllOffersEveryTargetAndWritesWhatTheUserKeeps)
{
    document.setFlavourB(true);
    document.setOption763(1);
    document.altPathTextB().assign("names.dat");
    // The store already has one name. It must still be there after the run, which shows that the
    // file is added to and not started afresh.
    writeTextFile(folder.file("names.dat"), storeFileBytes({"OTHER.CPP"}));
    document.outputPathA().assignChars("first.template");
    writeTextFile(folder.file("first.template"), "// head\n//## inclusions of old\n//## name entries\n// tail\n");
    document.outputPathB().assignChars("first.cpp");
    document.outputPathD().assignChars("second.cpp");
    document.outputPathF().assignChars("third.cpp");
    user.strikeOut = {folder.file("b.cpp")};

    ASSERT_TRUE(onDocumentCommand(document, 668));
    ASSERT_EQ(user.offered.size(), 1u);
    // Modules come first and with their full paths, then the store file and the outputs as they
    // were entered, with the last output in front.
    EXPECT_EQ(user.offered[0], (std::vector<std::string>{folder.file("a.cpp"), folder.file("b.cpp"), "names.dat",
                                                         "third.cpp", "second.cpp", "first.cpp"}));
    EXPECT_EQ(written(), (std::set<std::string>{"a.cpp", "first.template", "first.cpp", "second.cpp", "third.cpp",
                                                "names.dat"}));
    // Neither "//##" line of the template reaches the output, and a closing line is added at the
    // end.
    EXPECT_EQ(readTextFile(folder.file("first.cpp")), "// head\n// tail\n// The end of the generated listing.\n");
    EXPECT_EQ(log.titles, (std::vector<std::string>{generationLogTitle}));
    // The log follows the order of writing, not the order of the window: the store file is offered
    // before the outputs but written after them. A module is logged by its name, the others by
    // their file.
    EXPECT_EQ(log.lines, (std::vector<std::string>{text(opening), "a", "third.cpp", "second.cpp", "first.cpp",
                                                   "names.dat", text(done)}));
    EXPECT_EQ(log.opened, 0);
    StoreFile store(folder.file("names.dat").c_str(), "");
    ASSERT_TRUE(store.open());
    std::set<std::string> names;
    // The last entry of the store is left out of the comparison.
    for (std::int32_t n = 0; n + 1 < store.entryCount(); ++n)
        names.insert(store.entryName(n).chars());
    // Names are stored in capitals, and B.CPP is listed although b.cpp was struck out of the run.
    EXPECT_EQ(names, (std::set<std::string>{"A.CPP", "B.CPP", "OTHER.CPP"}));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_FALSE(BusyIndicator::instance().isActive());

    // Generate changed: b alone needs it; Cancel in the window writes nothing.
    user.cancel = true;
    log.lines.clear();
    ASSERT_TRUE(onDocumentCommand(document, 707));
    // If no second window opened, the text of the box that came up instead is printed.
    ASSERT_EQ(user.offered.size(), 2u) << (user.boxes.empty() ? "" : user.boxes[0]);
    EXPECT_EQ(user.offered[1].front(), folder.file("b.cpp"));
    // b.cpp and the four other files make five. a.cpp was written a moment ago and is no longer
    // offered.
    EXPECT_EQ(user.offered[1].size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.cpp")));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(GenerateCommandsTest, NothingToGenerateIsSaidAndNoWindowOpens)
{
    document.setFlavourC(true);
    document.setSchemaText("schema.sql");
    ModelClass* order = new ModelClass(&document);
    document.addItem(order);
    // The class gets a name, an option word and a key member, from which the run derives the
    // CREATE TABLE checked below.
    order->setName("Order");
    order->setOptionWord(1);
    ClassMember* id = new ClassMember(order);
    id->setName("id");
    id->setTypeCode(MemberTypeCode::namedType);
    id->setTypeFromText("int");
    id->setKey(true);

    // Nothing has been written yet, so even the run for changed files offers targets, with the
    // schema script as the last one.
    ASSERT_TRUE(onDocumentCommand(document, 707));
    ASSERT_EQ(user.offered.size(), 1u);
    EXPECT_EQ(user.offered[0].back(), "schema.sql");
    EXPECT_NE(readTextFile(folder.file("schema.sql")).find("CREATE TABLE \"Order\""), std::string::npos);
    // Every module is written and the script is newer than the last member change.
    document.setChangeTimes(document.classChangeTime(), 1);
    ASSERT_TRUE(onDocumentCommand(document, 707));
    // The count stays at the one window of the first run, so the second run showed its box instead
    // of a window.
    EXPECT_EQ(user.offered.size(), 1u);
    EXPECT_EQ(user.boxes, (std::vector<std::string>{text(nothingToGenerate)}));
    EXPECT_EQ(user.helpIds, (std::vector<std::int32_t>{helpNothingToGenerate}));
}

TEST_F(GenerateCommandsTest, CancelStopsBetweenTwoModules)
{
    // The user's click waits in the event queue until the run steps after module a.
    UserEventHook click([](const KitUserEvent&) {
        if (ProgressDialog* dialog = BusyIndicator::instance().progressDialog())
            dialog->cancelButton().click();
    });
    // Posted before the run starts, when there is no progress window to click yet. The event stays
    // queued until the run handles events, and by then module a has been written.
    KitApplication::instance()->postUserEvent(99, nullptr);
    // A run that the user stops still returns true, while the failing runs in the tests below
    // return false. Only the last log line tells it from a finished one.
    EXPECT_TRUE(generateCode(document, nullptr, GenerationMode::all, chooseOutputs));
    EXPECT_EQ(written(), (std::set<std::string>{"a.cpp"}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{text(opening), "a", text(stopped)}));
}

TEST_F(GenerateCommandsTest, AFileThatCannotBeWrittenIsToldAndTheRunLogsNoSuccess)
{
    document.setFlavourC(true);
    // The folders in this path do not exist, so the script cannot be written.
    document.setSchemaText("missing/folder/schema.sql");
    ModelClass* order = new ModelClass(&document);
    document.addItem(order);
    order->setName("Order");
    order->setOptionWord(1);
    // Only the script is kept, so the failure cannot come from a module.
    user.keep = {"missing/folder/schema.sql"};
    EXPECT_FALSE(generateCode(document, nullptr, GenerationMode::all, chooseOutputs));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0], "missing/folder/schema.sql: " + text(unwrittenFileText));
    EXPECT_EQ(log.lines.back(), text(stopped));

    // A failed derivation shows its text in a box of its own.
    ClassMember* customer = new ClassMember(order);
    customer->setName("customer");
    customer->setTypeCode(MemberTypeCode::namedType);
    // The document has no class called Customer, so the schema cannot be derived from this member.
    customer->setTypeFromText("Customer");
    log.lines.clear();
    EXPECT_FALSE(generateCode(document, nullptr, GenerationMode::all, chooseOutputs));
    // The boxes are not cleared between the two runs, so the second run added exactly one.
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.helpIds[1], helpSchemaProblem);
    // The message names the class and the member, so the user can find the place.
    EXPECT_NE(user.boxes[1].find("Order: customer: "), std::string::npos);
    // The script is logged even though its derivation failed, and the run closes with the stopped
    // line instead of the done line.
    EXPECT_EQ(log.lines, (std::vector<std::string>{text(opening), "missing/folder/schema.sql", text(stopped)}));
}

TEST_F(GenerateCommandsTest, AModuleThatFailsStopsTheRun)
{
    document.setFlavourB(true);
    document.outputPathB().assignChars("first.cpp");
    // A number unit that names no section gives no text: the module fails.
    SourceModule* a = document.findModule("a");
    (new NumberUnit(a))->setNumber(7);
    // Module a is the first to be generated. Its failure ends the run, so neither b.cpp nor the
    // output that would follow the modules may exist.
    EXPECT_FALSE(generateCode(document, nullptr, GenerationMode::all, chooseOutputs));
    EXPECT_FALSE(std::filesystem::exists(folder.file("first.cpp")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.cpp")));
    // Guards the access to the second and last lines below. The exact number is left open, since
    // the failure may log lines of its own.
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[1], "a");
    EXPECT_EQ(log.lines.back(), text(stopped));
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), text(done)), 0);
}

// The editor windows asked for, by path, while it lives.
class RecordingEditors final : public DocumentShell {
public:
    // The shell in place is remembered before the body installs this one, since initialisers run
    // first. The destructor puts it back, so nested recorders must end in reverse order.
    RecordingEditors() : previous_(documentShell()) { installDocumentShell(this); }
    ~RecordingEditors() override { installDocumentShell(&previous_); }
    // A copy would install the former shell a second time when it is destroyed, while the original
    // is still in use.
    RecordingEditors(const RecordingEditors&) = delete;
    RecordingEditors& operator=(const RecordingEditors&) = delete;

    // Only notes the path and opens nothing, so the commands have to cope with a null window.
    EditorWindow* openEditorWindow(const char* path) override
    {
        opened.push_back(path);
        return nullptr;
    }
    std::vector<std::string> opened;

private:
    DocumentShell& previous_;
};

TEST_F(GenerateCommandsTest, TheBuildFilesOpenInTheEditor)
{
    RecordingEditors editors;
    document.pathTextB().assign("rules/build.mk");
    ASSERT_TRUE(onDocumentCommand(document, 696));
    ASSERT_TRUE(onDocumentCommand(document, 8814));
    // The relative path is resolved against the document's folder. The second command derives its
    // file from the same setting by changing the extension from .mk to .rsp.
    EXPECT_EQ(editors.opened, (std::vector<std::string>{folder.file("rules/build.mk"), folder.file("rules/build.rsp")}));
}

}  // namespace
}  // namespace modelyard
