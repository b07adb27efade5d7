#pragma once
// SelectedMembersDialog: gives several members of one class the same settings in one
// step (layout 275).

#include "dialogs/layouts/SelectedMembersDialogLayout.h"
#include "foundation/DynString.h"
#include "foundation/ItemList.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;
class ModelClass;

// Edits the members the caller hands over, of which those the user may not change are
// left out. Each field shows the value the members share and stays empty (the box
// mixed) where they differ; OK gives every member each field that holds a value, and a
// length of 0 or no number is no value. Cancel changes nothing. The members belong to
// the caller: the dialog only lists them.
class SelectedMembersDialog final : public SelectedMembersDialogLayout {
public:
    static constexpr std::uint32_t moduleLockedText = 1576;
    static constexpr std::int32_t moduleLockedHelp = 3012;
    // The modules a member may be given.
    static constexpr std::int32_t moduleChoiceMask = 7;

    SelectedMembersDialog(KitWindow* parent, ItemList& members, ModelClass& modelClass);
    ~SelectedMembersDialog() override;

    // Writes the chosen values into the members; false, after an error box, when the
    // chosen module may not be changed (nothing is written then).
    bool apply();
    // The members being edited (borrowed).
    const ItemList& members() const { return members_; }

private:
    void fill();
    void fillTypeChoices(DocumentBase& document);
    void takeCommonValues();

    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onDataTypes(KitButton*);
    long onInputChanged(void*);

    ItemList members_;  // not owning
    ModelClass* class_;
    // What the members share, each with whether they share it.
    bool staticChosen_ = false;
    bool staticValue_ = false;
    bool typeChosen_ = false;
    DynString typeValue_;
    bool visibilityChosen_ = false;
    std::int32_t visibilityValue_ = 0;
    bool lengthChosen_ = false;
    std::int32_t lengthValue_ = 0;
    bool multiplicityChosen_ = false;
    DynString multiplicityValue_;
    bool initialValueChosen_ = false;
    DynString initialValueValue_;
    // No operation and no member of its own data type among them: the column values
    // (length, multiplicity, initial value) mean something.
    bool showColumnValues_ = true;
};

// Runs the dialog over the parent on the class's members; true after OK.
bool runSelectedMembersDialog(KitWindow* parent, ModelClass& modelClass, ItemList& members);

}  // namespace modelyard
