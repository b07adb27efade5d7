/*
 * Exercises the relation between two classes: the name it shows, the markers at its ends, its
 * opposite, the routes it keeps for each view, and its saved record. A relation and the member it
 * is made from point at each other, so most tests look at both sides. Record tests write through
 * one callback and read through another, with the version of the part passed to the loader, since
 * the same bytes are understood differently by version.
 */
#include "diagram/ConnectorRoute.h"
#include "diagram/GraphItem.h"
#include "foundation/BinaryIo.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "support/TestFolder.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace modelyard {
namespace {

class RelationTest : public ::testing::Test {
protected:
    RelationTest() : order(document.makeClass("Order")), item(document.makeClass("Item")) {}

    // Has to stay ahead of order and item: members are initialised in the order they are declared,
    // and both classes are made from this document.
    RecordingDocument document;
    ModelClass* order;
    ModelClass* item;
    TestFolder folder;
};

TEST_F(RelationTest, KindsNameRelationsWithoutANameOfTheirOwn)
{
    struct Case {
        RelationKind kind;
        const char* name;
        std::uint32_t shown;  // 0: the name itself
    } cases[] = {
        {RelationKind::classMember, "", 1307},
        {RelationKind::classReference, "", 1308},
        {RelationKind::inheritance, "", 1309},
        {RelationKind::inheritance, "own", 1309},
        {RelationKind::classMember, "lines", 0},
    };
    for (const Case& c : cases) {
        Relation relation(order, item, c.kind, nullptr);
        relation.setName(c.name);
        // The expected text comes from the catalog by number, so the test does not depend on its
        // wording.
        const DynString expected = c.shown ? StringCatalog::text(c.shown) : DynString::fromChars(c.name);
        EXPECT_STREQ(relation.displayName().chars(), expected.chars());
        if (c.kind == RelationKind::inheritance) {
            // The name set earlier was hidden, not lost: the inheritance named "own" showed text
            // 1309 and now shows "own", while the one with an empty name falls back to text 1307.
            relation.setKind(RelationKind::classMember);
            EXPECT_STREQ(relation.displayName().chars(), c.name[0] ? c.name : StringCatalog::text(1307).chars())
                << "kind 0 keeps its own name";
        }
        EXPECT_EQ(relation.linkedMember(), nullptr);
    }
}

TEST_F(RelationTest, AMemberNamesItsRelationAndForgetsItWhenItGoes)
{
    ClassMember* lines = makeMember(order, "lines", MemberTypeCode::classType);
    {
        // No name is set on the relation, so "lines" can come only from the member. The inner
        // scope ends the relation while the member lives on, and the destructor must clear the
        // member's pointer or it would point at a dead object.
        Relation relation(order, item, RelationKind::classMember, lines);
        EXPECT_EQ(lines->relation(), &relation);
        EXPECT_STREQ(relation.displayName().chars(), "lines");
        EXPECT_STREQ(relation.linkedMemberName().chars(), "lines");
    }
    EXPECT_EQ(lines->relation(), nullptr);
}

TEST_F(RelationTest, EndMarkersFollowMultiplicityAndLength)
{
    struct Case {
        const char* multiplicity;
        std::int32_t length;
        // The multiplicity chooses the pair and the length the value in it: with an empty
        // multiplicity length 1 gives 1 and length 0 gives 3, with "5" they give 2 and 4.
        std::int32_t marker;
    } cases[] = {{"", 0, 3}, {"", 1, 1}, {"5", 0, 4}, {"5", 1, 2}};
    for (const Case& c : cases) {
        ClassMember* member = makeMember(order, "ref", MemberTypeCode::classReference);
        member->setMultiplicity(c.multiplicity);
        member->setLength(c.length);
        Relation relation(order, item, RelationKind::classReference, member);
        EXPECT_EQ(relation.firstEndMarker(), c.marker) << c.multiplicity << " " << c.length;
        EXPECT_EQ(relation.secondEndMarker(), 2) << "no opposite: the many text, mandatory";
        // Takes the member out again, so that the next pass adds its "ref" to a class without one.
        order->removeMember(member);
    }
    Relation inheritance(order, item, RelationKind::inheritance, nullptr);
    EXPECT_EQ(inheritance.firstEndMarker(), 0);
    EXPECT_EQ(inheritance.secondEndMarker(), 0);
}

TEST_F(RelationTest, OppositesGiveTheSecondEndAndTheRoleName)
{
    ClassMember* lines = makeMember(order, "lines", MemberTypeCode::classType);
    ClassMember* owner = makeMember(item, "owner", MemberTypeCode::classReference);
    owner->setLength(0);
    owner->setComment("the order");
    Relation relation(order, item, RelationKind::classMember, lines);
    Relation opposite(item, order, RelationKind::classMember, owner);
    // With an opposite the second end follows that relation's member by the same rule as the first
    // end: owner has length 0, which gives 3 instead of the 2 used without an opposite. The role
    // name and the comment are taken from owner as well.
    relation.setOppositeRelation(&opposite);
    EXPECT_EQ(relation.secondEndMarker(), 3);
    EXPECT_STREQ(relation.oppositeRoleName().chars(), "owner");
    EXPECT_STREQ(relation.oppositeLinkedMemberName().chars(), "owner");
    DynString comment;
    relation.copyOppositeComment(comment);
    EXPECT_STREQ(comment.chars(), "the order");
    // Both relations are locals and opposite, declared later, is destroyed first; the link is cut
    // while both still exist.
    relation.setOppositeRelation(nullptr);
}

TEST_F(RelationTest, AnAttachmentTakesTheRouteOfTheConnector)
{
    GraphItem first(GraphItemKind::junction, nullptr);
    GraphItem second(GraphItemKind::junction, nullptr);
    first.setBounds(Rect16(10, 20, 15, 25));
    // A bend point is the middle of its junction, rounded towards zero: x is (-7 + 0) / 2 = -3 and
    // y is (0 + 3) / 2 = 1. The negative edge is chosen because rounding down would give -4.
    second.setBounds(Rect16(-7, 0, 0, 3));
    ConnectorRoute route;
    route.junctions = {&first, &second};
    // The labels are given out of order and with a -1; the attachment is expected to list segments
    // 0, 1, 2.
    route.labels = {{1, Point16(4, 4)}, {-1, Point16(9, 9)}, {0, Point16(1, 2)}};
    Relation relation(order, item, RelationKind::classMember, nullptr);
    ViewDefinition view(&document);
    // With true an attachment is made when the view has none, and a second call returns the same
    // one. With false a view without an attachment gives null.
    RelationAttachment* attachment = relation.attachmentFor(&view, true);
    EXPECT_EQ(relation.attachmentFor(&view, true), attachment);
    EXPECT_EQ(relation.attachmentFor(nullptr, false), nullptr);
    // Marks the attachment invalid first, so that the check after the rebuild shows the mark being
    // cleared.
    attachment->setFlag(true);
    rebuildAttachment(*attachment, route);
    EXPECT_FALSE(attachment->isInvalid());
    ASSERT_EQ(attachment->bendPoints().count(), 2);
    auto* bend = static_cast<RelationLinkPair*>(attachment->bendPoints().at(2));
    EXPECT_EQ(bend->x, -3);
    EXPECT_EQ(bend->y, 1);
    std::vector<std::int32_t> segments;
    for (ItemListIter it(attachment->decorations()); it.valid();)
        segments.push_back(static_cast<RelationDecorationPoint*>(it.advance())->segment);
    EXPECT_EQ(segments, (std::vector<std::int32_t>{0, 1, 2}));
}

TEST_F(RelationTest, ARelationRoundTripsWithItsOppositeAndValidAttachments)
{
    ClassMember* lines = makeMember(order, "lines", MemberTypeCode::classType);
    lines->setReferencedClass(item);
    ClassMember* owner = makeMember(item, "owner", MemberTypeCode::classReference);
    owner->setReferencedClass(order);
    auto* view = new ViewDefinition(&document);
    view->setName("main");
    // The view is part of the document given to the loader, and the attachment read back is looked
    // up under this same view object.
    document.views().append(view);
    auto written = std::make_unique<Relation>(order, item, RelationKind::classMember, lines);
    written->setNote("a note");
    auto* opposite = new Relation(item, order, RelationKind::classMember, owner);
    opposite->setName("belongs to");
    written->setOppositeRelation(opposite);
    RelationAttachment* shown = written->attachmentFor(view, true);
    shown->bendPoints().append(new RelationLinkPair(5, 6));
    shown->decorations().append(new RelationDecorationPoint(1, Point16(7, 8)));
    // A second attachment that is marked invalid: it is left out of the record, so one of the two
    // comes back.
    written->attachmentFor(nullptr, true)->setFlag(true);

    Relation read;
    bool loaded = false;
    roundTrip(folder.file("relation"), [&](FileStream& out) { saveRelation(*written, out); },
              [&](FileStream& in) { loaded = loadRelation(read, in, document, 6); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(read.firstClass(), order);
    EXPECT_EQ(read.secondClass(), item);
    EXPECT_EQ(read.linkedMember(), lines);
    // The written relation still exists, but loading links the member to the relation just read.
    EXPECT_EQ(lines->relation(), &read);
    EXPECT_STREQ(read.note().chars(), "a note");
    ASSERT_NE(read.oppositeRelation(), nullptr);
    EXPECT_TRUE(read.oppositeRelation()->optionFlag());
    EXPECT_STREQ(read.oppositeRoleName().chars(), "belongs to");
    // Loading the pair also ties the two members to each other, in both directions.
    EXPECT_EQ(lines->partnerMember(), owner);
    EXPECT_EQ(owner->partnerMember(), lines);
    ASSERT_EQ(read.attachments().count(), 1);
    RelationAttachment* attachment = read.attachmentFor(view, false);
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->bendPoints().count(), 1);
    EXPECT_EQ(attachment->decorations().count(), 1);
    delete read.oppositeRelation();
    // Unlinks the opposite before it is deleted, since written lives to the end of the test and
    // would keep the pointer.
    written->setOppositeRelation(nullptr);
    delete opposite;
}

void writeString(FileStream& out, const char* text)
{
    binWriteString(out, DynString::fromChars(text));
}

// The record of a relation of kind 0 between the two classes, in an older part.
void writeInheritance(FileStream& out, const char* first, const char* second, std::int32_t erVersion)
{
    // The record has no field names or tags, so the order and width of these writes must match
    // what the loader reads.
    binWriteInt16(out, 0);
    writeString(out, first);
    writeString(out, "");
    writeString(out, "");
    writeString(out, "");
    binWriteInt16(out, 0);
    binWriteInt16(out, 0);
    binWriteBool16(out, 0);
    writeString(out, second);
    writeString(out, "");
    writeString(out, "");
    // From version 4 on the record goes on with one attachment; below that it ends with the
    // strings.
    if (erVersion >= 4) {
        binWriteInt16(out, 1);
        writeString(out, "-");
        binWriteInt16(out, 1);
        binWriteInt16(out, 3);
        binWriteInt16(out, 4);
    }
}

TEST_F(RelationTest, OlderPartsExchangeInheritanceEndsAndCarryNoLabels)
{
    // Versions 2 and 3 get the same bytes, with "Order" written first, and differ only in the
    // number given to the loader: under 2 the ends are exchanged and Item becomes the first class,
    // from 3 on they stay as written.
    struct Case {
        std::int32_t erVersion;
        ModelClass* first;
    } cases[] = {{2, item}, {3, order}, {4, order}};
    for (const Case& c : cases) {
        Relation read;
        bool loaded = false;
        roundTrip(folder.file("old"), [&](FileStream& out) { writeInheritance(out, "Order", "Item", c.erVersion); },
                  [&](FileStream& in) { loaded = loadRelation(read, in, document, c.erVersion); });
        ASSERT_TRUE(loaded);
        EXPECT_EQ(read.firstClass(), c.first) << c.erVersion;
        EXPECT_EQ(read.attachments().count(), c.erVersion >= 4 ? 1 : 0);
    }
}

TEST_F(RelationTest, ARecordWithAnUnknownClassIsReadToItsEndAndRefused)
{
    Relation read;
    // Starts as true, so that the false expected below must come from the loader.
    bool loaded = true;
    // "Gone" is no class of the document. The version 4 form is used because more fields follow
    // the unknown name, and the attachment among them must not end up on the refused relation.
    roundTrip(folder.file("unknown"), [&](FileStream& out) { writeInheritance(out, "Order", "Gone", 4); },
              [&](FileStream& in) { loaded = loadRelation(read, in, document, 4); });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(read.attachments().count(), 0);
}

}  // namespace
}  // namespace modelyard
