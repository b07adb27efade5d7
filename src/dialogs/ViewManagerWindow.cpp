/*
 * Shows a document's views as sorted rows whose data are the ViewDefinition pointers themselves,
 * and works on the views through those pointers. After views are added or deleted the whole list
 * is built anew by refill, which also sets the buttons to the selection. The window and its
 * document point at each other: showViewManagerWindow ties them, and close or the destructor
 * unties them, so handlers that need the document first test document_ for null.
 */
#include "dialogs/ViewManagerWindow.h"

#include "diagram/DiagramView.h"
#include "dialogs/DialogBoxes.h"
#include "dialogs/ViewChoiceDialog.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "foundation/ItemList.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// What a dragged row without a view carries as the view's name.
constexpr const char* noViewName = "";

// Tries the bare text first, then the text with 1, 2 and so on until no view has the name. The
// counter goes on a fresh copy of the base each time: with the bare text and text1 taken, the
// result is text2, not text12.
DynString freeViewName(DocumentBase& document)
{
    const DynString base = StringCatalog::text(ViewManagerWindow::newNameText);
    DynString name = base;
    for (int counter = 1; document.findViewByName(name.chars()); ++counter) {
        name = base;
        name.appendChars(std::to_string(counter).c_str());
    }
    return name;
}

// Compares byte by byte, so case counts: "Z" sorts before "a". The views' current names are read,
// not the row texts.
std::int32_t compareViewNames(const void* newData, const void* rowData, void*)
{
    return std::strcmp(static_cast<const ViewDefinition*>(newData)->nameRef().chars(),
                       static_cast<const ViewDefinition*>(rowData)->nameRef().chars());
}

}  // namespace

ViewManagerWindow::ViewManagerWindow(KitWindow* parent, ProjectDocument& document)
    : ViewManagerWindowLayout(parent, ResId(resourceId), true), document_(&document)
{
    okButton1.setClickHandler(Delegate::to<&ViewManagerWindow::onClose>(this));
    pushButton604.setClickHandler(Delegate::to<&ViewManagerWindow::onNew>(this));
    pushButton525.setClickHandler(Delegate::to<&ViewManagerWindow::onOpen>(this));
    pushButton514.setClickHandler(Delegate::to<&ViewManagerWindow::onDelete>(this));
    pushButton1.setClickHandler(Delegate::to<&ViewManagerWindow::onFind>(this));
    editableList601.swapSelectHandler(Delegate::to<&ViewManagerWindow::onSelection>(this));
    editableList601.swapDoubleClickHandler(Delegate::to<&ViewManagerWindow::onOpen>(this));
    editableList601.swapReturnHandler(Delegate::to<&ViewManagerWindow::onOpen>(this));
    editableList601.swapKeyHandlerA(Delegate::to<&ViewManagerWindow::onNew>(this));
    editableList601.swapKeyHandlerD(Delegate::to<&ViewManagerWindow::onDelete>(this));
    editableList601.swapDragHandler(Delegate::to<&ViewManagerWindow::onDragStart>(this));
    refill();
}

// After close document_ is null and nothing is detached here. That matters because the deletion
// comes later, when the document may already have a new manager window.
ViewManagerWindow::~ViewManagerWindow()
{
    if (document_)
        document_->detachViewManagerWindow();
}

// The highest modified() of the views, or 0 with no views or no document.
std::int32_t ViewManagerWindow::changeLevel() const
{
    std::int32_t level = 0;
    if (document_)
        for (ItemListIter it(document_->views()); it.valid();)
            level = std::max(level, static_cast<ViewDefinition*>(it.advance())->modified());
    return level;
}

void ViewManagerWindow::onActivate()
{
    noteChange();
    ViewManagerWindowLayout::onActivate();
}

void ViewManagerWindow::refill()
{
    EditableItemList& list = editableList601;
    list.setUpdateMode(false);
    list.clear();
    if (document_)
        for (ItemListIter it(document_->views()); it.valid();) {
            auto* view = static_cast<ViewDefinition*>(it.advance());
            list.insertRowSorted(view, view->nameRef().toKitString(), compareViewNames);
        }
    list.setUpdateMode(true);
    list.invalidate();
    // Clearing the list took the selected rows away, so the buttons must be set again.
    enableButtons();
    setBaseline();
}

void ViewManagerWindow::enableButtons()
{
    const ItemListControl::Index selected = editableList601.selectedCount();
    pushButton514.enable(selected != 0);
    pushButton525.enable(selected == 1);
}

// Null unless exactly one row is selected, and also when that row carries no view.
ViewDefinition* ViewManagerWindow::singleSelected() const
{
    return editableList601.selectedCount() == 1 ? static_cast<ViewDefinition*>(editableList601.selectedData(0))
                                                : nullptr;
}

long ViewManagerWindow::onSelection(ItemListControl*)
{
    enableButtons();
    return 1;
}

long ViewManagerWindow::onNew(void*)
{
    if (!document_)
        return 1;
    auto* view = new ViewDefinition(document_);
    // The name must be set before refill, which sorts the rows by it.
    view->setName(freeViewName(*document_).chars());
    document_->views().append(view);
    document_->setModified(true);
    refill();
    // Selected only after refill, since rebuilding the rows would drop the selection.
    editableList601.setRowSelectedOf(view, true);
    enableButtons();
    view->openDialog(this);
    return 1;
}

long ViewManagerWindow::onOpen(void*)
{
    if (ViewDefinition* view = singleSelected())
        view->openDialog(this);
    return 1;
}

long ViewManagerWindow::onDelete(void*)
{
    const ItemListControl::Index count = editableList601.selectedCount();
    if (count == 0 || !document_)
        return 1;
    // The pointers are copied out first, so the deletions below do not depend on the list's rows
    // or selection.
    std::vector<ViewDefinition*> views;
    for (ItemListControl::Index n = 0; n < count; ++n)
        views.push_back(static_cast<ViewDefinition*>(editableList601.selectedData(n)));
    // One view that may not change stops the whole request before the question is asked, so a
    // mixed selection is never deleted in part.
    if (std::any_of(views.begin(), views.end(), [](ViewDefinition* view) { return view && !view->mayChange(); })) {
        showDialogError(this, mayNotChangeText, mayNotChangeHelp);
        return 1;
    }
    if (!askDialogQuestion(this, count == 1 ? deleteOneText : deleteSeveralText, deleteHelp))
        return 1;
    // deleteView looks each view up in the document first, so an empty row or a view that has gone
    // meanwhile is passed over.
    for (ViewDefinition* view : views)
        deleteView(*document_, view);
    refill();
    document_->setModified(true);
    return 1;
}

long ViewManagerWindow::onFind(KitButton*)
{
    if (!document_)
        return 1;
    ViewChoiceDialog dialog(this);
    if (dialog.execute() != 1)
        return 1;
    ModelClass* modelClass = document_->findClass(dialog.text().chars());
    std::vector<ViewDefinition*> views;
    // An unknown class and a class without a placement in a view both leave the vector empty and
    // end in the same notice, with the old selection kept. Placements whose view is null are
    // skipped.
    if (modelClass)
        for (ItemListIter it(modelClass->placements()); it.valid();)
            if (ViewDefinition* view = static_cast<ViewPlacement*>(it.advance())->view)
                views.push_back(view);
    if (views.empty()) {
        NoticeBox box(this, StringCatalog::kitText(noViewsText));
        box.setHelpId(noViewsHelp);
        box.execute();
        return 1;
    }
    editableList601.deselectAll();
    for (ViewDefinition* view : views)
        editableList601.setRowSelectedOf(view, true);
    editableList601.invalidate();
    enableButtons();
    return 1;
}

long ViewManagerWindow::onClose(KitButton*)
{
    close();
    return 1;
}

// Returns 1 once a drag has started and 0 when there is none: the selection is not a single row,
// or the name could not be set as drag data. In the latter case the drag data is cleared again, so
// nothing half made stays behind.
long ViewManagerWindow::onDragStart(EditableItemList* list)
{
    if (editableList601.selectedCount() != 1)
        return 0;
    const ViewDefinition* view = singleSelected();
    MemoryArchive archive;
    archive.beginWrite();
    archive.writeKitString(KitString(view ? view->nameRef().chars() : noViewName));
    KitDrag::clearData();
    // The formats are registered before TransferFormat::id is asked for the view name's format
    // below.
    registerTransferFormats();
    if (!archive.hasData() || !archive.setDragData(TransferFormat::id(ItemTransferFormat::viewName))) {
        KitDrag::clearData();
        return 0;
    }
    const KitPointer pointer(KitPointer::dragCopyOne);
    KitDrag::start(*list, pointer, pointer, KitDrag::everyAction);
    return 1;
}

bool ViewManagerWindow::close()
{
    if (document_)
        document_->detachViewManagerWindow();
    document_ = nullptr;
    return closeLater();
}

// The parent counts only when a window is made; an existing one keeps the parent it has.
ViewManagerWindow* showViewManagerWindow(KitWindow* parent, ProjectDocument& document)
{
    auto* window = dynamic_cast<ViewManagerWindow*>(document.viewManagerWindow());
    if (!window) {
        window = new ViewManagerWindow(parent, document);
        document.setViewManagerWindow(window);
    }
    window->show();
    window->toTop();
    return window;
}

// Turns every diagram window away from the view before deleting it, so that none still shows a
// deleted view. It neither checks mayChange nor marks the document modified; onDelete does both
// around its calls. A null view, or one the document does not list, is ignored.
void deleteView(ProjectDocument& document, ViewDefinition* view)
{
    if (!view || !document.views().find(view))
        return;
    for (ItemListIter it(document.windows()); it.valid();) {
        auto* diagram = dynamic_cast<DiagramView*>(it.advance());
        if (!diagram || diagram->currentViewDefinition() != view)
            continue;
        diagram->setViewDefinition(nullptr);
        diagram->setViewApplied(false);
        if (auto* window = dynamic_cast<ProjectDocumentWindow*>(diagram)) {
            window->refresh(2);
            window->updateTitle();
        }
    }
    delete view;
}

}  // namespace modelyard
