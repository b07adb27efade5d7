/*
 * Compares two class members for sorting and answers a negative number, zero or a positive one.
 * Two comparators switch over the same sort orders and share the helpers for special operations,
 * owners, visibility and type texts. They differ in which key decides first, so a change to one
 * order usually has to be weighed for the other as well. Names break ties in each sorted order,
 * and an unknown order answers 0.
 */
#include "model/MemberOrder.h"

#include "model/ViewSettings.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"

#include <cstring>
#include <optional>

namespace modelyard {
namespace {

// Shown type texts are compared by this many characters.
constexpr std::size_t typeTextKeyLength = 20;

// Constructors first, then destructors; no decision between two other members.
std::optional<int> specialOperationsFirst(const ClassMember& a, const ClassMember& b)
{
    // Both members are tested for constructors before either is tested for destructors, so a
    // destructor on the left still yields to a constructor on the right.
    if (a.isConstructor())
        return -1;
    if (b.isConstructor())
        return 1;
    if (a.isDestructor())
        return -1;
    if (b.isDestructor())
        return 1;
    return std::nullopt;
}

int compareNames(const ClassMember& a, const ClassMember& b)
{
    // A comparison by character code: "Zoom" comes before "add".
    return std::strcmp(a.nameRef().chars(), b.nameRef().chars());
}

int compareOwners(const ClassMember& a, const ClassMember& b)
{
    // A member without an owner class compares as an empty name and so comes before those whose
    // owner has a name.
    const DynString first = a.ownerClass() ? a.ownerClass()->fullName() : DynString();
    const DynString second = b.ownerClass() ? b.ownerClass()->fullName() : DynString();
    return std::strcmp(first.chars(), second.chars());
}

int compareTypeTexts(ClassMember& a, ClassMember& b)
{
    // Types that agree in their first 20 characters count as equal here, and the member names
    // decide.
    const int types = std::strncmp(a.typeDisplayText().chars(), b.typeDisplayText().chars(), typeTextKeyLength);
    return types != 0 ? types : compareNames(a, b);
}

// The kinds in list order; every code not named comes last.
int kindGroup(std::int32_t code)
{
    switch (code) {
    case MemberTypeCode::nestedClass:
        return 0;
    case MemberTypeCode::dataType:
        return 1;
    case MemberTypeCode::operation:
    case MemberTypeCode::namedTypeEntry:
        return 2;
    case MemberTypeCode::sectionMarkerA:
    case MemberTypeCode::sectionMarkerB:
    case MemberTypeCode::comment:
        return 3;
    case MemberTypeCode::directive:
    case MemberTypeCode::include:
        return 4;
    case MemberTypeCode::verbatim:
        return 5;
    default:
        return 6;
    }
}

// Must stay the value that kindGroup gives for unnamed codes, since compareKinds recognises that
// group by it.
constexpr int lastKindGroup = 6;

int compareKinds(ClassMember& a, ClassMember& b)
{
    const int groupA = kindGroup(a.typeCode());
    const int groupB = kindGroup(b.typeCode());
    // Different groups decide alone: a comment (3) precedes an include (4) whatever their names.
    // Within a group names decide, except in the last one, where the shown type comes before the
    // name.
    if (groupA != groupB)
        return groupA < groupB ? -1 : 1;
    return groupA == lastKindGroup ? compareTypeTexts(a, b) : compareNames(a, b);
}

bool isOperation(const ClassMember& member)
{
    return member.typeCode() == MemberTypeCode::operation;
}

}  // namespace

int compareVisibility(std::int32_t a, std::int32_t b)
{
    if (a == 1)
        return b == 1 ? 0 : -1;
    if (a == 2) {
        if (b == 1)
            return 1;
        return b == 2 ? 0 : -1;
    }
    return b == 0 ? 0 : 1;
}

int compareMembersBySortOrder(ClassMember& a, ClassMember& b, MemberSortOrder order)
{
    switch (order) {
    case MemberSortOrder::byName:
        return specialOperationsFirst(a, b).value_or(compareNames(a, b));
    case MemberSortOrder::byClass: {
        const int owners = compareOwners(a, b);
        // The owners count only when neither member is a constructor or destructor.
        return specialOperationsFirst(a, b).value_or(owners != 0 ? owners : compareNames(a, b));
    }
    case MemberSortOrder::byVisibility: {
        if (auto special = specialOperationsFirst(a, b))
            return *special;
        const int visibility = compareVisibility(a.visibility(), b.visibility());
        return visibility != 0 ? visibility : compareNames(a, b);
    }
    case MemberSortOrder::byKind:
        if (auto special = specialOperationsFirst(a, b))
            return *special;
        return compareKinds(a, b);
    default:
        return 0;
    }
}

int compareMembersByView(ClassMember* a, ClassMember* b, const ViewSettings& settings)
{
    if (!a || !b)
        return 0;
    switch (settings.sortOrder()) {
    case MemberSortOrder::byName:
        return specialOperationsFirst(*a, *b).value_or(compareNames(*a, *b));
    case MemberSortOrder::byClass: {
        const int owners = compareOwners(*a, *b);
        // Here the owners decide first, so an ordinary member of class A precedes the constructor
        // of class B.
        return owners != 0 ? owners : specialOperationsFirst(*a, *b).value_or(compareNames(*a, *b));
    }
    case MemberSortOrder::byKind:
        if (auto special = specialOperationsFirst(*a, *b))
            return *special;
        // Only two ranks here, operations and the rest. A named type entry, which kindGroup puts
        // beside the operations, is sorted among the rest by its type text.
        if (isOperation(*a))
            return isOperation(*b) ? compareNames(*a, *b) : -1;
        if (isOperation(*b))
            return 1;
        return compareTypeTexts(*a, *b);
    case MemberSortOrder::byVisibility: {
        const int visibility = compareVisibility(a->visibility(), b->visibility());
        // Visibility outranks the special operations here: an ordinary member of visibility 1
        // precedes a constructor of visibility 2.
        return visibility != 0 ? visibility : specialOperationsFirst(*a, *b).value_or(compareNames(*a, *b));
    }
    default:
        return 0;
    }
}

}  // namespace modelyard
