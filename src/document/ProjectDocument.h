#pragma once
// ProjectDocument: the document the application makes, opens, saves and closes,
// with the windows that show it and the notices that refresh them.

#include "document/ModelDocument.h"
#include "document/ModelStatistics.h"
#include "document/ProjectDocumentWindow.h"
#include "foundation/ItemList.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace modelyard {

class ClassMember;
class DataTypeItem;
class DiagramArranger;
struct GraphPlacement;
class GraphEdge;
class GraphNode;
class ModuleUnit;
class SourceModule;
class DiagramView;
class KitOutputDevice;
class KitWindow;
class ModelClass;
class RelationListWindow;
class TextTable;
class ViewDefinition;
class WindowBase;

// The last layer of the document. It owns the windows that show the document:
// the diagram windows in opening order, the table of model explorers (slots may
// be empty) and the single model browser, find and relation windows.
// Whether a header (an extension starting with h) follows a source (c) in the list.
bool headersFollowSources(const std::vector<DynString>& files);
// When headers follow sources, the user is asked (1650) whether the headers are to
// be read first; on yes they move before the others, each group in its order.
void orderHeadersFirst(std::vector<DynString>& files, KitWindow* owner);

class ProjectDocument : public ModelDocument {
public:
    // A new document: its title and file name are the name of a new document.
    ProjectDocument();
    // Marks the document closing first, so that no notice refreshes a window while
    // the windows and the model go.
    ~ProjectDocument() override;

    // The diagram windows; owned. A window that closes on its own detaches first.
    ItemList& windows() { return windows_; }
    void addWindow(ProjectDocumentWindow* window);
    void detachWindow(ProjectDocumentWindow* window);
    const std::vector<ProjectDocumentWindow*>& modelExplorers() const { return modelExplorers_; }
    // Takes the first empty slot, or a new one at the end; owned.
    void addModelExplorer(ProjectDocumentWindow* window);
    ProjectDocumentWindow* modelBrowser() const { return modelBrowser_.get(); }
    void setModelBrowser(std::unique_ptr<ProjectDocumentWindow> window) { modelBrowser_ = std::move(window); }
    // The one relation window, made over the window when there is none yet, then
    // shown and brought to the front.
    void showRelationWindow(KitWindow* window);
    RelationListWindow* relationWindow() const { return relationWindow_; }
    // The relation window is going: the next show makes a new one.
    void forgetRelationWindow() { relationWindow_ = nullptr; }

    // Opening items and the single browsing windows, in OpenItem.cpp.
    // Opens what shows the unit's item: a class (and the class of a member, code
    // item or member's data type) in an entity view scrolled to it, a text of a
    // module in the editor on the module's file.
    void openItem(ModuleUnit& unit);
    // The one find window; owned.
    ProjectDocumentWindow* findWindow() const { return findWindow_.get(); }
    void setFindWindow(std::unique_ptr<ProjectDocumentWindow> window) { findWindow_ = std::move(window); }
    // The window is going: the document holds it no longer (nothing for another).
    void forgetFindWindow(ProjectDocumentWindow* window);
    void forgetModelBrowser(ProjectDocumentWindow* window);
    // Takes out of the list (without deleting) every class nested, at any depth, in
    // another class of the list.
    void keepOutermostClasses(ItemList& classes);

    // The entries last chosen in the two selection lists of the report output.
    KitString& reportChoiceA() { return reportChoiceA_; }
    KitString& reportChoiceB() { return reportChoiceB_; }

    // While off, change notices refresh no window; switching on refreshes every one.
    void setViewUpdates(bool on) override;
    bool viewUpdatesOn() const { return viewUpdates_ != 0; }
    // Every diagram window, except one that lists only the classes of its view
    // definition when that holds neither of the classes given, and the relation window.
    void updateViews(int mode, ModelClass* classA, ObjectBase* classB) override;
    // Every diagram window rebuilt, as after the document got a new file name.
    void rebuildAllWindows();
    // The class leaves every view definition of the document and of its windows.
    void removeClassFromViews(ModelClass* modelClass);

    // The class of the base name (the global-scope prefix dropped; made, not generated,
    // in the analysis module when missing) becomes a base class of the given class,
    // with access 1, when the user may change it. In ProjectDocument-links.cpp.
    void addBaseClassByName(ModelClass* modelClass, const char* baseName, std::uint8_t flag) override;

    // The class graph of a view, in ProjectDocument-classGraph.cpp. Built from the
    // classes the view shows, sized and arranged on the device, and shifted so that
    // it starts at 0 on both axes.
    void buildGraph(DiagramArranger& graph, DiagramView& view, KitOutputDevice& device);
    // A new graph for the view; its current node, marks and chosen member rows stay on
    // the same model items as far as they are still shown.
    void relayoutGraph(DiagramView& view, KitOutputDevice& device);
    void drawGraph(KitOutputDevice& device, DiagramArranger& graph, const GraphPlacement& placement,
                   const DiagramView* view);
    void printGraph(KitOutputDevice& device, DiagramArranger& graph, bool printMembers, bool topDown,
                    const DiagramView* view);
    void drawGraphOutline(KitOutputDevice& device, DiagramArranger& graph, const GraphPlacement& placement);

    // A class joined the document: it is listed, every view definition takes it (the
    // given one even when it refuses classes), the members of other classes whose named
    // type starts with its name refer to it, and the views and explorers hear of it.
    void classAdded(ModelClass* modelClass, ObjectBase* view) override;
    // The same for classes that joined one after the other, in one walk over the
    // model: a member that the first of them takes is the first's, as when each had
    // been added on its own.
    void classesAdded(const std::vector<ModelClass*>& added, ObjectBase* view);

    // New classes from a list of names, in ClassCreation.cpp. A name that is a class
    // already is reported (text 969, with the help id) and skipped; each new class
    // goes into the view definition (none: only the document) and every view that
    // takes it, and is shown; `made` runs for each. True when a class was made.
    static constexpr std::uint32_t classExistsText = 969;
    bool createClassesByName(const char* names, ViewDefinition* view, std::int32_t helpId,
                             const std::function<void(ModelClass*)>& made);
    // The names last typed, placed at the point snapped to the grid, or only made.
    bool addClassesFromNameListAt(DiagramView& window, Point16 point);
    bool addClassesFromNameList(DiagramView& window);

    // Change notices, in ProjectDocument-notices.cpp: each reaches the model explorers
    // of the table in slot order, and none is sent while the document closes.
    void notifyUnitChanged(ModuleUnit* unit, SourceModule* module, bool removed) override;
    void notifyModuleChanged(SourceModule* module, bool removed) override;
    // The views are refreshed for the class afterwards.
    void notifyClassChanged(ModelClass* modelClass, bool removed);
    void notifyMemberChanged(ClassMember* member, ModelClass* modelClass, bool removed);
    // The class list window fills its list again first.
    void notifyDataTypeChanged(DataTypeItem* dataType, bool removed);
    // The model items' calls, through the notices above.
    void notifyClassChange(ModelClass* modelClass, bool goes) override;
    void notifyMemberViews(ModelClass* modelClass, ClassMember* member, bool goes) override;
    void updateAllViews(ObjectBase* item, bool goes) override;
    // Every diagram window one of whose classes lists its members: the document's
    // classes for a window that shows all or applies its view, else its view's.
    void refreshWindowsForDisplayedClasses(int mode);
    // The class graph views whose picture may list the member.
    void refreshGraphViewsForMember(int mode, ClassMember* member);
    // The document's name, and the view definition's when the view applies one, as
    // the title of the view's window.
    void setWindowTitle(WindowBase& window, const DiagramView& view);
    static constexpr std::uint32_t windowTitleText = 1027;

    // Whether the lower class lies below the upper one: it is the upper one, derives
    // from it, or they nest. The walk follows at most as many links in a row as the
    // document has classes, so that a cycle from a damaged file ends.
    bool isBaseOf(ModelClass* upper, ModelClass* lower) override;
    // With skipOwnNested, a class nested in the upper one does not count as below it.
    bool isBaseOf(ModelClass* upper, ModelClass* lower, bool skipOwnNested);
    // The marked class boxes of the window's graph.
    int countMarkedItems(DiagramView& window);
    // The node goes from the graph with its edges and links.
    void removeGraphEdge(DiagramView& window, GraphNode* node);
    // The marked classes of the window, with the classes nested in them, the links
    // and relations among them, onto the clipboard; false when nothing was copied.
    bool copySelection(DiagramView& window);
    // The classes on the clipboard into the document and the window's view definition;
    // every view is refreshed after a paste.
    bool pasteIntoWindow(DiagramView& window);

    // Link and code item dialogs, in ProjectDocument-links.cpp. The editor of the
    // inheritance link an edge between two class boxes stands for, over the window;
    // false when the edge's derived class has no link to its base.
    bool editBaseClassLink(KitWindow* window, GraphEdge* edge);
    // The modules dialog of the code item a node stands for; false for any other node.
    bool chooseCodeItemModules(KitWindow* window, GraphNode* node);

    // Files changed outside the program, in ProjectDocument-sources.cpp. The files of
    // the modules (the default module aside) that are newer on disk than the time
    // stored when they were last written or read, in module order.
    std::vector<DynString> changedModuleFiles();
    // While the check is on, and once at a time: when files changed, the user is
    // asked whether to read them again; the files he agreed to, else none.
    std::vector<DynString> checkChangedModuleFiles();
    // The full paths of the modules that are generated (neither excluded nor the
    // default module), in module order; a module's path counts from the document's
    // folder.
    std::vector<DynString> generatedModuleFiles();
    // The module's stored path, counted from the document's folder when relative.
    DynString resolvedModulePath(const SourceModule& module);
    // Command 699 (and the drop of source files): the collection dialog over the
    // owner, starting with the preset paths (none: empty); after OK the headers may
    // be put first and the files are analysed with the clock frozen, and the
    // document is modified. Nothing happens after Cancel.
    void collectSourceFiles(KitWindow* owner, const std::vector<DynString>* preset);
    // Command 9031: the changed module files, when there are any, in the collection
    // dialog over the main window.
    void reanalyseChangedSources();
    // The same after the check's question, once at a time; nothing while the document's
    // confirmation option (753, stored with the window layout) is off.
    void offerChangedSources();
    // The statistics, in ModelStatistics.cpp. The view is needed for scopes 1 (it
    // shows a view definition) and 2; without it, collecting is a failed check and
    // counts nothing (false).
    bool collectStatistics(ModelStatistics& statistics, StatisticsScope scope, DiagramView* view);
    // 25 rows of 4 columns: a caption row, then a row per id of statisticsRowIds.
    static std::unique_ptr<TextTable> statisticsTable(const ModelStatistics& statistics);

    // The save-changes prompt, the save, the window layout (when asked to remember
    // it), then the windows and the document itself go. False when the user
    // refused: the document stays open and unchanged.
    bool close(bool rememberLayout);
    // Save: in place when the document has a usable name, an open file and is not
    // read-only, else as Save As. The window layout follows, also after a failed save.
    bool saveCommand(KitWindow* active);
    // Save As: the user chooses the file; the document then names it.
    bool saveAsCommand(KitWindow* active);

    // A file of the document in an editor window, in DocumentEditorFiles.cpp;
    // relative paths in the document folder: 742 the template text file (pathTextA),
    // then generation paths A, C and E. An empty path shows an error box with its
    // help id. While option 753 is on a numbered copy of the file is kept first.
    static constexpr std::uint32_t noTemplateFileText = 1138;
    static constexpr std::int32_t noTemplateFileHelp = 3143;
    static constexpr std::uint32_t noGenerationPathText = 1304;
    static constexpr std::int32_t noPathAHelp = 3137;
    static constexpr std::int32_t noPathCHelp = 3139;
    static constexpr std::int32_t noPathEHelp = 3141;
    void editTemplateTextFile(KitWindow* window);
    void editTemplateFileA(KitWindow* window);
    void editTemplateFileC(KitWindow* window);
    void editTemplateFileE(KitWindow* window);

private:
    // Not the name of a new document, and not empty.
    bool hasUsableName();
    bool mayRefresh() const { return viewUpdates_ != 0 && !isClosing(); }
    // The path the user chooses in the save dialog; empty when he cancelled.
    DynString chooseSavePath(KitWindow* owner);
    void openFileInEditor(KitWindow* window, const char* path, std::uint32_t errorText, std::int32_t helpId);

    ItemList windows_;
    std::vector<ProjectDocumentWindow*> modelExplorers_;
    // Owned; a window the user closes leaves before it is deleted.
    RelationListWindow* relationWindow_ = nullptr;
    std::uint8_t viewUpdates_ = 1;
    std::unique_ptr<ProjectDocumentWindow> modelBrowser_;
    std::unique_ptr<ProjectDocumentWindow> findWindow_;
    KitString reportChoiceA_;
    KitString reportChoiceB_;
    std::uint8_t checkingFiles_ = 0;
};

}  // namespace modelyard
