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
#include <memory>
#include <vector>

namespace modelyard {

class DiagramArranger;
class DiagramView;
class KitOutputDevice;
class KitWindow;
class ModelClass;
class RelationListWindow;
class TextTable;
class ViewDefinition;

// The last layer of the document. It owns the windows that show the document:
// the diagram windows in opening order, the table of model explorers (slots may
// be empty) and the single model browser, find and relation windows.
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
    // with access 1, when the user may change it. In ModelBuilding.cpp.
    void linkNamedBaseClass(ModelClass* modelClass, const char* baseName, std::uint8_t flag) override;

    // The class graph of a view, in ProjectDocument-classGraph.cpp. Built from the
    // classes the view shows, sized and arranged on the device, and shifted so that
    // it starts at 0 on both axes.
    void buildGraph(DiagramArranger& graph, DiagramView& view, KitOutputDevice& device);
    // A new graph for the view; its current node, marks and chosen member rows stay on
    // the same model items as far as they are still shown.
    void relayoutGraph(DiagramView& view, KitOutputDevice& device);
    void drawGraph(KitOutputDevice& device, DiagramArranger& graph, const Rect16& visible, const DiagramView* view);
    void printGraph(KitOutputDevice& device, DiagramArranger& graph, bool printMembers, bool topDown,
                    const DiagramView* view);
    void drawGraphOutline(KitOutputDevice& device, DiagramArranger& graph);

    // A class joined the document: it is listed, every view definition takes it (the
    // given one even when it refuses classes), the members of other classes whose named
    // type starts with its name refer to it, and the views and explorers hear of it.
    void classAdded(ModelClass* modelClass, ObjectBase* view) override;

    // New classes from a list of names, in ClassCreation.cpp. A name that is a class
    // already is reported (text 969) and skipped; each new class goes into the
    // window's view definition (or only the document) and every view that takes it.
    static constexpr std::uint32_t classExistsText = 969;
    // The name prompt asks for the names.
    void addClassesByName(DiagramView& window);
    void addClassesByNameToDocument(DiagramView& window);
    // The new-classes dialog asks for the names and the links' flag and access; each
    // new class derives from the class, or becomes its base. Only in a class graph
    // view; true when a class was made.
    bool addDerivedClassesByName(DiagramView& window, ModelClass* modelClass);
    bool addBaseClassesByName(DiagramView& window, ModelClass* modelClass);
    // The names last typed, placed at the point snapped to the grid, or only made.
    bool addClassesFromNameListAt(DiagramView& window, Point16 point);
    bool addClassesFromNameList(DiagramView& window);
    // The view list dialog; the window shows the view definition chosen.
    void chooseViewDefinition(DiagramView& window);

    // The dialogs that diagram windows open over the document, in DocumentSelections.cpp.
    // Settings given to many classes at once (command 749), and owner groups given to
    // many items (766); the window is the parent, the view gives the marked classes.
    void chooseClassesAndModules(KitWindow* parent, DiagramView& view);
    void markedObjectsDialog(KitWindow* parent, DiagramView& view);
    // The statistics, in ModelStatistics.cpp. The view is needed for scopes 1 (it
    // shows a view definition) and 2; without it, collecting is a failed check and
    // counts nothing (false).
    bool collectStatistics(ModelStatistics& statistics, StatisticsScope scope, DiagramView* view);
    // 25 rows of 4 columns: a caption row, then a row per id of statisticsRowIds.
    static std::unique_ptr<TextTable> statisticsTable(const ModelStatistics& statistics);
    // Collects, and shows the table in the statistics dialog over the owner.
    void showMemberStatistics(KitWindow* owner, StatisticsScope scope, DiagramView* view);

    // The save-changes prompt, the save, the window layout (when asked to remember
    // it), then the windows and the document itself go. False when the user
    // refused: the document stays open and unchanged.
    bool close(bool rememberLayout);
    // Save: in place when the document has a usable name, an open file and is not
    // read-only, else as Save As. The window layout follows, also after a failed save.
    bool saveCommand(KitWindow* active);
    // Save As: the user chooses the file; the document then names it.
    bool saveAsCommand(KitWindow* active);

private:
    // Not the name of a new document, and not empty.
    bool hasUsableName();
    bool mayRefresh() const { return viewUpdates_ != 0 && !isClosing(); }
    // The path the user chooses in the save dialog; empty when he cancelled.
    DynString chooseSavePath(KitWindow* owner);
    // The name-list rule: each new class, made, added and shown; `made` runs for each.
    template <class Made>
    bool createClassesByName(const char* names, ViewDefinition* view, std::int32_t helpId, Made&& made);
    bool addLinkedClassesByName(DiagramView& window, ModelClass* modelClass, bool derivedMode);

    ItemList windows_;
    std::vector<ProjectDocumentWindow*> modelExplorers_;
    // Owned; a window the user closes leaves before it is deleted.
    RelationListWindow* relationWindow_ = nullptr;
    std::uint8_t viewUpdates_ = 1;
    std::unique_ptr<ProjectDocumentWindow> modelBrowser_;
    std::unique_ptr<ProjectDocumentWindow> findWindow_;
    KitString reportChoiceA_;
    KitString reportChoiceB_;
};

}  // namespace modelyard
