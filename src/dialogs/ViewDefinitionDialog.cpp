/*
 * Edits one view through its fields and two lists that split the document's classes:
 * editableList603 holds those outside the view, editableList8969 those in it. Buttons, double
 * clicks and drags only move rows between the lists; the view itself is written in apply, which OK
 * calls. The dialog holds the view until it closes or is destroyed, and view_ is null from then
 * on, so the handlers that need it test it first. When the view changes elsewhere, the whole
 * dialog is filled again from it.
 */
#include "dialogs/ViewDefinitionDialog.h"

#include "dialogs/DialogBoxes.h"
#include "dialogs/ViewManagerWindow.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "foundation/ItemList.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"

#include <cstring>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

// The formats are registered before the id is read, so no caller has to see to that first.
std::uint32_t classNamesFormat()
{
    registerTransferFormats();
    return TransferFormat::id(ItemTransferFormat::classNames);
}

// Orders by the bytes of the full names. There is no null check, so every row of both class lists
// must carry a ModelClass.
std::int32_t compareClassNames(const void* newData, const void* rowData, void*)
{
    return std::strcmp(static_cast<const ModelClass*>(newData)->fullName().chars(),
                       static_cast<const ModelClass*>(rowData)->fullName().chars());
}

// The windows of the document that show the view, told what changed, and the view
// manager, which lists the views by name.
void tellViewWindows(ViewDefinition& view, bool renamed)
{
    // A view without a document, or in one that is not a ProjectDocument, has no windows to tell.
    auto* document = dynamic_cast<ProjectDocument*>(view.document());
    if (!document)
        return;
    for (ItemListIter it(document->windows()); it.valid();) {
        auto* window = static_cast<ProjectDocumentWindow*>(it.advance());
        if (window->viewDefinition() != &view)
            continue;
        // One call does either the titles or the contents, so a rename needs two calls, as apply
        // makes them.
        if (renamed)
            window->updateTitle();
        else
            window->refresh(2);
    }
    if (auto* manager = dynamic_cast<ViewManagerWindow*>(document->viewManagerWindow()); manager && renamed)
        manager->refill();
}

}  // namespace

ViewDefinitionDialog::ViewDefinitionDialog(KitWindow* parent, ViewDefinition& view)
    : ViewDefinitionDialogLayout(parent, ResId(resourceId), true), view_(&view)
{
    okButton1.setClickHandler(Delegate::to<&ViewDefinitionDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&ViewDefinitionDialog::onCancel>(this));
    const Delegate change = Delegate::to<&ViewDefinitionDialog::onInputChanged>(this);
    editField508.setModifyHandler(change);
    editorField481.setModifiedHandler(change);
    checkBox608.setClickHandler(change);
    pushButton8970.setClickHandler(Delegate::to<&ViewDefinitionDialog::onAddAll>(this));
    pushButton513.setClickHandler(Delegate::to<&ViewDefinitionDialog::onAdd>(this));
    pushButton7891.setClickHandler(Delegate::to<&ViewDefinitionDialog::onRemove>(this));
    pushButton8971.setClickHandler(Delegate::to<&ViewDefinitionDialog::onRemoveAll>(this));
    for (EditableItemList* list : {&editableList603, &editableList8969}) {
        list->swapSelectHandler(Delegate::to<&ViewDefinitionDialog::onSelection>(this));
        list->swapDropQueryHandler(Delegate::to<&ViewDefinitionDialog::onDropQuery>(this));
    }
    editableList603.swapDoubleClickHandler(Delegate::to<&ViewDefinitionDialog::onAdd>(this));
    editableList8969.swapDoubleClickHandler(Delegate::to<&ViewDefinitionDialog::onRemove>(this));
    editableList603.swapDragHandler(Delegate::to<&ViewDefinitionDialog::onDragOther>(this));
    editableList8969.swapDragHandler(Delegate::to<&ViewDefinitionDialog::onDragView>(this));
    editableList603.swapDropHandler(Delegate::to<&ViewDefinitionDialog::onDropOther>(this));
    editableList8969.swapDropHandler(Delegate::to<&ViewDefinitionDialog::onDropView>(this));
    editorButton532.setEditorControl(&editorField481);
    editorButton532.setEditorTitle(view.nameRef().toKitString());
    editorField481.setPlaceholderMenu(descriptionPlaceholders);
    // Comes last, so that the handlers are in place and the closing steps of fill decide the state
    // of the buttons.
    fill();
}

ViewDefinitionDialog::~ViewDefinitionDialog()
{
    forgetView();
}

void ViewDefinitionDialog::forgetView()
{
    // view_ is cleared before the view is told. The destructor calls this again after close, and
    // then finds null and does not report the closing twice.
    if (ViewDefinition* view = std::exchange(view_, nullptr))
        view->dialogClosed();
}

std::int32_t ViewDefinitionDialog::changeLevel() const
{
    return view_ ? view_->modified() : 0;
}

void ViewDefinitionDialog::changed()
{
    if (view_)
        fill();
}

void ViewDefinitionDialog::onActivate()
{
    noteChange();
    ViewDefinitionDialogLayout::onActivate();
}

// Needs a view; the constructor and changed see to that. Edits not yet applied are overwritten, in
// the fields as in both lists.
void ViewDefinitionDialog::fill()
{
    ViewDefinition& view = *view_;
    editField508.setText(view.nameRef().toKitString());
    editorField481.setText(view.description().toKitString());
    checkBox608.setChecked(view.acceptsClasses());
    view.showStamp(fixedText606, fixedText607);
    fillClassLists();
    if (!view.mayChange()) {
        editField508.disable();
        editorField481.setReadOnly(true);
        checkBox608.disable();
        for (KitPushButton* button : {&pushButton8970, &pushButton513, &pushButton7891, &pushButton8971})
            button->disable();
    }
    // Disabled only after the fields are set, so a change handler that runs meanwhile cannot leave
    // OK enabled.
    okButton1.disable();
    setBaseline();
}

// Each class of the document lands in exactly one list: of five classes with two in the view,
// three go to editableList603 and two to editableList8969. Drawing is off during the fill, so the
// lists are repainted once at the end. The cleared lists have no selection, hence both move
// buttons are disabled.
void ViewDefinitionDialog::fillClassLists()
{
    ViewDefinition& view = *view_;
    editableList603.setUpdateMode(false);
    editableList8969.setUpdateMode(false);
    editableList603.clear();
    editableList8969.clear();
    if (DocumentBase* document = view.document())
        for (ItemListIter it(document->classes()); it.valid();) {
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            insertClass(view.containsClass(modelClass) ? editableList8969 : editableList603, modelClass);
        }
    editableList603.setUpdateMode(true);
    editableList8969.setUpdateMode(true);
    editableList603.invalidate();
    editableList8969.invalidate();
    pushButton513.disable();
    pushButton7891.disable();
}

void ViewDefinitionDialog::enableMoveButtons()
{
    const bool mayChange = view_ && view_->mayChange();
    pushButton513.enable(mayChange && editableList603.selectedCount() != 0);
    pushButton7891.enable(mayChange && editableList8969.selectedCount() != 0);
}

// A class already in the list is skipped, so callers may offer the same one twice without getting
// a second row.
void ViewDefinitionDialog::insertClass(EditableItemList& list, ModelClass* modelClass)
{
    if (list.rowOfData(modelClass) == ItemListControl::npos)
        list.insertRowSorted(modelClass, modelClass->fullName().toKitString(), compareClassNames);
}

void ViewDefinitionDialog::moveSelected(EditableItemList& from, EditableItemList& to)
{
    if (!view_ || !view_->mayChange() || from.selectedCount() == 0)
        return;
    // The first selected row is asked for anew each time, because a removal shifts those below:
    // with rows 2 and 4 selected, removing 2 puts the other at 3. The loop ends because a removed
    // row also leaves the selection.
    while (from.selectedCount() != 0) {
        const ItemListControl::Index row = from.selectedRow(0);
        insertClass(to, static_cast<ModelClass*>(from.dataAt(row)));
        from.removeRowAt(row);
    }
    from.invalidate();
    to.invalidate();
    enableMoveButtons();
    okButton1.enable();
}

void ViewDefinitionDialog::moveAll(EditableItemList& from, EditableItemList& to)
{
    if (!view_ || !view_->mayChange())
        return;
    // Rows stay in the source during the loop, so the index remains valid; they are cleared in one
    // go afterwards.
    for (ItemListControl::Index row = 0; row < from.rowCount(); ++row)
        insertClass(to, static_cast<ModelClass*>(from.dataAt(row)));
    from.clear();
    from.invalidate();
    to.invalidate();
    enableMoveButtons();
    okButton1.enable();
}

long ViewDefinitionDialog::onInputChanged(void*)
{
    if (view_ && view_->mayChange())
        okButton1.enable();
    return 1;
}

long ViewDefinitionDialog::onSelection(ItemListControl*)
{
    enableMoveButtons();
    return 1;
}

long ViewDefinitionDialog::onAddAll(KitButton*)
{
    moveAll(editableList603, editableList8969);
    return 1;
}

long ViewDefinitionDialog::onAdd(void*)
{
    moveSelected(editableList603, editableList8969);
    return 1;
}

long ViewDefinitionDialog::onRemove(void*)
{
    moveSelected(editableList8969, editableList603);
    return 1;
}

long ViewDefinitionDialog::onRemoveAll(KitButton*)
{
    moveAll(editableList8969, editableList603);
    return 1;
}

// Offers the selected classes as a list of names, not pointers, so the receiver looks them up in
// its own document. Returns false if nothing is selected or the data cannot be set, and true once
// a drag has run, however it ended.
bool ViewDefinitionDialog::dragRows(EditableItemList& list, bool fromView)
{
    const ItemListControl::Index count = list.selectedCount();
    if (count == 0)
        return false;
    std::vector<KitString> names;
    for (ItemListControl::Index n = 0; n < count; ++n)
        names.push_back(list.selectedText(n));
    MemoryArchive archive;
    writeClassNameList(archive, names);
    KitDrag::clearData();
    if (!archive.hasData() || !archive.setDragData(classNamesFormat())) {
        // Drops whatever was set so far, so that no partial drag data stays behind.
        KitDrag::clearData();
        return false;
    }
    const bool one = count == 1;
    const KitPointer copy(one ? KitPointer::dragCopyOne : KitPointer::dragCopySeveral);
    // Dragging out of the other list never removes anything from it here, so a move shows the copy
    // pointer there too.
    const KitPointer move(fromView ? (one ? KitPointer::dragMoveOne : KitPointer::dragMoveSeveral) : copy.style());
    // What a move takes out afterwards is the selection as it stands when start returns, not the
    // names gathered above.
    const std::uint16_t result = KitDrag::start(list, move, copy, KitDrag::everyAction);
    // Classes dragged out of the view's list and taken elsewhere leave the view.
    if (fromView && result == KitDrag::moved)
        moveSelected(editableList8969, editableList603);
    return true;
}

long ViewDefinitionDialog::onDragOther(EditableItemList* list)
{
    return dragRows(*list, false) ? 1 : 0;
}

long ViewDefinitionDialog::onDragView(EditableItemList* list)
{
    return dragRows(*list, true) ? 1 : 0;
}

long ViewDefinitionDialog::onDropQuery(EditableItemList*)
{
    const KitTransferData* data = KitDrag::dropData();
    return view_ && view_->mayChange() && data && data->holds(classNamesFormat()) ? 1 : 0;
}

long ViewDefinitionDialog::onDropOther(EditableItemList* list)
{
    // Taken, so that a move out of the view's list ends as a move.
    return onDropQuery(list);
}

// Takes classes into the view from either list or from elsewhere. The query at the top also
// ensures that view_ is set for the lines after it.
long ViewDefinitionDialog::onDropView(EditableItemList* list)
{
    if (!onDropQuery(list))
        return 0;
    MemoryArchive archive;
    DocumentBase* document = view_->document();
    if (!document || !archive.getDropData(classNamesFormat()))
        return 0;
    bool added = false;
    for (ModelClass* modelClass : readClassNameList(archive, *document)) {
        if (editableList8969.rowOfData(modelClass) != ItemListControl::npos)
            continue;
        insertClass(editableList8969, modelClass);
        // Keeps the class in one list only; a class that was not in the other list needs no
        // removal.
        editableList603.removeRowOfData(modelClass);
        added = true;
    }
    // Rows dropped back on the view's own list are all skipped, and 0 refuses the drop, so that
    // dragRows does not take them out as moved.
    if (!added)
        return 0;
    editableList603.invalidate();
    editableList8969.invalidate();
    enableMoveButtons();
    okButton1.enable();
    return 1;
}

bool ViewDefinitionDialog::apply()
{
    if (!view_ || !view_->mayChange())
        return false;
    ViewDefinition& view = *view_;
    DocumentBase* document = view.document();
    const KitString name = editField508.text();
    // The name is the only value that can be refused, so it is checked and set first; a clash
    // returns before anything is written. Finding the view itself under the name is no clash.
    const bool renamed = name != view.nameRef().toKitString();
    if (renamed) {
        ViewDefinition* other = document ? document->findViewByName(name.chars()) : nullptr;
        if (other && other != &view) {
            showDialogError(this, nameTakenText, nameTakenHelp);
            editField508.grabFocus();
            return false;
        }
        view.setName(name.chars());
        editorButton532.setEditorTitle(name);
    }
    view.setDescription(editorField481.getText().chars());
    view.setAcceptsClasses(checkBox608.isChecked());
    // Starts as a copy of the view's classes, from which each listed one is struck; what is left
    // gets removed. With Car and Bus in the view and Bus and Van in the list, Bus and Van are
    // added, and Car remains in left and is removed. The copy also keeps the removals from
    // disturbing a walk over the view's own list.
    std::vector<ModelClass*> left;
    for (ItemListIter it(view.classList()); it.valid();)
        left.push_back(static_cast<ModelClass*>(it.advance()));
    for (ItemListControl::Index row = 0; row < editableList8969.rowCount(); ++row) {
        auto* modelClass = static_cast<ModelClass*>(editableList8969.dataAt(row));
        view.addClass(modelClass, true);
        std::erase(left, modelClass);
    }
    for (ModelClass* modelClass : left)
        view.removeClass(modelClass);
    view.changed();
    if (document)
        document->setModified(true);
    // Told only after the view is fully written, so the windows redraw from its final state.
    tellViewWindows(view, false);
    if (renamed)
        tellViewWindows(view, true);
    setBaseline();
    return true;
}

long ViewDefinitionDialog::onOk(KitButton*)
{
    // A view that may not change has nothing to write, so OK just closes.
    if (!view_ || !view_->mayChange()) {
        close();
        return 1;
    }
    // What the larger editor holds comes back into the field first.
    if (!editorButton532.closeEditor())
        return 1;
    // After a refused name the dialog stays open with its input, ready for another.
    if (apply())
        close();
    return 1;
}

long ViewDefinitionDialog::onCancel(KitButton*)
{
    close();
    return 1;
}

bool ViewDefinitionDialog::close()
{
    // The view is let go at once, before the closing itself; a handler that still runs afterwards
    // finds view_ null.
    forgetView();
    return closeLater();
}

}  // namespace modelyard
