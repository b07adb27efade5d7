/*
 * Shows a project document as numbered, tabbed pages, with an outline list to the left of a
 * splitter and an editor with apply and reset buttons to its right. The rows carry ExplorerNode
 * objects: choosing a row loads its node's text into the editor, and applying hands the edited
 * text back to the node. currentPage_ is shared by the tabs, page keys, buttons and context menu,
 * and is set before the tab control is told. Model changes arrive through the on...Changed
 * methods, which replace the affected rows on the pages through changeRows, so row and node
 * pointers must be fetched again after an edit.
 */
#include "views/ModelExplorerWindow.h"

#include "dialogs/DisplayOptionsDialog.h"
#include "document/DocumentShell.h"
#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"
#include "kit/KitMapMode.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"
#include "views/ExplorerFilterDialog.h"
#include "views/ExplorerNode.h"
#include "views/ExplorerPage.h"
#include "views/GoToItem.h"
#include "views/DeferredClose.h"
#include "views/ViewShell.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint32_t styleSplitter = 0x1000;
constexpr std::uint32_t styleTabControl = 0;
constexpr const char* sampleText = "Xx";
constexpr std::int16_t buttonHeightUnits = 12;
// onResize writes the gaps of two pixels on either side of the bar out as plain numbers, so they
// have to change together with this width.
constexpr std::int16_t splitterWidth = 2;
constexpr Size16 initialSize(720, 480);
constexpr std::uint16_t lastPlace = 0xFFFF;

// Saturates instead of wrapping, so a coordinate beyond the 16-bit range cannot turn negative and
// throw the layout over.
std::int16_t at16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// The cast relies on this window's rule that the object of a row in its lists is an ExplorerNode.
// A missing row, or a row without an object, gives null, which the callers test for.
ExplorerNode* nodeOf(const OutlineItem* row)
{
    return row ? static_cast<ExplorerNode*>(row->object()) : nullptr;
}

// The existing child's text against the new node's: the rows stand in ascending
// order of their texts, a new row after those of an equal text.
std::int32_t compareNodeTexts(const ObjectBase* newObject, const ObjectBase* childObject, void*)
{
    auto* added = const_cast<ExplorerNode*>(static_cast<const ExplorerNode*>(newObject));
    auto* child = const_cast<ExplorerNode*>(static_cast<const ExplorerNode*>(childObject));
    // The order is turned round for the list: an existing "Beta" against a new "Alpha" compares
    // above zero and gives -1, while an existing "Alpha" against a new "Beta" gives 1.
    const int order = child->text().compare(added->text());
    return order > 0 ? -1 : (order == 0 ? 0 : 1);
}


// The editor's text with the CR LF line ends of source texts, as the analysis reads them.
DynString editedText(EditorControl& editor)
{
    const KitString text = editor.getText();
    std::string lines;
    lines.reserve(text.length());
    char last = 0;
    for (const char* c = text.chars(); *c; ++c) {
        // Only a line feed without a carriage return before it gets one, so "a\nb\r\n" becomes
        // "a\r\nb\r\n" and text that already has the right line ends passes unchanged.
        if (*c == '\n' && last != '\r')
            lines.push_back('\r');
        lines.push_back(*c);
        last = *c;
    }
    return DynString::fromChars(lines.c_str());
}

}  // namespace

ModelExplorerWindow* openModelExplorer(ProjectDocument& document)
{
    auto* explorer = new ModelExplorerWindow(document);
    document.addModelExplorer(explorer);
    return explorer;
}

ModelExplorerWindow::ModelExplorerWindow(ProjectDocument& document)
    : WindowBase(programShell().programProfile()),
      splitter_(this, styleSplitter),
      document_(&document),
      tabControl_(this, TabSide::bottom, styleTabControl)
{
    // The command id of Alt with a digit is the digit itself, which onPageKey uses as the page
    // number. A page numbered above pageKeyCount gets no key here.
    for (std::uint16_t n = 1; n <= pageKeyCount; ++n)
        pageKeys_.addKey(KitKeyCode(KeyCodeScheme::digit(n), KeyCodeScheme::alt), n);
    pageKeys_.setHandler(Delegate::to<&ModelExplorerWindow::onPageKey>(this));
    tabControl_.show();
    tabControl_.swapPageChangeHandler(Delegate::to<&ModelExplorerWindow::onTabChanged>(this), true);
    openHistoryPage();
    // Opened after the history page, so the browse page is the current one when the window
    // appears. Without a node it starts at the document and leaves no history entry.
    openBrowsePage(nullptr);
    splitter_.setSplitHandler(Delegate::to<&ModelExplorerWindow::onSplitterMoved>(this));
    layoutPending_ = 1;
    splitter_.setHelpText(StringCatalog::kitText(splitterHelp));
    splitter_.show();
    updateTitle();
    setSize(initialSize);
    loadPlacement();
    show();
    // The bar starts at a third of the real inner width, which is known only after the stored
    // placement is loaded: 720 pixels give 240. The onResize below then brings it within its
    // limits and places the controls.
    splitter_.setSplitPosition(at16(outputSizePixel().getWidth() / 3));
    setHelpId(windowHelpId);
    onResize();
}

ModelExplorerWindow::~ModelExplorerWindow()
{
    if (document_)
        document_->detachWindow(this);
    // closePage erases the page from pages_ each time, which ends the loop. It needs the tab
    // control and the key router, so the pages go here and not with the members.
    while (!pages_.empty())
        closePage(pages_.front().get());
    hide();
    // The accelerator table and key router are members of this window, so a window that goes while
    // active must take them back before they are destroyed.
    if (activeFlag_)
        onDeactivate();
    splitter_.setSplitHandler(Delegate());
    tabControl_.swapPageChangeHandler(Delegate(), false);
    if (programShell().mainWindow() && viewShell().isOnlyWindow(this))
        viewShell().enterNoDocumentMenus();
}

KitString ModelExplorerWindow::profileName() const
{
    return KitString("ModelExplorer");
}

DocumentBase* ModelExplorerWindow::shownDocument() const
{
    return document_;
}

void ModelExplorerWindow::updateTitle()
{
    std::string title = StringCatalog::kitText(titleText).chars();
    title += titleSeparator;
    if (document_) {
        const KitFileEntry file(document_->fileName().toKitString());
        title += file.withExtension(KitString()).name().chars();
    }
    setTitle(KitString(title.c_str()));
}

bool ModelExplorerWindow::close()
{
    return closeDeferred(*this, closing_, document_, [this](ProjectDocument& document) { document.detachWindow(this); });
}

// Pages.

void ModelExplorerWindow::addPage(ExplorerPage* page, std::uint32_t tabText, std::uint32_t listHelp)
{
    if (currentPage_)
        currentPage_->deactivate();
    // pages_ owns the page from here on. The page is made current before its tab is shown, so a
    // change report from the tab control finds it current in onTabChanged and does not switch a
    // second time.
    pages_.emplace_back(page);
    currentPage_ = page;
    OutlineList& list = page->list();
    list.swapCurrentChangeHandler(Delegate::to<&ModelExplorerWindow::onRowChanged>(this));
    // Only browse pages fill a row when it opens. The lists of the other pages keep the rows they
    // were given, and collapseRow makes the same distinction.
    if (page->kind() == ExplorerPageKind::browse)
        list.swapOpenHandler(Delegate::to<&ModelExplorerWindow::onRowOpen>(this));
    list.swapContextMenuHandler(Delegate::to<&ModelExplorerWindow::onContextMenu>(this));
    list.setHelpText(StringCatalog::kitText(listHelp));
    page->applyButton().setClickHandler(Delegate::to<&ModelExplorerWindow::onApply>(this));
    page->resetButton().setClickHandler(Delegate::to<&ModelExplorerWindow::onReset>(this));
    page->editor().setWordLookupHandler(goToItemHandler(*document_));
    // closePage removes the same four controls from the router; a control added here has to be
    // added there as well.
    keyRouter_.addReturnControl(list);
    keyRouter_.addButton(page->applyButton());
    keyRouter_.addButton(page->resetButton());
    keyRouter_.addTextEditor(page->editor());
    std::string title = StringCatalog::kitText(tabText).chars();
    title += ' ';
    title += std::to_string(page->number());
    tabControl_.insertPage(KitString(title.c_str()), &list, TabControl::npos);
    tabControl_.showPage(&list);
}

ExplorerHistoryPage* ModelExplorerWindow::openHistoryPage()
{
    // There is at most one history page. A second call returns the existing one without bringing
    // it to the front.
    if (historyPage_)
        return historyPage_;
    auto* page = new ExplorerHistoryPage(*this, freePageNumber());
    historyPage_ = page;
    addPage(page, historyTabText, historyListHelp);
    addNodeAt(page->list(), nullptr, makeRootNode(ExplorerNodeKind::historyRoot), 0);
    finishPage(*page);
    return page;
}

ExplorerPage* ModelExplorerWindow::openBrowsePage(ExplorerNode* node)
{
    auto* page = new ExplorerBrowsePage(*this, freePageNumber());
    addPage(page, browseTabText, browseListHelp);
    // A node passed in becomes the root row and no longer belongs to the caller; otherwise a
    // document node is made.
    ExplorerNode* root = node ? node : makeRootNode(ExplorerNodeKind::document);
    addNodeAt(page->list(), nullptr, root, 0);
    expandRow(page->list(), page->list().itemAt(0));
    if (node && historyPage_)
        historyPage_->addEntry(*node);
    finishPage(*page);
    return page;
}

ExplorerSearchPage* ModelExplorerWindow::openSearchPage()
{
    auto* page = new ExplorerSearchPage(*this, freePageNumber());
    addPage(page, searchTabText, searchListHelp);
    addNodeAt(page->list(), nullptr, makeRootNode(ExplorerNodeKind::searchRoot), 0);
    finishPage(*page);
    return page;
}

ExplorerNode* ModelExplorerWindow::makeRootNode(ExplorerNodeKind kind)
{
    return new DocumentLevelNode(*this, kind);
}

void ModelExplorerWindow::finishPage(ExplorerPage& page)
{
    if (OutlineItem* root = page.list().itemAt(0))
        page.list().setExpanded(root, true);
    // While the first layout is still due, the page is left unplaced, because the onResize that
    // clears layoutPending_ places all pages at once.
    if (!layoutPending_)
        onResize();
}

void ModelExplorerWindow::closePage(ExplorerPage* page)
{
    auto it = std::find_if(pages_.begin(), pages_.end(), [page](const auto& held) { return held.get() == page; });
    if (it == pages_.end())
        return;
    // The page leaves pages_ before its controls are dismantled, so pageOfList and forgetNode no
    // longer find it if one of the steps below reports a change. The local pointer keeps it alive
    // until those steps are over.
    std::unique_ptr<ExplorerPage> closing = std::move(*it);
    pages_.erase(it);
    if (closing.get() == historyPage_)
        historyPage_ = nullptr;
    if (currentPage_ == page)
        currentPage_ = nullptr;
    // No key reaches a control of a page that is gone.
    keyRouter_.removeControl(closing->list());
    keyRouter_.removeControl(closing->applyButton());
    keyRouter_.removeControl(closing->resetButton());
    keyRouter_.removeControl(closing->editor());
    tabControl_.removePage(&closing->list());
    // The handler goes before the rows do, so clearing the list cannot bring showChosenRow back to
    // a page that is being closed.
    closing->list().swapCurrentChangeHandler(Delegate());
    closing->list().clear(true);
    closing.reset();
    if (pages_.empty())
        return;
    ExplorerPage* first = pages_.front().get();
    currentPage_ = first;
    tabControl_.showPage(&first->list());
    first->activate();
    first->list().canvas().grabFocus();
}

std::uint16_t ModelExplorerWindow::freePageNumber() const
{
    // Takes the lowest number not in use: with pages 1, 2 and 4 open the next is 3. Numbers of
    // closed pages come back into use, which keeps them within reach of the page keys.
    for (std::uint16_t n = 1;; ++n)
        if (std::none_of(pages_.begin(), pages_.end(), [n](const auto& page) { return page->number() == n; }))
            return n;
}

ExplorerPage* ModelExplorerWindow::pageOfList(const KitWindow* list) const
{
    for (const auto& page : pages_)
        if (&page->list() == list)
            return page.get();
    return nullptr;
}

void ModelExplorerWindow::makeCurrent(ExplorerPage* page)
{
    // The old page is deactivated before the new one is activated. Null is allowed and leaves the
    // window without a current page, which is why the users of currentPage_ test it.
    if (currentPage_)
        currentPage_->deactivate();
    currentPage_ = page;
    if (!page)
        return;
    page->activate();
    page->list().canvas().grabFocus();
}

void ModelExplorerWindow::choosePage(std::uint16_t number)
{
    auto it = std::find_if(pages_.begin(), pages_.end(), [number](const auto& page) { return page->number() == number; });
    if (it == pages_.end() || it->get() == currentPage_)
        return;
    // makeCurrent runs before the tab is shown, so that onTabChanged, if the tab control reports
    // the switch, merely activates the page again.
    makeCurrent(it->get());
    tabControl_.showPage(&currentPage_->list());
}

long ModelExplorerWindow::onPageKey(KitAcceleratorEvent* event)
{
    const std::uint16_t id = acceleratorCommandId(event);
    // Ids above the page keys are program commands and go to the shell, whose answer decides the
    // result. An id of 0 matches no page, since freePageNumber starts at 1.
    if (id > pageKeyCount)
        return programShell().routeCommand(id) ? 1 : 0;
    choosePage(id);
    return 1;
}

long ModelExplorerWindow::onTabChanged(TabControl*)
{
    ExplorerPage* page = pageOfList(tabControl_.currentPage());
    if (page == currentPage_) {
        if (page)
            page->activate();
        return 1;
    }
    makeCurrent(page);
    return 1;
}

long ModelExplorerWindow::onSplitterMoved(KitSplitter*)
{
    // onResize moves the bar itself; without this test a report caused by that move would start a
    // layout inside the layout.
    if (!inLayout_)
        onResize();
    return 1;
}

// Layout.

void ModelExplorerWindow::onResize()
{
    inLayout_ = 1;
    WindowBase::onResize();
    if (isMinimised()) {
        inLayout_ = 0;
        return;
    }
    const Size16 area = outputSizePixel();
    const int width = area.getWidth();
    const int height = area.getHeight();
    const int m = textSize(KitString(sampleText)).getHeight();
    // The button height is given in font-dependent units, so the map mode is switched just for the
    // conversion to pixels and put back at once.
    const KitMapMode saved = setMapMode(KitMapMode(KitMapMode::appFont));
    const int b = logicToPixel(Size16(0, buttonHeightUnits)).getHeight();
    setMapMode(saved);
    const int treeHeight = std::max(height - tabHeight, 1);
    // The bar keeps three text heights from either edge. With a text height of 16 and a width of
    // 720 it may stand from 48 to 672; in a window too narrow for both distances, high falls back
    // to low.
    const int low = 3 * m;
    const int high = std::max(width - 3 * m, low);
    // The bar's position (its left edge) stays within low and high.
    splitter_.setDragArea(Rect16(at16(low), 0, at16(high + splitterWidth - 1), at16(treeHeight)));
    // The position is clamped again at each layout, because the window may have shrunk since: a
    // bar at 500 in a window now 400 wide moves to 352 when the text height is 16.
    const int p = std::clamp<int>(splitter_.splitPosition(), low, high);
    splitter_.setPosSize(Point16(at16(p - 1), 0), Size16(splitterWidth, at16(treeHeight)));
    splitter_.setSplitPosition(at16(p));
    tabControl_.setPosSize(Point16(0, at16(height - tabHeight)), Size16(at16(width), tabHeight));
    // The two buttons share the width right of the bar, and the second takes the odd pixel: 477
    // splits into 238 and 239. The minimum of 2 leaves each at least one pixel.
    const int r = std::max(width - p - 2, 2);
    const int h = r / 2;
    // The hidden pages are placed too, so switching tabs needs no layout of its own.
    for (const auto& page : pages_) {
        page->list().setPosSize(Point16(0, 0), Size16(at16(std::max(p - 2, 1)), at16(treeHeight)));
        page->applyButton().setPosSize(Point16(at16(p + 2), 0), Size16(at16(h), at16(b)));
        page->resetButton().setPosSize(Point16(at16(p + 2 + h), 0), Size16(at16(r - h), at16(b)));
        page->editor().setPosSize(Point16(at16(p + 2), at16(b)), Size16(at16(r), at16(std::max(treeHeight - b, 1))));
    }
    if (currentPage_)
        currentPage_->activate();
    inLayout_ = 0;
    layoutPending_ = 0;
}

// Activation.

void ModelExplorerWindow::onActivate()
{
    setHelpId(windowHelpId);
    WindowBase::onActivate();
    // Guards against a second activation, which would insert the accelerators and install the
    // router twice. onDeactivate undoes both only while the flag is set.
    if (activeFlag_ || !document_)
        return;
    activeFlag_ = 1;
    if (KitApplication* library = KitApplication::instance())
        library->insertAccelerator(&pageKeys_, true);
    keyRouter_.install();
    documentShell().setCurrentDocument(document_);
    if (isShown())
        viewShell().ensureMenuKind8();
}

void ModelExplorerWindow::onDeactivate()
{
    if (activeFlag_) {
        activeFlag_ = 0;
        if (KitApplication* library = KitApplication::instance())
            library->removeAccelerator(&pageKeys_);
        keyRouter_.uninstall();
    }
    WindowBase::onDeactivate();
}

// Rows.

void ModelExplorerWindow::addNodeLast(OutlineList& list, OutlineItem* parent, ExplorerNode* node)
{
    addNodeAt(list, parent, node, OutlineList::npos);
}

void ModelExplorerWindow::addNodeAt(OutlineList& list, OutlineItem* parent, ExplorerNode* node, std::uint32_t n)
{
    // The node is handed over in either case: the list takes it, or it is deleted here when no row
    // could be made. The caller must not delete it again.
    if (!list.addChildAt(parent, node, node->text(), n, node->image(), node->selectedImage()))
        delete node;
}

void ModelExplorerWindow::addNodeSorted(OutlineList& list, OutlineItem* parent, ExplorerNode* node)
{
    if (!list.addChildSorted(parent, node, node->text(), &compareNodeTexts, nullptr, node->image(),
                             node->selectedImage()))
        delete node;
}

void ModelExplorerWindow::addNodesLast(OutlineList& list, OutlineItem* parent, const std::vector<ExplorerNode*>& nodes)
{
    std::vector<OutlineList::NewRow> rows;
    rows.reserve(nodes.size());
    for (ExplorerNode* node : nodes)
        rows.push_back({node, node->text(), node->image(), node->selectedImage()});
    // The rows are added in one call, and a false answer is taken to mean that none was made, so
    // the nodes are deleted together.
    if (!list.addLastChildren(parent, rows))
        for (ExplorerNode* node : nodes)
            delete node;
}

std::vector<OutlineItem*> ModelExplorerWindow::addNodesSorted(OutlineList& list, OutlineItem* parent,
                                                              std::vector<ExplorerNode*> nodes)
{
    // Each text once: sorting compares the texts many times.
    std::vector<std::pair<KitString, ExplorerNode*>> keyed;
    keyed.reserve(nodes.size());
    for (ExplorerNode* node : nodes)
        keyed.emplace_back(node->text(), node);
    // Only the new nodes are sorted; rows already under the parent are not merged with them. The
    // stable sort keeps nodes of equal text in the order they came.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<OutlineList::NewRow> rows;
    rows.reserve(keyed.size());
    for (auto& [text, node] : keyed)
        rows.push_back({node, text, node->image(), node->selectedImage()});
    std::vector<OutlineItem*> made;
    if (!list.addLastChildren(parent, rows)) {
        for (ExplorerNode* node : nodes)
            delete node;
        return made;
    }
    made.reserve(rows.size());
    // The list does not return the rows it made, so they are collected by walking down from the
    // parent and skipping deeper levels. The result is the new rows only if the parent had no
    // children before, as after the clearing in expandRow.
    for (std::uint32_t n = list.rowOf(parent) + 1; n < list.rowCount() && made.size() < rows.size(); ++n)
        if (list.itemAt(n)->parent() == parent)
            made.push_back(list.itemAt(n));
    return made;
}

void ModelExplorerWindow::expandRow(OutlineList& list, OutlineItem* row)
{
    ExplorerNode* node = nodeOf(row);
    if (!node)
        return;
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    list.setUpdateMode(false);
    // The old children go first, so opening a row again reads the model afresh and does not double
    // its rows. Drawing is off meanwhile, and the list is redrawn once at the end.
    list.removeDescendants(row, true);
    node->addChildren(list, row);
    list.setExpanded(row, true);
    list.setUpdateMode(true);
    list.invalidate();
    busy.leaveWait();
}

void ModelExplorerWindow::collapseRow(ExplorerPage& page, OutlineItem* row)
{
    if (!row)
        return;
    // A browse page can drop the children because expandRow makes them again. On other pages they
    // are kept, since nothing refills a row when it is opened there.
    if (page.kind() == ExplorerPageKind::browse)
        page.list().removeDescendants(row, true);
    page.list().setExpanded(row, false);
}

void ModelExplorerWindow::forgetNode(const ExplorerNode* node)
{
    // Only the address is compared. A page must not keep a node that goes, because showChosenRow
    // and applyEdit call into the current node; applyEdit reads it again after an edit for this
    // reason.
    for (const auto& page : pages_)
        if (page->currentNode() == node)
            page->setCurrentNode(nullptr);
}

void ModelExplorerWindow::refreshClassRows()
{
    ExplorerPage* page = currentPage_;
    if (!page || !runDisplayOptions(page->viewSettings(), this))
        return;
    OutlineList& list = page->list();
    // Walks upwards because expandRow replaces the rows below a class. If the class at row 5 grows
    // from four members to seven, rows 0 to 4 keep their numbers and the walk goes on at row 4.
    for (std::uint32_t row = list.rowCount(); row-- > 0;) {
        OutlineItem* item = list.itemAt(row);
        ExplorerNode* node = nodeOf(item);
        if (item && item->isExpanded() && node && node->kind() == ExplorerNodeKind::modelClass)
            expandRow(list, item);
    }
}

void ModelExplorerWindow::openFilterDialog()
{
    runFilterDialog(ExplorerSearchScope());
}

void ModelExplorerWindow::runFilterDialog(const ExplorerSearchScope& scope)
{
    const bool isSearch = currentPage_ && currentPage_->kind() == ExplorerPageKind::search;
    ExplorerFilterDialog dialog(*this, scope, isSearch);
    if (dialog.execute() == 0)
        return;
    ExplorerSearchPage* page = nullptr;
    // The current page is reused only if it is a search page, which also makes the cast valid. Its
    // old results are cleared before the new ones are filled in; in other cases a new page is
    // opened.
    if (dialog.reusePage() && isSearch) {
        page = static_cast<ExplorerSearchPage*>(currentPage_);
        page->clearResults();
    } else {
        page = openSearchPage();
    }
    page->fill(dialog);
}

// The page handlers.

void ModelExplorerWindow::showChosenRow(ExplorerPage* page)
{
    if (!page)
        return;
    const bool searchPage = page->kind() == ExplorerPageKind::search;
    OutlineList& list = page->list();
    EditorControl& editor = page->editor();
    ExplorerNode* current = page->currentNode();
    // The current node is still the one whose text is in the editor, so unsaved text is applied to
    // it before the new row is shown. This happens only when the user moved the selection, not
    // when the program did.
    if (editor.isModified() && current && list.isUserEvent()) {
        list.setUpdateMode(false);
        const bool taken = current->applyText(editedText(editor));
        list.setUpdateMode(true);
        list.invalidate();
        if (!taken) {
            // A refused text stays in the editor, and the selection returns to its node, provided
            // that node still has a row.
            if (page->rowOf(current))
                list.selectObject(current, true);
            return;
        }
    }
    // The row is looked up only now, because applying the text may have replaced rows. A search
    // page goes by the row of the event, the others by the first selected row.
    OutlineItem* row = searchPage ? list.eventItem() : list.itemAt(list.selectedRow(0));
    ExplorerNode* node = nodeOf(row);
    if (node && node->isStillValid(row)) {
        const KitString text = node->editorText().toKitString();
        if (!searchPage)
            page->setSavedText(text);
        editor.setText(text);
        editor.setDisplayToggle(node->isEditable());
        editor.setReadOnly(!node->isEditable());
        programShell().setStatusText(node->statusText());
        // Loading the text must not count as an edit, or the next change of row would apply it to
        // the node.
        editor.clearModified();
        page->setCurrentNode(node);
        if (searchPage)
            static_cast<ExplorerSearchPage*>(page)->highlightMatch();
        return;
    }
    editor.setText(KitString());
    editor.clearModified();
    if (!searchPage)
        page->setSavedText(KitString());
    // Without a current node applyEdit returns at once, so text typed into the emptied editor has
    // nowhere to go.
    page->setCurrentNode(nullptr);
}

long ModelExplorerWindow::onRowChanged(OutlineList* list)
{
    // The page is found from the list, not taken from currentPage_. A list whose page is already
    // closing gives null, which showChosenRow ignores.
    showChosenRow(pageOfList(list));
    return 1;
}

long ModelExplorerWindow::onRowOpen(OutlineList* list)
{
    OutlineItem* row = list ? list->eventItem() : nullptr;
    if (!row)
        return 1;
    // An expanded row is about to close: its children are dropped so that the next opening reads
    // them afresh, and the closing itself is left to the list.
    if (row->isExpanded()) {
        list->removeDescendants(row, true);
        return 1;
    }
    // The list opens the row once the handler is over.
    expandRow(*list, row);
    list->setExpanded(row, false);
    return 1;
}

long ModelExplorerWindow::onContextMenu(OutlineList*)
{
    if (currentPage_)
        currentPage_->showContextMenu();
    return 1;
}

void ModelExplorerWindow::applyEdit()
{
    ExplorerPage* page = currentPage_;
    if (!page || !page->editor().isModified() || !page->currentNode())
        return;
    OutlineList& list = page->list();
    ExplorerNode* node = page->currentNode();
    // The row is remembered by number because the change may replace it. If its node is gone
    // afterwards, the row now standing at that number is selected instead.
    const std::uint32_t remembered = list.selectedRow(0);
    list.setUpdateMode(false);
    const bool taken = node->applyText(editedText(page->editor()));
    // The notices of the change may have taken the page away.
    if (std::none_of(pages_.begin(), pages_.end(), [page](const auto& held) { return held.get() == page; }))
        return;
    // The mark goes before any row is selected below; otherwise the selection could lead
    // showChosenRow to apply the same text a second time.
    page->editor().clearModified();
    list.setUpdateMode(true);
    list.invalidate();
    if (!taken)
        return;
    // The node may have gone with its row while the model changed.
    ExplorerNode* still = page->currentNode();
    OutlineItem* row = still ? page->rowOf(still) : nullptr;
    if (row && still->isStillValid(row))
        list.selectObject(still, true);
    else if (remembered != OutlineList::npos && list.itemAt(remembered))
        list.selectRow(remembered, true);
    else
        return;
    showChosenRow(page);
}

void ModelExplorerWindow::resetEdit()
{
    if (!currentPage_)
        return;
    // Goes back to the text stored when the row was shown and clears the mark, so a later change
    // of row does not try to apply anything.
    currentPage_->editor().setText(currentPage_->savedText());
    currentPage_->editor().clearModified();
}

long ModelExplorerWindow::onApply(KitButton*)
{
    applyEdit();
    return 1;
}

long ModelExplorerWindow::onReset(KitButton*)
{
    resetEdit();
    return 1;
}

// The change notices.

template <class MakeNode, class IsParent, class Place>
void ModelExplorerWindow::changeRows(std::uint16_t kind, const ObjectBase* item, bool removed, MakeNode&& makeNode,
                                     IsParent&& isParent, Place&& place)
{
    // Kind and address both have to match. The item is only compared here, never followed.
    auto holdsItem = [kind, item](const OutlineItem* row) {
        const ExplorerNode* node = nodeOf(row);
        return node && static_cast<std::uint16_t>(node->kind()) == kind && node->item() == item;
    };
    for (const auto& held : pages_) {
        ExplorerPage& page = *held;
        OutlineList& list = page.list();
        // Every row of the item goes, with the rows below it; what the rows were is
        // remembered by their parent rows.
        struct Gone {
            OutlineItem* parent;
            bool selected;
            bool expanded;
        };
        std::vector<Gone> gone;
        // The row number moves on only when nothing was removed, since the next row slides up into
        // the freed place. The selected and expanded states are noted before the row goes.
        for (std::uint32_t row = 0; row < list.rowCount();) {
            OutlineItem* old = list.itemAt(row);
            if (!holdsItem(old)) {
                ++row;
                continue;
            }
            gone.push_back({old->parent(), old->isSelected(), old->isExpanded()});
            list.removeRow(row, true);
        }
        // A removed item needs nothing more. The history and search pages only lose rows here; a
        // changed item is put back on browse pages alone.
        if (removed || page.kind() != ExplorerPageKind::browse)
            continue;
        // A page on the item itself shows it again as its open root.
        if (list.rowCount() == 0 && !gone.empty() && !gone.front().parent) {
            addNodeAt(list, nullptr, makeNode(), 0);
            expandRow(list, list.itemAt(0));
            continue;
        }
        // A row under every open row of the item's parent, placed as the kind places it.
        std::vector<OutlineItem*> parents;
        // The parents are collected before any row is added, because adding and expanding shift
        // the row numbers this loop counts on.
        for (std::uint32_t row = 0; row < list.rowCount(); ++row) {
            OutlineItem* parent = list.itemAt(row);
            if (parent->isExpanded() && isParent(nodeOf(parent)))
                parents.push_back(parent);
        }
        for (OutlineItem* parent : parents) {
            ExplorerNode* node = makeNode();
            // A false answer means the item is not to be shown under this parent, and place has
            // then already deleted the node.
            if (!place(page, list, parent, node))
                continue;
            // The state is matched by parent, so an item listed under two open parents gets back
            // the state each of its rows had. Under a new parent, such as the module a unit moved
            // to, there is no record and the row stays closed and unselected.
            auto was = std::find_if(gone.begin(), gone.end(), [parent](const Gone& g) { return g.parent == parent; });
            if (was == gone.end())
                continue;
            // An open row stays open, its children read afresh.
            if (was->expanded)
                expandRow(list, list.findItemByObject(node));
            if (was->selected)
                list.selectObject(node, true);
        }
    }
}

void ModelExplorerWindow::onUnitChanged(ModuleUnit* unit, SourceModule*, bool removed)
{
    changeRows(
        static_cast<std::uint16_t>(ExplorerNodeKind::unit), unit, removed,
        [this, unit] { return new UnitNode(*this, unit); },
        [unit](const ExplorerNode* node) {
            // A unit that moved shows under its new module; a detached one nowhere.
            return unit->module() && node && node->kind() == ExplorerNodeKind::module && node->item() == unit->module();
        },
        [this, unit](ExplorerPage&, OutlineList& list, OutlineItem* parent, ExplorerNode* node) {
            // The place counts from 1 while the child position counts from 0: the third unit goes
            // to position 2, and a unit that is not found goes to the end. module() is set here,
            // because the parent test above accepts no row without it.
            const std::int32_t place = unit->module()->units().indexOf(unit);
            addNodeAt(list, parent, node, place > 0 ? static_cast<std::uint32_t>(place - 1) : OutlineList::npos);
            return true;
        });
}

void ModelExplorerWindow::onModuleChanged(SourceModule* module, bool removed)
{
    // A renamed module lands in its new alphabetical place, because its old row is removed and a
    // fresh node is sorted in by its present text. Classes and data types work the same way under
    // their own folders.
    changeRows(
        static_cast<std::uint16_t>(ExplorerNodeKind::module), module, removed,
        [this, module] { return new ModuleNode(*this, module); },
        [](const ExplorerNode* node) { return node && node->kind() == ExplorerNodeKind::modulesFolder; },
        [this](ExplorerPage&, OutlineList& list, OutlineItem* parent, ExplorerNode* node) {
            addNodeSorted(list, parent, node);
            return true;
        });
}

void ModelExplorerWindow::onClassChanged(ModelClass* modelClass, bool removed)
{
    changeRows(
        static_cast<std::uint16_t>(ExplorerNodeKind::modelClass), modelClass, removed,
        [this, modelClass] { return new ClassNode(*this, modelClass); },
        [](const ExplorerNode* node) { return node && node->kind() == ExplorerNodeKind::classesFolder; },
        [this](ExplorerPage&, OutlineList& list, OutlineItem* parent, ExplorerNode* node) {
            addNodeSorted(list, parent, node);
            return true;
        });
}

void ModelExplorerWindow::onMemberChanged(ClassMember* member, ModelClass* modelClass, bool removed)
{
    changeRows(
        static_cast<std::uint16_t>(ExplorerNodeKind::member), member, removed,
        [this, member] { return new MemberNode(*this, member); },
        [modelClass](const ExplorerNode* node) {
            return node && node->kind() == ExplorerNodeKind::modelClass && node->item() == modelClass;
        },
        [this, member, modelClass](ExplorerPage& page, OutlineList& list, OutlineItem* parent, ExplorerNode* node) {
            ItemList shown;
            // The position is worked out for each page with that page's view settings, so a member
            // can be shown on one page and filtered out on another. Without a class nothing is
            // collected and the member counts as not shown.
            if (modelClass)
                modelClass->collectMembers(shown, page.viewSettings(), true);
            const std::int32_t place = shown.indexOf(member);
            // The list merely borrows the class's members and lets go of them before it ends.
            shown.detachAll();
            // Place 0 means that the page's settings filter the member out, so no row is made.
            // Otherwise the fourth shown member goes to child position 3.
            if (place == 0) {
                delete node;
                return false;
            }
            addNodeAt(list, parent, node, static_cast<std::uint32_t>(place - 1));
            return true;
        });
}

void ModelExplorerWindow::onDataTypeChanged(DataTypeItem* dataType, bool removed)
{
    // Only an open data types folder gets the row back; a closed one reads its children when it is
    // next opened.
    changeRows(
        static_cast<std::uint16_t>(ExplorerNodeKind::dataType), dataType, removed,
        [this, dataType] { return new DataTypeNode(*this, dataType); },
        [](const ExplorerNode* node) { return node && node->kind() == ExplorerNodeKind::dataTypesFolder; },
        [this](ExplorerPage&, OutlineList& list, OutlineItem* parent, ExplorerNode* node) {
            addNodeSorted(list, parent, node);
            return true;
        });
}

}  // namespace modelyard
