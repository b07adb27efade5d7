#include "model/ViewSettings.h"
#include "kit/KitRecordingDevice.h"
#include "model/BaseClassRef.h"
#include "model/ModelClass.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

std::vector<std::string> namesIn(ItemList& list)
{
    std::vector<std::string> names;
    for (ItemListIter it(list); it.valid();)
        names.emplace_back(static_cast<ClassMember*>(it.advance())->nameRef().chars());
    list.detachAll();
    return names;
}

// Base at the top of a diamond: Left and Right derive from it, Bottom from both.
class ClassWalksTest : public ::testing::Test {
protected:
    ClassWalksTest()
    {
        makeMember(base, "id", 1);
        makeMember(base, "print", MemberTypeCode::operation);
        makeMember(left, "left", 1);
        makeMember(right, "right", 1);
        makeMember(bottom, "bottom", 1);
        makeMember(bottom, "area", MemberTypeCode::operation);
        inherit(left, base);
        inherit(right, base);
        inherit(bottom, left);
        inherit(bottom, right);
    }


    RecordingDocument document;
    ModelClass* base = document.makeClass("Base");
    ModelClass* left = document.makeClass("Left");
    ModelClass* right = document.makeClass("Right");
    ModelClass* bottom = document.makeClass("Bottom");
};

TEST_F(ClassWalksTest, InheritedMembersAreListedOnceInBaseOrder)
{
    ViewSettings settings;
    ItemList list;
    bottom->collectMembers(list, settings, false);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"bottom", "area", "left", "id", "print", "right"}));

    settings.setFlags(ViewSettings::defaultFlags & ~ViewSettings::inheritedBit);
    bottom->collectMembers(list, settings, false);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"bottom", "area"}));
}

TEST_F(ClassWalksTest, TheFilterAndTheSortOrderApply)
{
    ViewSettings settings(1);
    settings.setFlags((ViewSettings::defaultFlags | ViewSettings::filterBit) & ~1);  // no operations
    ItemList list;
    bottom->collectMembers(list, settings, false);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"bottom", "left", "id", "right"}));

    ViewSettings byName;
    byName.setScope(std::int32_t(MemberSortOrder::byName));
    bottom->collectMembers(list, byName, true);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"area", "bottom", "id", "left", "print", "right"}));
}

// The shared base of the diamond is reached through both sides and still lists its
// data type once.
TEST_F(ClassWalksTest, NestedClassesAndDataTypesOfTheBasesComeFirstEachOnce)
{
    makeMember(base, "Kind", MemberTypeCode::dataType);
    makeMember(left, "Side", MemberTypeCode::dataType);
    makeMember(bottom, "Shape", MemberTypeCode::dataType);
    ItemList list;
    bottom->collectNestedAndDataTypes(list);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"Kind", "Side", "Shape"}));
}

// Base links from a source analysis are not checked for cycles, and a ladder of
// classes each deriving from the two before it has 2^n paths to its root: every
// class is visited once, so both walks end at once and list each member once.
TEST_F(ClassWalksTest, WalksEndOnABaseCycleAndVisitEachClassOfALadderOnce)
{
    inherit(base, bottom);  // Base -> Bottom -> Left -> Base
    ViewSettings settings;
    ItemList list;
    left->collectMembers(list, settings, false);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"left", "id", "print", "bottom", "area", "right"}));
    makeMember(right, "Kind", MemberTypeCode::dataType);
    base->collectNestedAndDataTypes(list);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"Kind"}));

    std::vector<ModelClass*> ladder{document.makeClass("R0"), document.makeClass("R1")};
    makeMember(ladder[0], "root", 1);
    makeMember(ladder[0], "RootKind", MemberTypeCode::dataType);
    inherit(ladder[1], ladder[0]);
    for (int n = 2; n < 60; ++n) {
        ladder.push_back(document.makeClass(("R" + std::to_string(n)).c_str()));
        inherit(ladder[n], ladder[n - 1]);
        inherit(ladder[n], ladder[n - 2]);
    }
    ladder.back()->collectMembers(list, settings, false);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"root", "RootKind"}));
    ladder.back()->collectNestedAndDataTypes(list);
    EXPECT_EQ(namesIn(list), (std::vector<std::string>{"RootKind"}));
}

TEST_F(ClassWalksTest, BoxSizesFollowTheTemplateRuleAndTheMemberLines)
{
    KitRecordingDevice device;
    const ModelClass::BoxSize plain = base->boxSize(device, false);
    EXPECT_GE(plain.height, 27);
    base->setTemplate(true);
    const ModelClass::BoxSize templated = base->boxSize(device, false);
    EXPECT_EQ(templated.width - plain.width, 7);
    EXPECT_EQ(templated.height, plain.height);
    base->setTemplate(false);

    ModelClass* empty = document.makeClass("E");
    const ModelClass::BoxSize header = empty->boxSize(device, true);
    EXPECT_EQ(header.height, plain.height + 4);
    makeMember(empty, "first", 1);
    const ModelClass::BoxSize one = empty->boxSize(device, true);
    makeMember(empty, "second", 1);
    const ModelClass::BoxSize two = empty->boxSize(device, true);
    EXPECT_GT(one.height - header.height, 7);
    EXPECT_EQ(two.height - one.height, one.height - header.height);
    EXPECT_GE(one.width, 25);
    // Without forcing, a class that does not show its members is its header.
    EXPECT_EQ(empty->boxSize(device, false).height, header.height - 4);
    empty->setShowMembers(true);
    EXPECT_EQ(empty->boxSize(device, false).height, two.height);
}

}  // namespace
}  // namespace modelyard
