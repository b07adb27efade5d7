#include "ui/BusyIndicator.h"

#include "foundation/TextFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitWindow.h"
#include "ui/ProgramShell.h"
#include "ui/ProgressDialog.h"

#include <algorithm>
#include <chrono>

namespace modelyard {
namespace {

// Between the title and the progress text in the status bar.
constexpr const char* statusSeparator = ": ";

// Steps come by the thousand per second in a long operation; pending events are
// processed at the first step of an operation and then at most this often, which
// keeps the window answering while the work does not wait on the event loop.
constexpr std::chrono::milliseconds pumpInterval(15);
std::chrono::steady_clock::time_point nextPump;
// A step of a reading or a merge is often shorter than a look at the clock: the clock
// is read at every this many steps only.
constexpr std::uint32_t stepsPerClockLook = 16;
std::uint32_t stepsToClockLook = 0;

void showInStatusBar(const KitString& text)
{
    programShell().setStatusText(text);
}

}  // namespace

BusyIndicator& BusyIndicator::instance()
{
    static BusyIndicator indicator;
    return indicator;
}

BusyIndicator::~BusyIndicator()
{
    if (!KitApplication::instance())
        return;
    while (active_)
        end();
    if (waitDepth_ > 0)
        leaveWait();
}

KitString BusyIndicator::formatted(const char* format, std::initializer_list<const char*> values)
{
    return formatText(format, values).toKitString().substring(0, maxTextLength);
}

void BusyIndicator::begin(KitWindow* owner, const KitString& title, std::uint8_t mode, std::uint8_t* cancel)
{
    // End an operation with a dialog before taking the new title: ending releases it.
    if (progress_)
        end();
    if (active_)
        outer_.push_back({owner_, mode_, cancel_, title_});
    title_ = title;
    active_ = 1;
    nextPump = {};
    stepsToClockLook = 0;
    enterWait();
    mode_ = mode;
    cancel_ = cancel;
    if (cancel_)
        *cancel_ = 0;
    owner_ = owner;
    if (owner_)
        owner_->disable();
    if (mode_ == 0) {
        showInStatusBar(*title_);
        return;
    }
    progress_ = std::make_unique<ProgressDialog>(owner_);
    progress_->setFirstLine(*title_);
    progress_->setSecondLine(KitString());
    progress_->update();
}

void BusyIndicator::setStatus(const char* format, std::initializer_list<const char*> values)
{
    if (progress_) {
        progress_->setSecondLine(format ? formatted(format, values) : KitString());
        return;
    }
    // Without a main window nobody sees the text (a model read without one sets it
    // for each class): it is not made.
    if (!programShell().mainWindow())
        return;
    KitString text = keptTitle();
    if (format)
        text.append(statusSeparator).append(formatted(format, values));
    showInStatusBar(text);
}

void BusyIndicator::setTitle(const char* format, std::initializer_list<const char*> values)
{
    if (progress_) {
        progress_->setFirstLine(format ? formatted(format, values) : KitString());
        return;
    }
    if (format)
        title_ = formatted(format, values);
    showInStatusBar(keptTitle());
}

void BusyIndicator::step()
{
    if (!active_)
        return;
    tick();
    if (stepsToClockLook != 0) {
        --stepsToClockLook;
        return;
    }
    stepsToClockLook = stepsPerClockLook - 1;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextPump)
        return;
    nextPump = now + pumpInterval;
    KitApplication::instance()->processPendingEvents();
}

void BusyIndicator::end()
{
    // An outer operation with the same owner keeps it disabled.
    if (owner_ && !ownsOuterOperation(owner_))
        owner_->enable();
    progress_.reset();
    if (outer_.empty()) {
        showInStatusBar(KitString());
        leaveWait();
        active_ = 0;
        title_.reset();
        owner_ = nullptr;
        mode_ = 0;
        cancel_ = nullptr;
        return;
    }
    const Operation& outer = outer_.back();
    owner_ = outer.owner;
    mode_ = outer.mode;
    cancel_ = outer.cancel;
    title_ = outer.title;
    outer_.pop_back();
    showInStatusBar(keptTitle());
    leaveWait();
}

bool BusyIndicator::ownsOuterOperation(const KitWindow* window) const
{
    return std::any_of(outer_.begin(), outer_.end(), [window](const Operation& op) { return op.owner == window; });
}

void BusyIndicator::requestCancel()
{
    if (canCancel())
        *cancel_ = 1;
}

void BusyIndicator::enterWait()
{
    if (waitDepth_ == 0) {
        waiting_ = 1;
        KitApplication::instance()->setWaitState(true);
    }
    ++waitDepth_;
}

void BusyIndicator::leaveWait()
{
    if (waitDepth_ <= 0)
        return;
    if (--waitDepth_ == 0) {
        KitApplication::instance()->setWaitState(false);
        waiting_ = 0;
    }
}

void BusyIndicator::suspendWait()
{
    KitApplication& application = *KitApplication::instance();
    if (waitStack_.count() < KitPtrArray<void>::maxCount)
        waitStack_.insert(application.isWaitState());
    application.setWaitState(false);
}

void BusyIndicator::resumeWait()
{
    if (waitStack_.isEmpty())
        return;
    bool wasWaiting = waitStack_.removeAt(static_cast<std::uint16_t>(waitStack_.count() - 1));
    KitApplication::instance()->setWaitState(wasWaiting);
}

void BusyIndicator::setPointer(const KitPointer& shape)
{
    currentPointer_ = shape;
    applyPointer();
}

void BusyIndicator::resetPointer()
{
    currentPointer_ = KitPointer(KitPointer::arrow);
    applyPointer();
}

void BusyIndicator::applyPointer()
{
    if (KitWindow* main = programShell().mainWindow())
        main->setPointer(currentPointer_);
    if (KitWindow* active = KitApplication::instance()->activeWindow())
        active->setPointer(currentPointer_);
}

}  // namespace modelyard
