#pragma once
// EditorManager: what every editor view of the program shares: the settings,
// the open views, the numbering of untitled texts, the pop-up menu, the
// printer, the application's editor handlers and the placeholder menus.

#include "editor/EditorList.h"
#include "editor/EditorSettings.h"
#include "editor/PlaceholderMenuSource.h"
#include "kit/Delegate.h"
#include "kit/KitString.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class EditorHost;
class EditorView;
class EditorWindow;
class KitPopupMenu;
class KitPrinter;
class KitProfile;
class KitWindow;

// The first manager made is the program's instance while it lives; until
// the application makes one (with the program profile), a manager of the
// default settings that stores nothing stands in.
class EditorManager {
public:
    static constexpr std::uint16_t popupMenuResource = 4108;
    static constexpr std::uint32_t fontDialogStyle = 36;
    static constexpr std::int32_t fontDialogHelp = 51;
    static constexpr std::uint32_t printerSetupStyle = 4;

    explicit EditorManager(KitProfile* profile, PlaceholderMenuSource* placeholders = nullptr);
    ~EditorManager();
    EditorManager(const EditorManager&) = delete;
    EditorManager& operator=(const EditorManager&) = delete;

    static EditorManager& instance();

    // The pop-up menu again from its resource, the cached styles and fonts.
    void initialise();

    EditorSettings& settings() { return settings_; }
    KitProfile* profile() const { return settings_.profile(); }
    KitFont font() const { return settings_.baseFont(); }
    const EditorSettings::StyleFonts& styleFonts() const { return settings_.styleFonts(); }
    const EditorSettings::StyleTable& styles() const { return settings_.styles(); }

    void registerView(EditorView* view);
    void unregisterView(EditorView* view);
    std::int32_t viewCount() const { return openViews_.count(); }
    bool isOpen(EditorView* view) { return openViews_.contains(view) != 0; }
    // Whether a view is shown in an editor window or frame of its own.
    bool hasDocumentViews();

    void nextUntitledNumber() { ++untitledCount_; }
    std::uint16_t untitledNumber() const { return untitledCount_; }

    // Closes the views shown in editor windows and frames of their own,
    // asking each modified one (the fields of dialogs close with their
    // dialogs). Until refused: the view that refused and those after it stay
    // open. Forced: every one closes, whatever the answer. True when no
    // such view is left.
    bool closeAllUntilRefused() { return closeAll(true); }
    bool closeAllForced() { return closeAll(false); }
    // Every open view takes the fonts and styles again and repaints.
    void applySettingsToAll();
    // The font dialog over the host's dialog parent; a confirmed font becomes
    // the base font of every view (and is stored in the profile).
    void chooseFont(EditorHost& host);
    KitPrinter* printer() const { return printer_.get(); }
    void printerSetup(KitWindow* parent);

    // The application's handlers: called with an editor window when it is
    // activated, and with none when the last editor window has closed. Each
    // setter returns the handler it replaces.
    Delegate setActivatedHandler(Delegate handler);
    Delegate setLastClosedHandler(Delegate handler);
    long notifyActivated(EditorWindow* window);
    long notifyLastClosed();

    KitPopupMenu* sharedPopupMenu() const { return sharedPopupMenu_.get(); }
    // The main window's frame has no menu of its own.
    KitPopupMenu* framePopupMenu() const { return nullptr; }
    std::unique_ptr<KitPopupMenu> placeholderMenu(std::int32_t type);
    KitString placeholderText(std::uint16_t commandId);
    void setPlaceholderMenuSource(PlaceholderMenuSource* placeholders) { placeholders_ = placeholders; }

    // What the application's New text file and Open text file commands call:
    // an editor window over the parent (none: the main window). Open without
    // a name asks for the file. None when the view could not be made (the
    // dialog cancelled, the file not read); otherwise the window is shown.
    EditorWindow* newTextFile(KitWindow* parent = nullptr);
    EditorWindow* openTextFile(const char* fileName = nullptr, KitWindow* parent = nullptr);

private:
    bool closeAll(bool stopAtRefusal);

    EditorSettings settings_;
    EditorList openViews_;
    std::uint16_t untitledCount_ = 0;
    Delegate activatedHandler_;
    Delegate lastClosedHandler_;
    PlaceholderMenuSource* placeholders_;
    std::unique_ptr<KitPrinter> printer_;
    std::unique_ptr<KitPopupMenu> sharedPopupMenu_;
};

}  // namespace modelyard
