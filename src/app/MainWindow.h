#pragma once
// MainWindow: the program's one top-level frame, which keeps track of the program's
// windows and shows status texts.

#include "kit/KitAccelerator.h"
#include "kit/KitFileEntry.h"
#include "kit/KitStatusBar.h"
#include "kit/KitTopWindow.h"
#include "ui/WindowBase.h"

#include <cstdint>
#include <vector>

namespace modelyard {

// Built from its window resource by the application, which keeps it
// (Application::mainWindow). It is the owner of the program's windows.
class MainWindow : public KitFrameWindow, public WindowOwner {
public:
    static constexpr std::uint16_t resourceId = 1524;

    MainWindow(KitWindow* parent, ResId id);
    ~MainWindow() override;

    // The message area shows the text; an empty text shows the default text
    // (string 2082).
    void setStatusText(const KitString& text);
    KitString statusText() const;
    KitStatusBar& statusBar() { return statusBar_; }
    // The height the tool bar takes above the client area; 0 while there is none.
    std::int16_t toolBarHeight() const { return 0; }

    // Keeps the status bar along the bottom.
    void onResize() override;
    // Closing the window is command 361, close every document and quit: allowed
    // only when no document is left open.
    bool onCloseRequest() override;
    // Dropped model files (and numbered backups of them) open; other files are skipped.
    bool onQueryDrop(KitDropEvent& event) override;
    bool onDrop(KitDropEvent& event) override;
    // The names of the list that open when dropped, in order.
    static std::vector<KitFileEntry> droppedModelFiles(const std::vector<KitFileEntry>& files);

    // The program's keys (F5 8843, Ctrl+F5 750, Shift+F12 669 Save, Ctrl+1 to
    // Ctrl+9 and Ctrl+0 the tabs 9171 to 9180), active in every window while the
    // main window lives; each key routes its command.
    KitAccelerator& accelerators() { return accelerators_; }
    long onAccelerator(KitAcceleratorEvent* event);

    // The registered windows, in order of registration; not owned.
    const std::vector<WindowBase*>& windows() const { return windows_; }

    void registerWindow(WindowBase* window) override;
    void unregisterWindow(WindowBase* window) override;
    void windowActivated(WindowBase* window) override;
    void windowDeactivated(WindowBase* window) override;
    void windowTitleChanged(WindowBase* window) override;

private:
    std::vector<WindowBase*> windows_;
    KitStatusBar statusBar_;
    KitAccelerator accelerators_;
};

}  // namespace modelyard
