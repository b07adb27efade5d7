/*
 * Ties a top-level window to an owner that is told of its life and to a profile that keeps its
 * size. The constructors register the window, the destructor takes it off again, and title and
 * activation changes are passed on in between. Size travels two ways: loadPlacement() reads it
 * through restoreSize(), and onResize() writes it through saveSize(). The flags saveEnabled_ and
 * restoring_ keep the two apart, so nothing is written until the stored size has been applied.
 */
#include "ui/WindowBase.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "kit/KitWindow.h"
#include "ui/ProgramShell.h"
#include "ui/WindowReach.h"

namespace modelyard {
namespace {

constexpr std::uint32_t textSizeSection = 2046;
constexpr std::uint32_t textWidthKey = 2047;
constexpr std::uint32_t textHeightKey = 2048;
// A plain top-level window.
constexpr std::uint32_t styleTopWindow = 260;

// A cross-cast by the object's real type: a null owner, or one that is not also a KitWindow, gives
// a null parent.
KitWindow* windowOf(WindowOwner* owner)
{
    return dynamic_cast<KitWindow*>(owner);
}

}  // namespace

WindowBase::WindowBase(KitProfile* profile)
    : KitTopWindow(programShell().mainWindow(), styleTopWindow),
      owner_(programShell().mainWindowOwner()), profile_(profile)
{
    registerWithOwner();
}

WindowBase::WindowBase(WindowOwner* owner, KitProfile* profile, std::uint32_t style)
    : KitTopWindow(windowOf(owner), style), owner_(owner), profile_(profile)
{
    registerWithOwner();
}

WindowBase::WindowBase(WindowOwner* owner, KitProfile* profile, ResId id)
    : KitTopWindow(windowOf(owner), id), owner_(owner), profile_(profile)
{
    registerWithOwner();
}

WindowBase::~WindowBase()
{
    if (owner_)
        owner_->unregisterWindow(this);
}

// Runs inside the base constructor, before the derived part exists: the owner may keep the pointer
// but must not ask for profileName(), which is still pure then.
void WindowBase::registerWithOwner()
{
    if (owner_)
        owner_->registerWindow(this);
}

void WindowBase::setTitle(const KitString& title)
{
    KitTopWindow::setTitle(title);
    if (owner_)
        owner_->windowTitleChanged(this);
}

bool WindowBase::close()
{
    bool closed = KitTopWindow::close();
    // Requires a window made with new. The answer sits in a local because no member may be touched
    // from here on.
    delete this;
    return closed;
}

void WindowBase::onActivate()
{
    KitTopWindow::onActivate();
    if (owner_ && isShown())
        owner_->windowActivated(this);
}

void WindowBase::onDeactivate()
{
    KitTopWindow::onDeactivate();
    if (owner_ && isShown())
        owner_->windowDeactivated(this);
}

void WindowBase::onResize()
{
    KitTopWindow::onResize();
    saveSize();
}

void WindowBase::loadPlacement(const KitString* name)
{
    saveEnabled_ = 1;
    restoring_ = 1;
    restoreSize(name);
    restoring_ = 0;
    placementLoaded();
}

void WindowBase::restoreSize(const KitString* name)
{
    if (!profile_)
        return;
    KitString base = name ? *name : profileName();
    profile_->selectSection(StringCatalog::kitText(textSizeSection));
    KitString width = profile_->readKey(kitConcat(base, StringCatalog::kitText(textWidthKey)));
    KitString height = profile_->readKey(kitConcat(base, StringCatalog::kitText(textHeightKey)));
    if (width.isEmpty() || height.isEmpty())
        return;
    // The casts keep the low 16 bits: 40000 becomes -25536 and is refused below.
    const Size16 stored(static_cast<std::int16_t>(width.toInt32()), static_cast<std::int16_t>(height.toInt32()));
    if (stored.getWidth() <= 0 || stored.getHeight() <= 0)
        return;
    // A damaged settings file must not give a window no user could handle.
    setSize(sizeWithinReach(stored));
}

void WindowBase::saveSize()
{
    if (!saveEnabled_ || restoring_ || !profile_)
        return;
    profile_->selectSection(StringCatalog::kitText(textSizeSection));
    KitString base = profileName();
    if (isMinimised())
        return;
    Size16 now = size();
    profile_->writeKey(kitConcat(base, StringCatalog::kitText(textWidthKey)), KitString::fromNumber(now.getWidth()));
    profile_->writeKey(kitConcat(base, StringCatalog::kitText(textHeightKey)), KitString::fromNumber(now.getHeight()));
}

void WindowBase::rememberSize()
{
    rememberedSize_ = size();
}

void WindowBase::applyRememberedSize()
{
    // restoring_ stays clear here, so a resize that follows from this is saved like one by the
    // user.
    setSize(rememberedSize_);
}

}  // namespace modelyard
