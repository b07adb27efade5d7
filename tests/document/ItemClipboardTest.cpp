/*
 * Exercises copying and pasting of classes, members and data types between model documents, from
 * the archive written by a copy to the state of the document after the paste. Most tests build a
 * source document, copy items into one or more MemoryArchive objects, send them through
 * KitClipboard and paste what arrives into a target document. Copying members also fills the
 * shared itemTransferState(), which the fixture resets around each test. ClashUser answers the
 * name-clash dialogs, so it must be alive while a paste runs. Other tests write archives by hand
 * with false counts or numbers, and check that the refused paste leaves the target as it was.
 */
#include "app/Application.h"
#include "app/UserRecord.h"
#include "model/SourceModule.h"
#include "dialogs/NameClashDialog.h"
#include "document/ItemClipboard.h"
#include "model/ViewSettings.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"
#include "kit/KitClipboard.h"
#include "kit/KitModalRunner.h"
#include "model/BaseClassRef.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelRecords.h"
#include "model/Relation.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Every test works as a user of one group, so that a class owned by another group of
// the same level is one the user may not change.
class ItemClipboardTest : public ::testing::Test {
protected:
    // Formats are registered first because throughClipboard and MemberPayloads look them up by id.
    // The application is given the address of user_, a member of the fixture, so TearDown has to
    // take it back before the fixture is destroyed.
    void SetUp() override
    {
        registerTransferFormats();
        itemTransferState().reset();
        mine_ = addGroup("mine");
        other_ = addGroup("other");
        user_.shortName = DynString::fromChars("ann");
        user_.groupName = DynString::fromChars("mine");
        user_.isAdministrator = 0;
        Application::instance().setCurrentUser(&user_);
    }
    void TearDown() override
    {
        // By now the documents local to the test body are gone, so the remembered source class and
        // dragged members must not be carried into the next test.
        itemTransferState().reset();
        Application::instance().resetCurrentUser();
        Application::instance().groups().deleteAll();
    }
    // Both groups get level 3, so the group name is what tells the user's own group from the other
    // one. The application's list takes the new group and TearDown empties that list, so the
    // returned pointer must not be used after that.
    static UserGroup* addGroup(const char* name)
    {
        auto* group = new UserGroup;
        group->name = DynString::fromChars(name);
        group->level = 3;
        Application::instance().groups().append(group);
        return group;
    }
    // Puts the item in the group "other" while the user belongs to "mine" and is no administrator.
    // Together these three facts make the item unchangeable, so a change to the user in SetUp also
    // affects the tests that call this.
    void lock(ModelItemBase& item) { item.setOwnerGroup(other_->name); }

    UserGroup* mine_ = nullptr;
    UserGroup* other_ = nullptr;
    UserRecord user_;
};

// Builds both halves of a nesting: a member in the outer class, and a class that is constructed
// with that member and then set as its nested class. The nested class is also added to the
// document's own list, so it counts among the document's classes and is found by its full name,
// such as "Order::Item".
ModelClass* nestIn(ModelClass* outer, const char* name)
{
    ClassMember* member = makeMember(outer, name, MemberTypeCode::nestedClass);
    auto* nested = new ModelClass(outer->document(), member);
    member->setNestedClass(nested);
    outer->document()->addItem(nested);
    nested->setName(name);
    return nested;
}

// Through the Kit's clipboard, as another document (or process) receives it.
void throughClipboard(MemoryArchive& sent, int format, MemoryArchive& received)
{
    // Clearing first leaves the sent format as the only content, so an earlier payload cannot be
    // received by mistake. A failing ASSERT returns from this helper only; the calling test goes
    // on with whatever the received archive holds.
    KitClipboard::clear();
    ASSERT_TRUE(sent.copyToClipboard(TransferFormat::id(format)));
    ASSERT_TRUE(received.pasteFromClipboard(TransferFormat::id(format)));
}

// Pastes with the copy action and only a document as the target; the two other fields of the
// target stay null.
bool pasteClasses(ModelDocument& document, MemoryArchive& archive)
{
    return pasteFromClipboard(dropCopyAction, ClassPasteTarget{document, nullptr, nullptr}, archive);
}

// Returns false when the copy fails, otherwise the result of the paste. Source and target may be
// the same document, which is how the tests make a class clash with itself.
bool copyAndPaste(ModelDocument& from, std::vector<ModelClass*> classes, ModelDocument& to)
{
    ItemList list;
    for (ModelClass* modelClass : classes)
        list.append(modelClass);
    MemoryArchive sent;
    if (!copyItems(from, list, sent))
        return false;
    // A successful copyItems hands the list back empty, so no detachAll is needed here, unlike
    // after copyMembers or copyDataTypeItems.
    EXPECT_EQ(list.count(), 0);
    MemoryArchive received;
    throughClipboard(sent, ItemTransferFormat::classes, received);
    return pasteClasses(to, received);
}

// Gives the full names in the order of the document's list, nested classes included. Tests that
// compare the result directly therefore check the order as well, and a test that does not care
// about it must sort first.
std::vector<std::string> classNames(DocumentBase& document)
{
    std::vector<std::string> names;
    for (ItemListIter it(document.classes()); it.valid();)
        names.push_back(static_cast<ModelClass*>(it.advance())->fullName().chars());
    return names;
}

// Gives the members' own names, without the class name, in member order. A nested class shows up
// here through the member that holds it.
std::vector<std::string> memberNames(ModelClass* modelClass)
{
    std::vector<std::string> names;
    for (ItemListIter it(modelClass->members()); it.valid();)
        names.push_back(static_cast<ClassMember*>(it.advance())->nameRef().chars());
    return names;
}

// A class with a class nested two deep, and a member of the outer class that refers
// to the innermost one.
ModelClass* makeOrder(RecordingDocument& document, const char* name = "Order")
{
    ModelClass* order = document.makeClass(name);
    // The text holds the class name once as a whole word and once as the start of a longer one:
    // "An Order and Orders". A rename must change the first and leave the second.
    order->setComment((std::string("An ") + name + " and Orders").c_str());
    ModelClass* item = nestIn(order, "Item");
    nestIn(item, "Detail");
    nestIn(order, "Note");
    ClassMember* detail = makeMember(order, "detail", MemberTypeCode::classReference);
    // The innermost class is looked up by its full name, so the nesting has to be built before
    // this line. The members end up in the order Item, Note, detail.
    detail->setReferencedClass(document.findClass((std::string(name) + "::Item::Detail").c_str()));
    return order;
}

// Numbers start at 1 and go depth first: Order 1, its Item 2, Item's Detail 3, Order's Note 4, and
// only then the next listed class, Other, 5. Two listed classes thus give a total of five.
TEST_F(ItemClipboardTest, NumbersEachClassBeforeItsNestedOnes)
{
    RecordingDocument document;
    ModelClass* order = makeOrder(document);
    ModelClass* other = document.makeClass("Other");
    ItemList list;
    list.append(order);
    list.append(other);
    ClassNumberTable numbers;
    std::int32_t total = 0;
    numberClasses(list, numbers, total);
    // The list only borrowed the classes, which still belong to the document, so they are taken
    // out before the list goes out of scope.
    list.detachAll();
    ASSERT_EQ(total, 5);
    const char* expected[] = {"Order", "Order::Item", "Order::Item::Detail", "Order::Note", "Other"};
    for (std::int32_t number = 1; number <= total; ++number)
        EXPECT_STREQ(numbers.classAt(number)->fullName().chars(), expected[number - 1]);
}

TEST_F(ItemClipboardTest, ClassesWithNestedClassesRoundTripWithinAndBetweenDocuments)
{
    RecordingDocument source;
    makeOrder(source);
    // With this option at 0 a clash is settled by renaming without a dialog. The pastes back into
    // the source below rely on it, as no ClashUser is there to answer.
    source.setOption753(0);

    RecordingDocument other;
    ASSERT_TRUE(copyAndPaste(source, {source.findClass("Order")}, other));
    std::vector<std::string> names = classNames(other);
    // Sorted so that the comparison checks which classes arrived, not the order in which the paste
    // added them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Order", "Order::Item", "Order::Item::Detail", "Order::Note"}));
    ModelClass* pasted = other.findClass("Order");
    // The reference must lead to the target's own copy of the innermost class, which shows that it
    // travelled as a reference between copied classes and not as a pointer into the source.
    EXPECT_EQ(pasted->findAttribute("detail")->referencedClass(), other.findClass("Order::Item::Detail"));
    EXPECT_TRUE(other.isModified());

    // Within the document the copy takes the first free name, and so do the whole
    // words of the old name in its texts.
    ASSERT_TRUE(copyAndPaste(source, {source.findClass("Order")}, source));
    ModelClass* copy = source.findClass("Order_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->comment().chars(), "An Order_1 and Orders");
    // Both the original and the copied Detail are now in one document, so a reference resolved by
    // its old name would lead to Order::Item::Detail. It has to follow the copy.
    EXPECT_EQ(copy->findAttribute("detail")->referencedClass(), source.findClass("Order_1::Item::Detail"));
    // Order and Order_1 are both taken now, so the third class becomes Order_2. The original is
    // checked afterwards to make sure that its own reference was not redirected to a copy.
    ASSERT_TRUE(copyAndPaste(source, {source.findClass("Order")}, source));
    EXPECT_NE(source.findClass("Order_2::Item::Detail"), nullptr);
    EXPECT_EQ(source.findClass("Order")->findAttribute("detail")->referencedClass(),
              source.findClass("Order::Item::Detail"));
}

TEST_F(ItemClipboardTest, InheritanceAndRelationsBetweenCopiedClassesAreRebuilt)
{
    RecordingDocument source;
    ModelClass* base = source.makeClass("Base");
    ModelClass* derived = source.makeClass("Derived");
    ModelClass* outside = source.makeClass("Outside");
    // The 2 and the 7 are arbitrary marks that must come back from access() and option() on the
    // rebuilt link.
    ASSERT_TRUE(source.addBaseLink(base, derived, 0, 2, "Base", 7));
    ClassMember* part = makeMember(base, "part", MemberTypeCode::classType);
    part->setReferencedClass(derived);
    // Two relations are made from members of Base: "part" leads to Derived, which is copied too,
    // and "away" leads to Outside, which is not. They take different paths through the paste.
    Relation* relation = source.createRelationForMember(base, part, nullptr);
    ASSERT_NE(relation, nullptr);
    relation->setName("holds");
    ClassMember* away = makeMember(base, "away", MemberTypeCode::classType);
    away->setReferencedClass(outside);
    source.createRelationForMember(base, away, nullptr);

    RecordingDocument target;
    ASSERT_TRUE(copyAndPaste(source, {base, derived}, target));
    ModelClass* newBase = target.findClass("Base");
    ModelClass* newDerived = target.findClass("Derived");
    ASSERT_NE(newDerived, nullptr);
    ASSERT_EQ(newDerived->baseRefs().count(), 1);
    // Positions in an item list start at 1, so at(1) is the first and here the only base link.
    auto* link = static_cast<BaseClassRef*>(newDerived->baseRefs().at(1));
    EXPECT_EQ(link->targetClass(), newBase);
    EXPECT_EQ(link->access(), 2);
    EXPECT_EQ(link->option(), 7);

    // The inheritance link's relation the document makes itself; of the member
    // relations the one between copied classes comes along, and the member that
    // refers to a class left behind gets its own to the class of that name.
    Relation* memberRelation = nullptr;
    Relation* awayRelation = nullptr;
    int inheritance = 0;
    // Sorts the target's relations into three cases: inheritance by kind, the one linked to "away"
    // by its member, and whatever is left as the relation of "part". The count of exactly 3 below
    // makes sure that the last branch was not taken more than once.
    for (ItemListIter it(target.relations()); it.valid();) {
        auto* listed = static_cast<Relation*>(it.advance());
        if (listed->kind() == RelationKind::inheritance)
            ++inheritance;
        else if (listed->linkedMember() == newBase->findAttribute("away"))
            awayRelation = listed;
        else
            memberRelation = listed;
    }
    EXPECT_EQ(inheritance, 1);
    EXPECT_EQ(target.relations().count(), 3);
    ASSERT_NE(awayRelation, nullptr);
    EXPECT_EQ(awayRelation->secondClass(), target.findClass("Outside"));
    ASSERT_NE(memberRelation, nullptr);
    EXPECT_EQ(memberRelation->firstClass(), newBase);
    EXPECT_EQ(memberRelation->secondClass(), newDerived);
    EXPECT_EQ(memberRelation->linkedMember(), newBase->findAttribute("part"));
    // The link has to hold in both directions: the relation knows its member, and the member knows
    // its relation.
    EXPECT_EQ(newBase->findAttribute("part")->relation(), memberRelation);
    EXPECT_STREQ(memberRelation->displayName().chars(), "holds");
}

// Plays the user at the name-clash dialog: one answer (and maybe a typed name) each.
struct ClashAnswer {
    // The value that the dialog's modal run is to return; 0 stands for closing the dialog.
    std::uint16_t code;
    const char* typed;
};

// Takes over modal dialogs for as long as it lives, by way of a scoped runner that calls answer().
// Answers are used up in order, one per dialog. Declare it before the paste and keep it in scope
// until the paste returns.
class ClashUser {
public:
    // The lambda keeps this object's address, so the object must stay where it was built. answers_
    // is declared before runner_ and is thus ready before the runner can call in, and still there
    // while the runner is being destroyed.
    explicit ClashUser(std::vector<ClashAnswer> answers)
        : answers_(answers.begin(), answers.end()), runner_([this](KitModal& modal) { return answer(modal); })
    {
    }
    // Counts each dialog, including those for which no answer was left, so a test sees a dialog
    // too many as a wrong count.
    int shown = 0;

private:
    std::uint16_t answer(KitModal& modal)
    {
        auto* dialog = dynamic_cast<NameClashDialog*>(modal.modalDialog());
        EXPECT_NE(dialog, nullptr);
        ++shown;
        // When the answers have run out, or the dialog is of another kind, 0 is returned as if the
        // user had closed it. The paste then goes on and the test ends with a failed count instead
        // of waiting.
        if (!dialog || answers_.empty())
            return 0;
        // Copied, not held by reference, because pop_front destroys the element that front()
        // refers to.
        const ClashAnswer next = answers_.front();
        answers_.pop_front();
        // A null text leaves the edit field as the dialog set it up; a typed name has to be in the
        // field before the code is returned.
        if (next.typed)
            dialog->editField1389.setText(KitString(next.typed));
        return next.code;
    }
    std::deque<ClashAnswer> answers_;
    KitScopedModalRunner runner_;
};

// Each case pastes Order and Customer into a target that already has Order, Customer and Order_1,
// so both pasted classes clash. The class list shows whether a class was added or pasted into, the
// dialog count shows which answers hold for later clashes, and the member of Order shows whose
// content won.
TEST_F(ItemClipboardTest, NameClashAnswers)
{
    struct Case {
        const char* title;
        bool ask;
        std::vector<ClashAnswer> answers;
        int dialogs;
        std::vector<std::string> classes;
        // Whether Order kept its one member (pasted into: it has the pasted one).
        const char* orderMember;
    };
    // With the option off, Order tries Order_1, finds it taken and becomes Order_2, while Customer
    // becomes Customer_1. Typing the taken name "Customer" costs one more dialog: two for Order
    // and one for Customer make 3. Codes 2 and 3 settle one clash each, so two dialogs appear; 50
    // and 51 settle the rest as well, so one is enough. After 449 both classes are pasted into, as
    // after 51.
    const Case cases[] = {
        {"the option off renames without asking", false, {}, 0,
         {"Order", "Customer", "Order_1", "Order_2", "Customer_1"}, "mine"},
        {"2 renames to the typed name, asked again", true,
         {{2, "Purchase"}, {2, nullptr}}, 2, {"Order", "Customer", "Order_1", "Purchase", "Customer_1"}, "mine"},
        {"2 with a taken name asks again", true,
         {{2, "Customer"}, {2, "Sale"}, {2, nullptr}}, 3, {"Order", "Customer", "Order_1", "Sale", "Customer_1"},
         "mine"},
        {"closing the dialog renames", true, {{0, nullptr}, {0, nullptr}}, 2,
         {"Order", "Customer", "Order_1", "Order_2", "Customer_1"}, "mine"},
        {"50 renames every later clash unasked", true, {{50, nullptr}}, 1,
         {"Order", "Customer", "Order_1", "Order_2", "Customer_1"}, "mine"},
        {"3 pastes into the class and asks again", true, {{3, nullptr}, {3, nullptr}}, 2,
         {"Order", "Customer", "Order_1"}, "pasted"},
        {"51 pastes into every class unasked", true, {{51, nullptr}}, 1, {"Order", "Customer", "Order_1"}, "pasted"},
        {"449 ends the clash handling", true, {{449, nullptr}}, 1, {"Order", "Customer", "Order_1"}, "pasted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RecordingDocument source;
        ModelClass* order = source.makeClass("Order");
        makeMember(order, "pasted", MemberTypeCode::namedType);
        ModelClass* customer = source.makeClass("Customer");
        ItemList list;
        list.append(order);
        list.append(customer);
        MemoryArchive sent;
        ASSERT_TRUE(copyItems(source, list, sent));

        // Built afresh for each case, because a paste changes the target. The order in which the
        // classes are made is the order in which the first three expected names are listed.
        RecordingDocument target;
        makeMember(target.makeClass("Order"), "mine", MemberTypeCode::namedType);
        target.makeClass("Customer");
        target.makeClass("Order_1");
        target.setOption753(c.ask ? 1 : 0);
        MemoryArchive received;
        throughClipboard(sent, ItemTransferFormat::classes, received);
        // Created only now, so that dialogs are counted from the paste alone.
        ClashUser user(c.answers);
        ASSERT_TRUE(pasteClasses(target, received));
        EXPECT_EQ(user.shown, c.dialogs);
        EXPECT_EQ(classNames(target), c.classes);
        // Pasting into a class replaces its members instead of adding to them: Order then has
        // "pasted" and no longer "mine".
        EXPECT_EQ(memberNames(target.findClass("Order")), std::vector<std::string>{c.orderMember});
    }
}

// The answer 3 asks to paste into the existing class, but the class belongs to the other group.
// The pasted class must then come in under a free name, Order_1, and the locked one must keep its
// member.
TEST_F(ItemClipboardTest, AClassTheUserMayNotChangeIsNotPastedInto)
{
    RecordingDocument source;
    makeMember(source.makeClass("Order"), "pasted", MemberTypeCode::namedType);
    RecordingDocument target;
    ModelClass* locked = target.makeClass("Order");
    makeMember(locked, "mine", MemberTypeCode::namedType);
    lock(*locked);
    target.setOption753(1);
    ClashUser user({{3, nullptr}});
    ASSERT_TRUE(copyAndPaste(source, {source.findClass("Order")}, target));
    EXPECT_EQ(classNames(target), (std::vector<std::string>{"Order", "Order_1"}));
    EXPECT_EQ(memberNames(locked), std::vector<std::string>{"mine"});
}

TEST_F(ItemClipboardTest, RecordsBeforeAnEntryPastedIntoAnExistingClassReferToThatClass)
{
    // The first class refers to the second, which the target has already: the
    // reference must reach the target's class, not a placeholder that was dropped.
    RecordingDocument source;
    // User is listed before Account, so when the reference is read the paste has not yet come to
    // the entry for Account.
    ModelClass* user = source.makeClass("User");
    ModelClass* account = source.makeClass("Account");
    ClassMember* reference = makeMember(user, "account", MemberTypeCode::classReference);
    reference->setReferencedClass(account);
    // Two listed classes of one name: the second is never pasted into the first.
    source.makeClass("User");

    RecordingDocument target;
    ModelClass* existing = target.makeClass("Account");
    target.setOption753(1);
    ClashUser user449({{NameClashDialog::stopAsking, nullptr}});
    // The second class named User is taken by its position, third in the list, because its name
    // does not tell it from the first.
    ASSERT_TRUE(copyAndPaste(source, {user, account, static_cast<ModelClass*>(source.classes().at(3))}, target));
    // User is new to the target and is simply added. Account clashes and is pasted into, with the
    // one dialog. The second User then clashes with the User that this same paste added, and gets
    // User_1 without another dialog.
    EXPECT_EQ(classNames(target), (std::vector<std::string>{"Account", "User", "User_1"}));
    EXPECT_EQ(target.findClass("User")->findAttribute("account")->referencedClass(), existing);
    EXPECT_EQ(user449.shown, 1);
}

// A class payload written field by field, to make it lie in one place.
struct PayloadLie {
    // The defaults describe an honest payload: one listed class, Order, and two classes in all,
    // Order as number 1 and its nested Inner as number 2.
    std::int32_t listed = 1;
    std::int32_t total = 2;
    std::int32_t nameLength = -1;  // -1: the name's own length
    // The link goes from base number 1 to derived number 2. A base of 0 would leave the link
    // record out altogether.
    std::int32_t linkBase = 1;
    std::int32_t linkDerived = 2;
    // May be set higher than the records written, of which there is at most one.
    std::int32_t relationCount = 0;
    std::int32_t relationFirst = 1;
    std::int32_t relationKind = 2;
};

// Writes the parts in the order in which the paste reads them: the listed count, the total, the
// class name, the class body, the inheritance links, an all-zero link record, the relation count
// and the relations. Every field that can lie is taken from the PayloadLie, the rest from the real
// class, so a change to the format has to be repeated here.
void writeLyingPayload(const PayloadLie& lie, ModelClass& order, MemoryArchive& archive)
{
    ItemList list;
    list.append(&order);
    ClassNumberTable numbers;
    std::int32_t total = 0;
    numberClasses(list, numbers, total);
    list.detachAll();
    archive.beginWrite();
    archive.writeInt(lie.listed);
    archive.writeInt(lie.total);
    if (lie.nameLength < 0) {
        archive.writeString(order.name());
    } else {
        // Writes the false length and then only the five letters of the name, so a length such as
        // 1 << 30 reaches far beyond the end of the archive.
        archive.writeInt(lie.nameLength);
        archive.writeBytes("Order", 5);
    }
    // The same archive is passed three times, so the whole class body goes into one stream. Member
    // copies, in contrast, keep classes, data types and members in separate archives.
    writeClassToArchive(order, archive, archive, archive, numbers);
    if (lie.linkBase != 0) {
        archive.writeInt(lie.linkBase);
        archive.writeInt(lie.linkDerived);
        for (int i = 0; i < 2; ++i)
            archive.writeInt(0);
        archive.writeChars("");
        archive.writeInt(0);
    }
    // Has the same shape as the link record above, four numbers, a text and a number, but all
    // empty. Class numbers start at 1, so a base number of 0 can mark the end of the links.
    for (int i = 0; i < 4; ++i)
        archive.writeInt(0);
    archive.writeChars("");
    archive.writeInt(0);
    archive.writeInt(lie.relationCount);
    // One record at most, even when the count says 2; the reader then runs out of bytes on the
    // second one.
    for (std::int32_t i = 0; i < std::min(lie.relationCount, 1); ++i) {
        archive.writeInt(lie.relationKind);
        for (const char* text : {"Order", "", "rel", ""})
            archive.writeChars(text);
        archive.writeInt(0);
        for (const char* text : {"Order::Inner", "", ""})
            archive.writeChars(text);
        // The class numbers come last in the record. The second is fixed at 2, which is Inner, so
        // only the first can be out of range.
        archive.writeInt(lie.relationFirst);
        archive.writeInt(2);
    }
}

TEST_F(ItemClipboardTest, APayloadThatLiesChangesNothing)
{
    struct Case {
        const char* title;
        PayloadLie lie;
        bool pasted;
    };
    // Starts each case from the honest defaults and changes only what the case names, so a refusal
    // can be put down to that one change.
    auto with = [](auto change) {
        PayloadLie lie;
        change(lie);
        return lie;
    };
    // Order and Inner are the only classes there. With listed at 2, Inner is already used as part
    // of Order and nothing is left for a second entry; with a total of 3 one class is lacking; a
    // derived number of 3 is past the last class. The two honest payloads must be accepted, which
    // shows that the refusals come from the lies and not from the handwritten layout.
    const Case cases[] = {
        {"the honest payload", PayloadLie(), true},
        {"a class count above the classes there", with([](PayloadLie& l) { l.listed = 2; }), false},
        {"a total above the classes there", with([](PayloadLie& l) { l.total = 3; }), false},
        {"a total the bytes cannot hold", with([](PayloadLie& l) { l.total = 0x7FFFFFFF; }), false},
        {"a negative count", with([](PayloadLie& l) { l.listed = -1; }), false},
        {"a name longer than the bytes left", with([](PayloadLie& l) { l.nameLength = 1 << 30; }), false},
        {"a link to a class number out of range", with([](PayloadLie& l) { l.linkDerived = 3; }), false},
        {"a negative link number", with([](PayloadLie& l) { l.linkBase = -4; }), false},
        {"a relation count above the records", with([](PayloadLie& l) { l.relationCount = 2; }), false},
        {"a relation of a class number out of range",
         with([](PayloadLie& l) {
             // The count has to be raised too, as with 0 no relation record is written and the
             // false class number would never be read.
             l.relationCount = 1;
             l.relationFirst = 9;
         }),
         false},
        {"a relation of an unknown kind",
         with([](PayloadLie& l) {
             l.relationCount = 1;
             l.relationKind = 77;
         }),
         false},
        {"an honest relation", with([](PayloadLie& l) { l.relationCount = 1; }), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RecordingDocument source;
        ModelClass* order = source.makeClass("Order");
        makeMember(order, "pasted", MemberTypeCode::namedType);
        nestIn(order, "Inner");
        MemoryArchive sent;
        writeLyingPayload(c.lie, *order, sent);

        // Pasted into the existing class Order, which a lie must not empty either.
        RecordingDocument target;
        makeMember(target.makeClass("Order"), "mine", MemberTypeCode::namedType);
        target.setOption753(1);
        // Building the target may have marked it as modified; the mark is cleared so that a later
        // one can only come from the paste.
        target.setModified(false);
        MemoryArchive received;
        throughClipboard(sent, ItemTransferFormat::classes, received);
        // Code 51 pastes into the existing class, the answer by which a badly timed refusal would
        // do the most harm, since the members of Order are replaced.
        ClashUser user({{51, nullptr}});
        EXPECT_EQ(pasteClasses(target, received), c.pasted);
        if (c.pasted) {
            EXPECT_EQ(memberNames(target.findClass("Order")), (std::vector<std::string>{"pasted", "Inner"}));
            continue;
        }
        EXPECT_EQ(classNames(target), std::vector<std::string>{"Order"});
        EXPECT_EQ(memberNames(target.findClass("Order")), std::vector<std::string>{"mine"});
        EXPECT_EQ(target.relations().count(), 0);
        EXPECT_FALSE(target.isModified());
        // The refusal must come before the user is asked anything, although the name Order does
        // clash.
        EXPECT_EQ(user.shown, 0);
    }
}

// The members of a class, with a nested class and a member data type.
struct MemberSource {
    // Gives the owner three members in the order count, Item, Colour: a plain one, a nested class
    // that has a class Part nested in it, and a data type. Together they put something into each
    // of the three archives of a member copy.
    explicit MemberSource(RecordingDocument& document) : owner(document.makeClass("Source"))
    {
        makeMember(owner, "count", MemberTypeCode::namedType);
        nestIn(owner, "Item");
        nestIn(document.findClass("Source::Item"), "Part");
        ClassMember* colour = makeMember(owner, "Colour", MemberTypeCode::dataType);
        // The type's name includes the class name, unlike the member's, so a paste into another
        // class has to change the prefix.
        colour->typeItem()->setName("Source::Colour");
        colour->typeItem()->setDefinition("red, green");
    }
    // The list only borrows the owner's members, so callers detach them once the copy is made.
    void all(ItemList& list) { list.assignFrom(owner->members()); }
    ModelClass* owner;
};

struct MemberPayloads {
    MemoryArchive classes;
    MemoryArchive dataTypes;
    MemoryArchive members;

    // As a drop receives them from the clipboard: those of the payloads asked for.
    void receive(MemberPayloads& sent, bool withMembers = true, bool withClasses = true, bool withTypes = true)
    {
        // The three arrays run in parallel: index 0 is members, 1 classes, 2 data types. A
        // reordering has to be made in all of them.
        const bool wanted[] = {withMembers, withClasses, withTypes};
        const std::pair<MemoryArchive*, MemoryArchive*> pairs[] = {{&sent.members, &members},
                                                                   {&sent.classes, &classes},
                                                                   {&sent.dataTypes, &dataTypes}};
        const int formats[] = {ItemTransferFormat::members, ItemTransferFormat::classes,
                               ItemTransferFormat::dataTypes};
        // Without this a payload from an earlier call would still be on the clipboard, and one
        // that was not asked for would be received all the same.
        KitClipboard::clear();
        for (int i = 0; i < 3; ++i) {
            if (wanted[i] && pairs[i].first->hasData()) {
                ASSERT_TRUE(pairs[i].first->copyToClipboard(TransferFormat::id(formats[i])));
            }
        }
        for (int i = 0; i < 3; ++i) {
            // A receiver whose format is not on the clipboard ends up empty, so an object used for
            // several drops does not keep old data.
            pairs[i].second->clear();
            if (KitClipboard::holdsFormat(TransferFormat::id(formats[i]))) {
                ASSERT_TRUE(pairs[i].second->pasteFromClipboard(TransferFormat::id(formats[i])));
            }
        }
    }
};

// By default a copy to row 0 without view settings. Rows count from 0, unlike the positions of
// item lists, and the members go before the member at that row.
bool dropMembers(ModelClass& target, MemberPayloads& received, std::int32_t action = dropCopyAction,
                 const ViewSettings* settings = nullptr, std::int32_t row = 0)
{
    return pasteItems(action, target, received.classes, received.dataTypes, received.members, settings, row);
}

TEST_F(ItemClipboardTest, MembersWithNestedClassesAndDataTypesRoundTrip)
{
    RecordingDocument source;
    MemberSource from(source);
    ItemList list;
    from.all(list);
    MemberPayloads sent;
    ASSERT_TRUE(copyMembers(*from.owner, list, sent.classes, sent.dataTypes, sent.members));
    list.detachAll();
    // The copy also records where the members came from, as a later move works on them. This
    // record has a list of its own, which still holds all three after the local list was emptied.
    EXPECT_EQ(itemTransferState().sourceClass, from.owner);
    EXPECT_EQ(itemTransferState().draggedMembers.count(), 3);

    // The source document comes second, where Source::Item and Source::Colour exist beside the
    // pasted ones. The same sent payloads serve both rounds, since sending does not use them up.
    for (bool sameDocument : {false, true}) {
        SCOPED_TRACE(sameDocument ? "within the document" : "into another document");
        RecordingDocument other;
        RecordingDocument& document = sameDocument ? source : other;
        ModelClass* target = document.makeClass("Target");
        MemberPayloads received;
        received.receive(sent);
        ASSERT_TRUE(dropMembers(*target, received));
        EXPECT_EQ(memberNames(target), (std::vector<std::string>{"count", "Item", "Colour"}));
        EXPECT_NE(document.findClass("Target::Item::Part"), nullptr);
        // The type found by its new full name and the type held by the pasted member must be one
        // object, not two of equal name.
        EXPECT_EQ(document.findTypeByName("Target::Colour"), target->findMember("Colour", MemberTypeCode::dataType)->typeItem());
        // A drop uses up the received archive, so each further drop needs a new receive().
        EXPECT_FALSE(received.members.hasData());
    }
    EXPECT_NE(source.findClass("Source::Item::Part"), nullptr);
}

TEST_F(ItemClipboardTest, NestedClassesOrDataTypesAloneTakeFreeNames)
{
    RecordingDocument source;
    MemberSource from(source);

    // What the class window's drop of a nested class or a data type carries: only one
    // of the payloads.
    ItemList list;
    from.all(list);
    MemberPayloads sent;
    copyMembers(*from.owner, list, sent.classes, sent.dataTypes, sent.members);
    list.detachAll();

    RecordingDocument target;
    ModelClass* into = target.makeClass("Into");
    nestIn(into, "Item");
    makeMember(into, "Colour", MemberTypeCode::dataType)->typeItem()->setName("Into::Colour");
    // Inside a class a taken name gets an underscore, one more for each clash: Item is there, so
    // the first drop makes Item_ and the second Item__. Classes at the top of a document get a
    // counter instead. Part, one level further down, keeps its name.
    for (const char* expected : {"Item_", "Item__"}) {
        MemberPayloads received;
        received.receive(sent, false, true, false);
        ASSERT_TRUE(dropMembers(*into, received));
        EXPECT_NE(target.findClass((std::string("Into::") + expected).c_str()), nullptr) << expected;
        EXPECT_NE(target.findClass((std::string("Into::") + expected + "::Part").c_str()), nullptr) << expected;
    }
    MemberPayloads received;
    received.receive(sent, false, false, true);
    ASSERT_TRUE(dropMembers(*into, received));
    ClassMember* colour = into->findMember("Colour_", MemberTypeCode::dataType);
    ASSERT_NE(colour, nullptr);
    // The new name has to reach both the member and its type: Colour_ for the one, Into::Colour_
    // for the other.
    EXPECT_STREQ(colour->typeItem()->nameRef().chars(), "Into::Colour_");
    EXPECT_STREQ(colour->typeItem()->definition().chars(), "red, green");
}

TEST_F(ItemClipboardTest, MembersMoveWithinTheirClassByDropRow)
{
    RecordingDocument document;
    ModelClass* owner = document.makeClass("Owner");
    for (const char* name : {"a", "b", "c", "d"})
        makeMember(owner, name, MemberTypeCode::namedType);
    ViewSettings reorder;
    reorder.setScope(memberReorderScope);
    ViewSettings sorted;
    sorted.setScope(std::int32_t(MemberSortOrder::byName));

    ItemList dragged;
    // d is added before c, against their order in the class, to show that a move keeps the order
    // of dragging.
    dragged.append(owner->findAttribute("d"));
    dragged.append(owner->findAttribute("c"));
    MemberPayloads sent;
    copyMembers(*owner, dragged, sent.classes, sent.dataTypes, sent.members);
    dragged.detachAll();

    struct Drop {
        const char* title;
        std::int32_t action;
        const ViewSettings* settings;
        bool allowed;
    };
    // Action 1 is the move, and it is allowed only with settings whose scope is the reorder scope.
    // A copy does not need settings.
    const Drop drops[] = {
        {"a move onto another list", 1, &sorted, false},
        {"a move without a member list", 1, nullptr, false},
        {"a move onto the member list", 1, &reorder, true},
        {"a copy", dropCopyAction, nullptr, true},
    };
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.title);
        EXPECT_EQ(canDropMembers(drop.action, *owner, drop.settings), drop.allowed);
    }

    // The move adds nothing: the dragged members go before the member of row 1.
    MemberPayloads received;
    received.receive(sent);
    // Without d and c the class has a and b left, and row 1 is b in that view, so the result is a,
    // d, c, b. The call returns false although the members have moved, because nothing was added.
    EXPECT_FALSE(dropMembers(*owner, received, 1, &reorder, 1));
    EXPECT_EQ(memberNames(owner), (std::vector<std::string>{"a", "d", "c", "b"}));
    // A move with another list, or without one, changes nothing.
    received.receive(sent);
    EXPECT_FALSE(dropMembers(*owner, received, 1, &sorted, 0));
    EXPECT_EQ(memberNames(owner), (std::vector<std::string>{"a", "d", "c", "b"}));
    // A copy onto the same row adds copies there.
    received.receive(sent);
    // Row 0 puts the copies of d and c in front of all four members. Plain members keep their
    // names even when the class has one of that name already.
    EXPECT_TRUE(dropMembers(*owner, received, dropCopyAction, &reorder, 0));
    EXPECT_EQ(memberNames(owner), (std::vector<std::string>{"d", "c", "a", "d", "c", "b"}));
}

TEST_F(ItemClipboardTest, NothingIsDroppedOnAClassTheUserMayNotChange)
{
    RecordingDocument document;
    MemberSource from(document);
    ModelClass* locked = document.makeClass("Locked");
    lock(*locked);
    ItemList list;
    from.all(list);
    MemberPayloads sent;
    copyMembers(*from.owner, list, sent.classes, sent.dataTypes, sent.members);
    list.detachAll();
    // The query and the drop itself are both checked, since the drop has to refuse by itself when
    // a caller did not ask first.
    EXPECT_FALSE(canDropMembers(dropCopyAction, *locked, nullptr));
    MemberPayloads received;
    received.receive(sent);
    EXPECT_FALSE(dropMembers(*locked, received));
    EXPECT_EQ(locked->members().count(), 0);
    // Nested classes also enter the document's own list, so an empty member list alone would not
    // show that nothing was added.
    EXPECT_EQ(document.findClass("Locked::Item"), nullptr);
}

TEST_F(ItemClipboardTest, AMemberPayloadThatLiesChangesNothing)
{
    RecordingDocument source;
    MemberSource from(source);
    ItemList list;
    from.all(list);
    MemberPayloads sent;
    copyMembers(*from.owner, list, sent.classes, sent.dataTypes, sent.members);
    list.detachAll();

    // The nested classes' payload with its total raised: the members' nested classes
    // fall short of it.
    MemoryArchive lying;
    lying.beginWrite();
    std::unique_ptr<char[]> bytes = sent.classes.transferBytes();
    lying.writeInt(1);
    // The honest total is 2, for Item and Part; 5 promises three more classes than the members
    // account for.
    lying.writeInt(5);
    // The first 12 bytes of the real payload, which include its counts, are left out and the rest
    // is copied unchanged after the two false counts.
    lying.writeBytes(bytes.get() + 12, sent.classes.usedSize() - 12);
    RecordingDocument target;
    ModelClass* into = target.makeClass("Into");
    target.setModified(false);
    MemberPayloads received;
    received.receive(sent);
    // Only the classes archive is exchanged; members and data types stay as honestly received. The
    // drop must therefore notice the mismatch between payloads before it adds a single member.
    KitClipboard::clear();
    ASSERT_TRUE(lying.copyToClipboard(TransferFormat::id(ItemTransferFormat::classes)));
    ASSERT_TRUE(received.classes.pasteFromClipboard(TransferFormat::id(ItemTransferFormat::classes)));
    EXPECT_FALSE(dropMembers(*into, received));
    EXPECT_EQ(into->members().count(), 0);
    EXPECT_EQ(classNames(target), std::vector<std::string>{"Into"});
    EXPECT_FALSE(target.isModified());
}

TEST_F(ItemClipboardTest, DataTypesTakeTheFirstFreeCounter)
{
    RecordingDocument source;
    auto* colour = new DataTypeItem(&source, nullptr);
    colour->setName("Colour");
    colour->setDefinition("red");
    source.dataTypes().append(colour);
    ItemList list;
    list.append(colour);
    MemoryArchive sent;
    ASSERT_TRUE(copyDataTypeItems(list, sent));
    list.detachAll();

    RecordingDocument target;
    for (const char* name : {"Colour", "Colour1"}) {
        auto* type = new DataTypeItem(&target, nullptr);
        type->setName(name);
        target.dataTypes().append(type);
    }
    MemoryArchive received;
    throughClipboard(sent, ItemTransferFormat::dataTypes, received);
    ASSERT_TRUE(pasteDataTypeItems(dropCopyAction, target, received));
    // Data types get a bare number, without an underscore: Colour and Colour1 are taken, so the
    // pasted one is Colour2.
    DataTypeItem* pasted = target.findTypeByName("Colour2");
    ASSERT_NE(pasted, nullptr);
    EXPECT_STREQ(pasted->definition().chars(), "red");
    EXPECT_EQ(target.dataTypes().count(), 3);

    // Each name counts from 1 on its own: the second of two taken names is not numbered
    // after the first.
    auto* size = new DataTypeItem(&source, nullptr);
    size->setName("Size");
    source.dataTypes().append(size);
    auto* taken = new DataTypeItem(&target, nullptr);
    taken->setName("Size");
    target.dataTypes().append(taken);
    list.append(colour);
    list.append(size);
    ASSERT_TRUE(copyDataTypeItems(list, sent));
    list.detachAll();
    throughClipboard(sent, ItemTransferFormat::dataTypes, received);
    ASSERT_TRUE(pasteDataTypeItems(dropCopyAction, target, received));
    // Colour up to Colour2 are taken, which gives Colour3, while Size starts again at 1. Three
    // types from before, the added Size and the two pasted ones make 6.
    EXPECT_NE(target.findTypeByName("Colour3"), nullptr);
    EXPECT_NE(target.findTypeByName("Size1"), nullptr);
    EXPECT_EQ(target.dataTypes().count(), 6);

    // A count that the bytes cannot hold adds nothing.
    MemoryArchive lying;
    lying.beginWrite();
    // Promises three records and writes one, so the first can be read in full before the payload
    // turns out to be too short.
    lying.writeInt(3);
    colour->putToArchive(lying);
    throughClipboard(lying, ItemTransferFormat::dataTypes, received);
    EXPECT_FALSE(pasteDataTypeItems(dropCopyAction, target, received));
    EXPECT_EQ(target.dataTypes().count(), 6);
}

// A data type of a module the target lacks makes that module only when the paste
// goes through: a record after it that fails leaves no module and no modified mark.
TEST_F(ItemClipboardTest, ARefusedDataTypePasteMakesNoModule)
{
    RecordingDocument source;
    // The type is given a module named Shapes, a name that the target's modules do not have, so an
    // accepted paste has to create it.
    auto* shape = new DataTypeItem(&source, SourceModule::cloneFrom(*source.ensureDefaultModule(), "Shapes"));
    shape->setName("Shape");
    source.dataTypes().append(shape);
    struct Case {
        const char* title;
        std::int32_t count;
        bool pasted;
    };
    for (const Case& c : {Case{"the honest payload", 1, true}, Case{"a second record missing", 2, false}}) {
        SCOPED_TRACE(c.title);
        MemoryArchive sent;
        sent.beginWrite();
        // With a count of 2 the only record is complete and asks for the module Shapes before the
        // second one fails. That is the moment at which a module made too early would be left
        // behind.
        sent.writeInt(c.count);
        shape->putToArchive(sent);
        RecordingDocument target;
        target.setModified(false);
        MemoryArchive received;
        throughClipboard(sent, ItemTransferFormat::dataTypes, received);
        EXPECT_EQ(pasteDataTypeItems(dropCopyAction, target, received), c.pasted);
        EXPECT_EQ(target.findModule("Shapes") != nullptr, c.pasted);
        EXPECT_EQ(target.dataTypes().count(), c.pasted ? 1 : 0);
        EXPECT_EQ(target.isModified(), c.pasted);
        if (!c.pasted) {
            EXPECT_EQ(target.modules().count(), 0);
        }
    }
}

TEST_F(ItemClipboardTest, TheCopyAndPasteCommandsGoThroughTheClipboard)
{
    RecordingDocument source;
    ModelClass* order = makeOrder(source);
    RecordingDocument target;
    ClassPasteTarget into{target, nullptr, nullptr};

    // Nothing to copy leaves the clipboard alone; without classes on it a paste does nothing.
    KitClipboard::clear();
    // The text shows whether a copy of nothing has cleared the clipboard. It also gives the paste
    // below a clipboard that has content but no classes.
    KitClipboard::putText(KitString("kept"));
    ItemList none;
    EXPECT_FALSE(copyClassesToClipboard(source, none));
    EXPECT_EQ(KitClipboard::text(), KitString("kept"));
    EXPECT_FALSE(pasteClassesFromClipboard(into));
    EXPECT_EQ(target.classes().count(), 0);

    // A class nested in another copied class comes along with it, once.
    ItemList marked;
    // The nested class is listed before the class that contains it, so dropping the double entry
    // cannot depend on the order of the list. Order with Item, Detail and Note makes four classes;
    // a second Item would raise the count.
    marked.append(source.findClass("Order::Item"));
    marked.append(order);
    EXPECT_TRUE(copyClassesToClipboard(source, marked));
    marked.detachAll();
    EXPECT_TRUE(pasteClassesFromClipboard(into));
    EXPECT_EQ(target.classes().count(), 4);
    EXPECT_NE(target.findClass("Order::Item::Detail"), nullptr);

    // Members, then data types, into a class and a document of the target.
    ItemList members;
    members.assignFrom(order->members());
    EXPECT_TRUE(copyMembersToClipboard(*order, members));
    members.detachAll();
    ModelClass* copy = target.makeClass("Copy");
    EXPECT_TRUE(pasteMembersFromClipboard(*copy, nullptr, 0));
    EXPECT_EQ(memberNames(copy), (std::vector<std::string>{"Item", "Note", "detail"}));
    // The reference led to Order::Item::Detail in the source. Item is itself among the copied
    // members, so the reference must follow it to the new place under Copy.
    EXPECT_EQ(copy->findAttribute("detail")->referencedClass(), target.findClass("Copy::Item::Detail"));
    ItemList types;
    auto* colour = new DataTypeItem(&source, nullptr);
    colour->setName("Colour");
    source.dataTypes().append(colour);
    types.append(colour);
    EXPECT_TRUE(copyDataTypesToClipboard(types));
    types.detachAll();
    // A class window's paste of data types makes members of them.
    EXPECT_TRUE(pasteMembersFromClipboard(*copy, nullptr, 0));
    EXPECT_NE(copy->findMember("Colour", MemberTypeCode::dataType), nullptr);
    // Pasting leaves the clipboard as it was, so the same data types can be pasted a second time,
    // now into the document. The type made for the class bears the class name in front, so the
    // plain name "Colour" shows that this second paste worked.
    EXPECT_TRUE(pasteDataTypesFromClipboard(target));
    EXPECT_NE(target.findTypeByName("Colour"), nullptr);
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// A second member copy forgets the members of the first; they stay in their class.
TEST_F(ItemClipboardTest, ASecondMemberCopyLeavesTheFirstMembersInTheirClass)
{
    RecordingDocument document;
    ModelClass* order = document.makeClass("Order");
    ClassMember* first = makeMember(order, "first", MemberTypeCode::namedType);
    ClassMember* second = makeMember(order, "second", MemberTypeCode::namedType);
    // Each round copies one member, so the second copy has to replace the first member in the
    // shared transfer state while the class still holds both.
    for (ClassMember* member : {first, second}) {
        ItemList members;
        members.append(member);
        EXPECT_TRUE(copyMembersToClipboard(*order, members));
        members.detachAll();
    }
    // Drops the second member from the transfer state as well, so both ways of forgetting a member
    // have been used before the class is examined.
    itemTransferState().reset();
    ASSERT_EQ(order->members().count(), 2);
    // Reading the name, and not only the count, makes sure that the first member itself is still
    // there to be used.
    EXPECT_STREQ(static_cast<ClassMember*>(order->members().at(1))->nameRef().chars(), "first");
}

}  // namespace
}  // namespace modelyard
