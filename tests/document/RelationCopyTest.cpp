// Relations remade from names between copied classes: which pair comes out, and
// how members, partners, opposites and flags are tied together.
#include "document/RelationCopy.h"
#include "model/MemberTypeCode.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(RelationCopyTest, MembersRolesAndOppositesAreFoundByName)
{
    struct Case {
        const char* linkedMember;
        const char* oppositeMember;
        const char* oppositeRole;
        bool linked;       // the primary is tied to first's member
        bool opposite;     // an opposite relation is made
        bool oppositeTied; // the opposite is tied to second's member, the two partners
    };
    const Case cases[] = {
        {"lines", "order", "owner", true, true, true},
        {"lines", "order", "", true, true, true},
        {"lines", "", "owner", true, true, false},
        {"lines", "", "", true, false, false},
        // A named opposite member that second lacks makes no opposite, role or not.
        {"lines", "gone", "owner", true, false, false},
        {"gone", "order", "owner", false, true, true},
        {"", "", "", false, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.linkedMember) + "/" + each.oppositeMember + "/" + each.oppositeRole);
        RecordingDocument document;
        ModelClass* order = document.makeClass("Order");
        ModelClass* line = document.makeClass("Line");
        ClassMember* lines = makeMember(order, "lines", MemberTypeCode::classReference);
        ClassMember* back = makeMember(line, "order", MemberTypeCode::classReference);
        RelationCopy copy;
        copy.kind = RelationKind::classReference;
        copy.linkedMember = DynString::fromChars(each.linkedMember);
        copy.name = DynString::fromChars("items");
        copy.comment = DynString::fromChars("what was ordered");
        copy.oppositeMember = DynString::fromChars(each.oppositeMember);
        copy.oppositeRole = DynString::fromChars(each.oppositeRole);
        copy.first = order;
        copy.second = line;

        Relation* relation = makeRelationCopy(copy);
        document.appendRelation(relation);
        EXPECT_EQ(relation->firstClass(), order);
        EXPECT_EQ(relation->secondClass(), line);
        EXPECT_EQ(relation->kind(), RelationKind::classReference);
        EXPECT_FALSE(relation->optionFlag());
        // The comment is the member's: without one it has nowhere to go.
        EXPECT_STREQ(relation->linkedMemberComment().chars(), each.linked ? "what was ordered" : "");
        // The member knows its relation, not only the relation its member.
        EXPECT_EQ(relation->linkedMember(), each.linked ? lines : nullptr);
        EXPECT_EQ(lines->relation(), each.linked ? relation : nullptr);

        Relation* opposite = relation->oppositeRelation();
        ASSERT_EQ(opposite != nullptr, each.opposite);
        EXPECT_EQ(back->relation(), each.oppositeTied ? opposite : nullptr);
        EXPECT_EQ(back->partnerMember(), each.oppositeTied && each.linked ? lines : nullptr);
        EXPECT_EQ(lines->partnerMember(), each.oppositeTied && each.linked ? back : nullptr);
        if (!opposite)
            continue;
        EXPECT_EQ(opposite->oppositeRelation(), relation);
        EXPECT_EQ(opposite->firstClass(), line);
        EXPECT_EQ(opposite->secondClass(), order);
        EXPECT_TRUE(opposite->optionFlag());
        EXPECT_EQ(opposite->linkedMember(), each.oppositeTied ? back : nullptr);
        // Without a role the opposite goes by its member's name.
        EXPECT_STREQ(relation->oppositeRoleName().chars(), *each.oppositeRole ? each.oppositeRole : each.oppositeMember);
    }
}

}  // namespace
}  // namespace modelyard
