// The application's settings commands as the user meets them: each command runs
// its dialog over the main window, a scripted user edits it, and what OK keeps
// (and Cancel does not) is checked where the program reads it again.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/ServerSettingsDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint16_t cmdServerSettings = 9212;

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

class AppSettingsTest : public testing::Test {
protected:
    AppSettingsTest()
        : main(nullptr, ResId(MainWindow::resourceId)), runner_([this](KitModal& modal) -> std::uint16_t {
              ++runs;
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
    ~AppSettingsTest() override { Application::instance().setMainWindow(nullptr); }

    // Runs the command; the answer sees the dialog and ends it.
    void run(std::uint16_t commandId, std::function<std::uint16_t(KitModal&)> answerWith)
    {
        answer = std::move(answerWith);
        runs = 0;
        EXPECT_TRUE(Application::instance().dispatchCommand(commandId)) << commandId;
        EXPECT_EQ(runs, 1) << commandId;
        answer = nullptr;
    }

    MainWindow main;
    std::function<std::uint16_t(KitModal&)> answer;
    int runs = 0;

private:
    KitScopedModalRunner runner_;
};

// Ends the dialog with the button as the user would, answering its end code.
std::uint16_t press(KitDialog& dialog, KitButton& button)
{
    button.click();
    EXPECT_TRUE(dialog.isEnded());
    return dialog.endCode();
}

std::string profileProxy()
{
    KitProfile& profile = *Application::instance().programProfile();
    profile.selectSection(KitString("ProxyServer"));
    return chars(profile.readKey(KitString("Host"))) + ":" + chars(profile.readKey(KitString("Port")));
}

TEST_F(AppSettingsTest, ServerSettingsKeepWhatOkStoresAndCancelLeavesThemAsTheyWere)
{
    struct Case {
        const char* name;
        std::function<void(ServerSettingsDialog&)> edit;
        bool ok;
        std::string host;
        std::int32_t port;
    };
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
        application.setServerSettings(KitString("cache.example"), 8000);
        run(cmdServerSettings, [&](KitModal& modal) -> std::uint16_t {
            ServerSettingsDialog* d = as<ServerSettingsDialog>(modal);
            if (!d)
                return 0;
            EXPECT_EQ(chars(d->editField9214.text()), "cache.example");
            EXPECT_EQ(chars(d->editField9215.text()), "8000");
            EXPECT_TRUE(d->editField9215.isEnabled());
            EXPECT_FALSE(d->okButton1.isEnabled()) << "OK waits for an edit";
            c.edit(*d);
            EXPECT_TRUE(d->okButton1.isEnabled());
            if (&c == &cases[0]) {
                EXPECT_TRUE(writeScreenshot(*d, "9213-ServerSettingsDialog"));
            }
            return press(*d, c.ok ? static_cast<KitButton&>(d->okButton1) : d->cancelButton2);
        });
        EXPECT_EQ(chars(application.serverName()), c.host);
        EXPECT_EQ(application.serverPort(), c.port);
        EXPECT_EQ(profileProxy(), c.host + ":" + std::to_string(c.port));
    }
    application.setServerSettings(KitString(Application::defaultProxyHost), 8080);
}

}  // namespace
}  // namespace modelyard
