/*
 * Blinks a text cursor by inverting the same rectangle twice, once to draw and once to erase.
 * Changes of position, size or window go through takeOff(), then the change, then putOn(), so the
 * erase hits the pixels that were drawn. The caret and its window point at each other, and
 * setWindow() keeps both ends in step.
 */
#include "kit/KitCaret.h"

#include "kit/KitWindow.h"
#include "kit/KitWindowPrivate.h"

#include <QApplication>
#include <QTimer>

namespace modelyard {

struct KitCaret::Impl {
    // Becomes null when the bridge is destroyed, so window() then gives none.
    QPointer<KitEventBridge> window;
    QTimer blink;
};

KitCaret::KitCaret() : impl_(std::make_unique<Impl>())
{
    // The flash time covers on and off together: 1000 gives 500 for each phase.
    int period = QApplication::cursorFlashTime() / 2;
    impl_->blink.setInterval(period > 0 ? period : 500);
    QObject::connect(&impl_->blink, &QTimer::timeout, [this] {
        if (drawn_) {
            erase();
            drawn_ = false;
        } else {
            putOn();
        }
    });
}

KitCaret::KitCaret(const KitCaret& other) : KitCaret()
{
    position_ = other.position_;
    size_ = other.size_;
}

KitCaret::~KitCaret()
{
    // A derived caret's erase() is gone by now: its destructor hides it.
    drawn_ = false;
    setWindow(nullptr);
}

void KitCaret::setWindow(KitWindow* window)
{
    if (window == this->window())
        return;
    // Must come before the window changes, since erasing needs the old one.
    takeOff();
    if (KitWindow* old = this->window())
        old->impl().caret = nullptr;
    impl_->window = window ? window->impl().bridge : nullptr;
    if (window) {
        // The previous caret erases itself and clears the window's pointer, which is then set to
        // this caret.
        if (KitCaret* previous = window->impl().caret)
            previous->setWindow(nullptr);
        window->impl().caret = this;
    }
    putOn();
}

KitWindow* KitCaret::window() const
{
    return impl_->window ? impl_->window->window : nullptr;
}

void KitCaret::setPosition(Point16 position)
{
    takeOff();
    position_ = position;
    putOn();
}

void KitCaret::setSize(Size16 size)
{
    takeOff();
    size_ = size;
    putOn();
}

void KitCaret::show()
{
    visible_ = true;
    putOn();
}

void KitCaret::hide()
{
    takeOff();
    visible_ = false;
}

bool KitCaret::shouldShow() const
{
    KitWindow* owner = window();
    return visible_ && owner && owner->isShown();
}

void KitCaret::takeOff()
{
    // Stopped even in the dark phase, or a timeout could draw before putOn().
    impl_->blink.stop();
    if (!drawn_)
        return;
    drawn_ = false;
    if (window())
        erase();
}

void KitCaret::putOn()
{
    // Drawing twice would invert the pixels back while drawn_ still said true.
    if (drawn_ || !shouldShow())
        return;
    draw();
    drawn_ = true;
    impl_->blink.start();
}

void KitCaret::draw()
{
    invert();
}

void KitCaret::erase()
{
    invert();
}

void KitCaret::invert()
{
    if (KitWindow* owner = window())
        owner->invertRect(owner->pixelToLogic(Rect16::fromPosSize(position_, size_)));
}

}  // namespace modelyard
