#pragma once
// RelationCopy: a relation between two classes remade from its names, with its opposite, partners and flags.

#include "foundation/DynString.h"
#include "model/Relation.h"

namespace modelyard {

class ClassMember;
class ModelClass;

// What a class reference or member relation is remade from, when its classes
// were copied elsewhere (a paste, a merge): the members and roles by name, to be
// looked up in the classes it now joins.
struct RelationCopy {
    RelationKind kind = RelationKind::classMember;
    DynString linkedMember;
    DynString name;
    DynString comment;
    DynString oppositeMember;
    DynString oppositeRole;
    ModelClass* first = nullptr;
    ModelClass* second = nullptr;
    // The members themselves, where they came along with their classes (a merge
    // moves them): an attribute of first, and of second, used rather than looked up.
    ClassMember* linkedAttribute = nullptr;
    ClassMember* oppositeAttribute = nullptr;
};

// A new primary relation from first to second, linked to first's attribute of the
// member name when it has one (or to the linked attribute given). It gets an
// opposite (option flag set, named by the role) when second has the opposite member
// (or the opposite attribute given), whose partner the member then becomes, or when
// there is no opposite member name but a role. The caller owns
// the relation (a document's list); the opposite belongs to the pair.
Relation* makeRelationCopy(const RelationCopy& copy);

}  // namespace modelyard
