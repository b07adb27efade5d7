// The new relation that the user starts from a class: the other class is chosen in a
// dialog, then the relation's own dialog opens.

#include "dialogs/RelationshipDialog.h"
#include "document/ModelDocument.h"
#include "model/ModelClass.h"
#include "model/Relation.h"

namespace modelyard {

Relation* ModelDocument::newRelationFromDialog(KitWindow* parent, ModelClass* modelClass)
{
    if (!modelClass || !modelClass->mayChange())
        return nullptr;
    ModelClass* chosen = nullptr;
    {
        RelationshipDialog dialog(parent, *modelClass);
        if (dialog.execute() != 0)
            chosen = dialog.chosenClass();
    }
    if (!chosen || !containsClass(chosen))
        return nullptr;
    Relation* relation = createAssociation(modelClass, chosen);
    markModified();
    relation->openEditor(parent, true);
    return relation;
}

}  // namespace modelyard
