/*
 * Checks that a model document keeps member types, base class links and its list of relations in
 * step while classes and members change. A test typically sets a member's type and then sends its
 * changed notice, upon which the document makes, alters or drops the relation. A two-way
 * association is a pair of relations that point at each other, and in the shop model just the
 * primary one stands in the list. Other tests delete members, classes or the whole document and
 * look at what goes along. Deleting or reconnecting a relationship may ask through message boxes,
 * which a scripted runner answers.
 */
#include "document/ModelDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitModalRunner.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ItemListEntry.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "model/Relation.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "support/ModelFixtures.h"
#include "ui/ItemDataList.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Positions start at 1. The cast is unchecked, but this list holds relations.
Relation* relationAt(ModelDocument& document, std::int32_t position)
{
    return static_cast<Relation*>(document.relations().at(position));
}

class ModelDocumentTest : public ::testing::Test {
protected:
    ModelDocumentTest() : order(document.makeClass("Order")), item(document.makeClass("Item"))
    {
        // Gives the document a named type to find; the plain text "Text" is then classified as 18,
        // not as the 15 stored in the entry.
        document.namedTypes().append(new NamedTypeEntry("Text", 15));
    }

    // A member of the class whose type names the other class, with its notice sent.
    ClassMember* link(ModelClass* from, const char* name, const char* type)
    {
        auto* member = makeMember(from, name, 0);
        member->setTypeFromText(type);
        // The notice is what leads the document to make the relation that the tests look for in
        // its list.
        member->changed(true);
        return member;
    }

    // Must stay ahead of the two class pointers: members are initialised in the order of their
    // declaration, and both classes are made by this document.
    RecordingDocument document;
    ModelClass* order;
    ModelClass* item;
};

// The call edits its argument. Outer blanks go, and an & at the end is cut off and reported
// through the flag, so " Item &" leaves "Item" and true, and "&" leaves an empty text. A star
// stays in the text: "Item *" still counts as the class with code 4, but "Item**" falls to 7.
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
        {"unsigned", 11, "unsigned", false},      {"unsigned int", 11, "unsigned int", false},
        {"pointer", 16, "pointer", false},        {"<section>", 19, "<section>", false},
        {"Gadget*", 18, "Gadget*", false},        {"Item**", 7, "Item**", false},
        {"\tItem\r\n", 4, "Item", false},
    };
    // The name of this type includes the star, so "Gadget*" matches as a whole and gives 18.
    // "Text*" has no such entry and gives 7, although "Text" alone is known.
    document.namedTypes().append(new NamedTypeEntry("Gadget*", 15));
    for (const Case& c : cases) {
        // Each row needs a fresh copy and a cleared flag, as the call writes to both.
        DynString text = DynString::fromChars(c.text);
        bool reference = false;
        EXPECT_EQ(document.classifyTypeText(text, reference), c.code) << c.text;
        EXPECT_STREQ(text.chars(), c.trimmed) << c.text;
        EXPECT_EQ(reference, c.reference) << c.text;
    }
}

TEST_F(ModelDocumentTest, QualifiedNamesSplitAtTheLastSeparator)
{
    // The class name contains a separator itself. Splitting at the first one would look for a
    // class Order and leave "Line::Colour" as the name.
    ModelClass* inner = document.makeClass("Order::Line");
    DynString name;
    EXPECT_EQ(document.splitQualifiedName("Order::Line::Colour", name), inner);
    EXPECT_STREQ(name.chars(), "Colour");
    // Without a separator there is no class to answer, and the whole text becomes the name.
    EXPECT_EQ(document.splitQualifiedName("Colour", name), nullptr);
    EXPECT_STREQ(name.chars(), "Colour");

    ClassMember* colour = makeMember(inner, "Colour", MemberTypeCode::dataType);
    EXPECT_EQ(document.findTypeByName("Order::Line::Colour"), colour->typeItem());
    EXPECT_EQ(document.findTypeByName("Order::Line::Shade"), nullptr);
    // No class Gone exists, so the name cannot be resolved through a class's members; the type has
    // to be found among the free types by its full name.
    auto* free = new DataTypeItem(&document, nullptr);
    free->setName("Gone::Colour");
    document.dataTypes().append(free);
    EXPECT_EQ(document.findTypeByName("Gone::Colour"), free);
}

TEST_F(ModelDocumentTest, CodeItemsAreFoundByTheirFirstCharacters)
{
    // The two names share 199 characters and differ from the 200th on, yet the lookup treats them
    // as equal. A text that is merely a shorter beginning, such as "k", does not match.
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
    // Repeats the notice for a type that has not changed. The modified flag was cleared just
    // before, so a relation that was needlessly rebuilt or touched would show.
    document.onMemberTypeChanged(order, member);
    EXPECT_FALSE(document.isModified()) << "nothing to change";
    EXPECT_EQ(relationAt(document, 1), relation);

    member->setTypeCode(MemberTypeCode::classReference);
    member->changed(true);
    EXPECT_EQ(relationAt(document, 1)->kind(), RelationKind::classReference);

    // With a code that no longer names a class, the relation must leave the list and the member
    // must let go of its pointer to it.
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
    // The opposite is built by hand and not appended to the list; it is reached through the
    // primary relation. The members are then made partners as well, so the pair is tied at both
    // levels.
    auto* opposite = new Relation(item, order, RelationKind::classMember, owner);
    opposite->setOptionFlag(true);
    primary->setOppositeRelation(opposite);
    opposite->setOppositeRelation(primary);
    lines->setPartnerMember(owner);
    owner->setPartnerMember(lines);

    // The primary relation goes with its member, but owner still refers to Order. The document
    // must therefore list a relation for owner, running from Item to Order, with neither an
    // opposite nor a partner left over.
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
    // A second link between the same two classes is refused and adds no relation, which the count
    // below relies on.
    EXPECT_FALSE(document.addBaseLink(base, order, 0, 1, "Base", 0));
    ClassMember* lines = link(order, "lines", "Item");
    ClassMember* back = link(item, "order", "Order");
    document.appendRelation(new Relation(item, order, RelationKind::classMember, nullptr));
    ClassMember* unrelated = link(item, "next", "Item");
    // The five are the inheritance link, lines, order, the relation without a member and next.
    // Four of them have Order at one end; next runs from Item to Item and is the one that must
    // survive.
    ASSERT_EQ(document.relations().count(), 5);

    // The class is deleted directly and not through a call on the document, so its own deletion
    // has to clear what refers to it. The pointers order, lines and back must not be followed
    // after this line.
    delete order;
    EXPECT_EQ(document.relations().count(), 1);
    EXPECT_EQ(relationAt(document, 1)->linkedMember(), unrelated);
    EXPECT_EQ(base->derivedRefs().count(), 0);
    EXPECT_EQ(item->findAttribute("order"), nullptr) << "a member that referred to the class goes with it";
    EXPECT_EQ(item->findAttribute("next"), unrelated);
    (void)lines;
    (void)back;
}

// An inheritance is held in three places: a relation in the document, a base reference in the
// derived class and a derived reference in the base. Removing the relation has to clear the other
// two as well.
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
    // Made on the heap so that the test decides when it closes. There is nothing left to compare
    // afterwards; the check is that the deletion runs through with linked classes and a relation
    // without a member in the list.
    auto* closing = new RecordingDocument;
    ModelClass* a = closing->makeClass("A");
    closing->makeClass("B");
    auto* member = makeMember(a, "b", 0);
    member->setTypeFromText("B");
    member->changed(true);
    closing->relations().append(new Relation(a, a, RelationKind::classMember, nullptr));
    delete closing;
}

// Each relation of a two-way pair goes once, wherever its opposite stands in the list
// or when the opposite is in none; the sanitizers see a pair deleted twice or left over.
TEST_F(ModelDocumentTest, ClosingDeletesBothRelationsOfEveryPairOnce)
{
    // The list is walked while relations are being deleted, so the place of the opposite matters:
    // it may still lie ahead, may have been passed already, or may be reachable through its
    // partner alone.
    enum class Opposite { later, earlier, outsideTheList };
    for (Opposite where : {Opposite::later, Opposite::earlier, Opposite::outsideTheList}) {
        auto* closing = new RecordingDocument;
        ModelClass* a = closing->makeClass("A");
        ModelClass* b = closing->makeClass("B");
        auto* first = new Relation(a, b, RelationKind::classMember, makeMember(a, "b", 1));
        auto* second = new Relation(b, a, RelationKind::classReference, makeMember(b, "a", 1));
        first->setOppositeRelation(second);
        second->setOppositeRelation(first);
        second->setOptionFlag(true);
        ItemList& relations = closing->relations();
        // The relations without a pair stand before and between the two, so for the later case the
        // list is a-a, first, b-b, second, and the opposite is not simply the next entry.
        relations.append(new Relation(a, a, RelationKind::classMember, nullptr));
        relations.append(where == Opposite::earlier ? second : first);
        relations.append(new Relation(b, b, RelationKind::classMember, nullptr));
        // In the third case second is left out of the list, so it can be deleted only by way of
        // first.
        if (where != Opposite::outsideTheList)
            relations.append(where == Opposite::earlier ? first : second);
        delete closing;
    }
}

// A module's own units stay in its list between those of items, which go with their
// items first; a long list keeps an index that has to follow them. Include units that
// name each other's module go with their own module or the one they name, with items
// in the document or none.
TEST_F(ModelDocumentTest, ClosingKeepsAModulesOwnUnitsWhileTheItemsGo)
{
    for (bool withItems : {true, false}) {
        auto* closing = new RecordingDocument;
        auto* header = new SourceModule(*closing, "header");
        auto* body = new SourceModule(*closing, "body");
        for (SourceModule* module : {header, body}) {
            new StatementUnit(module);
            auto* include = new IncludeUnit(module);
            // The two modules include each other, so whichever goes first is still named by a unit
            // of the other one.
            include->setIncludedModule(module == header ? body : header);
            if (withItems) {
                ModelClass* modelClass = closing->makeClass(module == header ? "InHeader" : "InBody");
                modelClass->declarationUnit().setModule(module);
                auto* member = makeMember(modelClass, "field", 1);
                member->setModule(module);
                closing->dataTypes().append(new DataTypeItem(closing, module));
            }
            // Comes after the units of the items, so the module has units of its own on both sides
            // of those that go first.
            new NumberUnit(module);
        }
        // Adding indexFrom units brings the list to that length whatever it held before. The
        // header module gets none of these.
        for (int n = 0; n < ItemList::indexFrom; ++n)
            new StatementUnit(body);
        // A search of the long list makes its index.
        ASSERT_TRUE(body->units().find(body->units().at(2)));
        delete closing;
    }
}

// A small shop model: orders of items, bought by customers, with a class hierarchy.
class ShopModelTest : public ::testing::Test {
protected:
    ShopModelTest()
        : order(document.makeClass("Order")), item(document.makeClass("Item")),
          customer(document.makeClass("Customer")), base(document.makeClass("Base"))
    {
    }

    // Sets the class and the type code directly instead of through a type text, so a test can
    // choose between a class type and a class reference.
    ClassMember* link(ModelClass* from, const char* name, ModelClass* to, std::int32_t code)
    {
        auto* member = makeMember(from, name, code);
        member->setReferencedClass(to);
        member->changed(true);
        return member;
    }

    // Order::lines and Item::owner, the two sides of one association.
    Relation* twoWay()
    {
        // The notice sent by link() lists the primary relation. The other member gets no notice:
        // it has no partner yet, so the document would list a separate relation for it.
        lines = link(order, "lines", item, MemberTypeCode::classType);
        owner = makeMember(item, "owner", MemberTypeCode::classType);
        owner->setReferencedClass(order);
        Relation* primary = lines->relation();
        // Not appended to the list, so the association counts as one relation; the opposite is
        // found through the primary.
        auto* opposite = new Relation(item, order, RelationKind::classMember, owner);
        opposite->setOptionFlag(true);
        primary->setOppositeRelation(opposite);
        opposite->setOppositeRelation(primary);
        lines->setPartnerMember(owner);
        owner->setPartnerMember(lines);
        return primary;
    }

    // Answers every box in turn and keeps their help ids; an error box is answered OK.
    void answerWith(std::vector<std::uint16_t> answers)
    {
        answers_ = std::move(answers);
        // The old runner has to go before the new one is made. The assignment alone would
        // construct the new one first and destroy the old one after it, so the two would overlap.
        runner_.reset();
        runner_ = std::make_unique<KitScopedModalRunner>([this](KitModal& modal) -> std::uint16_t {
            auto* box = dynamic_cast<MessageBox*>(modal.modalDialog());
            EXPECT_NE(box, nullptr);
            helpIds.push_back(box->helpId());
            // Once the scripted answers are used up, further boxes get OK, so a test need script
            // only the question and not the error box after it.
            if (answers_.empty())
                return resultOk;
            const std::uint16_t answer = answers_.front();
            answers_.erase(answers_.begin());
            return answer;
        });
    }

    RecordingDocument document;
    ModelClass* order;
    ModelClass* item;
    ModelClass* customer;
    ModelClass* base;
    ClassMember* lines = nullptr;
    ClassMember* owner = nullptr;
    // Grows over several calls of answerWith(); a test that scripts more than one round and checks
    // a single one clears it first.
    std::vector<std::int32_t> helpIds;

private:
    std::vector<std::uint16_t> answers_;
    // Declared last so that it is destroyed first: its function uses the answers and the help ids
    // of this fixture.
    std::unique_ptr<KitScopedModalRunner> runner_;
};

TEST_F(ShopModelTest, TheRelationFollowsTheMembersTypeAndReferencedClass)
{
    ClassMember* buyer = link(order, "buyer", customer, MemberTypeCode::classReference);
    Relation* relation = buyer->relation();
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->kind(), RelationKind::classReference);

    buyer->setTypeCode(MemberTypeCode::classType);
    buyer->changed(true);
    ASSERT_EQ(document.relations().count(), 1);
    EXPECT_EQ(relationAt(document, 1), relation) << "the same relation, another kind";
    EXPECT_EQ(relation->kind(), RelationKind::classMember);

    // Pointing the member at another class moves the second end of the existing relation; the
    // first end stays with the class that owns the member.
    buyer->setReferencedClass(item);
    buyer->changed(true);
    EXPECT_EQ(relation->secondClass(), item);
    EXPECT_EQ(relation->firstClass(), order);

    delete customer;
    // The fixture's pointer would otherwise refer to the deleted class.
    customer = nullptr;
    EXPECT_EQ(document.relations().count(), 1) << "a class at neither end changes nothing";
    order->removeMember(buyer);
    EXPECT_EQ(document.relations().count(), 0);
}

TEST_F(ShopModelTest, DeletingATwoWayAssociationAndAnsweringNoKeepsThePartner)
{
    Relation* primary = twoWay();
    // No means that the member on the other side stays. The association then becomes a one-way
    // relation from Item to Order, carried by owner without a partner.
    answerWith({resultNo});
    document.deleteRelationship(primary);
    EXPECT_EQ(helpIds, std::vector<std::int32_t>{3092});
    EXPECT_EQ(order->findAttribute("lines"), nullptr);
    ASSERT_EQ(item->findAttribute("owner"), owner);
    ASSERT_EQ(document.relations().count(), 1);
    Relation* left = relationAt(document, 1);
    EXPECT_EQ(left->linkedMember(), owner);
    EXPECT_EQ(left->firstClass(), item);
    EXPECT_EQ(left->secondClass(), order);
    EXPECT_EQ(owner->partnerMember(), nullptr);
    EXPECT_TRUE(document.isModified());
}

TEST_F(ShopModelTest, DeletingATwoWayAssociationAndAnsweringYesDeletesBothMembers)
{
    Relation* primary = twoWay();
    // Yes takes the opposite member along, so neither class keeps an attribute and no relation is
    // left.
    answerWith({resultYes});
    document.deleteRelationship(primary);
    EXPECT_EQ(order->findAttribute("lines"), nullptr);
    EXPECT_EQ(item->findAttribute("owner"), nullptr);
    EXPECT_EQ(document.relations().count(), 0);
}

TEST_F(ShopModelTest, AnAssociationWithoutMemberIsDeletedAlone)
{
    // This relation has no member behind it, so deleting it has just the list entry to take out
    // and no class to change.
    Relation* association = document.createAssociation(order, customer);
    EXPECT_TRUE(document.containsRelation(association));
    document.deleteRelationship(association);
    EXPECT_EQ(document.relations().count(), 0);
    EXPECT_EQ(order->members().count(), 0);
}

TEST_F(ShopModelTest, DeletingAnInheritanceRelationshipUnlinksBothClasses)
{
    ASSERT_TRUE(document.addBaseLink(base, order, 0, 1, "Base", 0));
    Relation* relation = document.findInheritance(base, order);
    ASSERT_NE(relation, nullptr);
    EXPECT_TRUE(document.hasInheritance(base, order));
    // Deleting the relation as a relationship has to undo the references in both classes too, not
    // just the list entry.
    document.deleteRelationship(relation);
    EXPECT_FALSE(document.hasInheritance(base, order));
    EXPECT_EQ(order->baseRefs().count(), 0);
    EXPECT_EQ(base->derivedRefs().count(), 0);
    EXPECT_EQ(document.relations().count(), 0);
}

TEST_F(ShopModelTest, AnInheritanceLinkThatWouldCloseACycleIsRefused)
{
    // Builds the chain Base, Order, Special, each derived from the one before. The rows then try a
    // class as its own base, a direct reversal, and a reversal over two levels.
    ModelClass* special = document.makeClass("Special");
    ASSERT_TRUE(document.addBaseLink(base, order, 0, 1, "Base", 0));
    ASSERT_TRUE(document.addBaseLink(order, special, 0, 1, "Order", 0));
    struct Case {
        ModelClass* base;
        ModelClass* derived;
    } cycles[] = {{order, order}, {order, base}, {special, base}};
    for (const Case& c : cycles) {
        // Both ways of making a link have to refuse; the counts below show that a refused call
        // leaves no reference and no relation behind.
        EXPECT_FALSE(document.addBaseLink(c.base, c.derived, 0, 1, "", 0)) << c.base->fullName().chars();
        EXPECT_FALSE(document.addInheritance(c.base, c.derived)) << c.base->fullName().chars();
    }
    EXPECT_EQ(base->baseRefs().count(), 0);
    EXPECT_EQ(order->baseRefs().count(), 1);
    EXPECT_EQ(document.relations().count(), 2);
    EXPECT_TRUE(document.isBaseOf(base, special));
    EXPECT_FALSE(document.isBaseOf(special, base));
    // A second base is no cycle.
    EXPECT_TRUE(document.addBaseLink(customer, special, 0, 1, "Customer", 0));
}

TEST_F(ShopModelTest, TheBaseLookupEndsOnACycleReadFromAFile)
{
    // Uses the helper because the document refuses links that close a cycle. With Base and Order
    // each the base of the other, a search that did not remember where it had been would not end
    // when looking for a class outside the loop.
    inherit(order, base);
    inherit(base, order);
    EXPECT_TRUE(document.isBaseOf(base, order));
    EXPECT_FALSE(document.isBaseOf(base, customer));
}

TEST_F(ShopModelTest, InheritanceOperationsKeepLinksAndRelationsTogether)
{
    // The access set here is given to links made by addInheritance(), which takes no access of its
    // own.
    document.setNewLinkAccess(2);
    ASSERT_TRUE(document.addInheritance(base, order));
    ASSERT_NE(order->findBaseRef(base), nullptr);
    EXPECT_EQ(order->findBaseRef(base)->access(), 2);
    EXPECT_FALSE(document.hasInheritance(base, order)) << "addInheritance makes no relation of its own";

    ClassMember* member = makeMember(item, "detail", 1);
    // Does two things in one call: it takes away the link between the two classes given first and
    // moves the member from Item to the derived one.
    document.moveMemberAfterUnlink(base, order, member);
    EXPECT_EQ(order->findBaseRef(base), nullptr);
    EXPECT_EQ(member->ownerClass(), order);

    ClassMember* buyer = link(order, "buyer", customer, MemberTypeCode::classReference);
    // The member goes with its relation, and Order becomes a base of Customer. No relation is made
    // for the new link, so the list ends up empty.
    document.replaceLinkByInheritance(order, customer, buyer);
    EXPECT_EQ(order->findAttribute("buyer"), nullptr);
    EXPECT_NE(customer->findBaseRef(order), nullptr);
    EXPECT_EQ(document.relations().count(), 0);
}

TEST_F(ShopModelTest, TheRebuiltListHasARelationPerLinkAndClassTypedMember)
{
    document.addBaseLink(base, order, 0, 1, "Base", 0);
    Relation* primary = twoWay();
    ClassMember* buyer = link(order, "buyer", customer, MemberTypeCode::classReference);
    Relation* buyerRelation = buyer->relation();
    document.createAssociation(customer, item);
    // The four are the inheritance, the primary relation of the pair, buyer and the association
    // without a member. The opposite is not listed and so is not counted.
    ASSERT_EQ(document.relations().count(), 4);

    // The list is made anew from base links and class-typed members. The association between
    // Customer and Item has neither behind it, so it drops out and three remain.
    document.rebuildRelationList();
    ASSERT_EQ(document.relations().count(), 3);
    Relation* inheritance = document.findInheritance(base, order);
    ASSERT_NE(inheritance, nullptr);
    EXPECT_TRUE(document.containsRelation(primary)) << "a member's relation is taken up again";
    EXPECT_TRUE(document.containsRelation(buyerRelation));
    EXPECT_EQ(primary->oppositeRelation()->linkedMember(), owner) << "the opposite stays with its primary";
    EXPECT_EQ(lines->partnerMember(), owner);
}

TEST_F(ShopModelTest, RelationsAreFoundByTheirDisplayName)
{
    // The relation takes its display name from the member. The lookup tells upper and lower case
    // apart, so "Lines" finds nothing.
    link(order, "lines", item, MemberTypeCode::classType);
    EXPECT_TRUE(document.hasRelationNamed("lines"));
    EXPECT_EQ(document.findRelationByName("lines"), relationAt(document, 1));
    EXPECT_FALSE(document.hasRelationNamed("Lines"));
    EXPECT_EQ(document.findRelationByName("nothing"), nullptr);
}

TEST_F(ShopModelTest, TheFirstEndOfAReferenceCannotMoveOntoItsOwnSecondClass)
{
    ClassMember* buyer = link(order, "buyer", customer, MemberTypeCode::classReference);
    answerWith({resultYes});
    // Customer is the class that buyer refers to, so the move would make it hold a reference to
    // itself. The question 3095 is answered Yes from the script; the refusal 3096 then gets the
    // default OK, and nothing has moved.
    EXPECT_FALSE(document.reconnectRelationshipEnd(buyer->relation(), RelationEnd::first, customer, nullptr));
    EXPECT_EQ(helpIds, (std::vector<std::int32_t>{3095, 3096}));
    EXPECT_EQ(buyer->ownerClass(), order);
    EXPECT_EQ(buyer->relation()->firstClass(), order);
}

TEST_F(ShopModelTest, TheFirstEndOfAClassMemberMovesOntoItsSecondClass)
{
    ClassMember* member = link(order, "lines", item, MemberTypeCode::classType);
    answerWith({resultYes});
    // The same move that is refused for a class reference is allowed for a member of class type:
    // the member ends up in Item and its type is still Item.
    EXPECT_TRUE(document.reconnectRelationshipEnd(member->relation(), RelationEnd::first, item, nullptr));
    EXPECT_EQ(member->ownerClass(), item);
    EXPECT_EQ(member->relation()->firstClass(), item);
    EXPECT_EQ(order->members().count(), 0);
}

TEST_F(ShopModelTest, AMovedMemberTakesTheNextFreeName)
{
    ClassMember* member = link(order, "lines", item, MemberTypeCode::classType);
    makeMember(customer, "lines", 1);
    makeMember(customer, "lines_1", 1);
    answerWith({resultYes});
    // Customer already has lines and lines_1, so the number is raised until a name is free, which
    // gives lines_2. The move changes the owner and the name but not the class referred to.
    ASSERT_TRUE(document.reconnectRelationshipEnd(member->relation(), RelationEnd::first, customer, nullptr));
    EXPECT_STREQ(member->nameRef().chars(), "lines_2");
    EXPECT_EQ(member->ownerClass(), customer);
    EXPECT_EQ(member->referencedClass(), item);
}

TEST_F(ShopModelTest, TheSecondEndOfAnAssociationMovesItsReference)
{
    Relation* primary = twoWay();
    answerWith({resultYes});
    // Moving this end touches four places: the second class of the primary, the class that lines
    // refers to, the owner of the opposite member and the first class of the opposite. Missing one
    // would leave the two halves disagreeing.
    ASSERT_TRUE(document.reconnectRelationshipEnd(primary, RelationEnd::second, customer, nullptr));
    EXPECT_EQ(primary->secondClass(), customer);
    EXPECT_EQ(lines->referencedClass(), customer);
    EXPECT_EQ(owner->ownerClass(), customer) << "the opposite member moves with the end";
    EXPECT_EQ(primary->oppositeRelation()->firstClass(), customer);
}

TEST_F(ShopModelTest, MovingTheBaseEndLeavesExactlyOneBaseLink)
{
    document.addBaseLink(base, order, 0, 1, "Base", 0);
    Relation* relation = document.findInheritance(base, order);
    answerWith({resultYes});
    ASSERT_TRUE(document.reconnectRelationshipEnd(relation, RelationEnd::first, customer, nullptr));
    // The link to the old base has to go when the new one is made; otherwise Order would inherit
    // from both. The relation object is kept and gets a new first end.
    ASSERT_EQ(order->baseRefs().count(), 1);
    EXPECT_NE(order->findBaseRef(customer), nullptr);
    EXPECT_EQ(base->derivedRefs().count(), 0);
    EXPECT_EQ(relation->firstClass(), customer);
}

TEST_F(ShopModelTest, InheritanceEndsThatWouldBreakTheHierarchyAreRefused)
{
    ModelClass* root = document.makeClass("Root");
    document.addBaseLink(root, base, 0, 1, "Root", 0);
    document.addBaseLink(base, order, 0, 1, "Base", 0);
    document.addBaseLink(customer, order, 0, 1, "Customer", 0);
    // The relation under test runs from Base to Order. Root lies above Base, and Customer is a
    // second base of Order, so each row breaks a different rule.
    Relation* relation = document.findInheritance(base, order);
    struct Case {
        RelationEnd end;
        ModelClass* target;
        std::int32_t helpId;
    } cases[] = {
        {RelationEnd::first, order, 3097},   // a class from itself
        {RelationEnd::second, base, 3102},   // the base to itself
        {RelationEnd::second, root, 3103},   // root would lie below base and above it
        {RelationEnd::first, customer, 3099},// order inherits from customer already
    };
    for (const Case& c : cases) {
        helpIds.clear();
        // Scripted afresh for each row, as the last row used up its answer. The Yes agrees to the
        // move, and the refusal that follows gets OK, which makes its help id the last one
        // recorded.
        answerWith({resultYes});
        EXPECT_FALSE(document.reconnectRelationshipEnd(relation, c.end, c.target, nullptr)) << c.helpId;
        EXPECT_EQ(helpIds.back(), c.helpId);
        EXPECT_EQ(relation->firstClass(), base);
        EXPECT_EQ(relation->secondClass(), order);
    }
    // Item has no tie to the other classes, so here it is the No that stops the move, and the old
    // base link must still be there.
    answerWith({resultNo});
    EXPECT_FALSE(document.reconnectRelationshipEnd(relation, RelationEnd::second, item, nullptr));
    EXPECT_EQ(order->findBaseRef(base) != nullptr, true);
}

TEST_F(ShopModelTest, TheChoiceListsOfferThePredefinedEntriesFirst)
{
    ItemListEntry* predefined = document.findChoiceA(StringCatalog::text(1308).chars());
    ASSERT_NE(predefined, nullptr);
    EXPECT_EQ(predefined->kind(), 1);
    // Repeats a predefined text with another kind. The lookup must still answer the predefined
    // entry, which shows that the user's list is searched second.
    document.userChoicesA().append(new ItemListEntry(StringCatalog::text(1308).chars(), 2));
    document.userChoicesA().append(new ItemListEntry("owns", 2));
    document.userChoicesA().append(new ItemListEntry("uses", 0));
    EXPECT_EQ(document.findChoiceA(StringCatalog::text(1308).chars()), predefined);
    EXPECT_EQ(document.findChoiceA("owns"), document.userChoicesA().at(2));
    EXPECT_EQ(document.findChoiceB("owns"), nullptr);
    EXPECT_EQ(document.findChoiceB(StringCatalog::text(1311).chars())->kind(), 2);

    ItemDataComboBox all(nullptr, std::uint32_t(0));
    document.fillChoiceComboA(all);
    // Three predefined entries and three of the user's; the repeated text is listed twice.
    EXPECT_EQ(all.entryCount(), 6);
    ItemDataComboBox kindTwo(nullptr, std::uint32_t(0));
    document.fillChoiceComboAKind2(kindTwo);
    // One predefined entry of kind 2 comes first, then the user's two in their order; "uses" has
    // kind 0 and is left out. Combo box entries are counted from 0, unlike list positions.
    ASSERT_EQ(kindTwo.entryCount(), 3);
    EXPECT_EQ(std::string(kindTwo.entryText(0).view()), StringCatalog::text(1307).chars());
    EXPECT_EQ(std::string(kindTwo.entryText(2).view()), "owns");
    ItemDataList users(nullptr, std::uint32_t(0));
    document.fillUserChoiceListA(users);
    EXPECT_EQ(users.entryCount(), 3);
    ItemDataComboBox b(nullptr, std::uint32_t(0));
    document.fillChoiceComboB(b);
    // The user entries were added to the first list alone, so the second offers just its
    // predefined ones.
    EXPECT_EQ(b.entryCount(), 2);
}

TEST_F(ShopModelTest, APartnerThatTurnsClassTypedAgainRejoinsItsPair)
{
    lines = link(order, "lines", item, MemberTypeCode::classType);
    owner = makeMember(item, "owner", 1);
    owner->setPartnerMember(lines);
    lines->setPartnerMember(owner);
    owner->setTypeCode(MemberTypeCode::classType);
    owner->setReferencedClass(order);
    // Both members already name each other as partners and refer to each other's class, so the
    // notice must not list a second relation for the same association.
    owner->changed(true);
    EXPECT_EQ(document.relations().count(), 1) << "the partner's relation already leads back";
    EXPECT_EQ(owner->partnerMember(), lines);

    // Moved to another class, the member leaves the pair and gets a relation of its own.
    ClassMember* stranger = makeMember(customer, "order", 1);
    // The pairing does not fit: lines refers to Item, while this member belongs to Customer. The
    // notice therefore clears the partner and lists a separate relation, which takes the count
    // from 1 to 2.
    stranger->setPartnerMember(lines);
    stranger->setTypeCode(MemberTypeCode::classReference);
    stranger->setReferencedClass(order);
    stranger->changed(true);
    EXPECT_EQ(stranger->partnerMember(), nullptr);
    ASSERT_NE(stranger->relation(), nullptr);
    EXPECT_EQ(stranger->relation()->firstClass(), customer);
    EXPECT_EQ(document.relations().count(), 2);
}

}  // namespace
}  // namespace modelyard
