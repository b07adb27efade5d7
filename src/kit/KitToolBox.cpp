/*
 * Keeps an ordered list of tool bar items, of which the buttons are backed by QToolButton children
 * of the bar's widget. Changes to the list go through layout(), which recomputes the item
 * rectangles and the natural size. Clicks arrive by signal and pointer movement through an event
 * filter; both end in dispatch(), which runs the stored delegate through the window's bridge. The
 * current item id is the state handlers share, so it is set before a select or highlight handler
 * runs.
 */
#include "kit/KitToolBox.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitQtConvert.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace modelyard {
namespace {

// In pixels. The frame is added once to each dimension, not once per side, so a 24 x 24 image
// gives a 30 x 30 button.
constexpr int margin = 2;
constexpr int minimumButton = 22;
constexpr int buttonFrame = 6;
constexpr int spaceWidth = 8;
constexpr int separatorWidth = 6;

// Turns the pointer entering and leaving the bar and its buttons into
// highlight events.
class HoverWatch : public QObject {
public:
    // One watch serves the bar's widget and its buttons. It is a child of the widget but points at
    // the KitToolBox, a separate object with its own lifetime, so the destructor must clear the
    // pointer.
    HoverWatch(QObject* parent, KitToolBox* box) : QObject(parent), box(box) {}
    KitToolBox* box;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!box || (event->type() != QEvent::Enter && event->type() != QEvent::Leave))
            return false;
        bool enter = event->type() == QEvent::Enter;
        // A button carries its id as a property and the bar itself has none, which is how the two
        // are told apart. Leaving a button raises no event of its own.
        QVariant id = watched->property("kitItemId");
        if (id.isValid()) {
            if (enter)
                box->pointAt(static_cast<std::uint16_t>(id.toUInt()));
        } else if (enter) {
            box->pointerEnters();
        } else {
            box->pointerLeaves();
        }
        // False lets the event go on to the widget, so the buttons still draw their own hover
        // look.
        return false;
    }
};

}  // namespace

// An item's index in the list is the position the public methods take, so inserting or removing
// shifts the positions behind it, while ids stay put.
struct KitToolBox::Items {
    struct Item {
        explicit Item(KitToolItemKind kind, std::uint16_t id = 0, const KitString& helpText = KitString())
            : kind(kind), id(id), helpText(helpText)
        {
        }

        KitToolItemKind kind;
        std::uint16_t id;
        KitString helpText;
        // Owned by the bar's widget as its Qt parent, not by the item; null for spaces, separators
        // and line breaks.
        QToolButton* button = nullptr;
        QRect rect;
    };
    std::vector<Item> list;
    // A QPointer, because the widget owns the watch and may be destroyed first; it then reads as
    // null.
    QPointer<HoverWatch> watch;
    Delegate select, highlight, highlightStart, highlightEnd;
    std::uint16_t current = 0;
    bool alignedAtTop = true;
    QSize natural;

    // With duplicate ids the first button wins. The pointer leads into the vector, so it must not
    // be kept across a change to the list.
    Item* button(std::uint16_t id)
    {
        for (Item& item : list)
            if (item.kind == KitToolItemKind::button && item.id == id)
                return &item;
        return nullptr;
    }
};

KitToolBox::KitToolBox(KitWindow* parent, std::uint32_t style)
    : KitControl(kitMakeControl<KitWidget>(parent, kitControlPlan(controlKind, style))),
      items_(std::make_unique<Items>())
{
    // Must come before the resize below: its layout() call works out the natural height, which for
    // an empty bar is 2 + 22 + 2 = 26.
    setUp();
    // Built in code: along the parent's top edge.
    if (QWidget* parentWidget = impl().widget->parentWidget())
        impl().widget->resize(parentWidget->width(), items_->natural.height());
}

KitToolBox::KitToolBox(KitWindow* parent, ResId id)
    : KitControl(kitMakeControl<KitWidget>(parent, kitControlPlan(parent, controlKind, id))),
      items_(std::make_unique<Items>())
{
    setUp();
}

void KitToolBox::setUp()
{
    items_->watch = new HoverWatch(impl().widget, this);
    impl().widget->installEventFilter(items_->watch);
    setBackground(KitBrush(KitColour(KitColour::face)));
    layout();
}

KitToolBox::~KitToolBox()
{
    // The widget and its watch may still exist here; without this, a later pointer event would
    // call into a destroyed tool box.
    if (items_->watch)
        items_->watch->box = nullptr;
}

void KitToolBox::appendButton(std::uint16_t id, const KitBitmap& image, const KitString& helpText)
{
    Items::Item item(KitToolItemKind::button, id, helpText);
    if (QWidget* widget = impl().widget) {
        auto* button = new QToolButton(widget);
        button->setProperty("kitItemId", id);
        button->setAutoRaise(true);
        button->setToolTip(kitqt::toQString(helpText));
        if (!image.isNull()) {
            const QImage& pixels = kitqt::toQImage(image);
            button->setIcon(QIcon(QPixmap::fromImage(pixels)));
            button->setIconSize(pixels.size());
        }
        button->installEventFilter(items_->watch);
        // Captures the id, not the item or its position, since both can change as the list grows
        // or shrinks. clickItem() looks the button up afresh.
        kitOnSignal(*this, button, &QToolButton::clicked,
                    [id](KitWindow& w, bool) { static_cast<KitToolBox&>(w).clickItem(id); });
        button->show();
        item.button = button;
    }
    items_->list.push_back(item);
    layout();
}

void KitToolBox::appendSpace()
{
    items_->list.emplace_back(KitToolItemKind::space);
    layout();
}

void KitToolBox::appendSeparator()
{
    items_->list.emplace_back(KitToolItemKind::separator);
    layout();
}

void KitToolBox::insertLineBreak(std::uint16_t position)
{
    // A position past the end, npos included, becomes the end: 65535 in a list of 5 items inserts
    // at 5.
    std::size_t at = std::min<std::size_t>(position, items_->list.size());
    items_->list.emplace(items_->list.begin() + static_cast<std::ptrdiff_t>(at), KitToolItemKind::lineBreak);
    layout();
}

void KitToolBox::removeAt(std::uint16_t position)
{
    if (position >= items_->list.size())
        return;
    // Taken out before the erase, which destroys the item holding the pointer.
    QToolButton* button = items_->list[position].button;
    items_->list.erase(items_->list.begin() + position);
    if (button) {
        // The button may be the one whose click is running.
        button->hide();
        button->deleteLater();
    }
    layout();
}

void KitToolBox::clear()
{
    // Goes from the back, so no remaining items have to move up.
    while (!items_->list.empty())
        removeAt(static_cast<std::uint16_t>(items_->list.size() - 1));
}

std::uint16_t KitToolBox::itemCount() const
{
    return static_cast<std::uint16_t>(items_->list.size());
}

KitToolItemKind KitToolBox::itemKind(std::uint16_t position) const
{
    // Beyond the end the answer is also button, so a caller has to compare the position with
    // itemCount() to tell the difference.
    return position < items_->list.size() ? items_->list[position].kind : KitToolItemKind::button;
}

std::uint16_t KitToolBox::itemId(std::uint16_t position) const
{
    return position < items_->list.size() ? items_->list[position].id : 0;
}

std::uint16_t KitToolBox::itemPosition(std::uint16_t id) const
{
    for (std::size_t i = 0; i < items_->list.size(); ++i)
        if (items_->list[i].kind == KitToolItemKind::button && items_->list[i].id == id)
            return static_cast<std::uint16_t>(i);
    return npos;
}

Rect16 KitToolBox::itemRect(std::uint16_t position) const
{
    return position < items_->list.size() ? kitqt::fromQRect(items_->list[position].rect) : Rect16();
}

KitString KitToolBox::helpText(std::uint16_t id) const
{
    Items::Item* item = items_->button(id);
    return item ? item->helpText : KitString();
}

Size16 KitToolBox::naturalSize() const
{
    return kitqt::fromQSize(items_->natural);
}

void KitToolBox::setAlignedAtTop(bool top)
{
    items_->alignedAtTop = top;
}

bool KitToolBox::isAlignedAtTop() const
{
    return items_->alignedAtTop;
}

void KitToolBox::enableItem(std::uint16_t id, bool enabled)
{
    if (Items::Item* item = items_->button(id))
        item->button->setEnabled(enabled);
}

bool KitToolBox::isItemEnabled(std::uint16_t id) const
{
    Items::Item* item = items_->button(id);
    return item && item->button->isEnabled();
}

void KitToolBox::checkItem(std::uint16_t id, bool checked)
{
    if (Items::Item* item = items_->button(id)) {
        // Qt ignores setChecked(true) on a button that is not checkable, so this comes first.
        // Unchecking leaves a plain button plain, and a button once checked stays checkable.
        item->button->setCheckable(checked || item->button->isCheckable());
        item->button->setChecked(checked);
    }
}

bool KitToolBox::isItemChecked(std::uint16_t id) const
{
    Items::Item* item = items_->button(id);
    return item && item->button->isChecked();
}

Delegate KitToolBox::setSelectHandler(Delegate handler)
{
    return std::exchange(items_->select, handler);
}

Delegate KitToolBox::setHighlightHandler(Delegate handler)
{
    return std::exchange(items_->highlight, handler);
}

Delegate KitToolBox::setHighlightStartHandler(Delegate handler)
{
    return std::exchange(items_->highlightStart, handler);
}

Delegate KitToolBox::setHighlightEndHandler(Delegate handler)
{
    return std::exchange(items_->highlightEnd, handler);
}

std::uint16_t KitToolBox::currentItemId() const
{
    return items_->current;
}

long KitToolBox::dispatch(const Delegate& handler)
{
    // Stays 0 if the bridge does not run the call.
    long result = 0;
    impl().bridge->run([&](KitWindow& w) { result = handler.invoke(&w); });
    return result;
}

long KitToolBox::clickItem(std::uint16_t id)
{
    Items::Item* item = items_->button(id);
    // Checked here as well because the program can call this directly, without Qt's own filtering
    // of disabled buttons.
    if (!item || !item->button->isEnabled())
        return 0;
    items_->current = id;
    return dispatch(items_->select);
}

void KitToolBox::pointAt(std::uint16_t id)
{
    // An unknown id leaves the current item as it was and runs no handler. A disabled button is
    // still accepted, unlike in clickItem().
    if (!items_->button(id))
        return;
    items_->current = id;
    dispatch(items_->highlight);
}

void KitToolBox::pointerEnters()
{
    dispatch(items_->highlightStart);
}

void KitToolBox::pointerLeaves()
{
    dispatch(items_->highlightEnd);
}

void KitToolBox::layout()
{
    // x and y are where the next item goes, and width is the furthest right edge so far. Two
    // buttons with 16 x 16 images and a space between them stand at x = 2, 24 and 32 and end at
    // 54, so the natural width is 56.
    int x = margin, y = margin, rowHeight = minimumButton, width = 0;
    for (Items::Item& item : items_->list) {
        QSize size(0, rowHeight);
        switch (item.kind) {
        case KitToolItemKind::button: {
            QSize icon = item.button ? item.button->iconSize() : QSize();
            size = QSize(std::max(minimumButton, icon.width() + buttonFrame),
                         std::max(minimumButton, icon.height() + buttonFrame));
            break;
        }
        case KitToolItemKind::space: size.setWidth(spaceWidth); break;
        case KitToolItemKind::separator: size.setWidth(separatorWidth); break;
        case KitToolItemKind::lineBreak:
            // The break itself gets an empty-width rectangle at the start of the new row: after
            // the first row, x is 2 and y goes from 2 to 24.
            x = margin;
            y += rowHeight;
            size.setWidth(0);
            break;
        }
        item.rect = QRect(QPoint(x, y), size);
        if (item.button)
            item.button->setGeometry(item.rect);
        x += size.width();
        width = std::max(width, x);
    }
    // x and y already include the left and top margins, so one more margin is added for the right
    // and bottom.
    items_->natural = QSize(width + margin, y + rowHeight + margin);
    if (QWidget* widget = impl().widget)
        widget->update();
}

}  // namespace modelyard
