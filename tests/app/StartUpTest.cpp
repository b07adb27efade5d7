// The program's start-up and shut-down without a display, and a scripted session
// from the login to shut-down.
#include "app/Application.h"
#include "app/EnvironmentFile.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/OutputLog.h"
#include "app/ServerSettingsDialog.h"
#include "app/SplashWindow.h"
#include "app/UserRecord.h"
#include "app/UserStore.h"
#include "model/DocumentBase.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitDialog.h"
#include "kit/KitDialogTemplate.h"
#include "kit/KitFont.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "kit/KitTimer.h"
#include "kit/KitTransferData.h"
#include "model/ModelClass.h"
#include "model/NameTable.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "ui/DrawingResources.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

std::string programProfilePath()
{
    return KitApplication::instance()->profileFile(KitString("modelyard.ini")).nativePath();
}

std::string dataFile(const char* name)
{
    return KitApplication::instance()->dataFile(KitString(name)).nativePath();
}

// Every test starts from a first start: no profiles, no users file, no recent files.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    static void clean()
    {
        Application& application = Application::instance();
        application.releaseProfiles();
        application.recentFiles().clear();
        std::filesystem::create_directories(KitApplication::instance()->dataFolder().nativePath());
        std::remove(programProfilePath().c_str());
        std::remove(dataFile("modelyard-types.ini").c_str());
        std::remove(UserStore::path().nativePath().c_str());
        std::remove(dataFile(Application::environmentFileName).c_str());
    }
    // What the event loop would do before shut-down: the start-up event runs.
    static void stop()
    {
        KitApplication::instance()->processPendingEvents();
        Application::instance().shutDown();
    }
    // The profile as the program left it on disk.
    static KitString stored(std::uint32_t section, std::uint32_t key, const char* prefix = "")
    {
        KitProfile profile{KitFileEntry(KitString(programProfilePath().c_str()))};
        profile.selectSection(StringCatalog::kitText(section));
        KitString name(prefix);
        name.append(StringCatalog::kitText(key));
        return profile.readKey(name);
    }
};

TEST_F(StartUpTest, AFirstStartLeavesTheFirstStartEntries)
{
    Application& application = Application::instance();
    ScriptedUser user;
    ASSERT_TRUE(application.startUp({}));
    ASSERT_NE(application.mainWindow(), nullptr);
    EXPECT_TRUE(application.mainWindow()->isMaximised());
    EXPECT_STREQ(application.mainWindow()->title().chars(), "Modelyard");
    EXPECT_TRUE(application.isStatusBarVisible());
    EXPECT_TRUE(remembersWindowLayout());
    ASSERT_NE(application.minuteTimer(), nullptr);
    EXPECT_TRUE(application.minuteTimer()->isActive());
    EXPECT_EQ(application.minuteTimer()->timeout(), 60000u);
    EXPECT_EQ(application.pathStyle(), 3);
    // No users: the start-up event logs nobody in and shows nothing.
    KitApplication::instance()->processPendingEvents();
    EXPECT_TRUE(application.currentUser().isAdministrator);
    stop();
    EXPECT_EQ(application.mainWindow(), nullptr);
    EXPECT_EQ(application.minuteTimer(), nullptr);
    EXPECT_TRUE(user.boxes.empty());
    // Written at start-up: the application font and the settings number.
    EXPECT_STREQ(stored(11046, 11036, "Application").chars(), "DejaVu Sans");
    EXPECT_STREQ(stored(11046, 11039, "Application").chars(), "8");
    EXPECT_STREQ(stored(11046, 11037, "Application").chars(), "5");
    EXPECT_STREQ(stored(11050, 11051).chars(), "1");
    // Written at shut-down.
    EXPECT_STREQ(stored(11058, 11064).chars(), "1");
    EXPECT_STREQ(stored(11058, 11065).chars(), "0");
    EXPECT_STREQ(stored(11058, 11059).chars(), "1");
    EXPECT_STREQ(stored(11066, 11067).chars(), "1");
    EXPECT_STREQ(stored(11050, 11057).chars(), "");
}

// The size of the server settings dialog as command 9212 opens it, shot for a reviewer.
Size16 serverSettingsSize(Application& application, const std::string& screenshot)
{
    Size16 size;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (auto* window = dynamic_cast<KitWindow*>(&modal)) {
            size = window->size();
            writeScreenshot(*window, screenshot);
        }
        return 0;
    });
    EXPECT_TRUE(application.dispatchCommand(9212));
    return size;
}

// The font chosen with command 9216 is the application's font at the next start;
// a cancelled choice changes nothing.
TEST_F(StartUpTest, TheApplicationFontChosenIsKeptAfterARestart)
{
    Application& application = Application::instance();
    ASSERT_TRUE(application.startUp({}));
    KitApplication::instance()->processPendingEvents();
    const KitFont first = application.applicationFont();
    KitFont chosen(KitString("Liberation Serif"), Size16(0, 120));
    chosen.setIntAttrB(7);
    std::vector<std::string> shown;
    std::vector<int> shownTenths;
    bool confirm = true;
    {
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto* dialog = dynamic_cast<KitFontDialog*>(&modal);
            if (!dialog) {
                ADD_FAILURE() << "an unexpected modal run";
                return 0;
            }
            EXPECT_EQ(dialog->parent(), application.mainWindow());
            shown.push_back(dialog->font().name().chars());
            shownTenths.push_back(dialog->font().size().getHeight());
            if (!confirm)
                return 0;
            dialog->chooseFont(chosen);
            return 1;
        });
        EXPECT_TRUE(application.dispatchCommand(9216));
        confirm = false;
        EXPECT_TRUE(application.dispatchCommand(9216));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{first.name().chars(), "Liberation Serif"}));
    // A dialog opened now is laid out in the chosen font's cell, larger than its
    // template, which is drawn for the 12-pixel default face.
    const Size16 drawn = KitDialogTemplate::load(ResId(ServerSettingsDialog::resourceId))->size();
    const Size16 large = serverSettingsSize(application, "application-font-12pt-server-settings");
    EXPECT_GT(large.getHeight(), drawn.getHeight());
    EXPECT_GE(large.getWidth(), drawn.getWidth());
    // The start-up font is 8 points and the font dialog shows it so, in tenths.
    EXPECT_EQ(shownTenths, (std::vector<int>{80, 120}));
    const KitFont kept = application.applicationFont();
    EXPECT_EQ(kept.name(), chosen.name());
    EXPECT_EQ(kept.intAttrB(), 7);
    EXPECT_EQ(kept.size().getHeight(), 12);
    stop();
    EXPECT_STREQ(stored(11046, 11036, "Application").chars(), "Liberation Serif");
    {
        // After shut-down the Kit's default face is back: a template's own pixels.
        KitModalDialog plain(nullptr, ResId(ServerSettingsDialog::resourceId));
        EXPECT_EQ(plain.size(), drawn);
    }

    ASSERT_TRUE(application.startUp({}));
    EXPECT_EQ(application.applicationFont(), kept);
    EXPECT_EQ(serverSettingsSize(application, "application-font-12pt-after-restart"), large);
    stop();
}

// The window system maps no window of zero size: the first start's maximised
// window has a real normal place on its screen, where restoring it puts it.
TEST_F(StartUpTest, AFirstStartGivesTheMainWindowARealPlaceOnItsScreen)
{
    Application& application = Application::instance();
    ScriptedUser user;
    ASSERT_TRUE(application.startUp({}));
    MainWindow* window = application.mainWindow();
    ASSERT_TRUE(window->isMaximised());
    window->restore();
    KitApplication::instance()->processPendingEvents();
    const Rect16 screen = window->screenArea();
    const Rect16 normal = Rect16::fromPosSize(window->position(), window->size());
    EXPECT_GE(normal.getWidth(), screen.getWidth() / 2);
    EXPECT_GE(normal.getHeight(), screen.getHeight() / 2);
    EXPECT_EQ(normal.intersection(screen), normal);
    stop();
}

// SIGTERM (a logout) and SIGINT reach the program as an event of its loop: it ends
// as Quit would, asking nothing, with its settings written. A save under way when
// the request comes (its busy steps let the loop's events in) completes first,
// and no temporary file is left beside the model.
TEST_F(StartUpTest, AnEndRequestEndsAsQuitWouldWithoutAQuestion)
{
    Application& application = Application::instance();
    TestFolder folder;
    const std::string model = folder.file("orders.mod");
    {
        ProjectDocument document;
        ASSERT_TRUE(saveProjectFile(document, nullptr, model.c_str()));
        document.setModified(false);
    }
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ScriptedUser user;
        ASSERT_TRUE(application.startUp({KitString(model.c_str())}));
        KitApplication::instance()->processPendingEvents();
        ASSERT_EQ(application.documents().size(), 1u);
        ProjectDocument& document = *application.documents()[0];
        auto* added = new ModelClass(&document);
        document.addItem(added);
        added->setName("Saved");
        document.setModified(true);
        // The request comes while the file is written; the save's busy steps let
        // the event in, as this hook does.
        static int raised;
        raised = signal;
        KitFileReplacer::setBeforeRenameHook([] {
            std::raise(raised);
            KitApplication::instance()->processPendingEvents();
        });
        EXPECT_TRUE(saveProjectFile(document, application.mainWindow(), model.c_str()));
        KitFileReplacer::setBeforeRenameHook(nullptr);
        EXPECT_TRUE(application.endRequested());
        // A request that comes while the loop runs ends it.
        std::raise(signal);
        EXPECT_EQ(KitApplication::instance()->run(), 0);
        // The one change after the save is not asked about; no dialog shows any more.
        added->setName("Unsaved");
        document.setModified(true);
        EXPECT_EQ(NoticeBox(application.mainWindow(), KitString("late")).execute(), 0);
        application.shutDown();
        EXPECT_TRUE(user.boxes.empty());
        EXPECT_STREQ(stored(11058, 11064).chars(), "1");
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        ProjectDocument reread;
        ASSERT_TRUE(openModelFile(reread, model.c_str(), nullptr));
        EXPECT_NE(reread.findClass("Saved"), nullptr);
        EXPECT_EQ(reread.findClass("Unsaved"), nullptr);
        reread.setModified(false);
        clean();
    }
}

// An end request that comes while a tool runs ends the tool, so that the program
// does not wait on a tool that never ends.
TEST_F(StartUpTest, AnEndRequestWhileAToolRunsEndsTheTool)
{
    Application& application = Application::instance();
    ScriptedUser user;
    ASSERT_TRUE(application.startUp({}));
    KitApplication::instance()->processPendingEvents();
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    // The request waits for the run's steps, which let the event in.
    std::raise(SIGTERM);
    const auto start = std::chrono::steady_clock::now();
    log.runTool(std::vector<std::string>{"sh", "-c", "sleep 60"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(application.endRequested());
    log.release();
    application.shutDown();
    clean();
}

TEST_F(StartUpTest, TheMainWindowsPlaceSurvivesAMinimisedClose)
{
    Application& application = Application::instance();
    ScriptedUser user;
    {
        KitProfile profile{KitFileEntry(KitString(programProfilePath().c_str()))};
        profile.selectSection(StringCatalog::kitText(11058));
        profile.writeKey(StringCatalog::kitText(11060), KitString("40"));
        profile.writeKey(StringCatalog::kitText(11061), KitString("30"));
        profile.writeKey(StringCatalog::kitText(11062), KitString("640"));
        profile.writeKey(StringCatalog::kitText(11063), KitString("480"));
        profile.writeKey(StringCatalog::kitText(11059), KitString("0"));
    }
    ASSERT_TRUE(application.startUp({}));
    EXPECT_FALSE(application.mainWindow()->isMaximised());
    EXPECT_FALSE(application.librarySwitch());
    application.mainWindow()->minimise();
    KitApplication::instance()->processPendingEvents();
    stop();
    EXPECT_STREQ(stored(11058, 11060).chars(), "40");
    EXPECT_STREQ(stored(11058, 11061).chars(), "30");
    EXPECT_STREQ(stored(11058, 11062).chars(), "640");
    EXPECT_STREQ(stored(11058, 11063).chars(), "480");
    EXPECT_STREQ(stored(11058, 11064).chars(), "0");
    EXPECT_STREQ(stored(11058, 11065).chars(), "1");
    EXPECT_STREQ(stored(11058, 11059).chars(), "0");
}

TEST_F(StartUpTest, TheStoredPathStyleCountsZeroAsThree)
{
    Application& application = Application::instance();
    ScriptedUser user;
    for (auto [storedStyle, used] : {std::pair{"0", 3}, std::pair{"2", 2}, std::pair{"", 3}}) {
        {
            KitProfile second{KitFileEntry(KitString(dataFile("modelyard-types.ini").c_str()))};
            second.selectSection(StringCatalog::kitText(11048));
            second.writeKey(StringCatalog::kitText(11049), KitString(storedStyle));
        }
        ASSERT_TRUE(application.startUp({}));
        EXPECT_EQ(application.pathStyle(), used) << storedStyle;
        stop();
    }
}

// The name table's overrides come from the second profile at start-up. Shut-down
// writes them back only when the run added one: an entry the table skipped stays.
TEST_F(StartUpTest, TheNameTableIsReadAtStartUpAndWrittenBackWhenChanged)
{
    Application& application = Application::instance();
    NameTable& table = NameTable::instance();
    ScriptedUser user;
    const std::string stored = "[NameTable]\nCount=2\nOverride0=generic#kept#templateWord\nOverride1=damaged\n";
    writeTextFile(dataFile("modelyard-types.ini"), stored);
    ASSERT_TRUE(application.startUp({}));
    EXPECT_STREQ(table.text(NameTable::templateWord).chars(), "generic");
    EXPECT_EQ(table.overrideCount(), 1);
    stop();
    EXPECT_EQ(table.overrideCount(), 0) << "the next start reads them afresh";
    EXPECT_EQ(readTextFile(dataFile("modelyard-types.ini")).find(stored), 0u);

    ASSERT_TRUE(application.startUp({}));
    table.addOverride(new NameOverride("sealed", "", NameTable::operationSuffixB));
    stop();
    ASSERT_TRUE(application.startUp({}));
    EXPECT_STREQ(table.text(NameTable::templateWord).chars(), "generic");
    EXPECT_STREQ(table.text(NameTable::operationSuffixB).chars(), "sealed");
    EXPECT_EQ(table.overrideCount(), 2);
    stop();
}

TEST_F(StartUpTest, TheEnvironmentFileIsAppliedWholeAndThenDeleted)
{
    Application& application = Application::instance();
    ScriptedUser user;
    const std::string longValue(5000, 'v');
    writeTextFile(dataFile(Application::environmentFileName),
                  "MODELYARD_TEST_\nnot used\nLONG=" + longValue + "\n\nSHORT=1\n");
    unsetenv("MODELYARD_TEST_LONG");
    unsetenv("MODELYARD_TEST_SHORT");
    ASSERT_TRUE(application.startUp({}));
    stop();
    ASSERT_NE(std::getenv("MODELYARD_TEST_LONG"), nullptr);
    EXPECT_EQ(std::getenv("MODELYARD_TEST_LONG"), longValue);
    EXPECT_STREQ(std::getenv("MODELYARD_TEST_SHORT"), "1");
    EXPECT_FALSE(std::filesystem::exists(dataFile(Application::environmentFileName)));
    unsetenv("MODELYARD_TEST_LONG");
    unsetenv("MODELYARD_TEST_SHORT");
}

// What each kind of users file does to the start: the program must not let everybody
// in as the built-in administrator because the file could not be read.
TEST_F(StartUpTest, AUsersFileWithoutAReadableUserStopsTheStart)
{
    Application& application = Application::instance();
    std::string path = UserStore::path().nativePath();
    // Two users written whole, and the same file cut inside the second user.
    ItemList groups;
    ItemList users;
    for (const char* name : {"alice", "bob"}) {
        auto* record = new UserRecord;
        record->name.assignChars(name);
        users.append(record);
    }
    ASSERT_TRUE(UserStore::writeFile(UserStore::path(), groups, users));
    users.deleteAll();
    const std::string whole = readTextFile(path);
    struct Case {
        const char* name;
        std::function<void()> make;
        bool starts;
        const char* named;  // a word of the message that names the file, or none
    };
    const Case cases[] = {
        {"no file", [&] { std::remove(path.c_str()); }, true, nullptr},
        {"a whole file", [&] { writeTextFile(path, whole); }, true, nullptr},
        {"damaged after a user", [&] { writeTextFile(path, whole.substr(0, whole.size() - 3)); }, true, "damaged"},
        {"damaged before any user", [&] { writeTextFile(path, whole.substr(0, 5)); }, false, "does not start"},
        {"unreadable", [&] { writeTextFile(path, whole); std::filesystem::permissions(path, std::filesystem::perms::none); },
         false, "does not start"},
    };
    for (const Case& c : cases) {
        c.make();
        // Root reads every file: the unreadable case does not arise.
        if (std::string(c.name) == "unreadable" && readTextFile(path) == whole)
            continue;
        // The boxes are kept; a login (a file with users) is left with Quit.
        std::vector<ShownBox> boxes;
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            KitDialog* dialog = modal.modalDialog();
            if (auto* login = dynamic_cast<LoginDialog*>(dialog)) {
                login->quitButton().click();
                return login->endCode();
            }
            auto* box = dynamic_cast<MessageBox*>(dialog);
            if (!box) {
                ADD_FAILURE() << "an unexpected modal run";
                return 0;
            }
            boxes.push_back({box->textControl().text().chars(), box->helpId(), "", kindOf(*box)});
            box->button(MessageBoxButton::ok)->click();
            return box->endCode();
        });
        bool started = application.startUp({});
        EXPECT_EQ(started, c.starts) << c.name;
        if (started)
            stop();
        EXPECT_EQ(application.mainWindow(), nullptr) << c.name;
        EXPECT_EQ(application.users().count(), 0) << c.name;
        if (c.named) {
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_EQ(boxes[0].kind, MessageBoxKind::error) << c.name;
            EXPECT_NE(boxes[0].text.find(path), std::string::npos) << c.name;
            EXPECT_NE(boxes[0].text.find(c.named), std::string::npos) << c.name << ": " << boxes[0].text;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.name;
        }
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ignored);
    }
}

TEST_F(StartUpTest, TheMinuteTimerRunsTheCurrentDocumentsAutosaveCountdown)
{
    Application& application = Application::instance();
    ScriptedUser user;
    ASSERT_TRUE(application.startUp({}));
    auto* document = new ProjectDocument;
    application.addDocument(document);
    document->setAutosaveOn(true);
    document->setModified(true);
    const std::int32_t before = document->autosaveCountdown();
    ASSERT_GT(before, 1);
    application.minuteTimer()->stop();
    application.onMinuteTimer(application.minuteTimer());
    EXPECT_EQ(document->autosaveCountdown(), before - 1);
    // The handler starts the timer again for the next minute.
    EXPECT_TRUE(application.minuteTimer()->isActive());
    // Without a current document the tick does nothing.
    application.setCurrentDocument(nullptr);
    application.onMinuteTimer(application.minuteTimer());
    EXPECT_EQ(document->autosaveCountdown(), before - 1);
    document->setModified(false);
    stop();
    EXPECT_TRUE(application.documents().empty());
}

TEST(SplashWindow, ShowsThePictureAtItsOwnSizeInTheMiddleOfTheScreen)
{
    SplashWindow splash;
    const Size16 picture = KitBitmap(ResId(DrawingResources::splashImageId)).size();
    EXPECT_EQ(splash.outputSizePixel(), picture);
    EXPECT_EQ(splash.image().image().size(), picture);
    EXPECT_TRUE(splash.isShown());
    const Size16 screen = KitApplication::instance()->screenSize();
    if (screen.getWidth() > picture.getWidth()) {
        EXPECT_GT(splash.position().getX(), 0);
    }
    EXPECT_TRUE(writeScreenshot(splash, "app-splash"));
}

// The session runs inside the event loop: the timer fires once the loop runs.
struct Session {
    std::function<void()> steps;
    bool ran = false;
    long onTimer(KitTimer* timer)
    {
        // The start-up event (the login) comes first.
        if (Application::instance().users().count() != 0 && &Application::instance().currentUser() !=
                                                                   findUserByName("alice")) {
            timer->start();
            return 0;
        }
        ran = true;
        steps();
        return 0;
    }
};

TEST_F(StartUpTest, AScriptedSessionFromTheLoginToShutDown)
{
    Application& application = Application::instance();
    TestFolder folder;
    const std::string modelPath = folder.file("orders.mod");
    {
        ItemList groups;
        ItemList users;
        auto* group = new UserGroup;
        group->name.assignChars("Staff");
        group->level = 5;
        groups.append(group);
        auto* alice = new UserRecord;
        alice->name.assignChars("alice");
        alice->groupName.assignChars("Staff");
        alice->setPassword("secret");
        users.append(alice);
        auto* dave = new UserRecord;
        dave->name.assignChars("dave");
        dave->isDisabled = 1;
        users.append(dave);
        ASSERT_TRUE(UserStore::writeFile(UserStore::path(), groups, users));
        users.deleteAll();
        groups.deleteAll();
    }
    // The login tries an unknown name, a disabled user and a wrong password before
    // the right one; each refusal is a box of its own.
    struct Attempt {
        const char* name;
        const char* password;
    };
    const Attempt attempts[] = {{"nobody", "secret"}, {"dave", ""}, {"alice", "wrong"}, {"alice", "secret"}};
    std::vector<std::pair<std::string, std::int32_t>> refusals;
    std::string saveAsPath = modelPath;
    int fileDialogs = 0;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (modal.modalKind() == KitModalKind::fileDialog) {
            ++fileDialogs;
            static_cast<KitFileDialog&>(modal).choosePath(KitFileEntry(KitString(saveAsPath.c_str())));
            return 1;
        }
        KitDialog* dialog = modal.modalDialog();
        if (auto* login = dynamic_cast<LoginDialog*>(dialog)) {
            for (const Attempt& attempt : attempts) {
                login->nameBox().setText(attempt.name);
                login->passwordField().setText(attempt.password);
                login->logInButton().click();
            }
            return login->endCode();
        }
        if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
            refusals.emplace_back(box->textControl().text().chars(), box->helpId());
            box->button(MessageBoxButton::ok)->click();
            return box->endCode();
        }
        ADD_FAILURE() << "an unexpected dialog";
        return 0;
    });

    bool classFound = false;
    Session session;
    session.steps = [&] {
        EXPECT_STREQ(application.currentUser().name.chars(), "alice");
        EXPECT_STREQ(application.currentGroup()->name.chars(), "Staff");
        // New: an empty document without a template.
        auto* document = new ProjectDocument;
        application.addDocument(document);
        document->setModified(false);
        auto* modelClass = new ModelClass(document);
        document->addItem(modelClass);
        modelClass->setName("Order");
        document->setModified(true);
        EXPECT_TRUE(document->saveAsCommand(application.mainWindow()));
        EXPECT_FALSE(document->isModified());
        EXPECT_TRUE(document->close(true));
        EXPECT_TRUE(application.documents().empty());
        // Reopened from the recent-files menu: its first entry is the saved file.
        EXPECT_TRUE(application.routeCommand(8500));
        ASSERT_EQ(application.documents().size(), 1u);
        classFound = application.documents()[0]->findClass("Order") != nullptr;
        // The same file under another name is refused with a notice.
        std::filesystem::create_symlink(modelPath, folder.file("link.mod"));
        const std::size_t before = refusals.size();
        EXPECT_FALSE(application.openDocumentFile(KitString(folder.file("link.mod").c_str())));
        ASSERT_EQ(refusals.size(), before + 1);
        EXPECT_EQ(refusals.back().second, 3214);
        refusals.pop_back();
        // A model file dropped on the main window opens.
        std::filesystem::copy_file(modelPath, folder.file("copy.mod"));
        KitTransferData data;
        data.putFileList({KitFileEntry(KitString(folder.file("copy.mod").c_str()))});
        KitDropEvent drop(KitDropAction{}, &data);
        EXPECT_TRUE(application.mainWindow()->onDrop(drop));
        ASSERT_EQ(application.documents().size(), 2u);
        EXPECT_STREQ(application.documents()[1]->fileName().chars(), "copy.mod");
        // Quit closes the document and ends the loop.
        EXPECT_TRUE(application.routeCommand(361));
    };
    KitTimer timer;
    timer.setTimeout(0);
    timer.setTimeoutHandler(Delegate::to<&Session::onTimer>(&session));
    timer.start();
    EXPECT_EQ(application.main({}), 0);
    EXPECT_TRUE(session.ran);
    EXPECT_TRUE(classFound);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_TRUE(application.documents().empty());
    EXPECT_EQ(application.mainWindow(), nullptr);
    ASSERT_EQ(refusals.size(), 3u);
    const std::int32_t helpIds[] = {3060, 3062, 3061};
    const std::uint32_t textIds[] = {LoginDialog::textOf(LoginResult::unknownName),
                                     LoginDialog::textOf(LoginResult::disabled),
                                     LoginDialog::textOf(LoginResult::wrongPassword)};
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        EXPECT_EQ(refusals[i].second, helpIds[i]) << i;
        EXPECT_EQ(refusals[i].first, StringCatalog::text(textIds[i]).chars()) << i;
    }
    // The recent files went to the profile and come back from it.
    application.recentFiles().clear();
    application.loadRecentFiles();
    ASSERT_EQ(application.recentFiles().entries().size(), 2u);
    EXPECT_EQ(application.recentFiles().entries()[0].chars(), folder.file("copy.mod"));
    EXPECT_EQ(application.recentFiles().entries()[1].chars(), modelPath);
}

}  // namespace
}  // namespace modelyard
