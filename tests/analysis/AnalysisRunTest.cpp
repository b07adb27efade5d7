// Analysis runs as the collection command and the names text start them: the
// order in which the queue is worked off, the cancel button, and what every run
// gives back at its end (the window, the autosave, the modal state, the views).

#include "analysis/AnalysisDocument.h"
#include "foundation/ScannerTables.h"
#include "app/Application.h"
#include "app/OutputLog.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "dialogs/AnalysisProgressWindow.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"
#include "kit/KitTopWindow.h"
#include "model/ModelClass.h"
#include "ClassFileBytes.h"
#include "ClassPathSetting.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "ui/ModalDialog.h"
#include "ui/PaneHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// What the run hands to the analysis, seen from inside: every name analysed, and
// what the run held meanwhile. A step may act as the analysis would (queue
// further names, press Cancel).
class RecordingDocument : public ProjectDocument {
public:
    // Takes the place of reading the file: notes the name and the state of the run, then lets the
    // step act. The run must pass each name as explicitly chosen, whether the user chose it or the
    // analysis queued it.
    void analyseSourceFile(const char* name, bool explicitly) override
    {
        EXPECT_TRUE(explicitly);
        analysed.emplace_back(name);
        auto* window = dynamic_cast<AnalysisProgressWindow*>(progressWindow());
        EXPECT_NE(window, nullptr);
        // The entries are appended for each file, so the list begins with what the window showed
        // during the first file and goes on with the views of the later ones.
        if (window)
            for (std::uint16_t n = 0; n < window->listBox543.entryCount(); ++n)
                waitingShown.emplace_back(window->listBox543.entryText(n).chars());
        // The three flags start as true and can only fall: one file analysed without the hold is
        // enough to leave a flag false for the rest of the run.
        autosaveHeld = autosaveHeld && !Application::instance().isAutosaveAllowed();
        modal = modal && ModalState::isActive();
        viewsOff = viewsOff && !viewUpdatesOn();
        // Comes last, so that a step that queues names or presses Cancel cannot change what was
        // noted for this file.
        if (step)
            step(*this, name);
    }

    std::function<void(RecordingDocument&, const std::string&)> step;
    std::vector<std::string> analysed;
    std::vector<std::string> waitingShown;
    bool autosaveHeld = true;
    bool modal = true;
    bool viewsOff = true;
};

std::vector<DynString> listOf(const std::vector<std::string>& names)
{
    std::vector<DynString> files;
    for (const std::string& name : names)
        files.push_back(DynString::fromChars(name.c_str()));
    return files;
}

class AnalysisRunTest : public ::testing::Test {
protected:
    AnalysisRunTest() { OutputLog::setPaneHost(&host); }
    // The pending events are worked off after the log is closed and before the pane host is taken
    // away, so whatever the close left waiting still finds the host.
    ~AnalysisRunTest() override
    {
        OutputLog::closeInstance();
        KitApplication::instance()->processPendingEvents();
        OutputLog::setPaneHost(nullptr);
    }
    // Everything the run must have given back.
    void expectReleased(const RecordingDocument& document)
    {
        EXPECT_TRUE(document.autosaveHeld) << "autosave held during the run";
        EXPECT_TRUE(document.modal) << "the progress window was the modal dialog";
        EXPECT_TRUE(document.viewsOff);
        // Compared with the setting from before the run, not with true: a run must restore what it
        // found, not switch the autosave on.
        EXPECT_EQ(Application::instance().isAutosaveAllowed(), autosaveBefore);
        EXPECT_FALSE(ModalState::isActive());
        EXPECT_EQ(document.progressWindow(), nullptr);
        EXPECT_TRUE(document.viewUpdatesOn());
    }
    // Needs an open log, so it may be called only after a run that has made one.
    std::string logText() const { return readTextFile(OutputLog::instance()->filePath()); }

    PaneHost host{nullptr, 0};
    // Read when the fixture is built, before a test can start a run.
    bool autosaveBefore = Application::instance().isAutosaveAllowed();
};

// "inc;;src;inc;lib" loses its empty entry and the second "inc"; the others keep the order of
// their first place, and each gets a semicolon after it. "Inc" and "inc" are different entries, as
// the comparison heeds upper and lower case.
TEST_F(AnalysisRunTest, TheDirectoryListIsRewrittenWithEachEntryOnce)
{
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"inc;;src;inc;lib", "inc;src;lib;"},
        {"inc;", "inc;"},
        {";;", ""},
        {"", ""},
        {"Inc;inc", "Inc;inc;"},
    };
    for (const Case& c : cases) {
        RecordingDocument document;
        document.directoryList() = DynString::fromChars(c.before);
        // One name is enough: the list is rewritten by the run itself, not by what the analysis
        // finds.
        document.analyseFileList(listOf({"a.c"}), nullptr);
        EXPECT_EQ(std::string(document.directoryList().chars()), c.after) << c.before;
    }
}

// The queue starts as order, stock, shelf. While order.cpp is analysed, line.cpp and then
// customer.cpp go in at the head, so customer.cpp comes next, then line.cpp, and the chosen
// stock.cpp and shelf.cpp wait until both are done.
TEST_F(AnalysisRunTest, NamesQueuedByTheAnalysisComeNextAndEveryEntryLeavesOnce)
{
    RecordingDocument document;
    document.step = [](RecordingDocument& d, const std::string& name) {
        // As a file that brings further ones into the queue.
        if (name == "order.cpp") {
            d.queuedFiles().addAtHead("line.cpp");
            d.queuedFiles().addAtHead("customer.cpp");
        }
        // The entry analysed stays queued until its analysis is over.
        EXPECT_TRUE(d.queuedFiles().contains(name.c_str()));
    };
    EXPECT_TRUE(document.analyseFileList(listOf({"order.cpp", "stock.cpp", "shelf.cpp"}), nullptr));
    EXPECT_EQ(document.analysed,
              (std::vector<std::string>{"order.cpp", "customer.cpp", "line.cpp", "stock.cpp", "shelf.cpp"}));
    EXPECT_TRUE(document.queuedFiles().isEmpty());
    // The record of analysed files belongs to one run. Were it kept, the next run would skip the
    // files it lists.
    EXPECT_TRUE(document.analysedFiles().isEmpty());
    ASSERT_FALSE(document.waitingShown.empty());
    // Only the first three entries are compared, as they are what the window showed during
    // order.cpp; those after them come from later files.
    EXPECT_EQ(std::vector<std::string>(document.waitingShown.begin(), document.waitingShown.begin() + 3),
              (std::vector<std::string>{"order.cpp", "stock.cpp", "shelf.cpp"}))
        << "the chosen files wait in the window, in the order they are read";
    expectReleased(document);
    // The whole log is compared, so a further line of any kind fails the test.
    EXPECT_EQ(logText(), std::string(StringCatalog::text(11235).chars()) + "\r\n");
    EXPECT_TRUE(OutputLog::instance()->isCloseAllowed());
}

// A class file found along the folders, naming its source and two further classes.
std::string classFileBytes(const std::string& internalName, const std::string& sourceFile,
                           const std::vector<std::string>& fieldTypes)
{
    testing::ClassBuilder builder;
    // The attribute holds the index of the source name in the constant pool as two bytes, not the
    // name itself.
    builder.attribute("SourceFile", testing::be16(builder.utf8(sourceFile)));
    for (std::size_t i = 0; i < fieldTypes.size(); ++i)
        builder.field(0x0001, "f" + std::to_string(i), "L" + fieldTypes[i] + ";");
    return builder.bytes(0x0021, internalName, "java/lang/Object");
}

// Each class file leads to its source in the document folder, and there the recording document
// notes the name. The classes that Order.class names go in at the head of the queue, so their
// sources come before stock.cpp and shelf.cpp.
TEST_F(AnalysisRunTest, TheClassesAChosenClassFileNamesAreReadBeforeTheOtherChosenFiles)
{
    TestFolder folder;
    testing::ClassPathSetting classPath("");
    initScannerTables();
    std::filesystem::create_directories(folder.file("sources/shop"));
    std::filesystem::create_directories(folder.file("document"));
    const std::string order = folder.file("sources/shop/Order.class");
    writeTextFile(order, classFileBytes("shop/Order", "Order.java", {"shop/Line", "shop/Customer"}));
    writeTextFile(folder.file("sources/shop/Line.class"), classFileBytes("shop/Line", "Line.java", {}));
    writeTextFile(folder.file("sources/shop/Customer.class"), classFileBytes("shop/Customer", "Customer.java", {}));
    for (const char* source : {"Order.java", "Line.java", "Customer.java"})
        writeTextFile(folder.file(std::string("document/") + source), "class X {}\n");
    RecordingDocument document;
    document.ensureDefaultModule();
    document.documentFolder().assignChars(folder.file("document").c_str());
    document.directoryList().assignChars(folder.file("sources").c_str());
    document.setAnalysisMode(AnalysisMode::everything);
    std::vector<std::size_t> queueSizes;
    // The size is taken while the file is still in the queue, so the last file of a run sees 1 and
    // not 0.
    document.step = [&](RecordingDocument& d, const std::string&) { queueSizes.push_back(d.queuedFiles().size()); };

    document.analyseFileList(listOf({order, "stock.cpp", "shelf.cpp"}), nullptr);
    // Order, the two classes it names and the two other chosen files. The superclass
    // java/lang/Object is queued too, but no file is found for it, so it adds no name here.
    ASSERT_EQ(document.analysed.size(), 5u);
    EXPECT_EQ(document.analysed[0], folder.file("document/Order.java"));
    // The two named classes are sorted first, because the test asks only that both come directly
    // after Order, in either order.
    std::vector<std::string> named(document.analysed.begin() + 1, document.analysed.begin() + 3);
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{folder.file("document/Customer.java"), folder.file("document/Line.java")}));
    EXPECT_EQ(std::vector<std::string>(document.analysed.begin() + 3, document.analysed.end()),
              (std::vector<std::string>{"stock.cpp", "shelf.cpp"}));
    EXPECT_TRUE(document.queuedFiles().isEmpty()) << "every name left the queue";
    // The chosen class file, then each class it named (java/lang/Object too, not
    // found), then the two other chosen files: one entry fewer for each read.
    EXPECT_EQ(queueSizes.back(), 1u);
    expectReleased(document);
}

TEST_F(AnalysisRunTest, CancelDuringTheFirstFileLeavesTheOthersAndStillTidiesUp)
{
    RecordingDocument document;
    document.ensureDefaultModule();
    auto* empty = new SourceModule(document, "empty");
    auto* kept = new ModelClass(&document);
    document.addItem(kept);
    kept->setName("Kept");
    // The run's working lists are filled by hand, so that there is something to tidy up although
    // the recording document reads no file.
    document.analysedClasses().append(kept);
    document.analysisListA().append(empty);
    document.step = [](RecordingDocument& d, const std::string&) {
        static_cast<AnalysisProgressWindow*>(d.progressWindow())->cancelButton2.click();
    };
    ScriptedUser user;
    // The answer must be ready before the run starts, since the question comes up within
    // analyseFileList. Without the yes, the module "empty" would not be removed.
    user.answer(MessageBoxButton::yes);  // removing the empty modules
    document.analyseFileList(listOf({"a.c", "b.c", "c.c"}), nullptr);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(document.analysed, std::vector<std::string>{"a.c"});
    EXPECT_TRUE(document.queuedFiles().isEmpty());
    // The list only refers to its classes: emptying it must leave the class Kept in the document,
    // which is checked below.
    EXPECT_EQ(document.analysedClasses().count(), 0);
    EXPECT_EQ(document.analysisListA().count(), 0);
    EXPECT_NE(document.findClass("Kept"), nullptr) << "emptied, not deleted";
    EXPECT_EQ(document.findModule("empty"), nullptr) << "the empty module is removed";
    expectReleased(document);

    // The next run starts without the cancel request.
    document.step = {};
    // Without this, a.c from the cancelled run would still head the list.
    document.analysed.clear();
    document.analyseFileList(listOf({"d.c"}), nullptr);
    EXPECT_EQ(document.analysed, std::vector<std::string>{"d.c"});
}

// The check runs within each file, not just once, so a window enabled again between a.c and b.c is
// noticed.
TEST_F(AnalysisRunTest, TheWindowActiveAtTheStartIsDisabledForTheWholeRun)
{
    KitTopWindow active(nullptr, std::uint32_t(0));
    active.show();
    active.toTop();
    // The window becomes active only once the pending events are handled. The run picks the window
    // to disable by asking which is active, so the test makes sure of that first.
    KitApplication::instance()->processPendingEvents();
    ASSERT_EQ(KitApplication::instance()->activeWindow(), &active);
    RecordingDocument document;
    bool disabled = true;
    document.step = [&](RecordingDocument&, const std::string&) { disabled = disabled && !active.isEnabled(); };
    document.analyseFileList(listOf({"a.c", "b.c"}), nullptr);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(active.isEnabled());
    expectReleased(document);
}

// Uses a plain ProjectDocument, so the header is really read: the class and its member must be in
// the model after the run, while the queue and the run's list of classes are empty again.
TEST_F(AnalysisRunTest, AChosenHeaderIsReadIntoTheDocument)
{
    TestFolder folder;
    const std::string header = folder.file("shop.h");
    writeTextFile(header, "class Order {\npublic:\n    int count;\n};\n");
    initScannerTables();
    ProjectDocument document;
    document.ensureDefaultModule();
    document.analyseFileList(listOf({header}), nullptr);
    ModelClass* order = document.findClass("Order");
    ASSERT_NE(order, nullptr);
    EXPECT_NE(order->findAttribute("count"), nullptr);
    EXPECT_TRUE(document.queuedFiles().isEmpty());
    EXPECT_EQ(document.analysedClasses().count(), 0);
}

// The file path of the module that the first include line of the named module refers to.
std::string includedPath(ProjectDocument& document, const char* moduleName)
{
    // A missing module or include line gives a short text instead of a null pointer, so a failed
    // comparison shows what was missing.
    SourceModule* module = document.findModule(moduleName);
    if (!module)
        return "no module";
    for (ItemListIter it(module->units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() == ModuleUnitKind::include)
            return static_cast<IncludeUnit*>(unit)->includedModule()->filePath().chars();
    }
    return "no include";
}

// The header does not exist when first.cpp is read, so its include gets a module with the bare
// name "later.h" as its path. It is written before second.cpp is read, yet that file must get the
// same answer: within one run, a search that failed is not made again.
TEST_F(AnalysisRunTest, ARunSeesTheFoldersAsTheyWereWhenItStarted)
{
    TestFolder folder;
    const std::string first = folder.file("first.cpp"), second = folder.file("second.cpp");
    const std::string later = folder.file("later.h");
    writeTextFile(first, "#include \"later.h\"\n");
    writeTextFile(second, "#include \"later.h\"\n");
    initScannerTables();
    RecordingDocument document;
    document.ensureDefaultModule();
    document.directoryList().assignChars(folder.path().c_str());
    document.step = [&](RecordingDocument& self, const std::string& name) {
        // Names the base class, so that the file is really read. A plain call would go to the
        // recording override, which calls this step again, without end.
        self.AnalysisDocument::analyseSourceFile(name.c_str(), true);
        // Written while the run goes on: the run looked for it already.
        if (name == first)
            writeTextFile(later, "int l;\n");
    };
    document.analyseFileList(listOf({first, second}), nullptr);
    EXPECT_EQ(includedPath(document, "first"), "later.h");
    EXPECT_EQ(includedPath(document, "second"), "later.h");

    // The next run finds it.
    document.analyseFileList(listOf({second}), nullptr);
    // A found header has its full path, which tells it from the bare name of the run before: the
    // failed search was forgotten when that run ended.
    EXPECT_EQ(includedPath(document, "second"), later);
}

// The names are split at spaces, and two spaces in a row give no empty name. "a.c b.c  c.c" is
// shown in the window in that order but read as c.c, b.c, a.c. A single name is read directly,
// without going through the queue.
TEST_F(AnalysisRunTest, ANamesTextIsAnalysedFromItsLastNameToItsFirst)
{
    TestFolder folder;
    // The run works in the folder it is given, so the current folder is noted here and set back at
    // the end, before the test folder goes away.
    const KitFileEntry startFolder = KitFileEntry::currentFolder();
    struct Case {
        const char* names;
        std::vector<std::string> analysed;
        std::vector<std::string> waitingAtFirst;
    } cases[] = {
        {"one.c", {"one.c"}, {}},
        {"a.c b.c  c.c", {"c.c", "b.c", "a.c"}, {"a.c", "b.c", "c.c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        RecordingDocument document;
        const std::string directory = document.directoryList().chars();
        std::string current;
        document.step = [&](RecordingDocument&, const std::string&) {
            // Only the first file sets the text, so it shows that the folder was already changed
            // when the analysis began.
            if (current.empty())
                current = KitFileEntry::currentFolder().text().chars();
        };
        EXPECT_TRUE(document.analyseNamedFiles(folder.path().c_str(), c.names, nullptr));
        EXPECT_EQ(document.analysed, c.analysed);
        // The window's entries pile up over the files, so only as many are compared as one view
        // has. The smaller number keeps the range inside the list when fewer were shown, and the
        // comparison then fails by its length.
        const std::size_t shown = std::min(document.waitingShown.size(), c.waitingAtFirst.size());
        EXPECT_EQ(std::vector<std::string>(document.waitingShown.begin(), document.waitingShown.begin() + shown),
                  c.waitingAtFirst);
        // With nothing expected, the comparison above takes no entries at all and cannot fail, so
        // the empty window needs a check of its own.
        if (c.waitingAtFirst.empty()) {
            EXPECT_TRUE(document.waitingShown.empty()) << "a single name is not queued";
        }
        EXPECT_EQ(current, folder.path());
        // The folder of the names may serve the run, but it must not stay behind in the document's
        // own list.
        EXPECT_EQ(std::string(document.directoryList().chars()), directory);
        expectReleased(document);
    }
    EXPECT_EQ(OutputLog::instance(), nullptr) << "no log for a names text";
    KitFileEntry::setCurrentFolder(startFolder);
}

}  // namespace
}  // namespace modelyard
