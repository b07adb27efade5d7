#include "kit/KitApplication.h"

#include "kit/KitAccelerator.h"
#include "kit/KitEnvironment.h"
#include "kit/KitHelpWindow.h"
#include "kit/KitKeyDelivery.h"
#include "kit/KitQtConvert.h"
#include "kit/KitWindowPrivate.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QSize>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace modelyard {
namespace {

KitApplication* theApplication = nullptr;

const QEvent::Type userEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class UserEvent : public QEvent {
public:
    explicit UserEvent(KitUserEvent event) : QEvent(userEventType), event(event) {}
    KitUserEvent event;
};

// Receives the posted user events and hands them to the handler.
class UserEventSink : public QObject {
public:
    Delegate handler;

    bool event(QEvent* event) override
    {
        if (event->type() != userEventType)
            return QObject::event(event);
        handler.invoke(&static_cast<UserEvent*>(event)->event);
        return true;
    }
};

// Outside texts (arguments, the environment) are UTF-8; the program's are Windows-1252.
KitString fromOutside(std::string_view text)
{
    return kitqt::fromQString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

KitString environmentText(const char* name)
{
    return kitEnvironmentValue(name).value_or(KitString());
}

// The value of "--name=value" when the argument is that option.
bool takeOption(std::string_view argument, std::string_view option, KitString& value)
{
    if (argument.size() <= option.size() || argument.substr(0, option.size()) != option ||
        argument[option.size()] != '=')
        return false;
    value = fromOutside(argument.substr(option.size() + 1));
    return true;
}

KitFileEntry firstSetFolder(std::initializer_list<KitFileEntry> choices)
{
    for (const KitFileEntry& choice : choices)
        if (!choice.text().isEmpty())
            return choice.absolute();
    return KitFileEntry();
}

KitFileEntry defaultConfigFolder()
{
    KitString xdg = environmentText("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return KitFileEntry::join(xdg, "modelyard");
    return KitFileEntry::join(environmentText("HOME"), ".config/modelyard");
}

// Makes the folder and its parents when missing.
void makeFolders(const KitFileEntry& folder)
{
    if (folder.text().isEmpty() || folder.isFolder())
        return;
    makeFolders(KitFileEntry(folder.folder()));
    mkdir(folder.nativePath().c_str(), 0777);
}

// What the program does with keys before a window sees them: the dialog key
// filter, then the accelerators. Qt first offers a key press to the focus
// widget as a shortcut override (before mnemonics and shortcuts) and then as
// the key press itself; a key is routed once, at the first of the two.
class KeyRouting {
public:
    std::vector<KitAccelerator*> accelerators;
    Delegate dialogKeyFilter;

    // True when the key is used up.
    bool route(QObject* receiver, QKeyEvent& event)
    {
        if (!receiver->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(receiver);
        KeyInput input = kitqt::toKeyInput(event);
        int key = event.key();
        switch (event.type()) {
        case QEvent::ShortcutOverride: {
            bool used = routePress(widget, input);
            pending_ = Pending{key, used};
            if (used)
                event.accept();
            return used;
        }
        case QEvent::KeyPress:
            if (pending_ && pending_->key == key)
                return std::exchange(pending_, std::nullopt)->used;
            pending_.reset();
            return routePress(widget, input);
        case QEvent::KeyRelease:
            return filter(widget, KitKeyMessage::keyUp, input);
        default: return false;
        }
    }

private:
    struct Pending {
        int key;
        bool used;
    };

    bool routePress(QWidget* widget, const KeyInput& input)
    {
        if (filter(widget, KitKeyMessage::keyDown, input))
            return true;
        // A copy: a handler may insert or remove tables.
        std::vector<KitAccelerator*> tables = accelerators;
        for (KitAccelerator* table : tables)
            if (std::find(accelerators.begin(), accelerators.end(), table) != accelerators.end() &&
                table->handleKey(input.keyCode(), input.repeatCount()) != 0)
                return true;
        return false;
    }

    bool filter(QWidget* widget, KitKeyMessage::Kind kind, const KeyInput& input)
    {
        if (!dialogKeyFilter.isSet() || !qobject_cast<QDialog*>(widget->window()))
            return false;
        KitKeyMessage message{kind, input.keyCode(), input.character(), input.repeatCount()};
        KitDispatchScope scope;
        return dialogKeyFilter.invoke(&message) != 0;
    }

    std::optional<Pending> pending_;
};

// Qt's application with the key routing in front of every delivery: notify()
// sees each event once, at its first receiver. Keys sent while a key is
// being delivered (a control handing a key to its inner widget, a filter
// forwarding a key to the window it keeps it for) are not routed again.
class KitQtApplication : public QApplication {
public:
    KitQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    KeyRouting keys;

    bool notify(QObject* receiver, QEvent* event) override
    {
        QEvent::Type type = event->type();
        if (KitKeyDelivery::active ||
            (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
            return QApplication::notify(receiver, event);
        KitKeyDelivery::active = true;
        bool used = keys.route(receiver, *static_cast<QKeyEvent*>(event));
        bool result = used || QApplication::notify(receiver, event);
        KitKeyDelivery::active = false;
        return result;
    }
};

// The signals that ask the program to end, turned into an event of the loop: the
// signal handler only writes a byte into a socket pair (the one thing it may do
// safely), and the loop's notifier on the other end calls the handler.
class EndRequests {
public:
    EndRequests()
    {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0) {
            sockets_[0] = sockets_[1] = -1;
            return;
        }
        notifier_.emplace(sockets_[1], QSocketNotifier::Read);
        QObject::connect(&*notifier_, &QSocketNotifier::activated, [this] { deliver(); });
    }
    ~EndRequests()
    {
        listen(false);
        notifier_.reset();
        for (int socket : sockets_)
            if (socket >= 0)
                close(socket);
    }
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

    Delegate setHandler(Delegate handler)
    {
        Delegate previous = std::exchange(handler_, handler);
        listen(handler_.isSet() && sockets_[0] >= 0);
        return previous;
    }

private:
    static void onSignal(int)
    {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
        errno = saved;
    }

    void listen(bool on)
    {
        if (on == listening_)
            return;
        listening_ = on;
        writeEnd = on ? sockets_[0] : -1;
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        action.sa_handler = on ? &EndRequests::onSignal : SIG_DFL;
        for (int signal : {SIGTERM, SIGINT})
            sigaction(signal, &action, nullptr);
    }

    // Every byte waiting is one request; the handler hears of them once.
    void deliver()
    {
        char bytes[64];
        bool requested = false;
        while (read(sockets_[1], bytes, sizeof bytes) > 0)
            requested = true;
        if (requested)
            handler_.invoke(nullptr);
    }

    static inline volatile std::sig_atomic_t writeEnd = -1;
    int sockets_[2] = {-1, -1};
    std::optional<QSocketNotifier> notifier_;
    Delegate handler_;
    bool listening_ = false;
};

}  // namespace

struct KitApplication::Impl {
    Impl(int& argc, char** argv) : qt(argc, argv) {}

    KitQtApplication qt;
    KitMenuBar* menuBar = nullptr;
    UserEventSink sink;
    std::vector<KitString> arguments;
    KitFileEntry programFile;
    KitFileEntry dataFolder;
    KitFileEntry configFolder;
    std::vector<std::int32_t> helpRequests;
    int beeps = 0;
    KitWindow* mainWindow = nullptr;
    bool waiting = false;
    KitLineEnd lineEnd = KitLineEnd::lf;
    KitInternational international;
    // Made after the Qt application, whose event loop it joins.
    EndRequests endRequests;
};

KitString textFromOutside(std::string_view utf8Text)
{
    return fromOutside(utf8Text);
}

KitApplication::KitApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv))
{
    theApplication = this;
    // The default face, so that the metrics of every control are the same on every machine.
    setApplicationFont(KitFont());
    impl_->programFile = KitFileEntry(kitqt::fromQString(QCoreApplication::applicationFilePath()));
    impl_->arguments.push_back(impl_->programFile.text());
    // QApplication has taken its own options out of argv by now.
    KitString dataOption, configOption;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument(argv[i]);
        if (takeOption(argument, "--data-dir", dataOption) || takeOption(argument, "--config-dir", configOption))
            continue;
        if (impl_->arguments.size() < maxArguments)
            impl_->arguments.push_back(fromOutside(argument));
    }
    impl_->dataFolder = firstSetFolder(
        {KitFileEntry(dataOption), KitFileEntry(environmentText("MODELYARD_DATA_DIR")), programFolder()});
    impl_->configFolder = firstSetFolder(
        {KitFileEntry(configOption), KitFileEntry(environmentText("MODELYARD_CONFIG_DIR")), defaultConfigFolder()});
}

KitApplication::~KitApplication()
{
    setWaitState(false);
    KitHelpWindow::deleteInstance();
    // Windows deleted inside their own handlers wait for this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    theApplication = nullptr;
}

KitApplication* KitApplication::instance()
{
    return theApplication;
}

const std::vector<KitString>& KitApplication::arguments() const
{
    return impl_->arguments;
}

const KitFileEntry& KitApplication::programFile() const
{
    return impl_->programFile;
}

KitFileEntry KitApplication::programFolder() const
{
    return KitFileEntry(impl_->programFile.folder());
}

const KitFileEntry& KitApplication::dataFolder() const
{
    return impl_->dataFolder;
}

KitFileEntry KitApplication::dataFile(const KitString& name) const
{
    return KitFileEntry::join(impl_->dataFolder.text(), name);
}

const KitFileEntry& KitApplication::configFolder() const
{
    return impl_->configFolder;
}

KitFileEntry KitApplication::profileFile(const KitString& name) const
{
    makeFolders(impl_->configFolder);
    return KitFileEntry::join(impl_->configFolder.text(), name);
}

int KitApplication::run()
{
    return QApplication::exec();
}

void KitApplication::quit(int code)
{
    QCoreApplication::exit(code);
}

void KitApplication::postUserEvent(std::uint16_t code, void* data)
{
    QCoreApplication::postEvent(&impl_->sink, new UserEvent(KitUserEvent{code, data}));
}

Delegate KitApplication::setUserEventHandler(Delegate handler)
{
    return std::exchange(impl_->sink.handler, handler);
}

void KitApplication::processPendingEvents()
{
    QCoreApplication::processEvents();
}

Delegate KitApplication::setEndRequestHandler(Delegate handler)
{
    return impl_->endRequests.setHandler(handler);
}

void KitApplication::deletePendingObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

KitWindow* KitApplication::mainWindow() const
{
    return impl_->mainWindow;
}

void KitApplication::setMainWindow(KitWindow* window)
{
    impl_->mainWindow = window;
}

KitWindow* KitApplication::activeWindow() const
{
    return kitWindowOf(QApplication::activeWindow());
}

void KitApplication::setWaitState(bool on)
{
    if (on == impl_->waiting)
        return;
    impl_->waiting = on;
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

bool KitApplication::isWaitState() const
{
    return impl_->waiting;
}

Size16 KitApplication::screenSize() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? kitqt::fromQSize(screen->size()) : Size16();
}

Rect16 KitApplication::desktopArea() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? kitqt::fromQRect(screen->availableVirtualGeometry()) : Rect16();
}

bool KitApplication::hasDisplay() const
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int KitApplication::screenResolution() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
}

void KitApplication::beep()
{
    ++impl_->beeps;
    QApplication::beep();
}

int KitApplication::beepCount() const
{
    return impl_->beeps;
}

void KitApplication::requestHelp(std::int32_t helpId)
{
    impl_->helpRequests.push_back(helpId);
    KitHelpWindow::showHelp(helpId);
}

const std::vector<std::int32_t>& KitApplication::helpRequests() const
{
    return impl_->helpRequests;
}

void KitApplication::clearHelpRequests()
{
    impl_->helpRequests.clear();
}

KitLineEnd KitApplication::lineEnd() const
{
    return impl_->lineEnd;
}

void KitApplication::setLineEnd(KitLineEnd form)
{
    impl_->lineEnd = form;
}

void KitApplication::insertAccelerator(KitAccelerator* accelerator, bool first)
{
    std::vector<KitAccelerator*>& tables = impl_->qt.keys.accelerators;
    if (!accelerator || std::find(tables.begin(), tables.end(), accelerator) != tables.end())
        return;
    tables.insert(first ? tables.begin() : tables.end(), accelerator);
}

void KitApplication::removeAccelerator(KitAccelerator* accelerator)
{
    std::erase(impl_->qt.keys.accelerators, accelerator);
}

Delegate KitApplication::setDialogKeyFilter(Delegate filter)
{
    return std::exchange(impl_->qt.keys.dialogKeyFilter, filter);
}

KitMenuBar* KitApplication::setMenuBar(KitMenuBar* bar)
{
    return std::exchange(impl_->menuBar, bar);
}

KitMenuBar* KitApplication::menuBar() const
{
    return impl_->menuBar;
}

const KitInternational& KitApplication::international() const
{
    return impl_->international;
}

void KitApplication::setInternational(const KitInternational& settings)
{
    impl_->international = settings;
}

}  // namespace modelyard
