#pragma once
// ViewManagerWindow: the modeless window of a document's views (layout 8968).

#include "dialogs/layouts/ViewManagerWindowLayout.h"

#include <cstdint>

namespace modelyard {

class ProjectDocument;
class ViewDefinition;

// One row per view of the document in name order, the view as the row's data. New
// makes a view (text 1132, then with a counter) and opens its dialog; Open, a double
// click or Return opens the one selected view's dialog; Delete asks, then deletes the
// selected views; Find asks for a class name and selects the views that show the
// class. A view the user may not change is never deleted: the request says why and
// deletes nothing. One selected row can be dragged as the view's name.
//
// The document keeps the window; closing hides it and deletes it later, and it leaves
// the document.
class ViewManagerWindow final : public ViewManagerWindowLayout {
public:
    static constexpr std::uint32_t newNameText = 1132;
    static constexpr std::uint32_t deleteOneText = 2098;
    static constexpr std::uint32_t deleteSeveralText = 2099;
    static constexpr std::int32_t deleteHelp = 3081;
    static constexpr std::uint32_t mayNotChangeText = 2054;
    static constexpr std::int32_t mayNotChangeHelp = deleteHelp;
    static constexpr std::uint32_t noViewsText = 1096;
    static constexpr std::int32_t noViewsHelp = 3221;

    ViewManagerWindow(KitWindow* parent, ProjectDocument& document);
    ~ViewManagerWindow() override;

    // The rows again from the document's views; the buttons follow.
    void refill();
    bool close() override;
    // The latest change among the document's views.
    std::int32_t changeLevel() const override;
    void changed() override { refill(); }
    // Views changed elsewhere are listed again when the user turns to the window.
    void onActivate() override;

    ProjectDocument* document() const { return document_; }
    EditableItemList& list() { return editableList601; }

private:
    void enableButtons();
    ViewDefinition* singleSelected() const;

    long onSelection(ItemListControl*);
    long onNew(void*);
    long onOpen(void*);
    long onDelete(void*);
    long onFind(KitButton*);
    long onClose(KitButton*);
    long onDragStart(EditableItemList* list);

    // Null once the window has left the document.
    ProjectDocument* document_;
};

// The document's one view manager: made over the parent when there is none, then
// shown and raised.
ViewManagerWindow* showViewManagerWindow(KitWindow* parent, ProjectDocument& document);

// Takes the view out of the document and deletes it; the diagram windows that show
// it show every class again.
void deleteView(ProjectDocument& document, ViewDefinition* view);

}  // namespace modelyard
