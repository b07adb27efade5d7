/*
 * Fills, searches and selects in list boxes and combo boxes through the item model of the Qt
 * widget behind each control. Entry work reaches that model through modelOf() or insertRun(), so
 * the KitEntryControl methods serve both widget kinds. Insertions, removals and selections made by
 * the program block the widget's signals and so run no handler. The methods that act as the user,
 * such as chooseEntry(), make the change and then invoke the handler themselves. Handlers for real
 * user input hang on Qt signals connected in the protected or private constructors that take an
 * Impl.
 */
#include "kit/KitListBox.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitQtConvert.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace modelyard {
namespace {

// List items and combo items keep their data pointer under this same role, so dataAt() and
// setDataAt() need not know which widget they work on.
constexpr int dataRole = Qt::UserRole;

// Any widget that is not a QListWidget is taken to be a QComboBox without a check, so a new kind
// of entry control needs its own branch here.
QAbstractItemModel* modelOf(const KitWindow& control)
{
    QWidget* widget = control.impl().widget;
    if (auto* list = qobject_cast<QListWidget*>(widget))
        return list->model();
    return static_cast<QComboBox*>(widget)->model();
}

// Row 65534 is the last that stays a position; negative rows and rows from 65535 on become npos
// instead of wrapping to a small, wrong position.
std::uint16_t position16(int row)
{
    return row < 0 || row >= KitEntryControl::npos ? KitEntryControl::npos : static_cast<std::uint16_t>(row);
}

// The pointer travels as a quintptr. dataAt() asks the variant for that same type, so the two must
// change together.
QVariant dataVariant(void* data)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(data));
}

// The row after the entries from `from` on (below `count`) whose texts sort at or
// before the text, in a sorted control.
int rowAfterEquals(const KitEntryControl& control, std::string_view text, int from, int count)
{
    // For "b" among a, b, b, c (from 0, count 4): mid 2 holds "b", so row becomes 3; mid 3 holds
    // "c", so hi becomes 3 and the loop ends with row 3, behind both equals. When from equals
    // count the loop does not run and the answer is from.
    int row = from;
    for (int lo = from, hi = count; lo < hi;) {
        const int mid = (lo + hi) / 2;
        // Compares unsigned bytes, as KitString::compare does.
        if (control.entryText(static_cast<std::uint16_t>(mid)).view().compare(text) <= 0)
            lo = row = mid + 1;
        else
            hi = mid;
    }
    return row;
}

// A viewed text as a KitString of it would hold it.
std::string_view cutToLimit(std::string_view text)
{
    return text.substr(0, KitString::maxLength);
}

// Puts entries in at one row, with their data, as one insertion into the control's
// model: the data go with the items rather than into rows already shown.
void insertRun(QWidget* widget, int row, std::span<const KitEntryView* const> run)
{
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(run.size()));
        for (const KitEntryView* entry : run)
            texts.append(kitqt::toQString(cutToLimit(entry->text)));
        list->insertItems(row, texts);
        // No view shows the data: setting them tells the views nothing.
        QSignalBlocker quiet(list->model());
        // The items exist only after insertItems(), so their data follow in a second pass, with
        // row stepping through the new items in the run's order.
        for (const KitEntryView* entry : run)
            list->item(row++)->setData(dataRole, dataVariant(entry->data));
        return;
    }
    QList<QStandardItem*> items;
    items.reserve(static_cast<qsizetype>(run.size()));
    for (const KitEntryView* entry : run) {
        auto* item = new QStandardItem(kitqt::toQString(cutToLimit(entry->text)));
        // Set before the item joins the model, so no change of a row already present is reported.
        item->setData(dataVariant(entry->data), dataRole);
        items.append(item);
    }
    // The cast relies on the combo box keeping the QStandardItemModel that Qt gives it by default;
    // calling setModel() with another kind of model would break it.
    auto* model = static_cast<QStandardItemModel*>(static_cast<QComboBox*>(widget)->model());
    // The whole run goes in as top-level rows in one step, and the model then owns the items.
    model->invisibleRootItem()->insertRows(row, items);
}

// The selection shows in the platform's highlight colour also while the list or its
// window is not the active one, where some styles would draw it pale grey.
void showSelectionAlways(QWidget* list)
{
    // Only the two highlight roles of the Inactive group are overwritten, as a pair, so the
    // selected text keeps the contrast it has in the active window.
    QPalette palette = list->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list->setPalette(palette);
}

std::unique_ptr<KitWindow::Impl> makeList(KitWindow* parent, const KitControlPlan& plan)
{
    // Single and multiple selection lists are the same widget; the kind in the plan alone sets the
    // mode, which selectPos(), selectAll() and chooseEntry() later read back.
    auto impl = kitMakeControl<QListWidget>(parent, plan);
    auto* list = static_cast<QListWidget*>(impl->widget.data());
    list->setSelectionMode(plan.kind == KitControlKind::multiSelectListBox ? QAbstractItemView::MultiSelection
                                                                          : QAbstractItemView::SingleSelection);
    showSelectionAlways(list);
    return impl;
}

std::unique_ptr<KitWindow::Impl> makeCombo(KitWindow* parent, const KitControlPlan& plan)
{
    auto* combo = new QComboBox(kitParentWidget(parent));
    // An editable combo box has a line edit. The KitComboBox constructor connects to it, so this
    // must come before.
    combo->setEditable(true);
    // Otherwise Return in the edit field would add the typed text as a new entry, past the sorting
    // and the entry limit.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return kitMakeControl(plan, combo);
}

// Keeps a combo box's edit text through changes of its entries, which Qt
// would otherwise replace with the current entry.
class EditTextKeeper {
public:
    // For a list box the cast gives null, and both constructor and destructor do nothing.
    explicit EditTextKeeper(QWidget* widget) : combo_(qobject_cast<QComboBox*>(widget))
    {
        if (combo_)
            text_ = combo_->currentText();
    }
    // Users declare the keeper after their QSignalBlocker, so it is destroyed first and the text
    // goes back while the combo box is still silent.
    ~EditTextKeeper()
    {
        if (combo_)
            combo_->setEditText(text_);
    }

private:
    QComboBox* combo_;
    QString text_;
};

}  // namespace

KitEntryControl::KitEntryControl(std::unique_ptr<Impl> impl) : KitControl(std::move(impl)) {}

bool KitEntryControl::isSorted() const
{
    return (style() & sortedStyle) != 0;
}

std::uint16_t KitEntryControl::insertText(const KitString& text, std::uint16_t position)
{
    return insertTextWithData(text, nullptr, position);
}

std::uint16_t KitEntryControl::insertTextWithData(const KitString& text, void* data, std::uint16_t position)
{
    const int count = modelOf(*this)->rowCount();
    // A control holds at most 65535 entries, in rows 0 to 65534, so npos can never be the position
    // of a real entry.
    if (count >= npos)
        return npos;
    // An unsorted control clamps the position: npos, or 10 in a list of 3, gives row 3, the end. A
    // sorted one ignores the position.
    const int row = isSorted() ? rowAfterEquals(*this, text.view(), 0, count) : std::min<int>(position, count);
    const KitEntryView entry{text.view(), data};
    const KitEntryView* run[] = {&entry};
    // This silences the widget, not its model, so the view still learns of the new row while no
    // select handler runs.
    QSignalBlocker quiet(impl().widget);
    EditTextKeeper keep(impl().widget);
    insertRun(impl().widget, row, run);
    return static_cast<std::uint16_t>(row);
}

std::uint16_t KitEntryControl::insertEntries(std::span<const KitEntry> entries, std::uint16_t position)
{
    // The views point into the caller's strings, which outlive this call, so no text is copied
    // here.
    std::vector<KitEntryView> views;
    views.reserve(entries.size());
    for (const KitEntry& entry : entries)
        views.push_back({entry.text.view(), entry.data});
    return insertEntries(std::span<const KitEntryView>(views), position);
}

std::uint16_t KitEntryControl::insertEntries(std::span<const KitEntryView> entries, std::uint16_t position)
{
    const int count = modelOf(*this)->rowCount();
    // With 65530 entries present and 10 offered, 5 are taken. In a sorted control too these are
    // the first 5 as given, not the 5 lowest.
    const std::size_t taken = std::min<std::size_t>(entries.size(), count < npos ? std::size_t(npos - count) : 0);
    if (taken == 0)
        return 0;
    // Sorting moves these pointers; the caller's entries stay where they are.
    std::vector<const KitEntryView*> order;
    order.reserve(taken);
    for (std::size_t i = 0; i < taken; ++i)
        order.push_back(&entries[i]);
    QSignalBlocker quiet(impl().widget);
    EditTextKeeper keep(impl().widget);
    if (!isSorted()) {
        insertRun(impl().widget, std::min<int>(position, count), order);
        return static_cast<std::uint16_t>(taken);
    }
    // One by one, each entry would go after every equal before it: after the present
    // ones and, kept in their order, after the new ones. The entries that go before
    // the same present entry go in as one run.
    std::stable_sort(order.begin(), order.end(), [](const KitEntryView* a, const KitEntryView* b) {
        // Compares the texts as they will be stored, after the cut. Two long texts that differ
        // only beyond the limit count as equals and keep their given order.
        return cutToLimit(a->text).compare(cutToLimit(b->text)) < 0;
    });
    // All rows are found before anything is inserted, so they count present entries only. As the
    // new texts ascend, each search can start at the row found for the one before.
    std::vector<int> rows(taken);
    for (std::size_t i = 0; i < taken; ++i)
        rows[i] = rowAfterEquals(*this, cutToLimit(order[i]->text), i == 0 ? 0 : rows[i - 1], count);
    const std::span<const KitEntryView* const> sorted(order);
    // Present a, c and new b, b, d give rows 1, 1, 2. The first run puts both b at 1 + 0 = 1, the
    // second puts d at 2 + 2 = 4, and the list reads a, b, b, c, d.
    for (std::size_t first = 0, end = 0; first < taken; first = end) {
        while (end < taken && rows[end] == rows[first])
            ++end;
        // Adding first shifts the row by the new entries already put in ahead of it; the runs must
        // therefore go in ascending order.
        insertRun(impl().widget, rows[first] + static_cast<int>(first), sorted.subspan(first, end - first));
    }
    return static_cast<std::uint16_t>(taken);
}

void KitEntryControl::setDataAt(std::uint16_t position, void* data)
{
    QAbstractItemModel* model = modelOf(*this);
    // A position without an entry, npos included, is ignored.
    if (position < model->rowCount())
        model->setData(model->index(position, 0), QVariant::fromValue(reinterpret_cast<quintptr>(data)), dataRole);
}

void* KitEntryControl::dataAt(std::uint16_t position) const
{
    QAbstractItemModel* model = modelOf(*this);
    if (position >= model->rowCount())
        return nullptr;
    return reinterpret_cast<void*>(model->index(position, 0).data(dataRole).value<quintptr>());
}

KitString KitEntryControl::entryText(std::uint16_t position) const
{
    QAbstractItemModel* model = modelOf(*this);
    if (position >= model->rowCount())
        return KitString();
    return kitqt::fromQString(model->index(position, 0).data(Qt::DisplayRole).toString());
}

// Walks from the top even in a sorted control, so of several equal texts the first is found; the
// cost grows with the number of entries.
std::uint16_t KitEntryControl::entryPos(const KitString& text) const
{
    std::uint16_t count = entryCount();
    for (std::uint16_t row = 0; row < count; ++row)
        if (entryText(row) == text)
            return row;
    return npos;
}

std::uint16_t KitEntryControl::entryCount() const
{
    return position16(modelOf(*this)->rowCount());
}

void KitEntryControl::removeAt(std::uint16_t position)
{
    QSignalBlocker quiet(impl().widget);
    EditTextKeeper keep(impl().widget);
    // Both models refuse a row outside their range, so such a position changes nothing.
    modelOf(*this)->removeRow(position);
}

// Removes only the first of several equal entries.
void KitEntryControl::removeText(const KitString& text)
{
    std::uint16_t position = entryPos(text);
    if (position != npos)
        removeAt(position);
}

void KitEntryControl::clear()
{
    QSignalBlocker quiet(impl().widget);
    EditTextKeeper keep(impl().widget);
    QAbstractItemModel* model = modelOf(*this);
    // Emptying through the model works for both widgets, and the keeper then restores a combo
    // box's edit text.
    model->removeRows(0, model->rowCount());
}

KitListBox::KitListBox(KitWindow* parent, ResId id)
    : KitListBox(makeList(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitListBox::KitListBox(KitWindow* parent, std::uint32_t style)
    : KitListBox(makeList(parent, kitControlPlan(controlKind, style)))
{
}

// Multiple selection lists are built through here too. The lambdas look up the handler member when
// the signal comes, so a handler can be exchanged later without connecting again.
KitListBox::KitListBox(std::unique_ptr<Impl> impl) : KitEntryControl(std::move(impl))
{
    auto* list = kitWidget<QListWidget>(*this);
    kitOnSignal(*this, list, &QListWidget::itemSelectionChanged,
                [](KitWindow& w) { static_cast<KitListBox&>(w).selectHandler_.invoke(&w); });
    kitOnSignal(*this, list, &QListWidget::itemDoubleClicked,
                [](KitWindow& w, QListWidgetItem*) { static_cast<KitListBox&>(w).doubleClickHandler_.invoke(&w); });
}

Delegate KitListBox::setSelectHandler(Delegate handler)
{
    // The previous handler is returned, so a caller can put it back later.
    return std::exchange(selectHandler_, handler);
}

Delegate KitListBox::setDoubleClickHandler(Delegate handler)
{
    return std::exchange(doubleClickHandler_, handler);
}

void KitListBox::selectPos(std::uint16_t position, bool select)
{
    auto* list = kitWidget<QListWidget>(*this);
    // item() gives null beyond the last row, which covers npos as well.
    QListWidgetItem* item = list->item(position);
    if (!item)
        return;
    QSignalBlocker quiet(list);
    if (select && list->selectionMode() == QAbstractItemView::SingleSelection)
        list->clearSelection();
    item->setSelected(select);
    // NoUpdate moves the current item, where keyboard movement starts, without touching the
    // selection just made.
    if (select)
        list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
}

void KitListBox::selectText(const KitString& text, bool select)
{
    std::uint16_t position = entryPos(text);
    if (position != npos)
        selectPos(position, select);
}

void KitListBox::clearSelection()
{
    auto* list = kitWidget<QListWidget>(*this);
    QSignalBlocker quiet(list);
    list->clearSelection();
}

void KitListBox::selectAll()
{
    auto* list = kitWidget<QListWidget>(*this);
    // A list of single selection is left as it is.
    if (list->selectionMode() != QAbstractItemView::MultiSelection)
        return;
    QSignalBlocker quiet(list);
    list->selectAll();
}

bool KitListBox::isSelected(std::uint16_t position) const
{
    QListWidgetItem* item = kitWidget<QListWidget>(*this)->item(position);
    return item && item->isSelected();
}

std::uint16_t KitListBox::selectedCount() const
{
    return position16(static_cast<int>(kitWidget<QListWidget>(*this)->selectedItems().size()));
}

std::vector<std::uint16_t> KitListBox::selectedPositions() const
{
    std::vector<std::uint16_t> positions;
    // Qt gives the selected indexes in no promised order: entries picked as 5, then 2 may come
    // that way. Sorting makes it 2, 5, and unique() drops any repeats.
    for (const QModelIndex& index : kitWidget<QListWidget>(*this)->selectionModel()->selectedIndexes()) {
        if (index.column() == 0 && index.row() < npos)
            positions.push_back(static_cast<std::uint16_t>(index.row()));
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

std::uint16_t KitListBox::selectedPos(std::uint16_t n) const
{
    const std::vector<std::uint16_t> positions = selectedPositions();
    // The positions are gathered anew on each call; to go through all selected entries, take
    // selectedPositions() once.
    return n < positions.size() ? positions[n] : npos;
}

KitString KitListBox::selectedText(std::uint16_t n) const
{
    // With fewer than n + 1 entries selected the position is npos, for which entryText() gives "".
    return entryText(selectedPos(n));
}

void KitListBox::chooseEntry(std::uint16_t position)
{
    if (!isEnabled() || position >= entryCount())
        return;
    bool multiple = kitWidget<QListWidget>(*this)->selectionMode() == QAbstractItemView::MultiSelection;
    // A single selection list always selects the entry, even if it already was; a multiple one
    // flips its state.
    selectPos(position, !multiple || !isSelected(position));
    // selectPos() kept the widget silent, so the handler runs exactly once, from here.
    selectHandler_.invoke(this);
}

void KitListBox::doubleClickEntry(std::uint16_t position)
{
    if (!isEnabled() || position >= entryCount())
        return;
    // Selects without toggling, also in a multiple selection list, and runs no select handler;
    // only the double-click handler follows.
    selectPos(position);
    doubleClickHandler_.invoke(this);
}

KitMultiSelectListBox::KitMultiSelectListBox(KitWindow* parent, ResId id)
    : KitListBox(makeList(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitMultiSelectListBox::KitMultiSelectListBox(KitWindow* parent, std::uint32_t style)
    : KitListBox(makeList(parent, kitControlPlan(controlKind, style)))
{
}

KitComboBox::KitComboBox(KitWindow* parent, ResId id)
    : KitComboBox(makeCombo(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitComboBox::KitComboBox(KitWindow* parent, std::uint32_t style)
    : KitComboBox(makeCombo(parent, kitControlPlan(controlKind, style)))
{
}

KitComboBox::KitComboBox(std::unique_ptr<Impl> impl) : KitEntryControl(std::move(impl))
{
    auto* combo = kitWidget<QComboBox>(*this);
    // textEdited comes only from the user's typing, not from text set by the program, so restoring
    // or setting the edit text does not run the modify handler.
    kitOnSignal(*this, combo->lineEdit(), &QLineEdit::textEdited,
                [](KitWindow& w, const QString&) { static_cast<KitComboBox&>(w).modifyHandler_.invoke(&w); });
    // activated likewise reports only the user's choice, also when the entry picked is the current
    // one.
    kitOnSignal(*this, combo, &QComboBox::activated,
                [](KitWindow& w, int) { static_cast<KitComboBox&>(w).selectHandler_.invoke(&w); });
}

Delegate KitComboBox::setModifyHandler(Delegate handler)
{
    return std::exchange(modifyHandler_, handler);
}

Delegate KitComboBox::setSelectHandler(Delegate handler)
{
    return std::exchange(selectHandler_, handler);
}

void KitComboBox::enterText(const KitString& text)
{
    if (!isEnabled())
        return;
    setText(text);
    // Setting the text does not count as typing for Qt, so the handler is invoked directly.
    modifyHandler_.invoke(this);
}

void KitComboBox::chooseEntry(std::uint16_t position)
{
    if (!isEnabled() || position >= entryCount())
        return;
    auto* combo = kitWidget<QComboBox>(*this);
    {
        QSignalBlocker quiet(combo);
        combo->setCurrentIndex(position);
    }
    // The text is set before the handler runs, so the handler already finds the chosen entry in
    // the edit field.
    setText(entryText(position));
    selectHandler_.invoke(this);
}

}  // namespace modelyard
