#pragma once
// ModelExplorerWindow: a project document's model as tab pages of trees, with an
// editor for the declaration text of the chosen row.

#include "document/ModelExplorer.h"
#include "kit/KitAccelerator.h"
#include "kit/KitSplitter.h"
#include "ui/FormKeyRouter.h"
#include "ui/TabControl.h"
#include "ui/WindowBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

enum class ExplorerNodeKind : std::uint16_t;
class ExplorerHistoryPage;
class ExplorerNode;
class ExplorerPage;
class ExplorerSearchPage;
class OutlineItem;
class OutlineList;
class ProjectDocument;
struct ExplorerSearchScope;

// The history page is always the first page and cannot be closed from its menu, so
// the window always has a page. The document tells every explorer of each change of
// a unit, module, class, member or data type; each page that shows a row for the item
// loses it (with the rows below), and a browse page gets a row of a changed item back
// in its place. The window goes with its document, or when the user closes it.
class ModelExplorerWindow : public WindowBase, public ModelExplorer {
public:
    static constexpr std::uint32_t titleText = 11016;
    static constexpr const char* titleSeparator = " - ";
    static constexpr std::uint32_t browseTabText = 11013;
    static constexpr std::uint32_t historyTabText = 11014;
    static constexpr std::uint32_t searchTabText = 11015;
    static constexpr std::uint32_t browseListHelp = 11028;
    static constexpr std::uint32_t searchListHelp = 11029;
    static constexpr std::uint32_t historyListHelp = 11030;
    static constexpr std::uint32_t splitterHelp = 1648;
    static constexpr std::int32_t windowHelpId = 130;
    static constexpr std::uint16_t iconId = 8900;
    // Alt+1 to Alt+9 choose the page of that number.
    static constexpr std::uint16_t pageKeyCount = 9;
    static constexpr std::int16_t tabHeight = 16;

    // Two pages, the history page (1) and a browse page on the document (2), current;
    // placed as stored and shown. The caller puts it into the document's list.
    explicit ModelExplorerWindow(ProjectDocument& document);
    ~ModelExplorerWindow() override;
    ModelExplorerWindow(const ModelExplorerWindow&) = delete;
    ModelExplorerWindow& operator=(const ModelExplorerWindow&) = delete;

    // Pages. A browse page shows the node (taken) or, without one, the document.
    ExplorerPage* openBrowsePage(ExplorerNode* node);
    ExplorerHistoryPage* openHistoryPage();
    ExplorerSearchPage* openSearchPage();
    // Its rows, tab and controls go; the history page becomes current.
    void closePage(ExplorerPage* page);
    std::uint16_t freePageNumber() const;
    ExplorerPage* currentPage() const { return currentPage_; }
    ExplorerHistoryPage* historyPage() const { return historyPage_; }
    const std::vector<std::unique_ptr<ExplorerPage>>& pages() const { return pages_; }
    // The page whose list it is, or none.
    ExplorerPage* pageOfList(const KitWindow* list) const;
    // Alt+n: the page numbered n becomes current.
    void choosePage(std::uint16_t number);
    // The display options of the current page, then its open class rows again.
    void refreshClassRows();
    // The search dialog on the whole model, then a search page.
    void openFilterDialog();
    void runFilterDialog(const ExplorerSearchScope& scope);

    // Rows: as the parent's last child, after n of the parent's rows, or in text order.
    void addNodeLast(OutlineList& list, OutlineItem* parent, ExplorerNode* node);
    void addNodeAt(OutlineList& list, OutlineItem* parent, ExplorerNode* node, std::uint32_t n);
    void addNodeSorted(OutlineList& list, OutlineItem* parent, ExplorerNode* node);
    // Many nodes (taken) as the parent's last children in one pass: in the order
    // given, or in text order as addNodeSorted would place them one by one. The
    // sorted form answers the rows made, in display order.
    void addNodesLast(OutlineList& list, OutlineItem* parent, const std::vector<ExplorerNode*>& nodes);
    std::vector<OutlineItem*> addNodesSorted(OutlineList& list, OutlineItem* parent, std::vector<ExplorerNode*> nodes);
    // The node's row opened: its children read from the model afresh.
    void expandRow(OutlineList& list, OutlineItem* row);
    // Every row below it goes with its node.
    void collapseRow(ExplorerPage& page, OutlineItem* row);
    // A node goes: no page keeps it as the node its editor shows.
    void forgetNode(const ExplorerNode* node);

    // The page handlers, acting on the current page.
    void applyEdit();
    void resetEdit();
    // The chosen row's node to the page's editor; a pending edit is given to the
    // node first when the user moved the row.
    void showChosenRow(ExplorerPage* page);

    // The document's notices.
    void onUnitChanged(ModuleUnit* unit, SourceModule* module, bool removed) override;
    void onModuleChanged(SourceModule* module, bool removed) override;
    void onClassChanged(ModelClass* modelClass, bool removed) override;
    void onMemberChanged(ClassMember* member, ModelClass* modelClass, bool removed) override;
    void onDataTypeChanged(DataTypeItem* dataType, bool removed) override;

    ProjectDocument* document() const { return document_; }
    KitSplitter& splitter() { return splitter_; }
    TabControl& tabControl() { return tabControl_; }
    const FormKeyRouter& keyRouter() const { return keyRouter_; }
    KitAccelerator& pageKeys() { return pageKeys_; }

    KitString profileName() const override;
    DocumentBase* shownDocument() const override;
    // Hides the window and leaves the document at once; the window goes once the
    // close request is over.
    bool close() override;
    void onActivate() override;
    void onDeactivate() override;
    void onResize() override;

    std::int32_t layoutKind() const override { return -1; }
    const KitTopWindow& frame() const override { return *this; }
    void refresh(int) override {}
    void updateTitle() override;
    void writeLayout(WindowLayoutWriter&) const override {}

private:
    // Shared steps of making a page; the page is taken.
    void addPage(ExplorerPage* page, std::uint32_t tabText, std::uint32_t listHelp);
    void makeCurrent(ExplorerPage* page);
    ExplorerNode* makeRootNode(ExplorerNodeKind kind);
    // The root opened, and the layout once there was one.
    void finishPage(ExplorerPage& page);
    long onPageKey(KitAcceleratorEvent* event);
    long onTabChanged(TabControl*);
    long onSplitterMoved(KitSplitter*);
    long onRowChanged(OutlineList* list);
    long onRowOpen(OutlineList*);
    long onContextMenu(OutlineList*);
    long onApply(KitButton*);
    long onReset(KitButton*);

    // One change notice over every page: the rows of the item go, and on browse
    // pages a changed item's rows come back in their place; a changed item without a
    // row gets one under each open row of its parent.
    template <class MakeNode, class IsParent, class Place>
    void changeRows(std::uint16_t kind, const ObjectBase* item, bool removed, MakeNode&& makeNode,
                    IsParent&& isParent, Place&& place);

    std::vector<std::unique_ptr<ExplorerPage>> pages_;
    KitAccelerator pageKeys_;
    ExplorerPage* currentPage_ = nullptr;
    KitSplitter splitter_;
    ProjectDocument* document_;
    FormKeyRouter keyRouter_;
    std::uint8_t layoutPending_ = 1;
    std::uint8_t inLayout_ = 0;
    TabControl tabControl_;
    ExplorerHistoryPage* historyPage_ = nullptr;
    bool closing_ = false;
};

// Command 9111: a new explorer on the document, in its explorer list.
ModelExplorerWindow* openModelExplorer(ProjectDocument& document);

}  // namespace modelyard
