#pragma once
// KitApplication: the window library's application object and event loop.

#include "kit/Delegate.h"
#include "kit/KitFileEntry.h"
#include "kit/KitInternational.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace modelyard {

class KitAccelerator;
class KitFont;
class KitMenuBar;
class KitWindow;

// A user event as the handler receives it.
struct KitUserEvent {
    std::uint16_t code = 0;
    void* data = nullptr;
};

// A text from outside the program (an argument, the environment: UTF-8) in the
// program's own encoding.
KitString textFromOutside(std::string_view utf8Text);

// The one application object; construct it in main before any other Kit object
// that needs the platform, and keep it until they are gone.
//
// The data folder stands for "beside the program": by default the program's own
// folder; the option --data-dir=FOLDER or else the environment variable
// MODELYARD_DATA_DIR puts it elsewhere. Profiles live in the configuration
// folder: --config-dir=FOLDER, else MODELYARD_CONFIG_DIR, else
// $XDG_CONFIG_HOME/modelyard, else ~/.config/modelyard.
class KitApplication {
public:
    static constexpr int maxArguments = 40;

    KitApplication(int& argc, char** argv);
    ~KitApplication();
    KitApplication(const KitApplication&) = delete;
    KitApplication& operator=(const KitApplication&) = delete;

    // The application, or none before it is made.
    static KitApplication* instance();

    // The program file first, then the command-line arguments as given (the
    // Kit's own options taken out), at most maxArguments entries in all.
    const std::vector<KitString>& arguments() const;
    const KitFileEntry& programFile() const;
    KitFileEntry programFolder() const;
    const KitFileEntry& dataFolder() const;
    KitFileEntry dataFile(const KitString& name) const;
    const KitFileEntry& configFolder() const;
    // A profile's path in the configuration folder, which is made when missing.
    KitFileEntry profileFile(const KitString& name) const;

    // Runs the event loop until quit(); returns the code given to quit().
    int run();
    void quit(int code = 0);
    // Posted events reach the user-event handler in the order they were posted.
    void postUserEvent(std::uint16_t code, void* data);
    // The handler receives a KitUserEvent*; returns the previous handler.
    Delegate setUserEventHandler(Delegate handler);
    // One pass over the events that are waiting; returns when none is left.
    void processPendingEvents();
    // A request from outside to end the program: SIGTERM (a logout, a shut-down)
    // or SIGINT (the terminal's Ctrl+C). While a handler is set, the signals no
    // longer end the process: each request reaches the handler from the event
    // loop (argument none), as any event does, never inside the signal. An unset
    // handler gives the signals back their default. Returns the previous handler.
    Delegate setEndRequestHandler(Delegate handler);
    // Deletes now the objects that wait for the event loop to delete them (tool
    // buttons taken away in their own clicks, windows closed in their own
    // handlers): for code that runs the program without the loop, as a fuzzer does.
    void deletePendingObjects();

    // The program's main window, which it names once it has made it; none
    // before, and after it is deleted.
    KitWindow* mainWindow() const;
    void setMainWindow(KitWindow* window);
    // The top-level window that has the input, or none.
    KitWindow* activeWindow() const;
    // The wait state shows the busy pointer over every window of the program.
    void setWaitState(bool on);
    bool isWaitState() const;

    Size16 screenSize() const;
    // Where windows can stand: the screens' area less the desktop's own panels,
    // across every screen; empty without a screen.
    Rect16 desktopArea() const;
    // Whether windows reach a screen: false on a platform without one (the
    // offscreen platform of tests and benchmarks).
    bool hasDisplay() const;
    // Pixels per inch.
    int screenResolution() const;
    void beep();
    int beepCount() const;

    // Help requests are recorded by help id, in order, and open the help window
    // at the id once the program has named its pages (KitHelpWindow).
    void requestHelp(std::int32_t helpId);
    const std::vector<std::int32_t>& helpRequests() const;
    void clearHelpRequests();

    // Accelerator tables active in every window of the program. A table
    // inserted first is asked before those inserted already; otherwise after
    // them. Inserting a table twice, or removing one that is not in, does
    // nothing.
    void insertAccelerator(KitAccelerator* accelerator, bool first);
    void removeAccelerator(KitAccelerator* accelerator);
    // The filter that keys meant for a window inside a dialog reach before
    // the dialog's own handling of Tab, Return, Escape and mnemonics (and
    // before the accelerators). It receives a KitKeyMessage*; answering
    // non-zero uses the key up. Returns the previous filter.
    Delegate setDialogKeyFilter(Delegate filter);

    // The application-wide menu bar, or none; not owned. Returns the previous one.
    KitMenuBar* setMenuBar(KitMenuBar* bar);
    KitMenuBar* menuBar() const;

    // The application-wide line-end form of written text.
    KitLineEnd lineEnd() const;
    void setLineEnd(KitLineEnd form);
    const KitInternational& international() const;
    void setInternational(const KitInternational& settings);

    // The font of every control's text that has no font of its own: height in
    // points (0: the default face's height), an empty or unknown name the
    // default face. Controls shown take it at once; dialogs opened afterwards
    // are laid out in its cell, as their templates are drawn for the default face.
    void setApplicationFont(const KitFont& font);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace modelyard
