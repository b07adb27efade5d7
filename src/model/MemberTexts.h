#pragma once
// The texts that show members to the user (labels in three notations) and the
// forward declarations of the document's classes.

#include "foundation/DynString.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class ModelClass;
class ModuleUnit;
class ViewSettings;

// The label under the settings' notation; none for a notation other than 0 to 2. The
// caller owns the text. A filtered view qualifies names with their class.
DynString* memberDisplayLabel(ClassMember& member, const ViewSettings& settings);
// Notation 0: in words; 1: marked with visibility and kind; 2: as declared.
DynString* memberLabelWords(ClassMember& member, bool qualify);
DynString* memberLabelMarked(ClassMember& member, bool qualify);
DynString* memberLabelDeclaration(ClassMember& member, bool qualify);

// Every class of the unit's module's document declared ahead, between the opening of
// the sub-kind (3, or 4 for the list form) and a closing; false without a document.
bool classForwardDeclarations(const ModuleUnit& unit, std::int32_t subKind, DynString& out);
// Empty for a class whose name cannot be declared ahead.
void classForwardDeclaration(ModelClass& modelClass, DynString& out);

}  // namespace modelyard
