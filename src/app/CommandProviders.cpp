/*
 * Connects the commands' questions to the running user interface: the menu query looks up the main
 * window at the time of asking, and the clash query runs a dialog and returns its outcome.
 */
#include "app/CommandProviders.h"

#include "app/AppMenus.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "commands/CommandMenus.h"
#include "dialogs/NameClashDialog.h"
#include "document/NameClashQuestion.h"
#include "kit/KitMenu.h"

namespace modelyard {
namespace {

class MainWindowMenus final : public CommandMenus {
public:
    KitMenu* optionsMenu() override
    {
        MainWindow* window = Application::instance().mainWindow();
        // Null while there is no main window, so callers must handle a missing menu.
        return window ? window->menus().menuBar().popupMenu(menubar::options) : nullptr;
    }
};

class NameClashAsking final : public NameClashQuestion {
public:
    NameClashReply ask(KitWindow* parent, const DynString& takenName, const DynString& freeName) override
    {
        NameClashDialog dialog(parent, takenName, freeName);
        const std::uint16_t answer = dialog.execute();
        // The name is copied into the reply before the local dialog is destroyed, whatever the
        // answer was.
        return {answer, dialog.chosenName()};
    }
};

}  // namespace

void installCommandProviders()
{
    static MainWindowMenus menus;
    installCommandMenus(&menus);
    static NameClashAsking question;
    installNameClashQuestion(&question);
}

}  // namespace modelyard
