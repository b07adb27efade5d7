/*
 * Tests how source files are ordered before reading, how module files changed on disk are
 * detected, and how both feed the collection dialog. Plain string lists are converted to the
 * document's string type and back, so each case can be compared as text. Modal dialogs and message
 * boxes are answered by scripted users, which must exist before the call that opens them. A
 * document subclass records names in place of the real analysis, so the collection tests need no
 * source text to parse. The change tests set file times by hand, in a fixed order: set the stamp,
 * give the module its path, then move the stamp.
 */
#include "app/Application.h"
#include "foundation/TimeClock.h"
#include "model/SourceModule.h"
#include "dialogs/FileCollectDialog.h"
#include "document/ProjectDocument.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "kit/KitModalRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

std::vector<DynString> listOf(const std::vector<std::string>& names)
{
    std::vector<DynString> files;
    for (const std::string& name : names)
        files.push_back(DynString::fromChars(name.c_str()));
    return files;
}

std::vector<std::string> namesOf(const std::vector<DynString>& files)
{
    std::vector<std::string> names;
    for (const DynString& file : files)
        names.emplace_back(file.chars());
    return names;
}

TEST(SourceFiles, HeadersAfterSourcesAreReadFirstWhenTheUserAgrees)
{
    // The answer matters only where asked is true; elsewhere it stays unused in that case's own
    // user.
    struct Case {
        std::vector<std::string> files;
        bool asked;
        MessageBoxButton answer;
        std::vector<std::string> order;
    } cases[] = {
        {{"a.h", "b.cpp", "c.C"}, false, MessageBoxButton::yes, {"a.h", "b.cpp", "c.C"}},
        // The letter after the last dot of the name, in any case; a dot in a folder
        // name is no extension.
        {{"a.cpp", "b.cpp", "x.d/y", "b.HPP", "c.txt", "a.h"}, true, MessageBoxButton::yes,
         {"b.HPP", "a.h", "a.cpp", "b.cpp", "x.d/y", "c.txt"}},
        {{"a.cc", "a.hh"}, true, MessageBoxButton::no, {"a.cc", "a.hh"}},
        {{"x.d/y", "x.h/z.c"}, false, MessageBoxButton::yes, {"x.d/y", "x.h/z.c"}},
        {{}, false, MessageBoxButton::yes, {}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so neither an unused answer nor a recorded box reaches the next
        // one.
        ScriptedUser user;
        user.answer(c.answer);
        std::vector<DynString> files = listOf(c.files);
        EXPECT_EQ(headersFollowSources(files), c.asked);
        // Headers move to the front and both groups keep their own order: b.HPP stood before a.h
        // and still does, followed by a.cpp, b.cpp, x.d/y and c.txt. After a No the list stays as
        // it was.
        orderHeadersFirst(files, nullptr);
        EXPECT_EQ(namesOf(files), c.order);
        // An assertion that ends the test, because boxes[0] below must exist.
        ASSERT_EQ(user.boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(user.boxes[0].helpId, 3148);
            EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::warning);
        }
    }
}

TEST(SourceFiles, ModulesWhoseFilesChangedOutsideAreOfferedOnceTheCheckIsOn)
{
    TestFolder folder;
    ProjectDocument document;
    const std::string changed = folder.file("changed.h");
    const std::string same = folder.file("same.h");
    const std::string gone = folder.file("gone.h");
    for (const std::string& path : {changed, same, gone})
        writeTextFile(path, "// text\n");
    // Taken from the file's own stamp, not from a separate clock reading. With a file written at
    // 12:00 the modules get their paths at 11:00, and the later move makes it 11:30: different
    // from before, though still in the past.
    const auto past = std::filesystem::last_write_time(changed) - std::chrono::hours(1);
    for (const std::string& path : {changed, same, gone})
        std::filesystem::last_write_time(path, past);
    // The stamps are already set back here; doing that after the paths are given would make
    // untouched files look changed. The modules are not added by hand, yet the document finds
    // them.
    for (const std::string& path : {changed, same, gone})
        (new SourceModule(document, std::filesystem::path(path).stem().c_str()))->setFilePath(path.c_str());
    // A module without a file path must not be reported.
    new SourceModule(document, "unwritten");
    // A second module on the same file: the path is still expected only once in the result.
    document.ensureDefaultModule()->setFilePath(changed.c_str());
    std::filesystem::last_write_time(changed, past + std::chrono::minutes(30));
    // A file that no longer exists is left out of the changed files.
    std::filesystem::remove(gone);

    EXPECT_EQ(namesOf(document.changedModuleFiles()), std::vector<std::string>{changed});
    ScriptedUser user;
    // Off: nothing asked.
    document.setOption753(0);
    EXPECT_TRUE(document.checkChangedModuleFiles().empty());
    EXPECT_TRUE(user.boxes.empty());
    document.setOption753(1);
    user.answer(MessageBoxButton::no);
    // A No yields an empty list but does not use up the change: the next check asks again and, on
    // Yes, returns the file.
    EXPECT_TRUE(document.checkChangedModuleFiles().empty());
    user.answer(MessageBoxButton::yes);
    EXPECT_EQ(namesOf(document.checkChangedModuleFiles()), std::vector<std::string>{changed});
    // Three checks, two boxes: the one made with the option at 0 raised none.
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[0].helpId, 3154);
    EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::query);
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// Records the names a run hands to the analysis, and whether the clock was frozen.
class RecordingDocument : public ProjectDocument {
public:
    void analyseSourceFile(const char* name, bool) override
    {
        analysed.emplace_back(name);
        // Once false it stays false, so a single call with a running clock fails the test. Without
        // any call it stays true, which is why the names are checked as well.
        frozen = frozen && isClockFrozen();
    }
    std::vector<std::string> analysed;
    bool frozen = true;
};

// Answers the collection dialog (OK or Cancel, keeping what it lists) and every
// box with the next scripted button.
class CollectingUser {
public:
    explicit CollectingUser(bool ok) : ok_(ok) {}

    std::vector<std::vector<std::string>> dialogs;  // the paths each one listed
    std::vector<std::int32_t> boxHelpIds;
    std::deque<MessageBoxButton> answers;

private:
    std::uint16_t run(KitModal& modal)
    {
        if (auto* dialog = dynamic_cast<FileCollectDialog*>(modal.modalDialog())) {
            // The rows are copied before the button is clicked, while the dialog is still open.
            std::vector<std::string> listed;
            for (ItemListControl::Index row = 0; row < dialog->editableList7892.rowCount(); ++row)
                listed.emplace_back(dialog->editableList7892.textAt(row).chars());
            dialogs.push_back(listed);
            (ok_ ? static_cast<KitButton&>(dialog->okButton1) : dialog->cancelButton2).click();
            return dialog->endCode();
        }
        if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
            boxHelpIds.push_back(box->helpId());
            // With the script used up the answer is yes, so an unplanned box does not stop the
            // run; it shows up in boxHelpIds instead.
            const MessageBoxButton button = answers.empty() ? MessageBoxButton::yes : answers.front();
            if (!answers.empty())
                answers.pop_front();
            box->button(button)->click();
            return box->endCode();
        }
        // Any other modal fails the test but still returns, so the run does not wait for input.
        ADD_FAILURE() << "an unexpected modal run";
        return 0;
    }

    bool ok_;
    // Declared last, it is built after the fields that run uses and destroyed before them. The
    // lambda holds this, so the object must stay where it was built.
    KitScopedModalRunner runner_{[this](KitModal& modal) { return run(modal); }};
};

TEST(CollectSourceFiles, OkReadsTheListedFilesHeadersFirstWithTheClockFrozen)
{
    // The application provides the collection dialog, as at the program's start.
    Application::instance();
    RecordingDocument document;
    document.ensureDefaultModule();
    // Set beforehand so that the null expected after Cancel shows that the call cleared it.
    document.setAnalysisModule(document.ensureDefaultModule());
    // Cleared after the setup, so the flag checked later can only come from collectSourceFiles.
    document.setModified(false);
    const std::vector<DynString> preset = listOf({"order.cpp", "order.h", "stock.cpp"});
    {
        // The inner scope ends this user's runner before the next user installs its own.
        CollectingUser user(false);
        document.collectSourceFiles(nullptr, &preset);
        ASSERT_EQ(user.dialogs.size(), 1u);
        EXPECT_EQ(user.dialogs[0], (std::vector<std::string>{"order.cpp", "order.h", "stock.cpp"}));
        EXPECT_TRUE(user.boxHelpIds.empty()) << "nothing asked after Cancel";
    }
    EXPECT_TRUE(document.analysed.empty());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.analysisModule(), nullptr);

    CollectingUser user(true);
    user.answers = {MessageBoxButton::yes};
    document.collectSourceFiles(nullptr, &preset);
    EXPECT_EQ(user.boxHelpIds, std::vector<std::int32_t>{3148}) << "headers follow sources";
    EXPECT_EQ(document.analysed, (std::vector<std::string>{"order.h", "order.cpp", "stock.cpp"}));
    EXPECT_TRUE(document.frozen);
    // The freeze lasts only for the run and must be lifted when the call returns.
    EXPECT_FALSE(isClockFrozen());
    EXPECT_TRUE(document.isModified());
}

TEST(CollectSourceFiles, ChangedModuleFilesAreOfferedInTheCollectionDialog)
{
    Application::instance();
    TestFolder folder;
    RecordingDocument document;
    const std::string changed = folder.file("changed.h");
    writeTextFile(changed, "// text\n");
    const auto past = std::filesystem::last_write_time(changed) - std::chrono::hours(1);
    std::filesystem::last_write_time(changed, past);
    (new SourceModule(document, "changed"))->setFilePath(changed.c_str());
    {
        CollectingUser user(false);
        // Both commands open no dialog while the stamp is the one the module was given.
        document.reanalyseChangedSources();
        document.offerChangedSources();
        EXPECT_TRUE(user.dialogs.empty()) << "nothing changed yet";
    }
    std::filesystem::last_write_time(changed, past + std::chrono::minutes(30));
    struct Case {
        const char* what;
        bool check;
        std::function<void(ProjectDocument&)> command;
        std::vector<std::int32_t> boxes;
        MessageBoxButton answer;
        std::size_t dialogs;
    } cases[] = {
        {"command 9031 asks nothing", false, [](ProjectDocument& d) { d.reanalyseChangedSources(); }, {},
         MessageBoxButton::yes, 1},
        {"the offer with the check clear", false, [](ProjectDocument& d) { d.offerChangedSources(); }, {},
         MessageBoxButton::yes, 0},
        {"the offer refused", true, [](ProjectDocument& d) { d.offerChangedSources(); }, {3154},
         MessageBoxButton::no, 0},
        {"the offer taken", true, [](ProjectDocument& d) { d.offerChangedSources(); }, {3154},
         MessageBoxButton::yes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.setOption753(c.check ? 1 : 0);
        // Each dialog is cancelled, so nothing is read and the file still counts as changed for
        // the next case.
        CollectingUser user(false);
        user.answers = {c.answer};
        c.command(document);
        EXPECT_EQ(user.boxHelpIds, c.boxes);
        ASSERT_EQ(user.dialogs.size(), c.dialogs);
        if (c.dialogs) {
            EXPECT_EQ(user.dialogs[0], std::vector<std::string>{changed});
        }
    }
}

}  // namespace
}  // namespace modelyard
