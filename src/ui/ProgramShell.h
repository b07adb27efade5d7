#pragma once
// What the windows, boxes and commands below the application need of the program's
// shell: the main window, its status text, the busy state, the profiles, the command
// route. The application installs its shell when it is made; before that (and in a
// program part run on its own) the plain shell answers: no main window, not busy,
// nothing routed.

#include "foundation/DynString.h"
#include "foundation/ServiceSlot.h"
#include "kit/KitString.h"
#include "kit/KitTopWindow.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitPrinter;
class KitProfile;
class ObjectBase;
class WindowOwner;

class ProgramShell {
public:
    virtual ~ProgramShell() = default;

    // The main window: the parent and owner of the program's windows and boxes.
    virtual KitTopWindow* mainWindow() { return nullptr; }
    virtual WindowOwner* mainWindowOwner() { return nullptr; }
    virtual void setStatusText(const KitString&) {}

    // True while an operation holds the program busy: commands are refused.
    virtual bool isBusy() { return false; }
    // Deletes the object from the event loop, after the event being handled.
    virtual void postDeleteLater(ObjectBase*) {}
    virtual bool routeCommand(std::uint16_t) { return false; }
    virtual void postCommand(std::uint16_t) {}

    // The program profile and the second profile; none before the window library.
    virtual KitProfile* programProfile() { return nullptr; }
    virtual KitProfile* secondProfile() { return nullptr; }
    virtual KitPrinter* printer() { return nullptr; }

    // Holds on the autosave while a modal run or an operation is under way.
    virtual void suspendAutosave() {}
    virtual void resumeAutosave() {}
    virtual void liftAutosaveHolds() {}

    // Runs the command line in the output window; false when nothing ran.
    virtual bool runExternalTool(const KitString&) { return false; }
    // The status bar names the open document's file.
    virtual void showDocumentName(const KitString&) {}
    // Where the program's windows stand, on the screen; none without a main window.
    virtual Rect16 windowArea() { return Rect16(); }
    // The logged-in user's name; none without the application.
    virtual DynString currentUserName() { return DynString(); }

    // False while a hold is on: the autosave waits.
    virtual bool isAutosaveAllowed() { return true; }
};

// The installed shell, or the plain one.
inline ProgramShell& programShell()
{
    return ServiceSlot<ProgramShell>::get();
}
// Installs a shell (none restores the plain one); the caller keeps it alive.
inline void installProgramShell(ProgramShell* shell)
{
    ServiceSlot<ProgramShell>::install(shell);
}

}  // namespace modelyard
