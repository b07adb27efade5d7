#pragma once
// ViewDefinitionDialog: the modeless dialog of one view: its name, description and the
// classes it shows (layout 8972).

#include "dialogs/layouts/ViewDefinitionDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ModelClass;
class ViewDefinition;

// The document's classes stand in two lists by qualified name: those the view shows
// (8969) and the others (603). The buttons, double clicks and drags between the lists
// move classes from one to the other; class names dropped on the view's list from
// another window join it when the document has such a class. OK closes the larger
// editor, applies and closes; nothing reaches the view before OK. A view the user may
// not change is only shown: every input is disabled, the lists take no drop, and OK
// stays disabled.
//
// The view keeps the dialog (ViewDefinition::openDialog) and deletes it when it goes;
// closing hides the dialog, deletes it later and lets go of the view.
class ViewDefinitionDialog final : public ViewDefinitionDialogLayout {
public:
    static constexpr std::uint32_t nameTakenText = 962;
    static constexpr std::int32_t nameTakenHelp = 3082;
    static constexpr std::int32_t descriptionPlaceholders = 4;

    ViewDefinitionDialog(KitWindow* parent, ViewDefinition& view);
    ~ViewDefinitionDialog() override;

    // Writes the controls into the view; false, after an error box, when another view
    // has the name (nothing is written then), and for a view the user may not change.
    bool apply();
    bool close() override;
    std::int32_t changeLevel() const override;
    // The view changed elsewhere: the controls show it again.
    void changed() override;
    void onActivate() override;

    ViewDefinition* view() const { return view_; }
    EditableItemList& otherClasses() { return editableList603; }
    EditableItemList& viewClasses() { return editableList8969; }

private:
    void fill();
    void fillClassLists();
    void enableMoveButtons();
    // The class's row joins the list in qualified-name order unless it is there.
    void insertClass(EditableItemList& list, ModelClass* modelClass);
    // The selected rows, or all, of one list go to the other.
    void moveSelected(EditableItemList& from, EditableItemList& to);
    void moveAll(EditableItemList& from, EditableItemList& to);
    bool dragRows(EditableItemList& list, bool fromView);
    void forgetView();

    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onInputChanged(void*);
    long onSelection(ItemListControl*);
    long onAddAll(KitButton*);
    long onAdd(void*);
    long onRemove(void*);
    long onRemoveAll(KitButton*);
    long onDragOther(EditableItemList*);
    long onDragView(EditableItemList*);
    long onDropQuery(EditableItemList*);
    long onDropOther(EditableItemList*);
    long onDropView(EditableItemList*);

    ViewDefinition* view_;
};

}  // namespace modelyard
