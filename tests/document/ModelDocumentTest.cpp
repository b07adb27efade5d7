#include "document/ModelDocument.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "model/Relation.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

Relation* relationAt(ModelDocument& document, std::int32_t position)
{
    return static_cast<Relation*>(document.relations().at(position));
}

class ModelDocumentTest : public ::testing::Test {
protected:
    ModelDocumentTest() : order(document.makeClass("Order")), item(document.makeClass("Item"))
    {
        document.namedTypes().append(new NamedTypeEntry("Text", 15));
    }

    // A member of the class whose type names the other class, with its notice sent.
    ClassMember* link(ModelClass* from, const char* name, const char* type)
    {
        auto* member = makeMember(from, name, 0);
        member->setTypeFromText(type);
        member->changed(true);
        return member;
    }

    RecordingDocument document;
    ModelClass* order;
    ModelClass* item;
};

TEST_F(ModelDocumentTest, TypeTextsClassifyByTablesClassesAndNamedTypes)
{
    struct Case {
        const char* text;
        std::int32_t code;
        const char* trimmed;
        bool reference;
    } cases[] = {
        {" Item &", 4, "Item", true},   {"string", 15, "string", false}, {"char*", 15, "char*", false},
        {"Item *", 4, "Item *", false}, {"Text", 18, "Text", false},     {"Text*", 7, "Text*", false},
        {"Item 2 *", 4, "Item 2 *", false}, {"Item<int>*", 7, "Item<int>*", false},
        {"&", 7, "", true},
    };
    for (const Case& c : cases) {
        DynString text = DynString::fromChars(c.text);
        bool reference = false;
        EXPECT_EQ(document.classifyTypeText(text, reference), c.code) << c.text;
        EXPECT_STREQ(text.chars(), c.trimmed) << c.text;
        EXPECT_EQ(reference, c.reference) << c.text;
    }
}

TEST_F(ModelDocumentTest, QualifiedNamesSplitAtTheLastSeparator)
{
    ModelClass* inner = document.makeClass("Order::Line");
    DynString name;
    EXPECT_EQ(document.splitQualifiedName("Order::Line::Colour", name), inner);
    EXPECT_STREQ(name.chars(), "Colour");
    EXPECT_EQ(document.splitQualifiedName("Colour", name), nullptr);
    EXPECT_STREQ(name.chars(), "Colour");

    ClassMember* colour = makeMember(inner, "Colour", MemberTypeCode::dataType);
    EXPECT_EQ(document.findTypeByName("Order::Line::Colour"), colour->typeItem());
    EXPECT_EQ(document.findTypeByName("Order::Line::Shade"), nullptr);
    auto* free = new DataTypeItem(&document, nullptr);
    free->setName("Gone::Colour");
    document.dataTypes().append(free);
    EXPECT_EQ(document.findTypeByName("Gone::Colour"), free);
}

TEST_F(ModelDocumentTest, CodeItemsAreFoundByTheirFirstCharacters)
{
    const std::string stem(199, 'k');
    auto* codeItem = new ClassCodeItem((stem + "one").c_str());
    order->addCodeItem(codeItem);
    EXPECT_EQ(document.findClassCodeItem((stem + "two").c_str()), codeItem);
    EXPECT_EQ(document.findClassCodeItem("k"), nullptr);
}

TEST_F(ModelDocumentTest, AMemberOfClassTypeGetsARelationThatFollowsItsType)
{
    ClassMember* member = link(order, "lines", "Item");
    ASSERT_EQ(document.relations().count(), 1);
    Relation* relation = relationAt(document, 1);
    EXPECT_EQ(relation->kind(), RelationKind::classMember);
    EXPECT_EQ(relation->linkedMember(), member);
    EXPECT_EQ(member->relation(), relation);

    document.setModified(false);
    document.onMemberTypeChanged(order, member);
    EXPECT_FALSE(document.isModified()) << "nothing to change";
    EXPECT_EQ(relationAt(document, 1), relation);

    member->setTypeCode(MemberTypeCode::classReference);
    member->changed(true);
    EXPECT_EQ(relationAt(document, 1)->kind(), RelationKind::classReference);

    member->setTypeCode(0);
    member->changed(true);
    EXPECT_EQ(document.relations().count(), 0);
    EXPECT_EQ(member->relation(), nullptr);
}

TEST_F(ModelDocumentTest, ARemovedMemberOfATwoWayPairLeavesItsPartnerAOneWayRelation)
{
    ClassMember* lines = link(order, "lines", "Item");
    ClassMember* owner = makeMember(item, "owner", 0);
    owner->setTypeFromText("Order");
    Relation* primary = relationAt(document, 1);
    auto* opposite = new Relation(item, order, RelationKind::classMember, owner);
    opposite->setOptionFlag(true);
    primary->setOppositeRelation(opposite);
    opposite->setOppositeRelation(primary);
    lines->setPartnerMember(owner);
    owner->setPartnerMember(lines);

    order->removeMember(lines);
    ASSERT_EQ(document.relations().count(), 1);
    Relation* left = relationAt(document, 1);
    EXPECT_EQ(left->linkedMember(), owner);
    EXPECT_EQ(left->firstClass(), item);
    EXPECT_EQ(left->oppositeRelation(), nullptr);
    EXPECT_EQ(owner->partnerMember(), nullptr);
    EXPECT_EQ(owner->relation(), left);
}

TEST_F(ModelDocumentTest, AClassThatGoesTakesEveryRelationWithItAtEitherEnd)
{
    ModelClass* base = document.makeClass("Base");
    ASSERT_TRUE(document.addBaseLink(base, order, 0, 1, "Base", 0));
    EXPECT_FALSE(document.addBaseLink(base, order, 0, 1, "Base", 0));
    ClassMember* lines = link(order, "lines", "Item");
    ClassMember* back = link(item, "order", "Order");
    document.appendRelation(new Relation(item, order, RelationKind::classMember, nullptr));
    ClassMember* unrelated = link(item, "next", "Item");
    ASSERT_EQ(document.relations().count(), 5);

    delete order;
    EXPECT_EQ(document.relations().count(), 1);
    EXPECT_EQ(relationAt(document, 1)->linkedMember(), unrelated);
    EXPECT_EQ(base->derivedRefs().count(), 0);
    EXPECT_EQ(item->findAttribute("order"), nullptr) << "a member that referred to the class goes with it";
    EXPECT_EQ(item->findAttribute("next"), unrelated);
    (void)lines;
    (void)back;
}

TEST_F(ModelDocumentTest, RemovingAnInheritanceRelationUnlinksBothClasses)
{
    ModelClass* base = document.makeClass("Base");
    document.addBaseLink(base, item, 1, 2, "Base", 3);
    ASSERT_NE(document.findInheritance(base, item), nullptr);
    ASSERT_NE(item->findBaseRef(base), nullptr);
    document.removeInheritanceRelation(base, item);
    EXPECT_EQ(document.findInheritance(base, item), nullptr);
    EXPECT_EQ(item->findBaseRef(base), nullptr);
    EXPECT_EQ(base->findDerivedRef(item), nullptr);
}

TEST_F(ModelDocumentTest, ClosingTheDocumentDeletesClassesAndRelations)
{
    auto* closing = new RecordingDocument;
    ModelClass* a = closing->makeClass("A");
    closing->makeClass("B");
    auto* member = makeMember(a, "b", 0);
    member->setTypeFromText("B");
    member->changed(true);
    closing->relations().append(new Relation(a, a, RelationKind::classMember, nullptr));
    delete closing;
}

}  // namespace
}  // namespace modelyard
