// The dialogs around an analysis run as a user meets them: collecting the files
// (typed, chosen, dropped, from modules and from name store files), the typed
// path's history and the progress window of a run.

#include "dialogs/AnalysisProgressWindow.h"
#include "dialogs/FileCollectDialog.h"
#include "dialogs/PathHistoryDialog.h"
#include "dialogs/SourceFileDialog.h"

#include "app/Application.h"
#include "model/SourceModule.h"
#include "document/ProjectDocument.h"
#include "kit/KitDrag.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPointer.h"
#include "kit/KitProfile.h"
#include "kit/KitTransferData.h"
#include "support/Screenshots.h"
#include "support/StoreFileBytes.h"
#include "support/TestFolder.h"
#include "ui/ModalDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Copies the paths into plain strings so that a whole list can be compared with an expected one in
// a single EXPECT_EQ, which also prints both lists on a mismatch.
std::vector<std::string> texts(const std::vector<DynString>& files)
{
    std::vector<std::string> out;
    for (const DynString& file : files)
        out.emplace_back(file.chars());
    return out;
}

// Reads the paths back from the grid's rows. Tests compare this with texts(files) to prove that
// what the dialog shows and the vector it fills stay in step, in the same order.
std::vector<std::string> rows(FileCollectDialog& dialog)
{
    std::vector<std::string> out;
    for (ItemListControl::Index row = 0; row < dialog.editableList7892.rowCount(); ++row)
        out.emplace_back(dialog.editableList7892.textAt(row).chars());
    return out;
}

// Works for any control with entryCount() and entryText(), so the combo box of the path history
// and the list boxes of the progress window share it.
template <class List>
std::vector<std::string> entries(const List& list)
{
    std::vector<std::string> out;
    for (std::uint16_t position = 0; position < list.entryCount(); ++position)
        out.emplace_back(list.entryText(position).chars());
    return out;
}

// A click on the row as the user does it, with Ctrl to add it to the selection.
void clickRow(FileCollectDialog& dialog, ItemListControl::Index row, bool ctrl)
{
    // The point is derived from the row's own rectangle, 5 right of its left edge and 2 below its
    // top, so the click hits the wanted row whatever the row height is. Press and release are both
    // sent, with the same modifiers, because a real click delivers both.
    EditableItemList& list = dialog.editableList7892;
    Rect16 rect = list.rowRect(list.rowObjectAt(row));
    const Point16 point(static_cast<std::int16_t>(rect.left() + 5), static_cast<std::int16_t>(rect.top() + 2));
    const std::uint16_t modifiers = ctrl ? KeyCodeScheme::ctrl : 0;
    list.onMouseDown(MouseInput(point, MouseInput::leftButton, modifiers));
    list.onMouseUp(MouseInput(point, MouseInput::leftButton, modifiers));
}

// The files of the tests lie in a folder of their own, which is the current one
// while the test runs, so that short relative names fit a name store file's field.
class FileCollectDialogTest : public ::testing::Test {
protected:
    // The current folder is saved in the initialiser list, before the body changes it. Reversing
    // that would make the destructor return to the test's own folder. The destructor body runs
    // before the members are destroyed, so the process has left the folder while the folder member
    // still exists.
    FileCollectDialogTest() : previous_(KitFileEntry::currentFolder())
    {
        KitFileEntry::setCurrentFolder(KitFileEntry(KitString(folder.path().c_str())));
    }
    ~FileCollectDialogTest() override { KitFileEntry::setCurrentFolder(previous_); }

    // The default content is a one-line source, for tests in which only the file's existence and
    // name matter.
    void write(const std::string& name, const std::string& bytes = "int x;\n") { writeTextFile(folder.file(name), bytes); }
    void writeStore(const std::string& name, const std::vector<std::string>& names)
    {
        write(name, storeFileBytes(names));
    }

    TestFolder folder;
    ProjectDocument document;
    // Handed to the dialogs by reference, so a test sees the paths a dialog adds or removes at
    // once, without closing it. As a fixture member it outlives the dialogs, which are locals of
    // the test bodies. It also keeps its contents from one dialog to the next unless a test clears
    // it.
    std::vector<DynString> files;

private:
    KitFileEntry previous_;
};

// Each case feeds its paths to a new dialog and checks the vector, the grid and the OK button
// together. The text before the first bar is put in front of each name after it with nothing in
// between: "src/|x.c|y.h" gives src/x.c and src/y.h, while "src|x.c" gives srcx.c.
TEST_F(FileCollectDialogTest, AddedPathsAreListedOnceAndFolderListsJoinTheirFolderAsItStands)
{
    // The last bar case needs this file on disk. By the joining rule alone "a|b.c" would come out
    // as "ab.c"; a path that names an existing file is taken whole instead.
    write("a|b.c");
    struct Case {
        const char* what;
        std::vector<std::string> added;
        std::vector<std::string> listed;
    } cases[] = {
        {"the same file twice", {"a.c", "b.c", "a.c"}, {"a.c", "b.c"}},
        {"a folder list", {"src/|x.c|y.h"}, {"src/x.c", "src/y.h"}},
        {"a folder without its separator runs into the names", {"src|x.c"}, {"srcx.c"}},
        {"a folder list naming a listed file", {"src/x.c", "src/|x.c|z.c"}, {"src/x.c", "src/z.c"}},
        {"a file whose name holds the bar stays one name", {"a|b.c"}, {"a|b.c"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vector belongs to the fixture, so the paths of the previous case would otherwise
        // still be in it.
        files.clear();
        FileCollectDialog dialog(nullptr, files, document, nullptr);
        for (const std::string& path : c.added)
            dialog.addPath(path.c_str());
        // The paths go in through addPath() directly and not through one of the dialog's buttons,
        // so the test brings the grid and the OK button up to date itself before reading them.
        dialog.refresh();
        EXPECT_EQ(texts(files), c.listed);
        EXPECT_EQ(rows(dialog), c.listed);
        EXPECT_EQ(dialog.okButton1.isEnabled(), !c.listed.empty()) << "OK only with files to read";
    }
}

// Names are expanded depth first, in the place where the store file is listed. The mixed case of
// inner.NAM and tool.EXE also checks that extensions are recognised regardless of case.
TEST_F(FileCollectDialogTest, StoreFilesAddTheNamesTheyListAndNeverExpandTwiceAtOnce)
{
    // outer lists a source, inner, things that are no sources, an empty name and
    // itself; inner lists outer again, itself, and a damaged store file, which
    // counts as an ordinary path.
    writeStore("outer.nam", {"a.c", "inner.NAM", "lib.o", "tool.EXE", "outer.nam", "b.c"});
    writeStore("inner.NAM", {"c.h", "outer.nam", "inner.NAM", "a.c", "broken.nam"});
    write("broken.nam", "not a store file");
    FileCollectDialog dialog(nullptr, files, document, nullptr);
    dialog.addPath("outer.nam");
    // Traced: outer gives a.c, then inner gives c.h, skips outer and itself as both are being
    // expanded, skips the repeated a.c and adds broken.nam as a plain path. Back in outer, lib.o,
    // tool.EXE and outer itself are passed over and b.c comes last.
    EXPECT_EQ(texts(files), (std::vector<std::string>{"a.c", "c.h", "broken.nam", "b.c"}));
    // Expanding it again later adds nothing new.
    dialog.addPath("outer.nam");
    EXPECT_EQ(files.size(), 4u);
}

TEST_F(FileCollectDialogTest, NamesThisProgramStoredUpperCasedListTheFilesInTheirOwnCase)
{
    write("Order.cpp");
    std::filesystem::create_directory(folder.file("model"));
    write("model/Item.h");
    // An empty but valid store file, so that open() below has something to open before the entries
    // are added.
    writeStore("sync.nam", {});
    {
        // The store lives in a block of its own, so it is written and gone before the dialog reads
        // the same file.
        StoreFile store("sync.nam", "sync.nam");
        ASSERT_TRUE(store.open());
        for (const char* name : {"model/Item.h", "Order.cpp", "Missing.cpp"})
            ASSERT_TRUE(store.addEntry(name));
        ASSERT_TRUE(store.write());
    }
    FileCollectDialog dialog(nullptr, files, document, nullptr);
    dialog.addPath("sync.nam");
    EXPECT_EQ(texts(files), (std::vector<std::string>{"MISSING.CPP", "Order.cpp", "model/Item.h"}));
}

// Preset paths pass through the same rule as added ones: the second a.c is dropped, which leaves
// two rows out of three paths.
TEST_F(FileCollectDialogTest, PresetPathsStartTheListAndOkEnablesWithTheFirstPath)
{
    const std::vector<DynString> preset = {DynString::fromChars("a.c"), DynString::fromChars("a.c"),
                                           DynString::fromChars("b.h")};
    FileCollectDialog withPreset(nullptr, files, document, &preset);
    EXPECT_EQ(rows(withPreset), (std::vector<std::string>{"a.c", "b.h"}));
    EXPECT_TRUE(withPreset.okButton1.isEnabled());
    EXPECT_FALSE(withPreset.pushButton7891.isEnabled()) << "nothing selected to remove";
    EXPECT_FALSE(withPreset.checkBox1385.isShown());

    // A vector of its own, because files already holds the preset's paths by now and the second
    // dialog has to start with nothing.
    std::vector<DynString> none;
    FileCollectDialog empty(nullptr, none, document, nullptr);
    EXPECT_FALSE(empty.okButton1.isEnabled());
}

// Removes rows 0 and 2 in one go, with an unselected row between them. Only b.c may remain, which
// would fail if the first removal shifted the index used for the second.
TEST_F(FileCollectDialogTest, RemovingTheSelectedRowsTakesTheirPathsOut)
{
    const std::vector<DynString> preset = {DynString::fromChars("a.c"), DynString::fromChars("b.c"),
                                           DynString::fromChars("c.c")};
    FileCollectDialog dialog(nullptr, files, document, &preset);
    clickRow(dialog, 0, false);
    EXPECT_TRUE(dialog.pushButton7891.isEnabled()) << "a row is selected";
    clickRow(dialog, 2, true);
    dialog.pushButton7891.click();
    EXPECT_EQ(texts(files), std::vector<std::string>{"b.c"});
    EXPECT_EQ(rows(dialog), std::vector<std::string>{"b.c"});
    EXPECT_TRUE(dialog.okButton1.isEnabled());
    EXPECT_FALSE(dialog.pushButton7891.isEnabled());
    // After the removal b.c has moved up to row 0 and nothing is selected, so it needs a click of
    // its own before the button can take it out.
    clickRow(dialog, 0, false);
    dialog.pushButton7891.click();
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(dialog.okButton1.isEnabled()) << "an empty list cannot be read";
}

// The numbers 624 to 626 serve both as mode values and as the ids of the radio buttons, which is
// why one column can be cast to a mode and another compared with controlId(). The value 7 matches
// no button: none is shown checked, and OK then writes queuedOnly unless the user checks one.
TEST_F(FileCollectDialogTest, TheModeIsTheCheckedRadioButtonAndNoneCheckedReads626)
{
    struct Case {
        std::int32_t before;
        std::uint16_t shownChecked;  // 0: none
        std::uint16_t userChecks;    // 0: leaves them
        AnalysisMode written;
    } cases[] = {
        {624, 624, 0, AnalysisMode::everythingWithCompanions},
        {625, 625, 0, AnalysisMode::everything},
        {626, 626, 0, AnalysisMode::queuedOnly},
        {7, 0, 0, AnalysisMode::queuedOnly},
        {7, 0, 624, AnalysisMode::everythingWithCompanions},
        {626, 626, 625, AnalysisMode::everything},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        document.setAnalysisMode(static_cast<AnalysisMode>(c.before));
        // OK is enabled only with at least one path, so each round needs a file although the test
        // is about the mode. From the second round on a.c is already in files and is not listed
        // twice.
        const std::vector<DynString> preset = {DynString::fromChars("a.c")};
        FileCollectDialog dialog(nullptr, files, document, &preset);
        KitRadioButton* buttons[] = {&dialog.radioButton624, &dialog.radioButton625, &dialog.radioButton626};
        for (KitRadioButton* button : buttons)
            EXPECT_EQ(button->isChecked(), button->controlId() == c.shownChecked) << button->controlId();
        // A userChecks of 0 equals no control id, so the loop then leaves the buttons as the
        // dialog set them up.
        for (KitRadioButton* button : buttons)
            if (button->controlId() == c.userChecks)
                button->setChecked(true);
        dialog.okButton1.click();
        // OK ends the dialog with 1 and Cancel with 0; the next test relies on the same codes.
        EXPECT_EQ(dialog.endCode(), 1);
        EXPECT_EQ(document.analysisMode(), c.written);
    }
}

// Three dialogs run on the same document: the first changes its controls and cancels, the second
// changes them and confirms, and the third shows what was remembered and puts the settings back.
TEST_F(FileCollectDialogTest, OkWritesTheOptionsBackAndCancelWritesNothing)
{
    // This setting is static and not part of the fixture's document, so it would carry over into
    // later tests. Its value is kept here and restored through the last dialog.
    const bool libraryBefore = AnalysisDocument::analysingLibraryClasses();
    document.directoryList() = DynString::fromChars("inc;");
    document.setAnalysisFlag(0);
    const std::vector<DynString> preset = {DynString::fromChars("a.c")};
    {
        FileCollectDialog dialog(nullptr, files, document, &preset);
        EXPECT_EQ(std::string(dialog.editField546.text().chars()), "inc;");
        dialog.editField546.setText(KitString("other"));
        // Set to the opposite of the present value, so that a Cancel which wrote it back would be
        // noticed whichever value the program started with.
        dialog.checkBox466.setChecked(!libraryBefore);
        dialog.cancelButton2.click();
        EXPECT_EQ(dialog.endCode(), 0);
    }
    EXPECT_EQ(std::string(document.directoryList().chars()), "inc;");
    EXPECT_EQ(AnalysisDocument::analysingLibraryClasses(), libraryBefore);
    EXPECT_EQ(document.analysisFlag(), 0);
    {
        FileCollectDialog dialog(nullptr, files, document, &preset);
        dialog.editField546.setText(KitString("src;inc"));
        dialog.checkBox466.setChecked(true);
        dialog.checkBox402.setChecked(true);
        dialog.okButton1.click();
    }
    EXPECT_EQ(std::string(document.directoryList().chars()), "src;inc");
    EXPECT_TRUE(AnalysisDocument::analysingLibraryClasses());
    EXPECT_TRUE(FileCollectDialog::rememberedOption());
    EXPECT_EQ(document.analysisFlag(), 1);
    EXPECT_EQ(document.hiddenAnalysisOption(), 0);
    {
        FileCollectDialog dialog(nullptr, files, document, &preset);
        EXPECT_TRUE(dialog.checkBox402.isChecked()) << "remembered for the program's run";
        EXPECT_TRUE(dialog.checkBox466.isChecked());
        // Both boxes stand for state that outlasts the dialog and the document. Confirming with OK
        // is what writes them, so the clean-up has to go through the button too.
        dialog.checkBox402.setChecked(false);
        dialog.checkBox466.setChecked(libraryBefore);
        dialog.okButton1.click();
    }
}

// Drops the file list on the grid, as a file manager would.
bool dropFiles(FileCollectDialog& dialog, const std::vector<std::string>& names)
{
    // Packs the names as a file list, hands the raw bytes to KitDrag and starts a drag. The drag
    // runs as a modal loop, which the scoped runner answers by dropping on the grid. The result is
    // true if the drop was accepted, which says nothing about whether a path was added.
    std::vector<KitFileEntry> entries;
    for (const std::string& name : names)
        entries.emplace_back(KitString(name.c_str()));
    KitTransferData data;
    data.putFileList(entries);
    // Data of an earlier drag is cleared first, so the drop sees just this file list even when a
    // test calls the helper twice.
    KitDrag::clearData();
    const std::string* bytes = data.find(KitTransferFormat::fileList);
    KitDrag::putData(KitTransferFormat::fileList, bytes->data(), std::uint32_t(bytes->size()));
    // The runner has to be in place before KitDrag::start(), since it stands in for the user
    // during that call. The cast relies on the drag being the only modal run while this runner is
    // in scope.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        return static_cast<KitDrag&>(modal).dropOn(dialog.editableList7892, Point16(5, 5), KitDropAction::copy);
    });
    return KitDrag::start(dialog, KitPointer(), KitPointer(), KitDrag::everyAction) != KitDrag::none;
}

// Files with the extension mod are left out whatever its case, while the rest of the same drop is
// still added in order.
TEST_F(FileCollectDialogTest, DroppedFilesAreAddedExceptModelFiles)
{
    FileCollectDialog dialog(nullptr, files, document, nullptr);
    EXPECT_TRUE(dropFiles(dialog, {folder.file("a.cpp"), folder.file("model.mod"), folder.file("Other.MOD"),
                                   folder.file("b.h")}));
    EXPECT_EQ(texts(files), (std::vector<std::string>{folder.file("a.cpp"), folder.file("b.h")}));
    EXPECT_EQ(rows(dialog), texts(files));
    EXPECT_TRUE(dialog.okButton1.isEnabled());
    // A drop of nothing but a model file is still accepted, yet the list keeps its two paths.
    EXPECT_TRUE(dropFiles(dialog, {folder.file("model.mod")}));
    EXPECT_EQ(files.size(), 2u);
}

// One click on the button opens the file dialog again and again until a run returns 0. The runner
// plays three runs: c.h alone, b.cpp with the box for the whole type checked, and a cancel.
TEST_F(FileCollectDialogTest, TheFileDialogRepeatsUntilCancelledAndTakesTheFolderWhenAsked)
{
    for (const char* name : {"a.cpp", "b.cpp", "c.h", "d.cpp"})
        write(name);
    // A folder whose name ends like a source file. Picking all files of the type must pass it
    // over.
    std::filesystem::create_directory(folder.file("e.cpp"));
    struct Choice {
        std::string path;
        bool allOfType;
    };
    const std::vector<Choice> choices = {{folder.file("c.h"), false}, {folder.file("b.cpp"), true}, {"", false}};
    std::size_t run = 0;
    std::vector<std::string> startPaths;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<SourceFileDialog*>(&modal);
        // Returning 0 here also ends the dialog's repeat loop, so an extra run fails the test
        // instead of hanging it or reading past the end of choices.
        if (!dialog || run >= choices.size()) {
            ADD_FAILURE() << "an unexpected modal run";
            return 0;
        }
        EXPECT_TRUE(ModalState::isActive()) << "recorded as the modal dialog";
        EXPECT_EQ(std::string(dialog->checkBoxCaption().chars()), "All files of this ~type in the folder");
        EXPECT_EQ(dialog->helpId(), 89);
        EXPECT_EQ(dialog->style(), 4132u);
        // Recorded before the choice is made, so it is the folder the dialog opened with and not
        // one that results from choosePath().
        startPaths.emplace_back(dialog->folder().text().chars());
        const Choice& choice = choices[run++];
        // An empty path stands for the user pressing Cancel.
        if (choice.path.empty())
            return 0;
        dialog->setCheckBoxChecked(choice.allOfType);
        dialog->choosePath(KitFileEntry(KitString(choice.path.c_str())));
        return 1;
    });
    FileCollectDialog dialog(nullptr, files, document, nullptr);
    dialog.pushButton513.click();
    // Two choices and the cancel that ends the loop.
    EXPECT_EQ(run, 3u);
    EXPECT_FALSE(ModalState::isActive());
    // The plain files of the chosen one's type, in name order; the folder of that
    // type is not a file.
    EXPECT_EQ(texts(files), (std::vector<std::string>{folder.file("c.h"), folder.file("a.cpp"), folder.file("b.cpp"),
                                                       folder.file("d.cpp")}));
    EXPECT_EQ(rows(dialog), texts(files));
    ASSERT_EQ(startPaths.size(), 3u);
    EXPECT_EQ(startPaths[1], folder.path()) << "the next run starts where the last choice was";
}

// Two buttons collect module files. The first takes the files of the modules that take part in
// generation; the second takes those whose file changed on disk after its path was set. The test
// therefore controls the file times and sets the paths between two changes of them.
TEST_F(FileCollectDialogTest, ModuleFilesComeFromTheDocumentsFolder)
{
    document.documentFolder() = DynString::fromChars(folder.path().c_str());
    std::filesystem::create_directory(folder.file("gen"));
    for (const char* name : {"gen/order.cpp", "gen/stock.cpp", "gen/old.cpp"})
        write(name);
    // An hour back leaves room to move files forward again by half an hour without passing the
    // present, and the gap is far larger than the precision of file times.
    const auto past = std::filesystem::last_write_time(folder.file("gen/order.cpp")) - std::chrono::hours(1);
    for (const char* name : {"gen/order.cpp", "gen/stock.cpp", "gen/old.cpp"})
        std::filesystem::last_write_time(folder.file(name), past);
    // Paths relative to the document's folder, set while the files have their old time.
    document.ensureDefaultModule()->setFilePath("gen/old.cpp");
    (new SourceModule(document, "order"))->setFilePath("gen/order.cpp");
    (new SourceModule(document, "stock"))->setFilePath(folder.file("gen/stock.cpp").c_str());
    // Excluded from generation, so the first button leaves gen/old.cpp out. The second still lists
    // it, because its file changed.
    auto* excluded = new SourceModule(document, "old");
    excluded->setFilePath("gen/old.cpp");
    excluded->setExcludedFromGeneration(1);
    // Has no file path, so it adds nothing to either list.
    new SourceModule(document, "unwritten");
    // Only order and old become newer than when their paths were set. stock keeps its time, so the
    // first button lists it and the second does not.
    for (const char* name : {"gen/order.cpp", "gen/old.cpp"})
        std::filesystem::last_write_time(folder.file(name), past + std::chrono::minutes(30));
    // Elsewhere now: the paths still count from the document's folder.
    KitFileEntry::setCurrentFolder(KitFileEntry(KitString("/")));

    FileCollectDialog dialog(nullptr, files, document, nullptr);
    dialog.pushButton7902.click();
    EXPECT_EQ(texts(files), (std::vector<std::string>{folder.file("gen/order.cpp"), folder.file("gen/stock.cpp")}));
    // Emptied behind the dialog's back so that the second button's result stands alone; the rows
    // are compared afterwards to show that the click also renewed the grid.
    files.clear();
    dialog.pushButton8813.click();
    EXPECT_EQ(texts(files), (std::vector<std::string>{folder.file("gen/order.cpp"), folder.file("gen/old.cpp")}))
        << "changed on disk since they were set; the default module never counts";
    EXPECT_EQ(rows(dialog), texts(files));
}

// The typed text takes the same way as addPath(), so typing the name of a store file lists its
// contents and not the store file. The first click types list.nam and confirms; the second cancels
// and must leave the list alone.
TEST_F(FileCollectDialogTest, ATypedPathIsAddedLikeAnyOther)
{
    writeStore("list.nam", {"x.c", "y.c"});
    std::vector<std::string> typed = {"list.nam", ""};
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<PathHistoryDialog*>(modal.modalDialog());
        if (!dialog || typed.empty()) {
            ADD_FAILURE() << "an unexpected modal run";
            return 0;
        }
        // Copied before the erase, which destroys the string that front() refers to.
        const std::string text = typed.front();
        typed.erase(typed.begin());
        if (text.empty()) {
            dialog->cancelButton2.click();
            return 0;
        }
        dialog->comboBox8011.enterText(KitString(text.c_str()));
        dialog->okButton1.click();
        // The runner's result is what the caller sees as the outcome of the modal run, so the
        // dialog's own end code is passed on.
        return dialog->endCode();
    });
    FileCollectDialog dialog(nullptr, files, document, nullptr);
    dialog.pushButton9207.click();
    dialog.pushButton9207.click();
    EXPECT_EQ(texts(files), (std::vector<std::string>{"x.c", "y.c"}));
    EXPECT_TRUE(dialog.okButton1.isEnabled());
}

// The paths need not exist: preset paths are listed as given, and the picture only needs rows, a
// directory list and a chosen mode.
TEST_F(FileCollectDialogTest, ScreenshotWithAFewFiles)
{
    const std::vector<DynString> preset = {DynString::fromChars("/home/ann/shop/order.h"),
                                           DynString::fromChars("/home/ann/shop/order.cpp"),
                                           DynString::fromChars("/home/ann/shop/stock.cpp")};
    document.directoryList() = DynString::fromChars("/home/ann/shop/include;");
    document.setAnalysisMode(AnalysisMode::everything);
    FileCollectDialog dialog(nullptr, files, document, &preset);
    dialog.show();
    EXPECT_TRUE(writeScreenshot(dialog, "7890-FileCollectDialog"));
}

// The history lives in the program's profile and not in the dialog, so each test starts and ends
// by deleting its section. Without that, paths confirmed in earlier tests would show up in the
// lists expected here.
class PathHistoryDialogTest : public ::testing::Test {
protected:
    PathHistoryDialogTest() { profile().deleteSection(KitString(PathHistoryDialog::section)); }
    ~PathHistoryDialogTest() override { profile().deleteSection(KitString(PathHistoryDialog::section)); }
    static KitProfile& profile() { return *Application::instance().programProfile(); }

    // One run of the dialog: the text the user types, and OK or Cancel.
    static std::vector<std::string> type(const std::string& text, bool ok,
                                         const std::function<void(PathHistoryDialog&)>& look = {})
    {
        // The look callback runs before anything is typed, so it sees the dialog as it opens. The
        // result is read back from the profile and not from the combo box, which shows what was
        // really stored.
        PathHistoryDialog dialog(nullptr);
        if (look)
            look(dialog);
        dialog.comboBox8011.enterText(KitString(text.c_str()));
        if (ok)
            dialog.okButton1.click();
        else
            dialog.cancelButton2.click();
        return history();
    }
    static std::vector<std::string> history()
    {
        std::vector<std::string> out;
        for (const KitString& entry : PathHistoryDialog::readHistory(profile()))
            out.emplace_back(entry.chars());
        return out;
    }
};

TEST_F(PathHistoryDialogTest, TheLastTenPathsAreKeptNewestFirst)
{
    // Twelve paths are confirmed, path0 to path11. With room for ten, path0 and path1 drop out and
    // path11 stands first.
    for (int n = 0; n < 12; ++n)
        type("path" + std::to_string(n), true);
    std::vector<std::string> expected;
    for (int n = 11; n >= 2; --n)
        expected.push_back("path" + std::to_string(n));
    EXPECT_EQ(history(), expected);

    // Typing an older path again moves it to the front, out of the nine that follow
    // the new entry; Cancel keeps everything.
    EXPECT_EQ(type("unsaved", false), expected);
    // Index 4 is path7, after path11, path10, path9 and path8. It moves to the front, and path2 is
    // lost as well: the new entry is followed by the first nine old ones without path7 itself. The
    // list thus shrinks to nine entries, path7, path11 to path8, then path6 to path3.
    expected.erase(expected.begin() + 4);
    expected.insert(expected.begin(), "path7");
    expected.pop_back();
    EXPECT_EQ(type("path7", true,
                   [](PathHistoryDialog& d) {
                       EXPECT_EQ(std::string(d.text().chars()), "path11") << "starts with the newest";
                       EXPECT_EQ(entries(d.comboBox8011), (std::vector<std::string>{"path11", "path10", "path9",
                                                                                  "path8", "path7", "path6", "path5",
                                                                                  "path4", "path3", "path2"}));
                   }),
              expected);
}

// The stored count is not believed beyond ten. Of the twelve keys p10 and p11 are left unread, and
// the empty entry 3 is skipped but still uses up one of the ten places, so nine paths come back.
TEST_F(PathHistoryDialogTest, ADamagedCountReadsNoMoreThanTenEntries)
{
    KitProfile& p = profile();
    // The section is selected first because writeKey() is given only a key and a value.
    p.selectSection(KitString(PathHistoryDialog::section));
    p.writeKey(KitString(PathHistoryDialog::countKey), KitString("99999"));
    for (int n = 0; n < 12; ++n)
        p.writeKey(KitString((std::string(PathHistoryDialog::entryKeyPrefix) + std::to_string(n)).c_str()),
                   KitString(n == 3 ? "" : ("p" + std::to_string(n)).c_str()));
    EXPECT_EQ(history(), (std::vector<std::string>{"p0", "p1", "p2", "p4", "p5", "p6", "p7", "p8", "p9"}));
}

// The second text is a folder list with bars; the history keeps it as one entry, as it was typed.
TEST_F(PathHistoryDialogTest, Screenshot)
{
    type("/home/ann/shop/order.cpp", true);
    type("/home/ann/shop/src/|stock.cpp|stock.h", true);
    PathHistoryDialog dialog(nullptr);
    dialog.show();
    EXPECT_TRUE(writeScreenshot(dialog, "9208-PathHistoryDialog"));
}

// Files are listed by name without their folder. Opening a file leaves it among the waiting ones,
// as order.cpp shows by standing in both lists; finishing takes it out of both, as order.h shows.
// Repeated calls for the same file add no second entry.
TEST(AnalysisProgressWindow, ListsEachFileNameOnceAndCancelAsksTheRunToStop)
{
    ProjectDocument document;
    // Nothing calls show() here: the window is visible as soon as it is constructed.
    auto window = std::make_unique<AnalysisProgressWindow>(nullptr, document);
    EXPECT_TRUE(window->isShown());
    for (const char* path : {"/src/order.h", "/src/order.cpp", "/src/stock.cpp", "/src/order.h"})
        window->addWaiting(path);
    window->addOpened("/src/order.h");
    window->addOpened("/src/order.cpp");
    window->addOpened("/src/order.h");
    window->markFinished("/src/order.h");
    window->markFinished("/src/order.h");
    EXPECT_EQ(entries(window->listBox543), (std::vector<std::string>{"order.cpp", "stock.cpp"}));
    EXPECT_EQ(entries(window->listBox545), std::vector<std::string>{"order.cpp"});
    EXPECT_EQ(entries(window->listBox544), std::vector<std::string>{"order.h"});

    // The steps act on one window in turn, so each row also checks that the other text is left
    // alone. Count and status share a field, where "Reading" replaces "412", and an empty path
    // clears the file name but not that field.
    struct Step {
        std::function<void(AnalysisProgressWindow&)> act;
        const char* currentFile;
        const char* counter;
    } steps[] = {
        {[](AnalysisProgressWindow& w) { w.setCurrentFile("/src/order.cpp"); }, "order.cpp", ""},
        {[](AnalysisProgressWindow& w) { w.setCount(412); }, "order.cpp", "412"},
        {[](AnalysisProgressWindow& w) { w.setStatus("Reading"); }, "order.cpp", "Reading"},
        {[](AnalysisProgressWindow& w) { w.setCurrentFile(""); }, "", "Reading"},
    };
    for (const Step& step : steps) {
        step.act(*window);
        EXPECT_EQ(std::string(window->fixedText1386.text().chars()), step.currentFile);
        EXPECT_EQ(std::string(window->fixedText1387.text().chars()), step.counter);
    }

    // The last step left no file name and a status text, so both fields are filled again for the
    // picture.
    window->setCurrentFile("/src/order.cpp");
    window->setCount(412);
    EXPECT_TRUE(writeScreenshot(*window, "311-AnalysisProgressWindow"));

    EXPECT_FALSE(document.cancelRequested());
    // Cancel only sets the request on the document, which the run has to notice for itself; the
    // window stays open until then.
    window->cancelButton2.click();
    EXPECT_TRUE(document.cancelRequested());
    EXPECT_TRUE(window->isShown()) << "the run closes it";
}

}  // namespace
}  // namespace modelyard
