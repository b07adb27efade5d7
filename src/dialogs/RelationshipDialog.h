#pragma once
// RelationshipDialog: the modal choice of the class at the other end of a new relation.

#include "dialogs/layouts/RelationshipDialogLayout.h"

namespace modelyard {

class ModelClass;

// Shows the first class's name and lists the document's classes; OK is enabled once
// one is chosen and ends with 1, Cancel forgets the choice and ends with 0.
class RelationshipDialog : public RelationshipDialogLayout {
public:
    RelationshipDialog(KitWindow* parent, ModelClass& firstClass);

    ModelClass* chosenClass() const { return chosen_; }

private:
    long onSelect(void*);
    long onOk(KitButton*);
    long onCancel(KitButton*);

    ModelClass* chosen_ = nullptr;
};

}  // namespace modelyard
