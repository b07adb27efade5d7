// Application::main: start-up in its fixed order, the event loop, and shut-down.
#include "app/Application.h"

#include "app/AppCommands.h"
#include "app/AppWindows.h"
#include "app/HintWindow.h"
#include "app/MainWindow.h"
#include "app/OutputLog.h"
#include "ui/ProfileHelpers.h"
#include "app/SplashWindow.h"
#include "app/StartUpCheck.h"
#include "app/UserRecord.h"
#include "app/UserStore.h"
#include "codegen/Placeholders.h"
#include "model/DocumentBase.h"
#include "model/NameTable.h"
#include "document/ProjectDocument.h"
#include "document/WindowLayout.h"
#include "editor/EditorButton.h"
#include "editor/EditorManager.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitHelpWindow.h"
#include "kit/KitInternational.h"
#include "kit/KitModalRunner.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "kit/KitTimer.h"
#include "ui/AppDialog.h"
#include "ui/DrawingResources.h"
#include "ui/WindowReach.h"

#include <cstring>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint32_t textLanguage = 2050;
// Text 2050 of the German texts.
const char* const germanMarker = "Deutsch";

constexpr std::uint32_t textFontName = 11044;
constexpr std::uint32_t textFontSection = 11046;
constexpr std::uint32_t textApplicationFontPrefix = 11047;
constexpr std::uint32_t textPathSection = 11048;
constexpr std::uint32_t textPathStyleKey = 11049;
constexpr std::uint32_t textProgramSection = 11050;
constexpr std::uint32_t textSettingsVersionKey = 11051;
constexpr std::uint32_t textTitle = 11053;
constexpr std::uint32_t textEditorKey = 11057;
constexpr std::uint32_t textWindowSection = 11058;
constexpr std::uint32_t textLibrarySwitchKey = 11059;
constexpr std::uint32_t textLeftKey = 11060;
constexpr std::uint32_t textTopKey = 11061;
constexpr std::uint32_t textWidthKey = 11062;
constexpr std::uint32_t textHeightKey = 11063;
constexpr std::uint32_t textMaximisedKey = 11064;
constexpr std::uint32_t textMinimisedKey = 11065;
constexpr std::uint32_t textLayoutSection = 11066;
constexpr std::uint32_t textRemembersLayoutKey = 11067;

constexpr std::uint32_t minuteMilliseconds = 60000;

KitString text(std::uint32_t id)
{
    return StringCatalog::kitText(id);
}

// Reads from the section selected last, so the caller selects one first. A missing or empty key
// gives the default, while a stored 0 is returned as 0.
std::int32_t readNumber(const KitProfile& profile, std::uint32_t keyId, std::int32_t defaultValue)
{
    KitString value = profile.readKey(text(keyId));
    return value.isEmpty() ? defaultValue : value.toInt32();
}

void writeNumber(KitProfile& profile, std::uint32_t keyId, std::int32_t value)
{
    profile.writeKey(text(keyId), KitString(std::to_string(value).c_str()));
}

// Three quarters of the screen's area, in its middle.
Rect16 firstStartPlace(const Rect16& area)
{
    if (area.isEmpty())
        return Rect16::fromPosSize(Point16(0, 0), Size16(800, 600));
    // A screen of 1920 by 1080 at (0, 0) gives 1440 by 810 at (240, 135). The product is computed
    // as int or wider before the cast, so a width near the 16-bit limit does not overflow.
    const auto width = static_cast<std::int16_t>(area.getWidth() * 3 / 4);
    const auto height = static_cast<std::int16_t>(area.getHeight() * 3 / 4);
    return Rect16::fromPosSize(Point16(static_cast<std::int16_t>(area.getLeft() + (area.getWidth() - width) / 2),
                                       static_cast<std::int16_t>(area.getTop() + (area.getHeight() - height) / 2)),
                               Size16(width, height));
}

}  // namespace

bool showsStartWindows()
{
    KitApplication* library = KitApplication::instance();
    // An installed modal runner marks a scripted run. The tests go from left to right, so the
    // display is asked only of an existing library.
    return library && library->hasDisplay() && !KitModalRunner::installed();
}

int Application::main(std::vector<KitString> files)
{
    // A refused start has already freed what it made, so shutDown runs only after a full start.
    if (!startUp(std::move(files)))
        return 1;
    int code = KitApplication::instance()->run();
    shutDown();
    return code;
}

bool Application::startUp(std::vector<KitString> files)
{
    KitApplication* library = KitApplication::instance();
    if (!library)
        return false;
    readEnvironmentFile();
    // One object goes through the whole start; it reports once, after the main window is shown or
    // when the users file is refused.
    StartUpCheck check;
    KitProfile* profile = programProfile();
    check.checkFolders(library->dataFolder().nativePath(), library->configFolder().nativePath());
    check.checkProfile(profile);
    KitHelpWindow::setFolder(KitHelpWindow::findFolder(library->dataFolder(), library->programFolder()));
    if (showsStartWindows())
        splash_ = std::make_unique<SplashWindow>();
    setStartUpFiles(std::move(files));
    createDrawingResources();
    // The texts name their language; only German has dates and times of its own.
    library->setInternational(KitInternational(std::strcmp(StringCatalog::text(textLanguage).chars(), germanMarker) == 0
                                                   ? KitInternational::german
                                                   : KitInternational::english));
    // The built-in font comes first, the profile's record is read over it, and the result goes to
    // the library and back to the profile.
    applicationFont_ = KitFont(text(textFontName), Size16(0, 8));
    applicationFont_.setIntAttrA(5);
    applicationFont_.setIntAttrB(3);
    profile->selectSection(text(textFontSection));
    applicationFont_.readProfileRecord(*profile, text(textApplicationFontPrefix));
    library->setApplicationFont(applicationFont_);
    writeApplicationFont(*profile);
    printer_ = std::make_unique<KitPrinter>();
    KitProfile* second = secondProfile();
    check.checkProfile(second);
    second->selectSection(text(textPathSection));
    pathStyle_ = readNumber(*second, textPathStyleKey, 0);
    // Both a missing key and a stored 0 end as style 3.
    if (pathStyle_ == 0)
        pathStyle_ = 3;
    profile->selectSection(text(textProgramSection));
    // A missing key is written with 1; an existing number is written back as it was read.
    writeNumber(*profile, textSettingsVersionKey, readNumber(*profile, textSettingsVersionKey, 1));
    readStartUpSettings();
    const UsersFileRead users = UserStore::load();
    resetCurrentUser();
    // A users file that is there but gave no user would let everybody in as the
    // built-in administrator: the program does not start.
    if ((users == UsersFileRead::unreadable || users == UsersFileRead::damaged) && users_.count() == 0) {
        // The splash is taken down before the report, and freeStartUp then undoes the steps so
        // far. The editor manager, the main window and the timer do not exist yet at this point.
        check.refuseUsersFile(UserStore::path().text());
        splash_.reset();
        check.report();
        freeStartUp();
        return false;
    }
    check.checkUsersFile(users, UserStore::path().text());
    createPlaceholderExpander();
    // Takes plain pointers to the profile and the expander, so both must exist before it and
    // outlive it.
    editorManager_ = std::make_unique<EditorManager>(profile, placeholderExpander_.get());
    editorManager_->setActivatedHandler(Delegate::to<&Application::onEditorActivated>(this));
    editorManager_->setLastClosedHandler(Delegate::to<&Application::onLastEditorClosed>(this));
    defaultTypeMappings();
    NameTable::instance().load(*second);
    splash_.reset();
    // Owned by the application as a plain pointer; freeStartUp deletes it.
    auto* window = new MainWindow(nullptr, ResId(MainWindow::resourceId));
    setMainWindow(window);
    OutputLog::setPaneHost(window);
    window->setTitle(text(textTitle));
    registerTransferFormats();
    registerAppLayoutMakers();
    loadStartupSettings();
    loadRecentFiles();
    minuteTimer_ = std::make_unique<KitTimer>();
    minuteTimer_->setTimeout(minuteMilliseconds);
    minuteTimer_->setTimeoutHandler(Delegate::to<&Application::onMinuteTimer>(this));
    minuteTimer_->start();
    // Cleared before the handler is connected: a request from an earlier run must not count, and a
    // new one must not be wiped out.
    endRequested_ = false;
    library->setEndRequestHandler(Delegate::to<&Application::onEndRequest>(this));
    window->show();
    window->update();
    check.report();
    // Posted as the last step: main enters the event loop only after this returns, with everything
    // above in place.
    postEvent(AppEvent::startUp, nullptr);
    return true;
}

// Runs after the event loop. Documents close first, while their editors and windows still exist.
// The settings are saved just before freeStartUp, because they are read from the main window and
// written to profiles that freeStartUp gives up.
void Application::shutDown()
{
    // The loop may also end with documents open (the window library was told to
    // end): their changes are asked about, and a refusal can no longer keep them.
    // Ended from outside, nobody is there to answer: the changes go unasked.
    if (endRequested_)
        for (ProjectDocument* document : documents_)
            document->setModified(false);
    // A refused close clears the modified mark of the last document and then tries again; the loop
    // ends only when the list is empty.
    while (!documents_.empty())
        if (!closeAllDocuments())
            documents_.back()->setModified(false);
    // The output window docks in the main window, its pages are editors: it
    // goes before the editor manager and its host.
    OutputLog::closeInstance();
    if (editorManager_)
        editorManager_->closeAllForced();
    if (minuteTimer_)
        minuteTimer_->stop();
    // The hint window stores its place in the program profile as it goes.
    HintDialog::closeInstance();
    AppDialog::deleteOpenDialogs();
    saveShutdownSettings();
    freeStartUp();
}

// Handles a request from outside to end the program. The flag makes shutDown drop unsaved changes
// without a question, and quit tells the loop that main runs to end with code 0.
long Application::onEndRequest(void*)
{
    endRequested_ = true;
    // From now on no dialog may start waiting for an answer; freeStartUp lifts this for a later
    // start.
    KitModalRunner::refuseRuns(true);
    KitApplication::instance()->quit(0);
    return 0;
}

// Undoes startUp, both after a normal run and after a refused start. It therefore has to work with
// members that were never set: resetting an empty unique_ptr does nothing, and the library and the
// window are tested for null. State is put back as well, so that startUp can run again in the same
// process.
void Application::freeStartUp()
{
    if (KitApplication* library = KitApplication::instance())
        library->setEndRequestHandler(Delegate());
    KitModalRunner::refuseRuns(false);
    KitHelpWindow::setFolder(KitFileEntry());
    minuteTimer_.reset();
    unregisterAppLayoutMakers();
    // The editor manager keeps the program profile: it goes first.
    editorManager_.reset();
    deletePlaceholderExpander();
    releaseProfiles();
    // The output log must not keep the address of the window that is deleted next.
    OutputLog::setPaneHost(nullptr);
    if (MainWindow* window = mainWindow_) {
        // Cleared before the delete, so that code running while the window is destroyed finds no
        // main window; the local copy keeps the address.
        setMainWindow(nullptr);
        delete window;
    }
    printer_.reset();
    freeDrawingResources();
    for (std::unique_ptr<KitFont>& font : viewFonts_)
        font.reset();
    if (KitApplication* library = KitApplication::instance())
        library->setApplicationFont(KitFont());
    proxyLoaded_ = false;
    // The next start-up reads the overrides afresh.
    NameTable::instance().removeOverrides();
    resetCurrentUser();
    users_.deleteAll();
    groups_.deleteAll();
    // Comes last, because text() reads from the catalogue and the steps above may still need it.
    StringCatalog::freeAll();
}

// Leaves the font section selected, so a caller selects its own section again before it goes on
// with the profile.
void Application::writeApplicationFont(KitProfile& profile)
{
    profile.selectSection(text(textFontSection));
    applicationFont_.writeProfileRecord(profile, text(textApplicationFontPrefix));
}

// The font is stored in the profile at once and does not wait for shut-down. The library or the
// profile may be absent; the member is set in either case.
void Application::setApplicationFont(const KitFont& font)
{
    applicationFont_ = font;
    if (KitApplication* library = KitApplication::instance())
        library->setApplicationFont(applicationFont_);
    if (KitProfile* profile = programProfile())
        writeApplicationFont(*profile);
}

// Reads back what saveShutdownSettings writes and applies it. Each group of keys needs its
// selectSection first, since reads go to the section selected last.
void Application::loadStartupSettings()
{
    KitProfile* profile = programProfile();
    if (!profile)
        return;
    profile->selectSection(text(textProgramSection));
    KitString editor = profile->readKey(text(textEditorKey));
    // An empty text means no external editor, which is the form that saveShutdownSettings writes
    // for a disabled one.
    if (editor.isEmpty())
        clearExternalEditor();
    else
        setExternalEditor(editor);
    profile->selectSection(text(textWindowSection));
    librarySwitch_ = readNumber(*profile, textLibrarySwitchKey, 1) != 0;
    if (MainWindow* window = mainWindow_) {
        // Missing keys read as 0, so a first start gives width and height 0, and the tests below
        // recognise it by that.
        const auto left = static_cast<std::int16_t>(readNumber(*profile, textLeftKey, 0));
        const auto top = static_cast<std::int16_t>(readNumber(*profile, textTopKey, 0));
        const auto width = static_cast<std::int16_t>(readNumber(*profile, textWidthKey, 0));
        const auto height = static_cast<std::int16_t>(readNumber(*profile, textHeightKey, 0));
        // A window of no size is never shown by the window system: without a stored
        // size the window gets its normal place on the screen it opens on, and the
        // first start (nothing stored) then fills that screen.
        const Size16 stored = sizeWithinReach(Size16(width, height));
        const Rect16 place = stored.getWidth() > 0 && stored.getHeight() > 0
                                 ? Rect16::fromPosSize(placeWithinReach(Point16(left, top), stored), stored)
                                 : firstStartPlace(window->screenArea());
        // The normal place is set before maximising or minimising, so that the window has one to
        // return to.
        window->setPosSize(place.topLeft(), place.getSize());
        if (readNumber(*profile, textMaximisedKey, 0) != 0 || (width == 0 && height == 0))
            window->maximise();
        if (readNumber(*profile, textMinimisedKey, 0) != 0)
            window->minimise();
        window->show();
    }
    profile->selectSection(text(textLayoutSection));
    setRemembersWindowLayout(readProfileFlag(*profile, text(textRemembersLayoutKey), true));
}

void Application::saveShutdownSettings()
{
    // Written back only when changed: a table as loaded would lose the profile's
    // entries that it skipped or could not name.
    NameTable& names = NameTable::instance();
    if (KitProfile* second = secondProfile(); second && names.isChanged())
        names.save(*second);
    KitProfile* profile = programProfile();
    if (!profile)
        return;
    profile->selectSection(text(textProgramSection));
    profile->writeKey(text(textEditorKey), externalEditorEnabled() ? externalEditorCommand() : KitString());
    profile->selectSection(text(textWindowSection));
    writeProfileFlag(text(textLibrarySwitchKey), *profile, librarySwitch_);
    if (MainWindow* window = mainWindow_) {
        // The normal place, also of a minimised or maximised window.
        const WindowGeometry geometry = readWindowGeometry(*window);
        writeNumber(*profile, textLeftKey, geometry.position.getX());
        writeNumber(*profile, textTopKey, geometry.position.getY());
        writeNumber(*profile, textWidthKey, geometry.size.getWidth());
        writeNumber(*profile, textHeightKey, geometry.size.getHeight());
        writeProfileFlag(text(textMaximisedKey), *profile, geometry.maximised);
        writeProfileFlag(text(textMinimisedKey), *profile, geometry.minimised);
    }
    writeViewFonts();
    profile->selectSection(text(textLayoutSection));
    writeProfileFlag(text(textRemembersLayoutKey), *profile, remembersWindowLayout());
}

// Ticks only the current document. The timer is started again after the tick, so that the autosave
// work does not eat into the next minute. Called without a timer, it ticks once and starts
// nothing.
long Application::onMinuteTimer(KitTimer* timer)
{
    if (currentDocument_)
        currentDocument_->autosaveTick();
    if (timer)
        timer->start();
    return 0;
}

}  // namespace modelyard
