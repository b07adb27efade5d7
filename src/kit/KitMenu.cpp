/*
 * Menus over Qt: each KitMenu wraps a QMenuBar or QMenu and keeps its entries in a vector that
 * runs in step with the widget's actions. Qt signals pass through the bridge to selectItem(),
 * highlightItem(), activate() or deactivate(), and these call the handler of the nearest menu on
 * the parent chain. The setters and getters by id share one depth-first search, which also answers
 * the menu holding the entry. A handler may delete its menu, so Qt objects are deleted late during
 * a dispatch, and execute() tests after each event that its menu still exists. The last part keeps
 * a bar along the top of its frame's widget.
 */
#include "kit/KitMenu.h"

#include "kit/KitBitmap.h"
#include "kit/KitQtConvert.h"
#include "kit/KitResourceModule.h"
#include "kit/KitResourceWords.h"
#include "kit/KitStringTable.h"
#include "kit/KitTopWindow.h"
#include "kit/KitWindow.h"
#include "kit/KitWindowPrivate.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace modelyard {

// The context of the Qt connections of a menu: it lives on the menu's widget
// and forgets the menu when the menu is deleted, so that a signal after that
// reaches nothing.
class KitMenuBridge : public QObject {
public:
    KitMenuBridge(QObject* widget, KitMenu* menu) : QObject(widget), menu(menu) {}
    KitMenu* menu;
};

// The order of items matches the order of the widget's actions, so an insertion or removal must
// change both at the same position.
struct KitMenu::Impl {
    struct Item {
        std::uint16_t id = 0;
        QAction* action = nullptr;
        KitString text;
        KitString helpText;
        KitPopupMenu* popup = nullptr;
        bool ownsPopup = false;
    };

    explicit Impl(QWidget* widget) : widget(widget) {}

    QPointer<QWidget> widget;
    QPointer<KitMenuBridge> bridge;
    std::vector<Item> items;
    KitMenu* parent = nullptr;
    Delegate select, highlight, activate, deactivate;
    std::uint16_t current = 0;

    // An entry is tested before its own pop-up, and that pop-up before the next entry: with entry
    // 1, whose pop-up holds a 5, followed by an entry 5, a search for 5 finds the one in the
    // pop-up. The pointer reaches into the vector, so it holds only until entries are inserted or
    // removed. Without a match, holder keeps its value.
    Item* find(std::uint16_t id, KitMenu** holder)
    {
        for (Item& item : items) {
            if (item.action && !item.action->isSeparator() && item.id == id) {
                *holder = bridge ? bridge->menu : nullptr;
                return &item;
            }
            if (item.popup)
                if (Item* found = item.popup->impl().find(id, holder))
                    return found;
        }
        return nullptr;
    }

    void removeAt(std::size_t position)
    {
        Item item = items[position];
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
        // Without a parent, the pop-up's destructor does not search this menu's entries for
        // itself.
        if (item.popup)
            item.popup->impl().parent = nullptr;
        if (widget)
            widget->removeAction(item.action);
        // The action may be the one whose signal is running.
        if (KitDispatchScope::isActive())
            item.action->deleteLater();
        else
            delete item.action;
        if (item.ownsPopup)
            delete item.popup;
    }
};

namespace {

// Carries the id on the action itself, so that execute() can read it from the action QMenu::exec()
// returns, even one from a sub-menu.
constexpr const char* itemIdProperty = "kitItemId";

// The event goes to the nearest menu, from the origin up, that has a handler.
long dispatch(KitMenu& origin, Delegate KitMenu::Impl::*handler)
{
    for (KitMenu* menu = &origin; menu; menu = menu->parentMenu()) {
        const Delegate& delegate = menu->impl().*handler;
        if (delegate.isSet()) {
            // Covers the time the handler runs; removeAt() and the destructor ask for an active
            // scope before they delete Qt objects.
            KitDispatchScope scope;
            return delegate.invoke(&origin);
        }
    }
    return 0;
}

// Calls an operation of the menu when a Qt signal fires, unless the menu is gone.
template <class Sender, class Signal, class Call>
void onMenuSignal(KitMenu::Impl& impl, Sender* sender, Signal signal, Call call)
{
    QPointer<KitMenuBridge> bridge = impl.bridge;
    QObject::connect(sender, signal, bridge, [bridge, call](auto&&...) {
        if (bridge && bridge->menu)
            call(*bridge->menu);
    });
}

std::unique_ptr<KitMenu::Impl> makeImpl(QWidget* widget)
{
    return std::make_unique<KitMenu::Impl>(widget);
}

// One line of a menu text; menus[back] is the menu being filled.
bool readLine(std::string_view line, std::vector<KitMenu*>& menus, std::string& problem)
{
    std::vector<std::string_view> words;
    if (!kitSplitWords(line, words)) {
        problem = "a text without its closing quote";
        return false;
    }
    if (words.empty() || words[0].front() == '#')
        return true;
    std::string_view key = words[0];
    KitMenu& menu = *menus.back();
    if (key == "separator" && words.size() == 1) {
        menu.appendSeparator();
        return true;
    }
    if (key == "end" && words.size() == 1) {
        // The menu being read stays at the bottom of the stack, so an end can close only a pop-up.
        if (menus.size() > 1) {
            menus.pop_back();
            return true;
        }
        problem = "end without its popup";
        return false;
    }
    std::uint16_t id = 0;
    KitString text, help;
    bool checked = false, disabled = false;
    // An id of 0 is refused, as 0 stands for no item in the answers of itemId() and execute().
    bool read = (key == "item" || key == "popup") && words.size() >= 3 && kitReadNumber(words[1], id) && id != 0 &&
                kitReadText(words[2], text);
    // Words 0 to 2 are the key, id and text. In the line popup 10 "File" "Opens files" disabled,
    // word 3 starts with a quote and becomes the help text; the loop then reads word 4 as a flag.
    std::size_t next = 3;
    if (read && next < words.size() && words[next].front() == '"')
        read = kitReadText(words[next++], help);
    for (; read && next < words.size(); ++next) {
        if (words[next] == "checked")
            checked = true;
        else if (words[next] == "disabled")
            disabled = true;
        else
            read = false;
    }
    if (!read) {
        problem = "an entry wants item or popup, an id above 0, a quoted text, an optional quoted help text, and the "
                  "words checked or disabled";
        return false;
    }
    // Nothing is added until the whole line has been read, so a refused line leaves no half-made
    // entry. A refused popup line opens no level either, and the lines after it go to the menu
    // filled so far.
    menu.appendItem(id, text);
    menu.setHelpText(id, help);
    menu.checkItem(id, checked);
    menu.enableItem(id, !disabled);
    if (key == "popup") {
        auto* popup = new KitPopupMenu;
        menu.setPopupMenu(id, popup);
        // Must follow setPopupMenu(), which clears the flag.
        menu.impl().items.back().ownsPopup = true;
        menus.push_back(popup);
    }
    return true;
}

}  // namespace

KitMenu::KitMenu(std::unique_ptr<Impl> impl) : impl_(std::move(impl))
{
    // Made before the constructors of the bar and the pop-up go on, as onMenuSignal() needs it to
    // connect. As a child of the widget it is deleted with it.
    impl_->bridge = new KitMenuBridge(impl_->widget, this);
}

// The order matters: signals are cut off first, then the parent's entry lets go of this pop-up,
// then the entries go with the pop-ups they own. The widget comes last because removing an entry
// takes its action from the widget.
KitMenu::~KitMenu()
{
    if (impl_->bridge)
        impl_->bridge->menu = nullptr;
    if (impl_->parent)
        for (Impl::Item& item : impl_->parent->impl_->items)
            if (item.popup == this) {
                item.popup = nullptr;
                item.ownsPopup = false;
                if (item.action)
                    item.action->setMenu(static_cast<QMenu*>(nullptr));
            }
    truncate(0);
    QWidget* widget = impl_->widget;
    if (!widget)
        return;
    // The menu may be deleted while Qt is inside one of its signals.
    if (KitDispatchScope::isActive()) {
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget;
    }
}

// The stack carries the nesting from line to line: an accepted popup line pushes a menu, its end
// pops it. Reading goes on after a bad line, so a false result can still come with new entries.
bool KitMenu::readText(std::string_view utf8Text, std::vector<std::string>* problems)
{
    std::vector<KitMenu*> menus{this};
    bool good = true;
    KitStringTable::forEachLine(utf8Text, [&](int number, std::string bytes, bool lossless) {
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        std::string problem = lossless ? "" : "a character without a Windows-1252 form";
        if (lossless && readLine(bytes, menus, problem))
            return;
        good = false;
        if (problems)
            problems->push_back("line " + std::to_string(number) + ": " + problem);
    });
    // A missing end shows only after the last line, so it is reported without a number, and once
    // however many pop-ups are open.
    if (menus.size() > 1) {
        good = false;
        if (problems)
            problems->push_back("a popup without its end");
    }
    return good;
}

bool KitMenu::readResource(ResId id)
{
    const KitResourceModule& module = KitResourceModule::defaultModule();
    return module.holdsResource(KitResourceKind::menu, id) &&
           readText(module.loadResource(KitResourceKind::menu, id));
}

void KitMenu::insertItem(std::uint16_t id, const KitString& text, std::uint16_t position)
{
    auto* action = new QAction(kitqt::toQtMnemonic(text), impl_->widget);
    // Positions past the end come down to the size: with 3 entries, npos gives 3, before is null,
    // and insertAction() then appends.
    std::size_t at = std::min<std::size_t>(position, impl_->items.size());
    QAction* before = at < impl_->items.size() ? impl_->items[at].action : nullptr;
    impl_->widget->insertAction(before, action);
    action->setProperty(itemIdProperty, id);
    Impl::Item item;
    item.id = id;
    item.action = action;
    item.text = text;
    impl_->items.insert(impl_->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    // The calls keep the id and look the entry up when the signal comes, since a pointer into the
    // vector would not survive later insertions.
    onMenuSignal(*impl_, action, &QAction::triggered, [id](KitMenu& menu) { menu.selectItem(id); });
    onMenuSignal(*impl_, action, &QAction::hovered, [id](KitMenu& menu) { menu.highlightItem(id); });
}

void KitMenu::insertItemAfter(std::uint16_t afterId, std::uint16_t id, const KitString& text)
{
    KitMenu* holder = this;
    // The search may end in a sub-menu, and the new entry then goes there. With afterId at
    // position 2 of its menu, the new entry gets position 3.
    Impl::Item* after = impl_->find(afterId, &holder);
    if (!after || !holder) {
        appendItem(id, text);
        return;
    }
    holder->insertItem(id, text, static_cast<std::uint16_t>(holder->itemPosition(afterId) + 1));
}

void KitMenu::insertSeparator(std::uint16_t position)
{
    auto* action = new QAction(impl_->widget);
    action->setSeparator(true);
    std::size_t at = std::min<std::size_t>(position, impl_->items.size());
    impl_->widget->insertAction(at < impl_->items.size() ? impl_->items[at].action : nullptr, action);
    Impl::Item item;
    item.action = action;
    impl_->items.insert(impl_->items.begin() + static_cast<std::ptrdiff_t>(at), item);
}

bool KitMenu::appendResourceItem(ResId menuResource)
{
    // A temporary pop-up reads the resource and is destroyed on return. The entry is rebuilt from
    // its text, help text and states, without a pop-up of its own.
    KitPopupMenu source(menuResource);
    if (source.itemCount() == 0 || source.itemKind(0) != KitMenuItemKind::item)
        return false;
    std::uint16_t id = source.itemId(0);
    appendItem(id, source.itemText(id));
    setHelpText(id, source.helpText(id));
    enableItem(id, source.isItemEnabled(id));
    checkItem(id, source.isItemChecked(id));
    return true;
}

void KitMenu::removeItem(std::uint16_t id)
{
    KitMenu* holder = nullptr;
    if (impl_->find(id, &holder) && holder)
        holder->removeAt(holder->itemPosition(id));
}

void KitMenu::removeAt(std::uint16_t position)
{
    if (position < impl_->items.size())
        impl_->removeAt(position);
}

void KitMenu::truncate(std::uint16_t count)
{
    while (impl_->items.size() > count)
        impl_->removeAt(impl_->items.size() - 1);
}

std::uint16_t KitMenu::itemCount() const
{
    return static_cast<std::uint16_t>(impl_->items.size());
}

std::uint16_t KitMenu::itemId(std::uint16_t position) const
{
    return position < impl_->items.size() ? impl_->items[position].id : 0;
}

KitMenuItemKind KitMenu::itemKind(std::uint16_t position) const
{
    // A position beyond the end also answers item, so only a comparison with itemCount() tells the
    // two apart.
    bool separator = position < impl_->items.size() && impl_->items[position].action->isSeparator();
    return separator ? KitMenuItemKind::separator : KitMenuItemKind::item;
}

std::uint16_t KitMenu::itemPosition(std::uint16_t id) const
{
    for (std::size_t i = 0; i < impl_->items.size(); ++i)
        if (impl_->items[i].id == id && !impl_->items[i].action->isSeparator())
            return static_cast<std::uint16_t>(i);
    return npos;
}

bool KitMenu::holdsItem(std::uint16_t id) const
{
    KitMenu* holder = nullptr;
    return impl_->find(id, &holder) != nullptr;
}

void KitMenu::enableItem(std::uint16_t id, bool enabled)
{
    KitMenu* holder = nullptr;
    if (Impl::Item* item = impl_->find(id, &holder))
        item->action->setEnabled(enabled);
}

bool KitMenu::isItemEnabled(std::uint16_t id) const
{
    KitMenu* holder = nullptr;
    Impl::Item* item = impl_->find(id, &holder);
    return item && item->action->isEnabled();
}

void KitMenu::checkItem(std::uint16_t id, bool checked)
{
    KitMenu* holder = nullptr;
    if (Impl::Item* item = impl_->find(id, &holder)) {
        // The first check makes the action checkable, and it stays so. Unchecking an item that was
        // never checked does not make it checkable.
        item->action->setCheckable(checked || item->action->isCheckable());
        item->action->setChecked(checked);
    }
}

bool KitMenu::isItemChecked(std::uint16_t id) const
{
    KitMenu* holder = nullptr;
    Impl::Item* item = impl_->find(id, &holder);
    return item && item->action->isChecked();
}

void KitMenu::setItemText(std::uint16_t id, const KitString& text)
{
    KitMenu* holder = nullptr;
    if (Impl::Item* item = impl_->find(id, &holder)) {
        // Kept as given, because the action gets the text in Qt's mnemonic form and itemText()
        // answers this one.
        item->text = text;
        item->action->setText(kitqt::toQtMnemonic(text));
    }
}

KitString KitMenu::itemText(std::uint16_t id) const
{
    KitMenu* holder = nullptr;
    Impl::Item* item = impl_->find(id, &holder);
    return item ? item->text : KitString();
}

void KitMenu::setHelpText(std::uint16_t id, const KitString& text)
{
    KitMenu* holder = nullptr;
    if (Impl::Item* item = impl_->find(id, &holder)) {
        item->helpText = text;
        item->action->setStatusTip(kitqt::toQString(text));
    }
}

KitString KitMenu::helpText(std::uint16_t id) const
{
    KitMenu* holder = nullptr;
    Impl::Item* item = impl_->find(id, &holder);
    return item ? item->helpText : KitString();
}

void KitMenu::setPopupMenu(std::uint16_t id, KitPopupMenu* popup)
{
    KitMenu* holder = nullptr;
    Impl::Item* item = impl_->find(id, &holder);
    if (!item || item->popup == popup)
        return;
    if (item->popup) {
        // Cut loose first, so that the destructor of an owned pop-up does not look for itself
        // among the entries here.
        item->popup->impl().parent = nullptr;
        if (item->ownsPopup)
            delete item->popup;
    }
    item->popup = popup;
    item->ownsPopup = false;
    // The parent is the menu that holds the entry, perhaps a sub-menu of this one; events without
    // a handler climb along this link.
    if (popup)
        popup->impl().parent = holder;
    item->action->setMenu(popup ? static_cast<QMenu*>(popup->impl().widget.data()) : nullptr);
}

KitPopupMenu* KitMenu::popupMenu(std::uint16_t id) const
{
    KitMenu* holder = nullptr;
    Impl::Item* item = impl_->find(id, &holder);
    return item ? item->popup : nullptr;
}

KitMenu* KitMenu::parentMenu() const
{
    return impl_->parent;
}

Delegate KitMenu::setSelectHandler(Delegate handler)
{
    return std::exchange(impl_->select, handler);
}

Delegate KitMenu::setHighlightHandler(Delegate handler)
{
    return std::exchange(impl_->highlight, handler);
}

Delegate KitMenu::setActivateHandler(Delegate handler)
{
    return std::exchange(impl_->activate, handler);
}

Delegate KitMenu::setDeactivateHandler(Delegate handler)
{
    return std::exchange(impl_->deactivate, handler);
}

std::uint16_t KitMenu::currentItemId() const
{
    return impl_->current;
}

long KitMenu::selectItem(std::uint16_t id)
{
    KitMenu* holder = nullptr;
    Impl::Item* item = impl_->find(id, &holder);
    if (!item || !holder || !item->action->isEnabled() || item->popup)
        return 0;
    // Set before the dispatch, as the handler reads it through currentItemId(). When a bar selects
    // item 12 of its pop-up, the pop-up's current item becomes 12, the bar's stays as it was, and
    // the search for a handler starts at the pop-up.
    holder->impl_->current = id;
    return dispatch(*holder, &Impl::select);
}

void KitMenu::highlightItem(std::uint16_t id)
{
    KitMenu* holder = nullptr;
    // Unlike a selection, a highlight also works on disabled items and on items with a pop-up.
    if (!impl_->find(id, &holder) || !holder)
        return;
    holder->impl_->current = id;
    dispatch(*holder, &Impl::highlight);
}

long KitMenu::activate()
{
    return dispatch(*this, &Impl::activate);
}

long KitMenu::deactivate()
{
    return dispatch(*this, &Impl::deactivate);
}

KitMenuBar::KitMenuBar() : KitMenu(makeImpl(new QMenuBar))
{
    // Keeps the bar a widget inside the window even where the platform has a system-wide menu bar,
    // so that it can be placed in a frame and grabbed for a screenshot.
    static_cast<QMenuBar*>(impl().widget.data())->setNativeMenuBar(false);
}

KitMenuBar::KitMenuBar(ResId id) : KitMenuBar()
{
    readResource(id);
}

KitPopupMenu::KitPopupMenu() : KitMenu(makeImpl(new QMenu))
{
    auto* menu = static_cast<QMenu*>(impl().widget.data());
    onMenuSignal(impl(), menu, &QMenu::aboutToShow, [](KitMenu& m) { m.activate(); });
    onMenuSignal(impl(), menu, &QMenu::aboutToHide, [](KitMenu& m) { m.deactivate(); });
}

KitPopupMenu::KitPopupMenu(ResId id) : KitPopupMenu()
{
    readResource(id);
}

std::uint16_t KitPopupMenu::execute(KitWindow* window, Point16 point)
{
    // Held apart from the menu, because a handler called below may delete it. After an event,
    // alive() must be asked before a member is touched.
    QPointer<KitMenuBridge> bridge = impl().bridge;
    auto alive = [&] { return bridge && bridge->menu; };
    // Shown by Qt, the menu's own signals bring the activate, select and
    // deactivate events; answered by a runner, they are sent here.
    bool byRunner = KitModalRunner::installed() != nullptr;
    running_ = true;
    // The comma sends the activate event first and then tests whether its handler deleted the
    // menu. If it did, even running_ must be left alone.
    if (byRunner && (activate(), !alive()))
        return 0;
    std::uint16_t chosen = KitModalRunner::run(*this, [&]() -> std::uint16_t {
        auto* menu = static_cast<QMenu*>(impl().widget.data());
        QPoint at = kitqt::toQPoint(window ? window->toScreen(point) : point);
        QAction* action = menu->exec(at);
        return action ? static_cast<std::uint16_t>(action->property(itemIdProperty).toUInt()) : 0;
    });
    // An id this menu does not hold brings no select event, nor does a disabled item, but the id
    // is still returned to the caller.
    if (byRunner && alive() && chosen != 0 && holdsItem(chosen))
        selectItem(chosen);
    if (byRunner && alive())
        deactivate();
    if (alive())
        running_ = false;
    return chosen;
}

namespace {

constexpr const char* menuBarPlacerName = "kitMenuBarPlacer";

// Lives on a frame's widget while the frame shows a menu bar: keeps the bar
// along the top edge as the frame's width changes.
class KitMenuBarPlacer : public QObject {
public:
    KitMenuBarPlacer(QWidget* frame, KitMenuBar* bar, QWidget* barWidget)
        : QObject(frame), bar(bar), barWidget(barWidget)
    {
        setObjectName(QString::fromLatin1(menuBarPlacerName));
        frame->installEventFilter(this);
        place();
    }

    void place()
    {
        auto* frame = static_cast<QWidget*>(parent());
        if (barWidget)
            barWidget->setGeometry(0, 0, frame->width(), barWidget->sizeHint().height());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        return false;
    }

    KitMenuBar* bar;
    // Turns null when the bar's widget is deleted; menuBar() then answers none and menuBarHeight()
    // 0.
    QPointer<QWidget> barWidget;
};

KitMenuBarPlacer* menuBarPlacer(const KitWindow& window)
{
    QWidget* widget = window.impl().widget;
    // The placer has no Q_OBJECT macro, so findChild() cannot search for its type; it goes by
    // name, and the cast relies on no other child using that name. Only direct children count, so
    // the placer of a nested frame is not taken.
    return widget ? static_cast<KitMenuBarPlacer*>(widget->findChild<QObject*>(
                        QString::fromLatin1(menuBarPlacerName), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

}  // namespace

KitBitmap KitMenu::screenshot() const
{
    QWidget* widget = impl_->widget;
    if (!widget)
        return KitBitmap();
    widget->ensurePolished();
    // A pop-up is a window even under a parent menu; a bar placed in a frame is not.
    if (widget->isWindow())
        widget->adjustSize();
    return kitqt::toKitBitmap(widget->grab().toImage());
}

void KitFrameWindow::setMenuBar(KitMenuBar* bar)
{
    QWidget* frame = impl().widget;
    if (!frame)
        return;
    if (KitMenuBarPlacer* placer = menuBarPlacer(*this)) {
        if (placer->bar == bar && placer->barWidget)
            return;
        if (QWidget* old = placer->barWidget) {
            // Hidden first, since a widget without a parent is a window of its own. Once taken
            // out, it is no longer deleted with the frame.
            old->hide();
            old->setParent(nullptr);
        }
        // Deleted at once and not later, so that menuBarPlacer() cannot find the old placer beside
        // the new one.
        delete placer;
    }
    if (!bar || !bar->impl().widget)
        return;
    QWidget* barWidget = bar->impl().widget;
    barWidget->setParent(frame);
    new KitMenuBarPlacer(frame, bar, barWidget);
    // Qt hides a widget when its parent changes, so it has to be shown again; raising it puts it
    // above the frame's other children.
    barWidget->show();
    barWidget->raise();
}

KitMenuBar* KitFrameWindow::menuBar() const
{
    KitMenuBarPlacer* placer = menuBarPlacer(*this);
    return placer && placer->barWidget ? placer->bar : nullptr;
}

std::int16_t KitFrameWindow::menuBarHeight() const
{
    KitMenuBarPlacer* placer = menuBarPlacer(*this);
    return placer && placer->barWidget ? static_cast<std::int16_t>(placer->barWidget->height()) : 0;
}

}  // namespace modelyard
