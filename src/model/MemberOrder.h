#pragma once
// The orders of a class's member lists.

#include "model/MemberTypeCode.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class ViewSettings;

// Visibility 1 first, then 2, then the others.
int compareVisibility(std::int32_t a, std::int32_t b);
// The order in which a class's members are collected for a view. Constructors and
// destructors come first in every order but the unsorted one, even across classes.
int compareMembersBySortOrder(ClassMember& a, ClassMember& b, MemberSortOrder order);
// The order that the item order dialog offers, by the settings' sort order; there
// the owner classes decide before constructors do. None on either side gives 0.
int compareMembersByView(ClassMember* a, ClassMember* b, const ViewSettings& settings);

}  // namespace modelyard
