/*
 * Shows a document's data types as rows and turns button, clipboard and drag actions into changes
 * of the document, after which refill() rebuilds the rows. holdRefill_ is raised while the window
 * itself changes the document, so that refreshList() does not rebuild the rows midway. Actions on
 * the selection gather it with collectSelected() into a list that merely borrows the data types
 * and must be emptied with detachAll(). document_ becomes null on closing, and the methods that
 * use it check for that.
 */
#include "dialogs/DataTypeListWindow.h"

#include "dialogs/DialogBoxes.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "foundation/ItemList.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitClipboard.h"
#include "kit/KitDrag.h"
#include "model/DataTypeItem.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

// The default name of a new data type, followed by a counter while it is taken.
constexpr std::uint32_t textNewName = 1132;

// Registers the formats before asking for the id, so callers need no setup of their own.
std::uint32_t dataTypeFormat()
{
    registerTransferFormats();
    return TransferFormat::id(ItemTransferFormat::dataTypes);
}

// Tries the bare name first and then appends 1, 2 and so on: if the name and the name with 1 are
// taken, the result ends in 2. Each round starts from the base again, so the digits do not pile
// up.
DynString freeNewName(DocumentBase& document)
{
    const DynString base = StringCatalog::text(textNewName);
    DynString name = base;
    for (int counter = 1; document.findTypeByName(name.chars()); ++counter) {
        name = base;
        name.appendChars(std::to_string(counter).c_str());
    }
    return name;
}

}  // namespace

DataTypeListWindow::DataTypeListWindow(KitWindow* parent, ProjectDocument& document)
    : DataTypeListWindowLayout(parent, ResId(resourceId), true), document_(&document)
{
    okButton1.setClickHandler(Delegate::to<&DataTypeListWindow::onOk>(this));
    pushButton513.setClickHandler(Delegate::to<&DataTypeListWindow::onNew>(this));
    pushButton525.setClickHandler(Delegate::to<&DataTypeListWindow::onEdit>(this));
    pushButton562.setClickHandler(Delegate::to<&DataTypeListWindow::onCut>(this));
    pushButton563.setClickHandler(Delegate::to<&DataTypeListWindow::onCopy>(this));
    pushButton564.setClickHandler(Delegate::to<&DataTypeListWindow::onPaste>(this));
    pushButton514.setClickHandler(Delegate::to<&DataTypeListWindow::onDelete>(this));
    editableList515.swapSelectHandler(Delegate::to<&DataTypeListWindow::onSelection>(this));
    // onEdit takes void* so that both the button and a double click on the list can call it.
    editableList515.swapDoubleClickHandler(Delegate::to<&DataTypeListWindow::onEdit>(this));
    editableList515.swapDragHandler(Delegate::to<&DataTypeListWindow::onDragStart>(this));
    editableList515.swapDropQueryHandler(Delegate::to<&DataTypeListWindow::onDropQuery>(this));
    editableList515.swapDropHandler(Delegate::to<&DataTypeListWindow::onDrop>(this));
    refill();
    okButton1.enable();
}

// close() has already cleared document_ in the usual case; this covers a window destroyed without
// it.
DataTypeListWindow::~DataTypeListWindow()
{
    if (document_)
        document_->detachClassListWindow();
}

// Takes the highest value: levels 0, 3 and 1 give 3. An empty list or a closed window gives 0.
std::int32_t DataTypeListWindow::changeLevel() const
{
    std::int32_t level = 0;
    if (document_)
        for (ItemListIter it(document_->dataTypes()); it.valid();)
            level = std::max(level, static_cast<DataTypeItem*>(it.advance())->modified());
    return level;
}

// Does nothing during the window's own operations, which call refill() themselves once they are
// done.
void DataTypeListWindow::refreshList()
{
    if (!holdRefill_)
        refill();
}

// Drawing is switched off while the rows are replaced. Clearing also drops the selection, so the
// buttons are set again afterwards.
void DataTypeListWindow::refill()
{
    EditableItemList& list = editableList515;
    list.setUpdateMode(false);
    list.clear();
    if (document_)
        for (ItemListIter it(document_->dataTypes()); it.valid();) {
            auto* dataType = static_cast<DataTypeItem*>(it.advance());
            list.insertRow(dataType, dataType->nameRef().toKitString());
        }
    list.setUpdateMode(true);
    list.invalidate();
    enableButtons(false);
    setBaseline();
}

void DataTypeListWindow::onActivate()
{
    noteChange();
    // The clipboard may have changed while another window was active, so Paste is checked again
    // here.
    pushButton564.enable(KitClipboard::holdsFormat(dataTypeFormat()));
    DataTypeListWindowLayout::onActivate();
}

void DataTypeListWindow::enableButtons(bool selectionChanged)
{
    const bool selected = editableList515.selectedCount() != 0;
    for (KitPushButton* button : {&pushButton514, &pushButton562, &pushButton525, &pushButton563})
        button->enable(selected);
    pushButton564.enable(KitClipboard::holdsFormat(dataTypeFormat()));
    if (!selectionChanged)
        return;
    // The rights are looked up only after a change of the selection; the loop stops at the first
    // data type that may not be changed.
    ItemList dataTypes;
    collectSelected(dataTypes);
    bool mayChange = true;
    for (ItemListIter it(dataTypes); mayChange && it.valid();)
        mayChange = static_cast<DataTypeItem*>(it.advance())->mayChange();
    // The list only borrowed the data types, so they are detached and not deleted.
    dataTypes.detachAll();
    pushButton525.enable(editableList515.rowCount() == 1 || mayChange);
}

// Counts down from the last selected index: three selected rows are taken as 2, 1, 0. Rows without
// data are skipped.
void DataTypeListWindow::collectSelected(ItemList& dataTypes)
{
    const ItemListControl::Index count = editableList515.selectedCount();
    for (ItemListControl::Index n = count; n-- > 0;)
        if (auto* dataType = static_cast<DataTypeItem*>(editableList515.selectedData(n)))
            dataTypes.append(dataType);
}

// An empty list passes, so callers that need a selection must check the count themselves.
bool DataTypeListWindow::mayChangeAll(ItemList& dataTypes, bool tell)
{
    for (ItemListIter it(dataTypes); it.valid();)
        if (!static_cast<DataTypeItem*>(it.advance())->mayChange()) {
            if (tell)
                showDialogError(this, mayNotChangeText, mayNotChangeHelp);
            return false;
        }
    return true;
}

// Leaves the given list empty, because its pointers may be dead afterwards; a further detachAll()
// by the caller finds nothing to do.
void DataTypeListWindow::deleteDataTypes(ItemList& dataTypes)
{
    bool deleted = false;
    // Each deletion may notify the document, which would rebuild the rows while the loop is still
    // running.
    holdRefill_ = true;
    for (ItemListIter it(dataTypes); it.valid();) {
        auto* dataType = static_cast<DataTypeItem*>(it.advance());
        // A drop elsewhere may have taken one already.
        if (document_ && document_->dataTypes().find(dataType)) {
            delete dataType;
            deleted = true;
        }
    }
    holdRefill_ = false;
    dataTypes.detachAll();
    // The document is marked as modified only if something was really deleted.
    if (deleted && document_)
        document_->setModified(true);
    // Runs in every case, so that no row keeps pointing at a data type that is gone.
    refill();
}

// Serves both the Paste button and drops; dropAction tells pasteDataTypeItems which of the two
// kinds of transfer it is. The rows are rebuilt even after a failure, since refreshes were held
// back meanwhile.
bool DataTypeListWindow::paste(MemoryArchive& archive, std::int32_t dropAction)
{
    holdRefill_ = true;
    const bool pasted = document_ && pasteDataTypeItems(dropAction, *document_, archive);
    holdRefill_ = false;
    if (pasted)
        okButton1.enable();
    refill();
    return pasted;
}

bool DataTypeListWindow::copySelected(ItemList& dataTypes)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    const bool copied = copyDataTypesToClipboard(dataTypes);
    busy.leaveWait();
    // The clipboard content may have just changed, so the state of Paste is worked out again.
    enableButtons(false);
    return copied;
}

long DataTypeListWindow::onSelection(ItemListControl*)
{
    enableButtons(true);
    return 1;
}

long DataTypeListWindow::onNew(KitButton*)
{
    if (!document_)
        return 1;
    ProjectDocument& document = *document_;
    // The new data type starts as an alias in the default module and is handed to the document's
    // list. Its name is set before the views are told, so they can show it at once.
    auto* dataType = new DataTypeItem(&document, document.ensureDefaultModule());
    dataType->setForm(DataTypeForm::alias);
    holdRefill_ = true;
    document.dataTypes().append(dataType);
    dataType->setName(freeNewName(document).chars());
    document.updateAllViews(dataType, false);
    holdRefill_ = false;
    document.setModified(true);
    refill();
    // Opened after the refill, so the row is already there behind the editor.
    dataType->openEditor(this);
    return 1;
}

// With several rows selected just the first is edited.
long DataTypeListWindow::onEdit(void*)
{
    auto* dataType = static_cast<DataTypeItem*>(editableList515.selectedData(0));
    if (!dataType) {
        showDialogError(this, noSelectionText, editNoSelectionHelp);
        return 1;
    }
    dataType->openEditor(this);
    return 1;
}

long DataTypeListWindow::onDelete(KitButton*)
{
    ItemList dataTypes;
    collectSelected(dataTypes);
    if (dataTypes.count() == 0) {
        showDialogError(this, noSelectionText, deleteNoSelectionHelp);
        return 1;
    }
    // One locked data type stops the whole request; nothing is deleted in part.
    if (!mayChangeAll(dataTypes, true)) {
        dataTypes.detachAll();
        return 1;
    }
    QueryBox box(this, MessageBoxStyle::okCancel,
                 StringCatalog::kitText(dataTypes.count() == 1 ? deleteOneText : deleteSeveralText));
    box.setHelpId(deleteHelp);
    if (box.execute() == resultOk)
        deleteDataTypes(dataTypes);
    dataTypes.detachAll();
    return 1;
}

long DataTypeListWindow::onCopy(KitButton*)
{
    ItemList dataTypes;
    collectSelected(dataTypes);
    copySelected(dataTypes);
    dataTypes.detachAll();
    return 1;
}

long DataTypeListWindow::onCut(KitButton*)
{
    ItemList dataTypes;
    collectSelected(dataTypes);
    // The order protects the data: rights first, then the copy, and deletion only after the copy
    // has succeeded. A failed copy therefore leaves the document as it was.
    if (dataTypes.count() != 0 && mayChangeAll(dataTypes, true) && copySelected(dataTypes))
        deleteDataTypes(dataTypes);
    dataTypes.detachAll();
    return 1;
}

long DataTypeListWindow::onPaste(KitButton*)
{
    // Checks the format again, because the clipboard may have changed since the button was
    // enabled.
    if (!document_ || !KitClipboard::holdsFormat(dataTypeFormat()))
        return 1;
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    MemoryArchive archive;
    if (archive.pasteFromClipboard(dataTypeFormat()) && archive.isGood())
        paste(archive, dropCopyAction);
    busy.leaveWait();
    return 1;
}

long DataTypeListWindow::onOk(KitButton*)
{
    close();
    return 1;
}

// Packs the selection into an archive before the drag starts. If nothing is selected or packing
// fails, the drag data is cleared and 0 is returned without a drag.
long DataTypeListWindow::onDragStart(EditableItemList* list)
{
    ItemList dataTypes;
    collectSelected(dataTypes);
    MemoryArchive archive;
    KitDrag::clearData();
    if (dataTypes.count() == 0 || !copyDataTypeItems(dataTypes, archive) || !archive.setDragData(dataTypeFormat())) {
        KitDrag::clearData();
        dataTypes.detachAll();
        return 0;
    }
    const bool one = dataTypes.count() == 1;
    // Data types the user may not change are only ever copied.
    const std::uint16_t actions = mayChangeAll(dataTypes, false) ? KitDrag::everyAction : KitDrag::copyAction;
    // Set only while KitDrag::start() runs, which is when onDropQuery() has to recognise the
    // window's own rows.
    dragging_ = true;
    const std::uint16_t result =
        KitDrag::start(*list, KitPointer(one ? KitPointer::dragMoveOne : KitPointer::dragMoveSeveral),
                       KitPointer(one ? KitPointer::dragCopyOne : KitPointer::dragCopySeveral), actions);
    dragging_ = false;
    // Deletion waits until the drag has ended and needs a reported move that was also permitted.
    // With one locked data type in the selection only copying is offered, so the originals stay.
    if (result == KitDrag::moved && actions == KitDrag::everyAction)
        deleteDataTypes(dataTypes);
    dataTypes.detachAll();
    return 1;
}

long DataTypeListWindow::onDropQuery(EditableItemList*)
{
    // Its own rows would come back renamed while the originals went.
    if (dragging_ || !document_)
        return 0;
    const KitTransferData* data = KitDrag::dropData();
    return data && data->holds(dataTypeFormat()) ? 1 : 0;
}

// Repeats the query, so a drop has to meet the same conditions as the hover before it.
long DataTypeListWindow::onDrop(EditableItemList* list)
{
    if (!onDropQuery(list))
        return 0;
    MemoryArchive archive;
    if (!archive.getDropData(dataTypeFormat()))
        return 0;
    return paste(archive, list->lastDropEvent().action) ? 1 : 0;
}

// Leaves the document first and clears the pointer, so the destructor does not detach a second
// time and a late refill() merely empties the list.
bool DataTypeListWindow::close()
{
    if (document_)
        document_->detachClassListWindow();
    document_ = nullptr;
    return closeLater();
}

DataTypeListWindow* showDataTypeListWindow(KitWindow* parent, ProjectDocument& document)
{
    // The cast gives null for an empty slot as well as for a window of another class; in both
    // cases a new window is made and stored, so the next call finds it.
    auto* window = dynamic_cast<DataTypeListWindow*>(document.classListWindow());
    if (!window) {
        window = new DataTypeListWindow(parent, document);
        document.setClassListWindow(window);
    }
    window->show();
    window->toTop();
    return window;
}

}  // namespace modelyard
