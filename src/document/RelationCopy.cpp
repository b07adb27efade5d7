/*
 * Builds the primary relation first, then decides whether it needs a counterpart with the classes
 * swapped, and ties the two relations and their members to each other.
 */
#include "document/RelationCopy.h"

#include "model/ClassMember.h"
#include "model/ModelClass.h"

namespace modelyard {

Relation* makeRelationCopy(const RelationCopy& copy)
{
    // The constructor links the member and the relation both ways.
    ClassMember* member =
        copy.linkedAttribute ? copy.linkedAttribute : copy.first->findAttribute(copy.linkedMember.chars());
    auto* relation = new Relation(copy.first, copy.second, copy.kind, member);
    relation->setName(copy.name.chars());
    relation->setLinkedMemberComment(copy.comment.chars());
    relation->setOptionFlag(false);
    ClassMember* oppositeMember = nullptr;
    if (copy.oppositeAttribute)
        oppositeMember = copy.oppositeAttribute;
    else if (copy.oppositeMember.length() != 0)
        oppositeMember = copy.second->findAttribute(copy.oppositeMember.chars());
    // An opposite member name that the second class lacks ends here even when a role is given;
    // only a role without any member name goes on with a null member.
    if (!oppositeMember && (copy.oppositeMember.length() != 0 || copy.oppositeRole.length() == 0))
        return relation;
    auto* opposite = new Relation(copy.second, copy.first, copy.kind, oppositeMember);
    relation->setOppositeRelation(opposite);
    opposite->setOppositeRelation(relation);
    opposite->setOptionFlag(true);
    opposite->setName(copy.oppositeRole.chars());
    if (oppositeMember) {
        // The member can be null when its name was not found; the opposite member is then given a
        // null partner.
        oppositeMember->setPartnerMember(member);
        if (member)
            member->setPartnerMember(oppositeMember);
    }
    return relation;
}

}  // namespace modelyard
