#pragma once
// DataTypeListWindow: the modeless window of a document's free data types (layout 257).

#include "dialogs/layouts/DataTypeListWindowLayout.h"
#include "document/ModelExplorer.h"

#include <cstdint>

namespace modelyard {

class ItemList;
class MemoryArchive;
class ProjectDocument;

// One row per free data type of the document, in the document's order, the data type
// as the row's data. Its buttons make a new data type, edit, cut, copy, paste and
// delete the selected ones; the rows can be dragged to other windows (a move takes
// them out of this document), and data types dropped on the list join the document.
// Data types the user may not change are never deleted, cut or moved away: such a
// request shows why and changes nothing. Rows dropped back on the list they came
// from are refused.
//
// The document keeps the window (its list window slot) and refreshes it with every
// data type notice; closing hides it and deletes it later, and it leaves the document.
class DataTypeListWindow final : public DataTypeListWindowLayout, public ItemListWindow {
public:
    static constexpr std::uint32_t noSelectionText = 984;
    static constexpr std::int32_t editNoSelectionHelp = 3027;
    static constexpr std::int32_t deleteNoSelectionHelp = 3025;
    static constexpr std::uint32_t deleteOneText = 985;
    static constexpr std::uint32_t deleteSeveralText = 2095;
    static constexpr std::int32_t deleteHelp = 3026;
    static constexpr std::uint32_t mayNotChangeText = 2054;
    static constexpr std::int32_t mayNotChangeHelp = deleteHelp;

    DataTypeListWindow(KitWindow* parent, ProjectDocument& document);
    ~DataTypeListWindow() override;

    // The rows again from the document's free data types; the buttons follow.
    void refill();
    // Once at the end of an operation of the window's own, however many notices came.
    void refreshList() override;
    bool close() override;
    // The latest change among the listed data types.
    std::int32_t changeLevel() const override;
    void changed() override { refill(); }
    // The user turning to the window: the data types changed elsewhere are listed,
    // and Paste follows what the clipboard holds now.
    void onActivate() override;

    ProjectDocument* document() const { return document_; }
    EditableItemList& list() { return editableList515; }

private:
    // The enabling rule; after a change of the selection the edit button also
    // follows the rights.
    void enableButtons(bool selectionChanged);
    // The selected data types, the last selected first.
    void collectSelected(ItemList& dataTypes);
    // False, after telling the user, when one of them may not be changed.
    bool mayChangeAll(ItemList& dataTypes, bool tell);
    // Deletes those still in the document; the document is modified.
    void deleteDataTypes(ItemList& dataTypes);
    bool copySelected(ItemList& dataTypes);
    // The pasted data types are listed once all are in.
    bool paste(MemoryArchive& archive, std::int32_t dropAction);

    long onSelection(ItemListControl*);
    long onNew(KitButton*);
    long onEdit(void*);
    long onDelete(KitButton*);
    long onCopy(KitButton*);
    long onCut(KitButton*);
    long onPaste(KitButton*);
    long onOk(KitButton*);
    long onDragStart(EditableItemList* list);
    long onDropQuery(EditableItemList* list);
    long onDrop(EditableItemList* list);

    // Null once the window has left the document.
    ProjectDocument* document_;
    // While rows of this list are being dragged.
    bool dragging_ = false;
    // While the window makes, deletes or pastes data types, each of which tells the
    // document.
    bool holdRefill_ = false;
};

// The document's one data type list window: made over the parent when there is none,
// then shown and raised.
DataTypeListWindow* showDataTypeListWindow(KitWindow* parent, ProjectDocument& document);

}  // namespace modelyard
