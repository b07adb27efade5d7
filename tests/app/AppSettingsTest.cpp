// The application's settings commands as the user meets them: each command runs
// its dialog over the main window, a scripted user edits it, and what OK keeps
// (and Cancel does not) is checked where the program reads it again.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/EnvironmentVariableDialog.h"
#include "app/ExternalEditorDialog.h"
#include "app/OutputLog.h"
#include "app/ServerSettingsDialog.h"
#include "analysis/JavaImportList.h"
#include "editor/EditorButton.h"
#include "kit/KitApplication.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitEnvironment.h"
#include "kit/KitPrinter.h"
#include "kit/KitTopWindow.h"
#include "ui/CommandTarget.h"
#include "ui/ModalDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint16_t cmdExternalEditor = 743;
constexpr std::uint16_t cmdPrinterSetUp = 359;
constexpr std::uint16_t cmdPrinterOwnSetUp = 673;
constexpr std::uint16_t cmdForwarded = 9206;
constexpr std::uint16_t cmdServerSettings = 9212;
constexpr std::uint16_t cmdEnvironmentVariable = 9218;

// Gives the dialog behind a modal run as the expected type. For another type it records a failure
// and returns null; since EXPECT does not stop the test, callers must check the result and end the
// run themselves.
template <class Dialog>
Dialog* as(KitModal& modal)
{
    auto* dialog = dynamic_cast<Dialog*>(modal.modalDialog());
    EXPECT_TRUE(dialog) << "another dialog ran";
    return dialog;
}

std::string chars(const KitString& text)
{
    return text.chars();
}

// Gives each test a main window known to the application and a scripted user in place of real
// modal runs. A command started through run() opens its dialog, the runner passes it to answer,
// and the value answer returns ends the run.
class AppSettingsTest : public testing::Test {
protected:
    AppSettingsTest()
        : main(nullptr, ResId(MainWindow::resourceId)), runner_([this](KitModal& modal) -> std::uint16_t {
              ++runs;
              // With no answer set, a dialog is a failure and is closed with 0, so a command that
              // opens one unexpectedly fails the test instead of hanging it.
              if (!answer) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              return answer(modal);
          })
    {
        main.setPosSize(Point16(40, 30), Size16(900, 700));
        Application::instance().setMainWindow(&main);
    }
    // This body runs before the members are destroyed, so the application lets go of the window
    // while it still exists.
    ~AppSettingsTest() override { Application::instance().setMainWindow(nullptr); }

    // Runs the command; the answer sees the dialog and ends it.
    void run(std::uint16_t commandId, std::function<std::uint16_t(KitModal&)> answerWith)
    {
        answer = std::move(answerWith);
        // Counted afresh for each command, so that exactly one dialog per run can be required
        // below.
        runs = 0;
        EXPECT_TRUE(Application::instance().dispatchCommand(commandId)) << commandId;
        EXPECT_EQ(runs, 1) << commandId;
        // The answer usually refers to locals of the calling test, so it must not stay behind
        // after the run.
        answer = nullptr;
    }

    MainWindow main;
    std::function<std::uint16_t(KitModal&)> answer;
    int runs = 0;

private:
    // Declared last, so it is built after the members its callback uses and destroyed before them.
    KitScopedModalRunner runner_;
};

// Ends the dialog with the button as the user would, answering its end code.
std::uint16_t press(KitDialog& dialog, KitButton& button)
{
    // Going through the button runs the dialog's own handling of OK or Cancel, which is what
    // stores or drops the edits; returning a code alone would skip it.
    button.click();
    EXPECT_TRUE(dialog.isEnded());
    return dialog.endCode();
}

// Reads the stored proxy back as one text, for example "proxy.example:3128", so that host and port
// are compared together.
std::string profileProxy()
{
    KitProfile& profile = *Application::instance().programProfile();
    profile.selectSection(KitString("ProxyServer"));
    return chars(profile.readKey(KitString("Host"))) + ":" + chars(profile.readKey(KitString("Port")));
}

// Each case starts from cache.example and port 8000, edits the dialog and ends it with OK or
// Cancel. The result must then be the same in the application and in the profile.
TEST_F(AppSettingsTest, ServerSettingsKeepWhatOkStoresAndCancelLeavesThemAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<void(ServerSettingsDialog&)> edit;
        bool ok;
        // The host and port expected after the dialog has closed; for a cancelled case these are
        // the starting values.
        std::string host;
        std::int32_t port;
    };
    // Text that is no number is stored as port 0. Of "8080123" the port field keeps the first five
    // characters, which gives 80801, and the host is cut to hostCapacity characters.
    const Case cases[] = {
        {"host and port typed",
         [](ServerSettingsDialog& d) {
             d.editField9214.enterText(KitString("proxy.example"));
             d.editField9215.enterText(KitString("3128"));
         },
         true, "proxy.example", 3128},
        {"cancelled", [](ServerSettingsDialog& d) { d.editField9214.enterText(KitString("other.example")); }, false,
         "cache.example", 8000},
        // The built-in defaults name no outside host: nothing goes to a proxy.
        {"defaults", [](ServerSettingsDialog& d) { d.pushButton507.click(); }, true, "", 8080},
        // The port is still read from its field, disabled as it is.
        {"host emptied",
         [](ServerSettingsDialog& d) {
             d.editField9214.enterText(KitString(""));
             EXPECT_FALSE(d.editField9215.isEnabled());
         },
         true, "", 8000},
        {"a port that is no number", [](ServerSettingsDialog& d) { d.editField9215.enterText(KitString("x")); }, true,
         "cache.example", 0},
        // Longer input is cut to what a host name and a port can be.
        {"too long",
         [](ServerSettingsDialog& d) {
             d.editField9214.enterText(KitString(std::string(300, 'h').c_str()));
             d.editField9215.enterText(KitString("8080123"));
         },
         true, std::string(ServerSettingsDialog::hostCapacity, 'h'), 80801},
    };
    Application& application = Application::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for every case, because the one before may have stored other values. It
        // reaches the profile too: the cancelled case expects to read cache.example:8000 there.
        application.setServerSettings(KitString("cache.example"), 8000);
        run(cmdServerSettings, [&](KitModal& modal) -> std::uint16_t {
            ServerSettingsDialog* d = as<ServerSettingsDialog>(modal);
            if (!d)
                return 0;
            // The fields have to show the current settings before anything is typed.
            EXPECT_EQ(chars(d->editField9214.text()), "cache.example");
            EXPECT_EQ(chars(d->editField9215.text()), "8000");
            EXPECT_TRUE(d->editField9215.isEnabled());
            EXPECT_FALSE(d->okButton1.isEnabled()) << "OK waits for an edit";
            c.edit(*d);
            EXPECT_TRUE(d->okButton1.isEnabled());
            // One picture is enough, and the first case shows both fields filled in.
            if (&c == &cases[0]) {
                EXPECT_TRUE(writeScreenshot(*d, "9213-ServerSettingsDialog"));
            }
            // The cast gives both branches the common type KitButton, so one call to press()
            // serves OK and Cancel.
            return press(*d, c.ok ? static_cast<KitButton&>(d->okButton1) : d->cancelButton2);
        });
        EXPECT_EQ(chars(application.serverName()), c.host);
        EXPECT_EQ(application.serverPort(), c.port);
        EXPECT_EQ(profileProxy(), c.host + ":" + std::to_string(c.port));
    }
    // The settings belong to the application and outlive the test, so the defaults are put back.
    application.setServerSettings(KitString(Application::defaultProxyHost), 8080);
}

// Every case sets the editor choice, lets the scripted user change it and then reads back two
// separate things: whether another program is used, and its command line.
TEST_F(AppSettingsTest, TheExternalEditorChoiceIsWhatOkLeavesAndCancelKeepsTheOldOne)
{
    struct Case {
        const char* name;
        // True starts the case with "emacs" as the external editor, false with the built-in one.
        bool externalBefore;
        std::function<void(ExternalEditorDialog&)> edit;
        bool ok;
        bool externalAfter;
        std::string commandAfter;
    };
    // Choosing the built-in editor also empties the command line. The "command line edited" case
    // clicks no radio button, because the external choice is already on.
    const Case cases[] = {
        {"another program chosen", false,
         [](ExternalEditorDialog& d) {
             d.radioButton643.click();
             d.editField600.enterText(KitString("gvim -f"));
         },
         true, true, "gvim -f"},
        {"built-in editor chosen", true, [](ExternalEditorDialog& d) { d.radioButton642.click(); }, true, false, ""},
        // An empty command line still switches the other program on.
        {"empty command line", false,
         [](ExternalEditorDialog& d) {
             d.radioButton643.click();
             d.editField600.enterText(KitString(""));
         },
         true, true, ""},
        {"command line edited", true, [](ExternalEditorDialog& d) { d.editField600.enterText(KitString("nano")); }, true,
         true, "nano"},
        {"cancelled", true, [](ExternalEditorDialog& d) { d.radioButton642.click(); }, false, true, "emacs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.externalBefore)
            setExternalEditor(KitString("emacs"));
        else
            clearExternalEditor();
        run(cmdExternalEditor, [&](KitModal& modal) -> std::uint16_t {
            ExternalEditorDialog* d = as<ExternalEditorDialog>(modal);
            if (!d)
                return 0;
            // 643 stands for the other program and 642 for the built-in editor, so exactly one of
            // them is checked when the dialog opens.
            EXPECT_EQ(d->radioButton643.isChecked(), c.externalBefore);
            EXPECT_EQ(d->radioButton642.isChecked(), !c.externalBefore);
            EXPECT_EQ(chars(d->editField600.text()), c.externalBefore ? "emacs" : "");
            c.edit(*d);
            if (&c == &cases[0]) {
                EXPECT_TRUE(writeScreenshot(*d, "264-ExternalEditorDialog"));
            }
            return press(*d, c.ok ? static_cast<KitButton&>(d->okButton1) : d->cancelButton2);
        });
        // Both are checked because neither follows from the other: an empty command line can go
        // with an external editor that is switched on.
        EXPECT_EQ(externalEditorEnabled(), c.externalAfter);
        EXPECT_EQ(chars(externalEditorCommand()), c.commandAfter);
    }
    clearExternalEditor();
}

// The class path as the program found it, put back after each test.
class EnvironmentVariableTest : public AppSettingsTest {
protected:
    EnvironmentVariableTest()
    {
        // getenv gives null for a variable that is not defined, and then saved_ stays empty. The
        // value is copied because the pointer may no longer hold after a later setenv.
        if (const char* value = std::getenv(classPathVariable))
            saved_ = value;
    }
    ~EnvironmentVariableTest() override
    {
        // The last argument, 1, lets setenv overwrite what a test left there.
        if (saved_)
            setenv(classPathVariable, saved_->c_str(), 1);
        else
            unsetenv(classPathVariable);
    }

private:
    // No value means that the variable was not defined, which is different from defined but empty;
    // the destructor has to restore either state.
    std::optional<std::string> saved_;
};

// The dialog changes the environment of this process, and a child process started afterwards
// inherits it. The check therefore asks a real shell instead of reading the variable back here.
TEST_F(EnvironmentVariableTest, AValueSetWithOkIsSeenByAToolStartedAfterwards)
{
    struct Case {
        const char* name;
        const char* before;  // none: not defined
        const char* typed;
        bool ok;
        // What a tool started afterwards prints for the variable; "-" when it is not defined.
        std::string seen;
    };
    // In the last case the byte \xfc, a u with two dots, is typed as one character and has to
    // arrive as the two bytes \xc3\xbc.
    const Case cases[] = {
        {"a new value", "/opt/old", "/opt/classes:/opt/lib.jar", true, "/opt/classes:/opt/lib.jar"},
        {"defined where it was not", nullptr, "/srv/java", true, "/srv/java"},
        // Confirming an empty value keeps the variable defined, empty.
        {"an empty value", "/opt/old", "", true, ""},
        {"cancelled", "/opt/old", "/elsewhere", false, "/opt/old"},
        {"cancelled where it was not defined", nullptr, "/elsewhere", false, "-"},
        // The program's own texts reach the environment as UTF-8.
        {"a name outside ASCII", nullptr, "/home/j\xfcrgen/classes", true, "/home/j\xc3\xbcrgen/classes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets or removes the variable itself, so nothing carries over from the one
        // before.
        if (c.before)
            setenv(classPathVariable, c.before, 1);
        else
            unsetenv(classPathVariable);
        run(cmdEnvironmentVariable, [&](KitModal& modal) -> std::uint16_t {
            EnvironmentVariableDialog* d = as<EnvironmentVariableDialog>(modal);
            if (!d)
                return 0;
            // The field is empty both for a variable that is not defined and for an empty one;
            // only the result of the shell below tells them apart.
            EXPECT_EQ(chars(d->editField9220.text()), c.before ? c.before : "");
            EXPECT_FALSE(d->okButton1.isEnabled()) << "OK waits for an edit";
            d->editField9220.enterText(KitString(c.typed));
            EXPECT_TRUE(d->okButton1.isEnabled());
            if (&c == &cases[0]) {
                EXPECT_TRUE(writeScreenshot(*d, "9219-EnvironmentVariableDialog"));
            }
            return press(*d, c.ok ? static_cast<KitButton&>(d->okButton1) : d->cancelButton2);
        });
        // "${CLASSPATH--}" puts in "-" only when the variable is not defined. With a colon before
        // the dash an empty value would give "-" too, and the "an empty value" case would fail.
        // printf adds no line end, so the output can be compared as it is.
        EXPECT_EQ(OutputLog::runToolCaptured(std::vector<std::string>{"sh", "-c", "printf %s \"${CLASSPATH--}\""}),
                  c.seen);
    }
}

// Two commands open the same kit dialog with different settings: cmdPrinterSetUp with style 36 and
// help id 84, cmdPrinterOwnSetUp with 0 for both.
TEST_F(AppSettingsTest, PrinterSetUpRunsTheKitsSetUpOnTheApplicationsPrinter)
{
    struct Case {
        std::uint16_t command;
        std::uint32_t style;
        std::int32_t helpId;
        bool ok;
    };
    const Case cases[] = {
        {cmdPrinterSetUp, 36, 84, true},
        {cmdPrinterSetUp, 36, 84, false},
        {cmdPrinterOwnSetUp, 0, 0, true},
    };
    Application& application = Application::instance();
    // Ownership passes to the application, so the test reaches the printer only through
    // application.printer().
    application.setPrinter(std::make_unique<KitPrinter>());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + (c.ok ? " OK" : " Cancel"));
        const KitFileEntry chosen(KitString(c.ok ? "chosen.pdf" : "refused.pdf"));
        // Each case starts from a known file, so a cancelled run can be told from one that changed
        // something.
        application.printer()->setPdfFile(KitFileEntry(KitString("before.pdf")));
        run(c.command, [&](KitModal& modal) -> std::uint16_t {
            EXPECT_EQ(modal.modalKind(), KitModalKind::printerDialog);
            // The cast is made on the modal itself, not on modalDialog() as in as(), because here
            // the kit's own printer dialog is what runs.
            auto* dialog = dynamic_cast<KitPrinterDialog*>(&modal);
            if (!dialog)
                return 0;
            // The same object, not a copy: what the dialog changes is changed in the application's
            // printer directly.
            EXPECT_EQ(&dialog->printer(), application.printer());
            EXPECT_EQ(dialog->parent(), &main);
            EXPECT_EQ(dialog->style(), c.style);
            EXPECT_EQ(dialog->helpId(), c.helpId);
            EXPECT_TRUE(ModalState::isActive()) << "the set-up is a modal run like any other";
            // Returning 0 stands for Cancel and 1 for OK. The file is set only on the OK path, so
            // "refused.pdf" must never show up.
            if (!c.ok)
                return 0;
            dialog->printer().setPdfFile(chosen);
            return 1;
        });
        EXPECT_FALSE(ModalState::isActive());
        EXPECT_EQ(chars(application.printer()->pdfFile().text()), c.ok ? "chosen.pdf" : "before.pdf");
    }
    application.setPrinter(nullptr);
    // Without a printer there is nothing to set up, and nothing runs.
    answer = nullptr;
    // Called directly, because run() insists on one dialog. With no answer set, any modal run
    // would fail the test, and the command still counts as handled.
    EXPECT_TRUE(application.dispatchCommand(cmdPrinterSetUp));
}

// A window that takes commands, made the active one.
class CommandWindow : public KitTopWindow, public CommandTarget {
public:
    CommandWindow() : KitTopWindow(nullptr, std::uint32_t(0)) {}
    bool onCommand(std::uint16_t commandId) override
    {
        // Keeps every id in the order it came, so a test can see how often a command arrived as
        // well as which one.
        received.push_back(commandId);
        return true;
    }
    // Claims every id, so no command is held back for being unknown to this window.
    bool knowsCommand(std::uint16_t) const override { return true; }
    std::vector<std::uint16_t> received;
};

TEST_F(AppSettingsTest, TheForwardedCommandReachesTheActiveWindowEvenStraightFromTheApplication)
{
    Application& application = Application::instance();
    // No active window: handled all the same, nothing to do.
    EXPECT_TRUE(application.dispatchCommand(cmdForwarded));
    CommandWindow window;
    window.show();
    // Raising the window takes effect only once the pending events have been processed, so the
    // check for the active window comes after that. It is an ASSERT because the forwarding below
    // proves nothing if another window is active.
    window.toTop();
    KitApplication::instance()->processPendingEvents();
    ASSERT_EQ(KitApplication::instance()->activeWindow(), &window);
    EXPECT_TRUE(application.dispatchCommand(cmdForwarded));
    // Comparing the whole list shows that the command arrived exactly once and that nothing else
    // came with it.
    EXPECT_EQ(window.received, std::vector<std::uint16_t>{cmdForwarded});
}

}  // namespace
}  // namespace modelyard
