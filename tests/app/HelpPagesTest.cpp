// The help pages the program ships: a page for every help id that a window, a
// dialog or a message of the program uses, every page valid HTML and every link
// leading to a page, and the help commands and Help buttons opening the help
// window at their page.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ServerSettingsDialog.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitHelpWindow.h"
#include "kit/KitModalRunner.h"
#include "kit/KitTopWindow.h"
#include "platform/PatternEngine.h"
#include "support/RunProgram.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

namespace fs = std::filesystem;

const fs::path helpFolder = fs::path(MODELYARD_SOURCE_DIR) / "help";

// Every match of the pattern in the text, as the text of its sub-matches 1 and 2.
std::vector<std::pair<std::string, std::string>> matches(const char* pattern, const std::string& text)
{
    std::unique_ptr<PatternProgram> program = PatternEngine::compile(pattern);
    EXPECT_TRUE(program) << pattern;
    std::vector<std::pair<std::string, std::string>> found;
    auto part = [&](int n) {
        const PatternProgram::SubMatch m = program->subMatch(n);
        return m.start < 0 ? std::string() : text.substr(m.start, m.end - m.start);
    };
    for (std::size_t from = 0; program && PatternEngine::execute(*program, text, from);
         from = static_cast<std::size_t>(program->subMatch(0).end))
        found.emplace_back(part(1), part(2));
    return found;
}

// The help ids that windows, dialogs and messages use, with a file that uses
// each: the help id constants, the literal ids given to setHelpId and the window
// resources' help lines. The search id opens the contents; names that are no help
// ids (command ids, the Help button's control id, the Help menu, the help pointer
// and key command) are passed over, and so are the ids of the texts that the
// status line shows for a control (declared unsigned, as text ids are).
std::map<int, std::string> usedHelpIds()
{
    const std::set<std::string> notHelpIds = {"help", "helpButton", "helpButtonId"};
    std::map<int, std::string> ids;
    auto note = [&](const std::string& number, const fs::path& file) {
        const int id = std::stoi(number);
        if (id > 0)
            ids.emplace(id, fs::relative(file, MODELYARD_SOURCE_DIR).string());
    };
    for (const char* root : {"src", "resources/dialogs"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(MODELYARD_SOURCE_DIR) / root)) {
            if (!entry.is_regular_file())
                continue;
            const std::string text = readTextFile(entry.path().string());
            // Help ids are signed; an unsigned constant is a text's, a command's or a control's id.
            std::set<std::string> unsignedIds;
            for (const auto& [name, unused] : matches("std::uint[0-9]+_t +([A-Za-z0-9_]*[Hh]elp[A-Za-z0-9_]*) *=()", text))
                unsignedIds.insert(name);
            for (const auto& [name, number] : matches("([A-Za-z0-9_]*[Hh]elp[A-Za-z0-9_]*) *= *(-?[0-9]+)", text))
                if (!notHelpIds.count(name) && name.rfind("cmd", 0) != 0 && !unsignedIds.count(name))
                    note(number, entry.path());
            for (const char* pattern : {"setHelpId\\((-?[0-9]+)\\)", "(^|\n)help (-?[0-9]+)"})
                for (const auto& [first, second] : matches(pattern, text))
                    note(second.empty() ? first : second, entry.path());
        }
    return ids;
}

class HelpPagesTest : public testing::Test {
protected:
    HelpPagesTest() { KitHelpWindow::setFolder(KitFileEntry(KitString(helpFolder.c_str()))); }
    ~HelpPagesTest() override { KitHelpWindow::setFolder(KitFileEntry()); }
};

TEST_F(HelpPagesTest, EveryHelpIdOfAWindowDialogOrMessageHasItsPage)
{
    const std::map<int, std::string> ids = usedHelpIds();
    // The scan finds what it must: the main window's resource, a constant, a
    // dialog's own, a message's constant and a message's literal id.
    for (int known : {1, 74, 93, ServerSettingsDialog::helpId, StringCatalog::helpMissingText, 3115})
        EXPECT_TRUE(ids.count(known)) << known;
    // The model browser's status-line text of its class list is a text, not a page.
    EXPECT_FALSE(ids.count(1640));
    for (const auto& [id, file] : ids) {
        SCOPED_TRACE(std::to_string(id) + " of " + file);
        EXPECT_TRUE(fs::exists(helpFolder / (std::to_string(id) + ".html")));
        KitHelpWindow* window = KitHelpWindow::showHelp(id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->pageId(), id);
        EXPECT_FALSE(window->pageTitle().isEmpty());
        EXPECT_NE(std::string(window->pageText().chars()).find(window->pageTitle().chars()), std::string::npos)
            << "the page says what it is about";
    }
}

TEST_F(HelpPagesTest, EveryPageIsValidHtml)
{
    std::vector<std::string> command = {"xmllint", "--html", "--noout"};
    for (const auto& entry : fs::directory_iterator(helpFolder))
        command.push_back(entry.path().string());
    std::string output;
    EXPECT_EQ(runProgram(command, output), 0) << output;
    EXPECT_EQ(output, "");
}

TEST_F(HelpPagesTest, EveryLinkOfEveryPageLeadsToAPageAndEveryPageIsReached)
{
    std::set<std::string> pages;
    for (const auto& entry : fs::directory_iterator(helpFolder))
        pages.insert(entry.path().filename().string());
    ASSERT_TRUE(pages.count(KitHelpWindow::contentsPage));
    std::set<std::string> reached = {KitHelpWindow::contentsPage};
    KitHelpWindow& window = *KitHelpWindow::showHelp(KitHelpWindow::searchId);
    for (const std::string& name : pages) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fs::path(name).extension(), ".html") << "the folder holds pages only";
        ASSERT_TRUE(window.followLink(KitString(name.c_str())));
        EXPECT_FALSE(window.pageTitle().isEmpty());
        const std::vector<KitString> links = window.pageLinks();
        if (name != KitHelpWindow::contentsPage) {
            EXPECT_FALSE(links.empty()) << "every page leads on";
        }
        for (const KitString& link : links) {
            EXPECT_TRUE(pages.count(link.chars())) << link.chars();
            reached.insert(link.chars());
        }
    }
    EXPECT_EQ(reached, pages) << "a page no other page links to cannot be found but by search";
}

#ifdef MODELYARD_PROGRAM
// The built program finds its pages where the build put them, beside it.
TEST(HelpFolderTest, TheBuiltProgramFindsThePagesBesideIt)
{
    const fs::path program = fs::path(MODELYARD_PROGRAM).parent_path();
    const KitFileEntry folder = KitHelpWindow::findFolder(KitFileEntry(KitString(program.c_str())),
                                                          KitFileEntry(KitString(program.c_str())));
    EXPECT_EQ(std::string(folder.text().chars()), (program / "help").string());
    for (const auto& entry : fs::directory_iterator(helpFolder))
        EXPECT_EQ(readTextFile((program / "help" / entry.path().filename()).string()), readTextFile(entry.path().string()))
            << entry.path().filename();
}
#endif

constexpr std::uint16_t cmdServerSettings = 9212;

TEST_F(HelpPagesTest, TheHelpCommandsAndADialogsHelpButtonOpenTheirPage)
{
    MainWindow main(nullptr, ResId(MainWindow::resourceId));
    main.setPosSize(Point16(40, 30), Size16(900, 700));
    Application& application = Application::instance();
    application.setMainWindow(&main);

    // The server settings' Help button, as the user presses it inside the dialog.
    std::int32_t shownInDialog = 0;
    {
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto* dialog = dynamic_cast<ServerSettingsDialog*>(modal.modalDialog());
            if (!dialog) {
                ADD_FAILURE() << "another dialog ran";
                return 0;
            }
            dialog->helpButton324.click();
            if (KitHelpWindow* help = KitHelpWindow::instance())
                shownInDialog = help->pageId();
            dialog->cancelButton2.click();
            return dialog->endCode();
        });
        EXPECT_TRUE(application.dispatchCommand(cmdServerSettings));
    }
    EXPECT_EQ(shownInDialog, ServerSettingsDialog::helpId);
    ASSERT_NE(KitHelpWindow::instance(), nullptr);
    EXPECT_EQ(std::string(KitHelpWindow::instance()->pageTitle().chars()), "The proxy server");
    EXPECT_TRUE(writeScreenshot(*KitHelpWindow::instance(), "help-96-ProxyServer"));

    KitTopWindow active(nullptr, std::uint32_t(0));
    active.setHelpId(93);
    struct Case {
        const char* name;
        std::uint16_t command;
        bool activeWindow;
        std::int32_t shown;
    };
    const Case cases[] = {
        {"contents", 711, false, 1},
        {"search", 712, false, 0},
        {"the active window's page", 717, true, 93},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.activeWindow) {
            active.show();
            active.toTop();
            KitApplication::instance()->processPendingEvents();
            ASSERT_EQ(KitApplication::instance()->activeWindow(), &active);
        }
        EXPECT_TRUE(application.dispatchCommand(c.command));
        EXPECT_EQ(KitHelpWindow::instance()->pageId(), c.shown);
    }
    KitHelpWindow::instance()->search(KitString("proxy host"));
    EXPECT_TRUE(writeScreenshot(*KitHelpWindow::instance(), "help-search"));
    application.setMainWindow(nullptr);
}

// A message's Help button, as the user presses it while the box waits for an
// answer: a model file that cannot be read.
TEST_F(HelpPagesTest, AMessagesHelpButtonOpensItsPage)
{
    MainWindow main(nullptr, ResId(MainWindow::resourceId));
    main.setPosSize(Point16(40, 30), Size16(900, 700));
    Application& application = Application::instance();
    application.setMainWindow(&main);
    TestFolder folder;
    const std::string missing = folder.file("missing.mod");

    std::int32_t shown = 0;
    std::string title;
    {
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto* box = dynamic_cast<MessageBox*>(modal.modalDialog());
            if (!box) {
                ADD_FAILURE() << "another dialog ran";
                return 0;
            }
            box->button(MessageBoxButton::help)->click();
            if (KitHelpWindow* help = KitHelpWindow::instance()) {
                shown = help->pageId();
                title = help->pageTitle().chars();
            }
            box->button(MessageBoxButton::ok)->click();
            return box->endCode();
        });
        EXPECT_FALSE(application.openDocumentFile(KitString(missing.c_str())));
    }
    EXPECT_EQ(shown, 3002);
    EXPECT_EQ(title, "A file that cannot be opened");
    EXPECT_TRUE(writeScreenshot(*KitHelpWindow::instance(), "help-3002-FileCannotBeOpened"));
    application.setMainWindow(nullptr);
}

}  // namespace
}  // namespace modelyard
