#pragma once
// ClassBrowserPanel: the classes of a diagram view listed by name beside it, their
// selection kept in step with the marks of the view's class boxes.

#include "kit/KitWindow.h"
#include "ui/EditableItemList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class DiagramWindow;
class KitPopupMenu;
class ModelClass;
class ProjectDocument;
class ViewDefinition;

// Lists the classes of the view's definition, or all classes of the document (when
// the view shows none, or on the user's choice), sorted by qualified name without
// regard to case. Selecting rows marks the classes' nodes in the view, without a
// notice back; the view mirrors its marks into the rows, which raises no selection
// event. Class names are dragged out, and view names and class names dropped in.
class ClassBrowserPanel : public KitWindow {
public:
    static constexpr std::uint32_t windowStyle = 6;
    static constexpr std::uint32_t listStyle = 1;

    ClassBrowserPanel(DiagramWindow& view, ProjectDocument* document);

    EditableItemList& list() { return list_; }
    DiagramWindow& view() const { return view_; }
    ProjectDocument* document() const { return document_; }
    // Keeps the document and fills the list anew.
    void setDocument(ProjectDocument* document);
    bool showsAllClasses() const { return showAllClasses_ != 0; }
    void updateTitle();

    void fillClassBrowser();
    // 0 when either is none; otherwise the qualified names compared without regard
    // to case.
    static std::int32_t compareClassNames(const void* a, const void* b, void* arguments);
    // The row of the class takes the flag and is repainted.
    void setClassSelected(const ModelClass* modelClass, bool selected);

    // True for the panel's own commands, also when nothing was selected; others go
    // to the view. Nothing (false) while the application is busy.
    bool onClassBrowserCommand(std::uint16_t id);
    // The context menu for the rows selected now, built but not run.
    std::unique_ptr<KitPopupMenu> buildContextMenu();

    void onResize() override;
    // Closing it takes the panel out of the view's side column.
    bool onCloseRequest() override;

private:
    long onSelectionChanged(ItemListControl* list);
    long onDoubleClick(ItemListControl* list);
    long showContextMenu(ItemListControl* list);
    long onDragStart(EditableItemList* list);
    long queryListDrop(EditableItemList* list);
    long onListDrop(EditableItemList* list);
    // The selected rows' classes that are still listed by the document or the
    // definition: a class deleted since the last fill is left out.
    std::vector<ModelClass*> selectedClasses();
    // The first selected row's class opens its class window.
    void openFirstClassWindow();
    // The definition's views and panels learn that its classes changed.
    void definitionChanged();

    EditableItemList list_;
    ProjectDocument* document_;
    DiagramWindow& view_;
    std::uint8_t showAllClasses_ = 0;
};

}  // namespace modelyard
