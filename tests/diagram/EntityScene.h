#pragma once
// Entity diagram scenes for the tests: classes placed in the document's default
// view, and relations between them.

#include "document/ModelDocument.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"

namespace modelyard {

// A class of the document with its place in the default view.
inline ModelClass* addPlacedClass(ModelDocument& document, const char* name, int x, int y)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    modelClass->placements().append(new ViewPlacement(nullptr, x, y));
    return modelClass;
}

inline Relation* addRelation(ModelDocument& document, ModelClass* first, ModelClass* second, RelationKind kind)
{
    auto* relation = new Relation(first, second, kind, nullptr);
    document.appendRelation(relation);
    return relation;
}

}  // namespace modelyard
