/*
 * Checks how one project is merged into another: on documents built in memory, through a saved
 * file, and through the command with its dialogs. The path is the same throughout. A ProjectMerge
 * over a source and a target is prepared, which settles free names for clashing elements; it fills
 * a choice list, and perform brings over what the selected rows stand for. The helpers build
 * documents and read lists back as plain strings. The three fixtures build on one another: bare
 * documents, then a source saved to a file, then scripted dialogs. Classes are moved out of the
 * source, so pointers taken before a merge can be compared with what the target holds after it.
 */
#include "document/ProjectMerge.h"

#include "app/Application.h"
#include "foundation/TimeClock.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "document/DocumentFile.h"
#include "dialogs/ListChoiceDialog.h"
#include "document/ModelExplorer.h"
#include "document/ProjectDocument.h"
#include "kit/KitModalRunner.h"
#include "kit/KitTopWindow.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/TypedefItem.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "ui/ItemDataList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The class goes into the document before it gets its name, and the document holds it from then
// on; the pointer returned is for further setup and for identity checks.
ModelClass* addClass(ProjectDocument& document, const char* name)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    return modelClass;
}

// A nested class hangs on a member of its outer class: the class is made with that member, and the
// member is pointed back at the class. Both directions are needed, since the tests go from the
// class to its holdingMember. The nested class is also an item of the document, where its full
// name is Outer::name.
ModelClass* nestIn(ModelClass* outer, const char* name)
{
    ClassMember* member = makeMember(outer, name, MemberTypeCode::nestedClass);
    auto* nested = new ModelClass(outer->document(), member);
    member->setNestedClass(nested);
    outer->document()->addItem(nested);
    nested->setName(name);
    return nested;
}

// Makes a member whose type is another class. No relation is made here; a test that needs one
// calls createRelationForMember with the member returned.
ClassMember* refer(ModelClass* owner, const char* name, std::int32_t code, ModelClass* to)
{
    ClassMember* member = makeMember(owner, name, code);
    member->setReferencedClass(to);
    return member;
}

// The definition is the same for each data type made here, so in these tests data types differ by
// name, the thing a merge has to keep apart.
DataTypeItem* addDataType(ProjectDocument& document, const char* name)
{
    auto* type = new DataTypeItem(&document, nullptr);
    type->setName(name);
    type->setDefinition("long");
    document.dataTypes().append(type);
    return type;
}

// The definition is a plain name such as "Item"; where a class of that name exists, the typedef
// depends on it.
TypedefItem* addTypedef(ProjectDocument& document, const char* name, const char* definition)
{
    auto* item = new TypedefItem(&document, name, definition, 0, 0, nullptr);
    document.typedefs().append(item);
    return item;
}

// The row texts from top to bottom, headers included, so that a comparison also checks the
// grouping and the order.
std::vector<std::string> rows(ItemDataList& list)
{
    std::vector<std::string> texts;
    for (std::uint16_t i = 0; i < list.entryCount(); ++i)
        texts.emplace_back(list.entryText(i).chars());
    return texts;
}

// A set, because the tests that use it ask which rows are selected and not where they stand.
std::set<std::string> selectedRows(ItemDataList& list)
{
    std::set<std::string> texts;
    for (std::uint16_t i = 0; i < list.entryCount(); ++i)
        if (list.isPosSelected(i))
            texts.insert(list.entryText(i).chars());
    return texts;
}

// Selects exactly the rows with these texts and drops an earlier selection, so that cases run on
// one list don't add up. The text must be the whole row: an element with a clash is found as
// "Order -> Order_1", not as "Order". The assertion leaves just this helper when a row is missing;
// the caller goes on.
void select(ItemDataList& list, const std::vector<std::string>& texts)
{
    list.clearSelection();
    for (const std::string& text : texts) {
        std::uint16_t pos = list.entryPos(KitString(text.c_str()));
        ASSERT_NE(pos, ItemDataList::npos) << text;
        list.selectPos(pos);
    }
}

// Full names in the document's own order, so a nested class shows as "Order_1::Line" and a
// comparison also checks where a merge placed its classes.
std::vector<std::string> classNames(DocumentBase& document)
{
    std::vector<std::string> names;
    for (ItemListIter it(document.classes()); it.valid();)
        names.push_back(static_cast<ModelClass*>(it.advance())->fullName().chars());
    return names;
}

// The list hands out untyped items, so the caller names the class to cast to and passes the
// accessor that gives the name. Item must be the real class of the list's items, as the cast is
// not checked.
template <class Item>
std::vector<std::string> namesOf(ItemList& list, const DynString& (Item::*name)() const)
{
    std::vector<std::string> names;
    for (ItemListIter it(list); it.valid();)
        names.push_back((static_cast<Item*>(it.advance())->*name)().chars());
    return names;
}

// A space follows each name, the last one too: a document with the one data type Money gives
// "Money ", and an empty list gives an empty string.
std::string typeNames(ProjectDocument& document)
{
    std::string text;
    for (ItemListIter it(document.dataTypes()); it.valid();)
        text += std::string(static_cast<DataTypeItem*>(it.advance())->nameRef().chars()) + " ";
    return text;
}

std::string bytesOf(const std::string& path)
{
    return readTextFile(path);
}

// Two empty documents and a list to choose from. The scripted user stands in for a person at
// message boxes and keeps those shown in boxes, which tests expect to be empty when a merge has
// nothing to complain about.
class ProjectMergeTest : public ::testing::Test {
protected:
    // The list has no parent window and takes a multiple selection, since a merge is usually given
    // several rows.
    ProjectMergeTest() : list(nullptr, std::uint32_t(0), ItemDataList::Selection::multiple) {}

    ProjectDocument source;
    ProjectDocument target;
    ItemDataList list;
    TestFolder folder;
    ScriptedUser user;
};

// Traces how a free name is found. A clash gets the next number that neither document uses:
// Order_1 is taken in the source, so Order becomes Order_2. A name that already ends in a number
// has it counted on, so Item_1 becomes Item_2 and not Item_1_1. Stock_7 is in one document only
// and stays as it is.
TEST_F(ProjectMergeTest, EveryElementIsListedUnderANameThatIsFreeInBothDocuments)
{
    addClass(target, "Order");
    addClass(target, "Item_1");
    addClass(target, "Ledger");
    addDataType(target, "Money");
    addTypedef(target, "Lines", "Line");

    addClass(source, "Order");
    addClass(source, "Order_1");
    addClass(source, "Item_1");
    addClass(source, "Stock_7");
    // Ledger clashes and gets a row; its nested Entry has to come along with it and must not show
    // up in the list.
    nestIn(addClass(source, "Ledger"), "Entry");
    addDataType(source, "Money");
    addDataType(source, "Weight");
    addTypedef(source, "Lines", "Row");

    // The order matters: prepare works out the new names, and fillChoiceList then shows them.
    ProjectMerge merge(source, target);
    merge.prepare();
    merge.fillChoiceList(list);
    // The fallback typedef, the same in both documents, is no clash; a nested class has
    // no row of its own.
    const std::string fallback = static_cast<TypedefItem*>(source.typedefs().at(0))->name().chars();
    // Within a group the rows stand in order of the name that the element will have. That is why
    // Order_1 comes before "Order -> Order_2", although the plain text of the rows would sort the
    // other way round, a space being a lower byte than an underscore.
    std::vector<std::string> expected = {"Classes",
                                         "Item_1 -> Item_2",
                                         "Ledger -> Ledger_1",
                                         "Order_1",
                                         "Order -> Order_2",
                                         "Stock_7",
                                         "Data types",
                                         "Money -> Money_1",
                                         "Weight",
                                         "Typedefs",
                                         "Lines -> Lines_1",
                                         fallback};
    // The expected list puts the fallback typedef last, which holds just as long as its name sorts
    // after Lines_1. This stops the test with a clear reason if that name changes.
    ASSERT_GT(fallback, "Lines_1");
    EXPECT_EQ(rows(list), expected);
    EXPECT_TRUE(list.control().updateMode()) << "the filled list paints again";
    // A header row carries a record too, with no object, so code that walks the rows can tell a
    // header by its null object and need not test for missing data.
    EXPECT_EQ(static_cast<MergeRecord*>(list.dataAt(0))->object, nullptr);
    // Row 4 is "Order -> Order_2". The class is still found under its old name here: prepare only
    // plans the new names, and the renaming comes with perform.
    EXPECT_EQ(static_cast<MergeRecord*>(list.dataAt(4))->object, source.findClass("Order"));
}

// The rows stand in byte order of the whole name: also names that share their first
// 16 bytes, one that is the start of another, and bytes above 127.
TEST_F(ProjectMergeTest, RowsStandInByteOrderOfTheWholeName)
{
    // The long names agree in their first 16 bytes, "CustomerAccountH", so a comparison of a
    // fixed-length prefix could not order them. The byte C4 is negative where char is signed, and
    // comparing signed values would put that name first instead of last.
    const std::vector<std::string> names = {"CustomerAccountHistoryB", "\xC4rger", "CustomerAccountHistory", "a",
                                            "CustomerAccountHistoryA", "CustomerAccountHistor", "Z"};
    for (const std::string& name : names)
        addClass(source, name.c_str());
    ProjectMerge merge(source, target);
    merge.prepare();
    merge.fillChoiceList(list);
    std::vector<std::string> shown = rows(list);
    // Keeps the header and the seven class rows, eight in all, and cuts off the groups that
    // follow.
    shown.resize(names.size() + 1);
    // Byte order puts "Z" before "a", since capitals have lower codes than small letters; an order
    // that ignores case would swap them.
    EXPECT_EQ(shown, (std::vector<std::string>{"Classes", "CustomerAccountHistor", "CustomerAccountHistory",
                                                "CustomerAccountHistoryA", "CustomerAccountHistoryB", "Z", "a",
                                                "\xC4rger"}));
}

// Names that clash in both documents are given distinct free names, also when many
// of them run into each other's candidates; the merged document saves to a file that
// reads back whole.
TEST_F(ProjectMergeTest, NoTwoMergedElementsOfAKindGetOneName)
{
    // An empty expected list means that just the count and the distinctness of the names are
    // checked, as for the case of 1,000 names.
    struct Case {
        int count;  // of the names A, A_1, A_2, ... in both documents
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {2, {"A", "A_1", "A_2", "A_3"}},
        {1000, {}},
    };
    // Both documents are new for each case, while the list is shared and filled again by the merge
    // at hand.
    for (const Case& c : cases) {
        ProjectDocument from;
        ProjectDocument into;
        for (int i = 0; i < c.count; ++i) {
            // With a count of 2 both documents hold A and A_1. The source's two classes need names
            // that are free in both documents and also not yet given to each other, which leaves
            // A_2 and A_3. The data types run through the same clash as TA and TA_1.
            const std::string name = i == 0 ? "A" : "A_" + std::to_string(i);
            addClass(into, name.c_str());
            addClass(from, name.c_str());
            addDataType(into, ("T" + name).c_str());
            addDataType(from, ("T" + name).c_str());
        }
        ProjectMerge merge(from, into);
        merge.prepare();
        merge.fillChoiceList(list);
        // This selects the header rows too, so perform has to pass over records that stand for no
        // element.
        list.control().selectAll();
        merge.perform(list, false);
        const std::vector<std::string> names = classNames(into);
        ASSERT_EQ(names.size(), std::size_t(2 * c.count));
        // A set drops duplicates, so equal sizes mean that no name occurs twice.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << c.count;
        const std::vector<std::string> types = namesOf<DataTypeItem>(into.dataTypes(), &DataTypeItem::nameRef);
        EXPECT_EQ(std::set<std::string>(types.begin(), types.end()).size(), types.size()) << c.count;
        if (!c.expected.empty()) {
            EXPECT_EQ(names, c.expected);
        }

        // Saving and opening again shows that the names are distinct for the file as well; a
        // document that opens read-only would mean that it was not read back whole.
        const std::string merged = folder.file("clashes.mod");
        ASSERT_TRUE(saveProjectFile(into, nullptr, merged.c_str()));
        ProjectDocument back;
        ASSERT_TRUE(openModelFile(back, merged.c_str(), nullptr));
        EXPECT_FALSE(back.isReadOnly()) << c.count;
        EXPECT_EQ(classNames(back), names);
        into.setModified(false);
        back.setModified(false);
    }
    EXPECT_TRUE(user.boxes.empty());
}

// A copied relation keeps the member that it linked, which moved with its class, also
// where another attribute of the class has the same name (a damaged file).
TEST_F(ProjectMergeTest, ACopiedRelationKeepsTheMemberItLinked)
{
    // The source is discarded after the merge, as a merge of a file discards it.
    auto second = std::make_unique<ProjectDocument>();
    ModelClass* order = addClass(*second, "Order");
    ModelClass* item = addClass(*second, "Item");
    // Two members with the same name and type: finding the linked member again by name could give
    // the first one, so the relation has to follow the member itself.
    ClassMember* first = refer(order, "items", MemberTypeCode::classType, item);
    ClassMember* linked = refer(order, "items", MemberTypeCode::classType, item);
    ClassMember* back = refer(item, "order", MemberTypeCode::classReference, order);
    // The relation is tied to the second of the two members, and its opposite to Item's member.
    // The two relations must point at each other to count as a pair.
    Relation* relation = second->createRelationForMember(order, linked, nullptr);
    auto* opposite = new Relation(item, order, RelationKind::classReference, back);
    opposite->setOppositeRelation(relation);
    relation->setOppositeRelation(opposite);
    // The first member has a plain relation of its own, so the target gets two relations between
    // the same classes and the pair must not be mixed up with this one.
    second->createRelationForMember(order, first, nullptr);
    {
        // The block ends the merge before its source document is destroyed below.
        ProjectMerge merge(*second, target);
        merge.prepare();
        merge.fillChoiceList(list);
        select(list, {"Order", "Item"});
        merge.perform(list, false);
    }
    second->setModified(false);
    // From here on the checks follow links in the target with the source gone, so the members
    // compared must have left it.
    second.reset();

    // The relation with an opposite is the pair; the plain relation of the first member has none
    // and is passed over.
    Relation* copied = nullptr;
    for (ItemListIter it(target.relations()); it.valid();) {
        auto* candidate = static_cast<Relation*>(it.advance());
        if (candidate->oppositeRelation())
            copied = candidate;
    }
    ASSERT_NE(copied, nullptr);
    // Compared by address, not by name: with two members called "items" a name would prove
    // nothing. It also shows that the member was moved, not duplicated.
    EXPECT_EQ(copied->linkedMember(), linked);
    EXPECT_EQ(copied->oppositeRelation()->linkedMember(), back);
    // The tests did not set the partners themselves here; the merge derives them from the pair, in
    // both directions.
    EXPECT_EQ(linked->partnerMember(), back);
    EXPECT_EQ(back->partnerMember(), linked);
    target.setModified(false);
}

// The source stops keeping its class index once the merge starts; it still finds the
// classes that stayed under the names they have now, and none that moved out.
TEST_F(ProjectMergeTest, TheSourceFindsTheClassesThatStayedUnderTheirNewNames)
{
    // Both names clash, so both source classes are due for a new name, though just one of them
    // will be chosen.
    addClass(target, "Kept");
    addClass(target, "Moved");
    ModelClass* kept = addClass(source, "Kept");
    ModelClass* moved = addClass(source, "Moved");
    ModelClass* nested = nestIn(kept, "Inner");
    ProjectMerge merge(source, target);
    merge.prepare();
    merge.fillChoiceList(list);
    select(list, {"Moved -> Moved_1"});
    merge.perform(list, false);

    // The very object that was made in the source is now the target's.
    EXPECT_EQ(target.findClass("Moved_1"), moved);
    // Kept was not chosen and yet is renamed to Kept_1 in the source, and its nested class is
    // found under the new outer name.
    EXPECT_EQ(source.findClass("Kept_1"), kept);
    EXPECT_EQ(source.findClass("Kept_1::Inner"), nested);
    // The old names, the name of the class that left and the empty name must all find nothing. A
    // stale index entry would show up here.
    for (const char* gone : {"Kept", "Moved", "Moved_1", ""})
        EXPECT_EQ(source.findClass(gone), nullptr) << gone;
    // A later renaming has to be seen at once, also in the full name of the nested class, so the
    // lookup must go by the names as they are now.
    kept->setName("Again");
    EXPECT_EQ(source.findClass("Again"), kept);
    EXPECT_EQ(source.findClass("Again::Inner"), nested);
    source.setModified(false);
    target.setModified(false);
}

// The modules that a chosen class's module includes come too, and the ones they
// include, each once also where two include each other; a module that nothing chosen
// includes stays behind.
TEST_F(ProjectMergeTest, TheModulesThatAChosenClasssModuleIncludesComeToo)
{
    // The include unit is made on the including module and then told which module it includes.
    const auto include = [](SourceModule* from, SourceModule* to) { (new IncludeUnit(from))->setIncludedModule(to); };
    // A class here, which hides the fixture's scripted user within this test.
    ModelClass* user = addClass(source, "User");
    SourceModule* userModule = classModule(user, true);
    auto* lib = new SourceModule(source, "Lib");
    auto* base = new SourceModule(source, "Base");
    new SourceModule(source, "Unused");
    // User includes Lib, Lib includes Base and Base includes Lib. The ring means that following
    // the includes must remember the modules already visited, or it would not end.
    include(userModule, lib);
    include(lib, base);
    include(base, lib);
    // The name Lib is now taken in the target, so the source's Lib must arrive as Lib_1.
    new SourceModule(target, "Lib");
    ProjectMerge merge(source, target);
    merge.prepare();
    merge.fillChoiceList(list);
    // Modules have no rows of their own; choosing the class is what pulls them in.
    select(list, {"User"});
    merge.perform(list, false);

    for (const char* copied : {"User", "Lib", "Lib_1", "Base"})
        EXPECT_NE(target.findModule(copied), nullptr) << copied;
    EXPECT_EQ(target.findModule("Unused"), nullptr);
    // The default module, the target's Lib, and User, Lib_1 and Base from the source. A module
    // brought over twice would raise the count.
    EXPECT_EQ(target.modules().count(), 5) << "the default module and four";
    source.setModified(false);
    target.setModified(false);
}

// A base class that was not chosen gets no copy, but the class made empty for a
// member that refers to it, earlier in record order, has its name: the link goes to
// that one. A chosen base links to its copy, also from a nested class.
TEST_F(ProjectMergeTest, ABaseLinkGoesToTheTargetClassOfTheBasesName)
{
    ModelClass* user = addClass(source, "A");
    ModelClass* base = addClass(source, "B");
    // B is not chosen, but A's member refers to it, so the target gets an empty class B to refer
    // to.
    refer(user, "b", MemberTypeCode::classType, base);
    // C derives from the class that stays behind, and its base link must end at the empty B made
    // for A's member.
    inherit(addClass(source, "C"), base);
    // Inner has no row, so its base link must be handled when its outer class D is merged.
    ModelClass* inner = nestIn(addClass(source, "D"), "Inner");
    inherit(inner, user);

    ProjectMerge merge(source, target);
    merge.prepare();
    merge.fillChoiceList(list);
    select(list, {"A", "C", "D"});
    merge.perform(list, false);

    ModelClass* madeForMember = target.findClass("B");
    ASSERT_NE(madeForMember, nullptr);
    // No members: the class was made for the reference and is not the source's B brought along.
    EXPECT_EQ(madeForMember->members().count(), 0);
    ASSERT_NE(target.findClass("C"), nullptr);
    ASSERT_EQ(target.findClass("C")->baseRefs().count(), 1);
    // Positions in these lists count from 1, so with a count of one, at(1) is the sole link.
    EXPECT_EQ(static_cast<BaseClassRef*>(target.findClass("C")->baseRefs().at(1))->targetClass(), madeForMember);
    ModelClass* innerCopy = target.findClass("D::Inner");
    ASSERT_NE(innerCopy, nullptr);
    ASSERT_EQ(innerCopy->baseRefs().count(), 1);
    EXPECT_EQ(static_cast<BaseClassRef*>(innerCopy->baseRefs().at(1))->targetClass(), target.findClass("A"));
    target.setModified(false);
}

// A model of 4,100 classes as pasting four classes 1,024 times names them (C0 to C3,
// C0_1 to C3_1, ...), each in its module and with a relation to the next, merged with
// itself: the 8,200 classes and 8,201 modules save to a file that reads back whole.
TEST_F(ProjectMergeTest, AModelMergedWithItselfSavesToAFileThatReadsBackWhole)
{
    const std::string path = folder.file("pasted.mod");
    {
        ProjectDocument pasted;
        std::vector<ModelClass*> classes;
        // Rounds 0 to 1,024 are 1,025 rounds of four classes, 4,100 in all. Round 0 gives the
        // plain names C0 to C3; the later ones add the round as a suffix.
        for (int round = 0; round <= 1024; ++round) {
            for (int c = 0; c < 4; ++c) {
                const std::string name = "C" + std::to_string(c) + (round ? "_" + std::to_string(round) : "");
                classes.push_back(addClass(pasted, name.c_str()));
                classModule(classes.back(), true);
            }
        }
        for (std::size_t c = 0; c < classes.size(); ++c) {
            // The remainder closes the ring: the last class refers to the first, so each class has
            // one outgoing and one incoming reference.
            ClassMember* next = refer(classes[c], "next", MemberTypeCode::classType, classes[(c + 1) % classes.size()]);
            pasted.createRelationForMember(classes[c], next, nullptr);
        }
        ASSERT_TRUE(saveProjectFile(pasted, nullptr, path.c_str()));
        pasted.setModified(false);
    }
    ProjectDocument merged;
    ASSERT_TRUE(openModelFile(merged, path.c_str(), nullptr));
    // The same file is now both target and source, so each class name clashes. The callback gets a
    // merge that is already prepared and just has to fill the list, choose and perform.
    ASSERT_TRUE(openAndMergeProject(merged, path.c_str(), nullptr, [&](ProjectMerge& merge) {
        merge.fillChoiceList(list);
        list.control().selectAll();
        merge.perform(list, false);
    }));
    // Twice 4,100 classes. The modules come to 8,201: one for each class and a single default
    // module, as the source's default module is not added as a second one.
    ASSERT_EQ(merged.classes().count(), 8200);
    EXPECT_EQ(merged.modules().count(), 8201);

    const std::string saved = folder.file("merged.mod");
    ASSERT_TRUE(saveProjectFile(merged, nullptr, saved.c_str()));
    ProjectDocument back;
    ASSERT_TRUE(openModelFile(back, saved.c_str(), nullptr));
    EXPECT_FALSE(back.isReadOnly());
    // Compares the order as well as the names, so a class that changed its place in the file would
    // show.
    EXPECT_EQ(classNames(back), classNames(merged));
    EXPECT_EQ(back.modules().count(), merged.modules().count());
    EXPECT_EQ(back.typedefs().count(), merged.typedefs().count());
    EXPECT_EQ(back.relations().count(), merged.relations().count());
    EXPECT_TRUE(user.boxes.empty());
    merged.setModified(false);
}

// The merge moves the source's classes and members into the target rather than
// copying them: each keeps what a copy takes (stamp, texts of its kind, its module's
// place, links found again by name) and loses what a copy does not take (column
// fields, code items, the source's views and relations). The source then goes first,
// and the target stays whole, also when saved and read back.
TEST_F(ProjectMergeTest, MovedClassesAndMembersKeepWhatACopyTakesAndTheSourceGoesCleanly)
{
    const DynString group = DynString::fromChars("Accounts");
    // Held by pointer so that the test can destroy the source while the target lives on.
    auto second = std::make_unique<ProjectDocument>();
    ProjectDocument& other = *second;
    // The clash that turns the source's Order into Order_1; the texts below mention Order to show
    // where the new name is put in.
    addClass(target, "Order");
    // The target has a view of its own before the merge, so that the moved classes have one to
    // stand in.
    auto* targetView = new ViewDefinition(&target);
    targetView->setName("All");
    target.views().append(targetView);

    // Base and Outside will not be chosen: Order derives from the one and refers to the other,
    // which gives one link to drop and one to satisfy with an empty class.
    ModelClass* base = addClass(other, "Base");
    ModelClass* order = addClass(other, "Order");
    ModelClass* item = addClass(other, "Item");
    ModelClass* sub = addClass(other, "Sub");
    ModelClass* outside = addClass(other, "Outside");
    SourceModule* shared = classModule(item, true);
    classModule(order, true)->setText("// Order\n");
    order->setComment("An Order");
    order->setOwnerGroup(group);
    inherit(order, base);
    inherit(sub, order);
    // Code items are among what a merge leaves behind; the moved class must end with none.
    order->addCodeItem(new ClassCodeItem("helpers"));
    ClassMember* id = makeMember(order, "id", 1);
    // Key and mandatory are column fields. They are set here so that their being cleared by the
    // merge can be seen.
    id->setKey(true);
    id->setMandatory(true);
    id->setComment("The Order's number");
    id->setOwnerGroup(group);
    // The member is placed in its class's module explicitly. After the move it must stand in the
    // module now called Order_1, not in one of the source.
    id->setModule(classModule(order, true));
    // An operation named like its class, as a constructor is, has to take the new class name too.
    makeMember(order, "Order", MemberTypeCode::operation);
    ClassMember* price = makeMember(order, "price", MemberTypeCode::dataType);
    price->typeItem()->setDefinition("long");
    ClassMember* text = makeMember(order, "text", MemberTypeCode::verbatim);
    text->setVerbatimText("int verbatim;");
    // Set to false so that the value after the move, true, shows that this setting is not taken
    // over.
    text->setVerbatimFramed(false);
    makeMember(order, "rule", MemberTypeCode::directive)->setDirectiveText("#pragma once");
    makeMember(order, "uses", MemberTypeCode::include)->setIncludedModule(shared);
    makeMember(order, "note", MemberTypeCode::comment)->setComment("Item and Order");
    makeMember(nestIn(order, "Line"), "count", 1);
    ClassMember* items = refer(order, "items", MemberTypeCode::classType, item);
    ClassMember* back = refer(item, "order", MemberTypeCode::classReference, order);
    Relation* relation = other.createRelationForMember(order, items, nullptr);
    auto* opposite = new Relation(item, order, RelationKind::classReference, back);
    opposite->setOptionFlag(true);
    opposite->setOppositeRelation(relation);
    relation->setOppositeRelation(opposite);
    items->setPartnerMember(back);
    back->setPartnerMember(items);
    // A relation to a class that stays behind. The original can't be kept, since its second end
    // remains in the source; the member gets a plain one to the empty Outside.
    other.createRelationForMember(order, refer(order, "away", MemberTypeCode::classType, outside), nullptr);
    auto* sourceView = new ViewDefinition(&other);
    sourceView->setName("Main");
    other.views().append(sourceView);
    // The view holds a class that leaves and one that stays, so its list must shrink from two to
    // one.
    sourceView->addClass(order, true);
    sourceView->addClass(base, true);
    addTypedef(other, "Items", "Item");
    addDataType(other, "Money")->setComment("an Order's total");
    // Read before the merge, because the class must keep this stamp although it changes documents.
    const std::int32_t created = order->created();

    ProjectMerge merge(other, target);
    merge.prepare();
    merge.fillChoiceList(list);
    select(list, {"Order -> Order_1", "Item", "Sub", "Items", "Money"});
    merge.perform(list, false);
    // Checked while the source still lives: neither its class list, its view nor Base's list of
    // derived classes may point at a class that is now the target's, or destroying the source
    // would touch it.
    EXPECT_EQ(classNames(other), (std::vector<std::string>{"Base", "Outside"}));
    EXPECT_EQ(sourceView->classList().count(), 1);
    EXPECT_EQ(base->derivedRefs().count(), 0);
    other.setModified(false);
    // The source goes before the target is looked at, so the checks below can't lean on anything
    // that it still owned.
    second.reset();

    // Run on the merged target and again on the document read back from its file. It therefore
    // finds things by name in the document given and compares no addresses from before the save.
    const auto expectMerged = [&](ProjectDocument& document, const char* when) {
        SCOPED_TRACE(when);
        ModelClass* moved = document.findClass("Order_1");
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(classNames(document),
                  (std::vector<std::string>{"Order", "Item", "Order_1", "Order_1::Line", "Sub", "Outside"}));
        EXPECT_TRUE(moved->ownerGroup().equals(group));
        EXPECT_EQ(moved->created(), created);
        EXPECT_STREQ(moved->comment().chars(), "An Order_1");
        EXPECT_EQ(moved->codeItems().count(), 0);
        // Base was not chosen and no member refers to it, so there is no class of its name in the
        // target and the link is dropped, not left dangling.
        EXPECT_EQ(moved->baseRefs().count(), 0);
        ASSERT_EQ(moved->derivedRefs().count(), 1);
        // Sub was chosen with its base, so the link between the two survives and leads to the
        // class under its new name.
        EXPECT_EQ(static_cast<BaseClassRef*>(moved->derivedRefs().at(1))->targetClass(), document.findClass("Sub"));

        SourceModule* module = document.findModule("Order_1");
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(classModule(moved, true), module);
        EXPECT_STREQ(module->text().chars(), "// Order_1\n");
        ClassMember* number = moved->findAttribute("id");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->module(), module);
        // The declaration unit has to be known in two places, the module that holds it and the
        // document's own units; moving the member must update both.
        EXPECT_TRUE(module->units().find(&number->declarationUnit()));
        EXPECT_TRUE(document.units().contains(&number->declarationUnit()));
        EXPECT_TRUE(number->ownerGroup().equals(group));
        EXPECT_STREQ(number->comment().chars(), "The Order_1's number");
        EXPECT_FALSE(number->isKey());
        EXPECT_FALSE(number->isMandatory());

        EXPECT_NE(moved->findOperation("Order_1"), nullptr);
        ASSERT_NE(moved->findMember("price", MemberTypeCode::dataType), nullptr);
        DataTypeItem* type = moved->findMember("price", MemberTypeCode::dataType)->typeItem();
        EXPECT_EQ(type->document(), &document);
        EXPECT_STREQ(type->definition().chars(), "long");
        // The member's own type is found by a name that starts with the class, so it must be
        // reachable under the new class name.
        EXPECT_EQ(document.findTypeByName("Order_1::price"), type);
        ClassMember* verbatim = moved->findMember("text", MemberTypeCode::verbatim);
        ASSERT_NE(verbatim, nullptr);
        EXPECT_STREQ(verbatim->verbatimText().chars(), "int verbatim;");
        EXPECT_TRUE(verbatim->isVerbatimFramed());
        ASSERT_NE(moved->findMember("rule", MemberTypeCode::directive), nullptr);
        EXPECT_STREQ(moved->findMember("rule", MemberTypeCode::directive)->directiveText().chars(), "#pragma once");
        ASSERT_NE(moved->findMember("note", MemberTypeCode::comment), nullptr);
        EXPECT_STREQ(moved->findMember("note", MemberTypeCode::comment)->comment().chars(), "Item and Order_1");
        ASSERT_NE(moved->findMember("uses", MemberTypeCode::include), nullptr);
        // The included module is Item's. The link has to end at the target's module of that name,
        // since the source's is destroyed.
        EXPECT_EQ(moved->findMember("uses", MemberTypeCode::include)->includedModule(), document.findModule("Item"));
        ModelClass* line = document.findClass("Order_1::Line");
        ASSERT_NE(line->holdingMember(), nullptr);
        EXPECT_EQ(line->holdingMember()->ownerClass(), moved);
        EXPECT_EQ(line->members().count(), 1);

        // The pair both ways, and a plain relation to the class that was made empty.
        ClassMember* to = moved->findAttribute("items");
        ClassMember* back = document.findClass("Item")->findAttribute("order");
        ASSERT_NE(to->relation(), nullptr);
        ASSERT_NE(to->relation()->oppositeRelation(), nullptr);
        EXPECT_EQ(to->relation()->oppositeRelation()->linkedMember(), back);
        EXPECT_EQ(back->relation(), to->relation()->oppositeRelation());
        EXPECT_EQ(to->partnerMember(), back);
        EXPECT_EQ(back->partnerMember(), to);
        ClassMember* away = moved->findAttribute("away");
        ASSERT_NE(away->relation(), nullptr);
        EXPECT_EQ(away->relation()->secondClass(), document.findClass("Outside"));
        EXPECT_EQ(away->relation()->oppositeRelation(), nullptr);
        // The inheritance link of Sub, the pair between Order_1 and Item, which counts once as its
        // opposite is reached through it, and the plain relation to Outside.
        EXPECT_EQ(document.relations().count(), 3);
        EXPECT_NE(document.findTypedef("Items"), nullptr);
        ASSERT_NE(document.findTypeByName("Money"), nullptr);
        // Texts of data types get the new class name as well, not just those of the class itself.
        EXPECT_STREQ(document.findTypeByName("Money")->comment().chars(), "an Order_1's total");
    };
    expectMerged(target, "merged");
    // The moved classes stand in the target's view, and only there.
    EXPECT_TRUE(targetView->containsClass(target.findClass("Order_1")));
    EXPECT_NE(target.findClass("Order_1")->placementIn(targetView), nullptr);
    // One placement, in the target's view: the one that the class had in the source's view went
    // with the move.
    EXPECT_EQ(target.findClass("Order_1")->placements().count(), 1);

    const std::string saved = folder.file("moved.mod");
    ASSERT_TRUE(saveProjectFile(target, nullptr, saved.c_str()));
    ProjectDocument reopened;
    ASSERT_TRUE(openModelFile(reopened, saved.c_str(), nullptr));
    EXPECT_FALSE(reopened.isReadOnly());
    // The same checks after a save, so that links that hold in memory are shown to be in the file
    // too.
    expectMerged(reopened, "read back");
    EXPECT_TRUE(user.boxes.empty());
    target.setModified(false);
}

// The needs are followed on from one element to the next: A refers to B and B derives from C, so
// choosing A selects all three.
TEST_F(ProjectMergeTest, TheDependencyButtonSelectsWhatTheChosenElementsNeed)
{
    ModelClass* a = addClass(source, "A");
    ModelClass* b = addClass(source, "B");
    ModelClass* c = addClass(source, "C");
    ModelClass* d = addClass(source, "D");
    ModelClass* e = addClass(source, "E");
    ModelClass* f = addClass(source, "F");
    addClass(source, "G");
    refer(a, "b", MemberTypeCode::classReference, b);
    inherit(b, c);
    // A typedef needs the class that its definition names. D in turn has a member that names the
    // data type Money, so "Ds" brings in both D and Money.
    addTypedef(source, "Ds", "D");
    makeMember(d, "price", MemberTypeCode::namedType)->setNamedTypeText("Money");
    addDataType(source, "Money");
    addDataType(source, "Unused");
    addTypedef(source, "Gs", "G");
    // The same multiplicity text on two kinds of member: on E's data type member the typedef Gs is
    // not taken as a need, on F's class-typed member it is, and G follows from it.
    makeMember(e, "kind", MemberTypeCode::dataType)->setMultiplicity("Gs");
    makeMember(f, "all", MemberTypeCode::classType)->setMultiplicity("Gs");

    ProjectMerge merge(source, target);
    merge.prepare();
    merge.fillChoiceList(list);
    struct Case {
        std::vector<std::string> chosen;
        std::set<std::string> selected;
    };
    // A header brings in nothing, and elements without needs leave the selection as it was.
    const Case cases[] = {
        {{"A"}, {"A", "B", "C"}},
        {{"Ds"}, {"Ds", "D", "Money"}},
        {{"E"}, {"E"}},
        {{"F"}, {"F", "Gs", "G"}},
        {{"Classes"}, {"Classes"}},
        {{"Unused", "C"}, {"Unused", "C"}},
    };
    // The merge and its list are used again for each case; this works because select clears the
    // earlier selection first.
    for (const Case& c : cases) {
        select(list, c.chosen);
        merge.selectDependencies(list);
        EXPECT_EQ(selectedRows(list), c.selected) << c.chosen.front();
    }
}

// The source: Order (clashing) with a nested Line, a base class it is merged without,
// a member referring to Item, a typedef and a data type; the target has its own Order.
class MergeFileTest : public ProjectMergeTest {
protected:
    MergeFileTest() : path(folder.file("second.mod"))
    {
        // The member lets a test see that the target's own Order is left alone when the other one
        // arrives.
        ModelClass* own = addClass(target, "Order");
        makeMember(own, "number", MemberTypeCode::namedType)->setNamedTypeText("int");

        ModelClass* base = addClass(source, "Base");
        order = addClass(source, "Order");
        order->setComment("An Order of the shop");
        classModule(order, true)->setText("// Order lines\n");
        // A path that the merged module must not take over; without it, the check for an empty
        // path would say nothing.
        classModule(order, true)->setFilePath("order.h");
        ModelClass* item = addClass(source, "Item");
        ModelClass* line = nestIn(order, "Line");
        makeMember(line, "count", MemberTypeCode::namedType)->setNamedTypeText("int");
        inherit(order, base);
        ClassMember* items = refer(order, "items", MemberTypeCode::classType, item);
        // The multiplicity names the typedef Items, which makes that typedef a need of Order.
        items->setMultiplicity("Items");
        ClassMember* back = refer(item, "order", MemberTypeCode::classReference, order);
        Relation* relation = source.createRelationForMember(order, items, nullptr);
        relation->setName("holds");
        auto* opposite = new Relation(item, order, RelationKind::classReference, back);
        opposite->setName("belongs to");
        opposite->setOptionFlag(true);
        opposite->setOppositeRelation(relation);
        relation->setOppositeRelation(opposite);
        items->setPartnerMember(back);
        back->setPartnerMember(items);
        // Gives Item a relation to a class outside the usual choice, so Outside must be made empty
        // or, with the dependency button, be selected.
        ClassMember* away = refer(item, "away", MemberTypeCode::classReference, addClass(source, "Outside"));
        source.createRelationForMember(item, away, nullptr);
        addTypedef(source, "Items", "Item");
        addDataType(source, "Money");
        // An EXPECT, since an ASSERT returns from its function and can't be used in a constructor.
        EXPECT_TRUE(saveProjectFile(source, nullptr, path.c_str()));
        // Taken after the save, as the state that the file must still have when a merge has read
        // it.
        bytes = bytesOf(path);
        time = std::filesystem::last_write_time(path);
    }

    // Reads the file and merges the rows chosen.
    bool merge(const std::vector<std::string>& chosen, bool exclude, bool cancel = false)
    {
        // The result tells whether the file was read, so it is true for a cancelled merge too.
        // Cancelling here means that rows are chosen but perform is not called.
        return openAndMergeProject(target, path.c_str(), nullptr, [&](ProjectMerge& merge) {
            merge.fillChoiceList(list);
            select(list, chosen);
            if (!cancel)
                merge.perform(list, exclude);
        });
    }

    // The time is compared besides the bytes, because a file written again with the same content
    // would pass a check of the bytes alone.
    void expectFileUnchanged()
    {
        EXPECT_EQ(bytesOf(path), bytes);
        EXPECT_EQ(std::filesystem::last_write_time(path), time);
    }

    std::string path;
    // The Order in the source document, not the one in the target and not the one read from the
    // file, which are other objects.
    ModelClass* order = nullptr;
    std::string bytes;
    std::filesystem::file_time_type time;
};

TEST_F(MergeFileTest, TheChosenElementsAreCopiedUnderTheirNewNamesAndTheFileIsNotWritten)
{
    // Cleared so that the flag found set after the merge is due to the merge.
    target.setModified(false);
    // The document that the file is read into must be gone from the application afterwards, so the
    // count has to be the same again.
    const std::size_t documents = Application::instance().documents().size();
    ASSERT_TRUE(merge({"Order -> Order_1", "Item", "Items", "Money"}, false));
    expectFileUnchanged();
    EXPECT_EQ(Application::instance().documents().size(), documents);
    EXPECT_TRUE(target.isModified());
    // The merge freezes the clock and holds back view updates while it runs; both must be undone
    // at its end, or the program would go on with them.
    EXPECT_FALSE(isClockFrozen());
    EXPECT_TRUE(target.viewUpdatesOn());

    // In record order; Outside is made empty for the member that refers to it.
    EXPECT_EQ(classNames(target),
              (std::vector<std::string>{"Order", "Item", "Order_1", "Order_1::Line", "Outside"}));
    EXPECT_EQ(target.findClass("Outside")->members().count(), 0);
    ModelClass* copy = target.findClass("Order_1");
    ASSERT_NE(copy, nullptr);
    // The texts mention the class by its new name; the base class was not chosen.
    EXPECT_STREQ(copy->comment().chars(), "An Order_1 of the shop");
    // Order derives from Base in the file, but Base was not chosen and no member made a class of
    // that name.
    EXPECT_EQ(copy->baseRefs().count(), 0);
    ModelClass* line = target.findClass("Order_1::Line");
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->holdingMember(), nullptr);
    EXPECT_EQ(line->holdingMember()->ownerClass(), copy);
    EXPECT_EQ(line->members().count(), 1);
    ClassMember* items = copy->findAttribute("items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->referencedClass(), target.findClass("Item"));

    // The module is a copy under a new name, with no path of its old namesake's.
    SourceModule* module = target.findModule("Order_1");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(classModule(copy, true), module);
    EXPECT_STREQ(module->text().chars(), "// Order_1 lines\n");
    EXPECT_STREQ(module->filePath().chars(), "");
    // A module made for a class that was not chosen has its computed file name.
    EXPECT_NE(target.findModule("Item"), nullptr);
    EXPECT_STREQ(target.findModule("Item")->filePath().chars(), "Item.cpp");

    EXPECT_EQ(typeNames(target), "Money ");
    TypedefItem* typedefItem = target.findTypedef("Items");
    ASSERT_NE(typedefItem, nullptr);
    EXPECT_STREQ(typedefItem->definition().chars(), "Item");

    // Both ends chosen: the pair of Order_1 and Item is copied. Item's relation to the
    // class that stayed behind is not; the member gets a plain one, as every class-typed
    // member of a document has.
    ASSERT_EQ(target.relations().count(), 2);
    ClassMember* away = target.findClass("Item")->findAttribute("away");
    ASSERT_NE(away->relation(), nullptr);
    EXPECT_EQ(away->relation()->secondClass(), target.findClass("Outside"));
    // The first relation in the list is the pair. Its opposite is no entry of its own, which is
    // why two relations in the pair and one plain one count as two.
    auto* relation = static_cast<Relation*>(target.relations().at(1));
    EXPECT_EQ(relation->firstClass(), copy);
    EXPECT_EQ(relation->secondClass(), target.findClass("Item"));
    EXPECT_STREQ(relation->displayName().chars(), "holds");
    EXPECT_EQ(relation->linkedMember(), items);
    ASSERT_NE(relation->oppositeRelation(), nullptr);
    Relation* opposite = relation->oppositeRelation();
    EXPECT_EQ(opposite->linkedMember(), target.findClass("Item")->findAttribute("order"));
    EXPECT_STREQ(opposite->displayName().chars(), "belongs to");
    EXPECT_TRUE(opposite->optionFlag());
    EXPECT_EQ(items->relation(), relation);
    EXPECT_EQ(items->partnerMember(), opposite->linkedMember());

    // Saved and read back whole.
    const std::string merged = folder.file("merged.mod");
    ASSERT_TRUE(saveProjectFile(target, nullptr, merged.c_str()));
    ProjectDocument back;
    ASSERT_TRUE(openModelFile(back, merged.c_str(), nullptr));
    EXPECT_FALSE(back.isReadOnly());
    EXPECT_EQ(classNames(back), classNames(target));
    EXPECT_EQ(back.relations().count(), 2);
    EXPECT_EQ(typeNames(back), "Money ");
    EXPECT_NE(back.findTypedef("Items"), nullptr);
    ASSERT_NE(back.findClass("Order_1::Line"), nullptr);
    EXPECT_EQ(back.findClass("Order_1::Line")->members().count(), 1);
    EXPECT_STREQ(back.findModule("Order_1")->text().chars(), "// Order_1 lines\n");
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(MergeFileTest, ABaseClassChosenTooIsLinked)
{
    // Item is left out this time, so one end of the pair stays behind while the inheritance link
    // has both of its ends.
    ASSERT_TRUE(merge({"Order -> Order_1", "Base"}, false));
    ModelClass* copy = target.findClass("Order_1");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->baseRefs().count(), 1);
    EXPECT_EQ(static_cast<BaseClassRef*>(copy->baseRefs().at(1))->targetClass(), target.findClass("Base"));
    // Item was not chosen: made empty for the member, and the pair is not copied; the
    // member has a plain relation of its own beside the inheritance link's.
    ASSERT_NE(target.findClass("Item"), nullptr);
    EXPECT_EQ(target.findClass("Item")->members().count(), 0);
    ASSERT_EQ(target.relations().count(), 2);
    Relation* own = copy->findAttribute("items")->relation();
    ASSERT_NE(own, nullptr);
    // The other end was not merged, so the new relation stands alone; an opposite here would have
    // to come from the source.
    EXPECT_EQ(own->oppositeRelation(), nullptr);
    EXPECT_STREQ(target.findModule("Base")->filePath().chars(), "Base.cpp");
}

TEST_F(MergeFileTest, TheExclusionOptionExcludesEveryCopyAndOtherwiseTheSourceSettingsStay)
{
    // A new target for each turn: merged a second time into the same one, Base would clash and its
    // row would have another text.
    for (bool exclude : {false, true}) {
        ProjectDocument into;
        const std::string file = path;
        ASSERT_TRUE(openAndMergeProject(into, file.c_str(), nullptr, [&](ProjectMerge& merge) {
            merge.fillChoiceList(list);
            select(list, {"Base", "Money"});
            merge.perform(list, exclude);
        }));
        // The option reaches the class, its module and the data type alike. Without it they keep
        // the file's settings, and nothing in the file is excluded.
        EXPECT_EQ(into.findClass("Base")->isNotGenerated(), exclude);
        EXPECT_EQ(into.findModule("Base")->isExcludedFromGeneration(), exclude);
        EXPECT_EQ(static_cast<DataTypeItem*>(into.dataTypes().at(1))->notGenerated() != 0, exclude);
    }
}

TEST_F(MergeFileTest, ACancelledMergeAndADamagedFileLeaveTheOpenProjectAsItWas)
{
    const std::string damaged = folder.file("damaged.mod");
    // The first half of a good file, so the start is readable and the failure comes partway
    // through.
    writeTextFile(damaged, bytes.substr(0, bytes.size() / 2));
    struct Case {
        std::string file;
        bool cancel;
        bool read;
        std::size_t boxes;
    };
    // A cancelled merge reads the file and shows no box; the damaged one is refused with one box
    // and the choice is not offered.
    const Case cases[] = {{path, true, true, 0}, {damaged, false, false, 1}};
    for (const Case& c : cases) {
        user.boxes.clear();
        target.setModified(false);
        bool chosen = false;
        const std::string before = bytesOf(c.file);
        const bool read = openAndMergeProject(target, c.file.c_str(), nullptr, [&](ProjectMerge& merge) {
            chosen = true;
            merge.fillChoiceList(list);
            select(list, {"Order -> Order_1", "Item"});
            if (!c.cancel)
                merge.perform(list, false);
        });
        EXPECT_EQ(read, c.read) << c.file;
        // The callback is run just when the file could be read, so no choice is made on a document
        // that is half there.
        EXPECT_EQ(chosen, c.read);
        EXPECT_EQ(classNames(target), std::vector<std::string>{"Order"});
        // The default module and the one of the target's own Order; a module left over from the
        // source would make it more.
        EXPECT_EQ(target.modules().count(), 2);
        EXPECT_FALSE(target.isModified());
        EXPECT_EQ(bytesOf(c.file), before);
        EXPECT_EQ(user.boxes.size(), c.boxes);
    }
}

// The Merge command as a user gives it: the file picked in the file dialog, the rows
// chosen in the choice dialog with its buttons, then OK (or Cancel).
class MergeCommandTest : public MergeFileTest {
protected:
    MergeCommandTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              // The runner answers each modal run in place of a person. The file dialog comes
              // first: its style and help id are noted for the test, the saved file is picked, and
              // 1 accepts it.
              if (modal.modalKind() == KitModalKind::fileDialog) {
                  auto& files = static_cast<KitFileDialog&>(modal);
                  fileDialogs.push_back({files.style(), files.helpId()});
                  files.choosePath(KitFileEntry(KitString(path.c_str())));
                  return 1;
              }
              // Whatever else runs modally must be the choice dialog. Another dialog gives null
              // and is reported as a failure, with 0 returned so that the run still ends.
              auto* dialog = dynamic_cast<ListChoiceDialog*>(modal.modalDialog());
              if (!dialog) {
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              onChoice(*dialog);
              // The code that the dialog ended with, as set by the button that the test clicked. A
              // test that clicks neither button leaves the dialog open, which counts as 0.
              return dialog->isEnded() ? dialog->endCode() : 0;
          })
    {
    }

    // Goes through the control as a click does, so the dialog reacts and updates its OK button.
    // Choosing a selected row again takes it out of the selection.
    static void chooseRow(ItemDataList& list, const char* text)
    {
        const std::uint16_t position = list.entryPos(KitString(text));
        ASSERT_NE(position, ItemDataList::npos) << text;
        list.control().chooseEntry(position);
    }

    std::vector<std::pair<std::uint32_t, std::int32_t>> fileDialogs;
    // Each test sets this before it runs the command; calling it empty would throw.
    std::function<void(ListChoiceDialog&)> onChoice;

private:
    // Declared last so that it is destroyed first: its callback uses the two fields above.
    KitScopedModalRunner runner_;
};

// Follows OK through the whole dialog: it is enabled just while something is selected, and a
// header row counts as a selection for the dependency button's check but not as something to
// merge.
TEST_F(MergeCommandTest, TheChoiceDialogsButtonsSelectRowsAndOkMerges)
{
    target.setModified(false);
    onChoice = [&](ListChoiceDialog& dialog) {
        ItemDataList& rows = dialog.choiceList();
        EXPECT_NE(std::string(dialog.fixedText547.text().chars()).find(path), std::string::npos);
        EXPECT_FALSE(dialog.okButton1.isEnabled());
        // This button selects all rows, headers included, as the equal counts show; the next one
        // clears them.
        dialog.pushButton557.click();
        EXPECT_EQ(rows.selectedCount(), rows.entryCount());
        EXPECT_TRUE(dialog.okButton1.isEnabled());
        dialog.pushButton558.click();
        EXPECT_EQ(rows.selectedCount(), 0);
        EXPECT_FALSE(dialog.okButton1.isEnabled());
        // A header row alone pulls nothing in.
        chooseRow(rows, rows.entryText(0).chars());
        dialog.pushButton99.click();
        EXPECT_EQ(rows.selectedCount(), 1);
        // The second click on the header takes it out again, so nothing is selected and OK must be
        // off.
        chooseRow(rows, rows.entryText(0).chars());
        EXPECT_FALSE(dialog.okButton1.isEnabled());
        chooseRow(rows, "Order -> Order_1");
        EXPECT_TRUE(dialog.okButton1.isEnabled());
        dialog.pushButton99.click();
        // Base by inheritance, Item by the member, Items by its multiplicity, and Outside through
        // Item's own member. Money is needed by none of them and stays out.
        EXPECT_EQ(selectedRows(rows),
                  (std::set<std::string>{"Order -> Order_1", "Base", "Item", "Items", "Outside"}));
        // The box is passed on as the exclusion option, which is seen below as the merged class
        // not being generated.
        dialog.checkBox466.setChecked(true);
        EXPECT_TRUE(writeScreenshot(dialog, "280-merge-project"));
        dialog.okButton1.click();
    };
    mergeProjectCommand(target, nullptr);
    // One entry, so the file dialog was run exactly once, with this style and help id.
    EXPECT_EQ(fileDialogs, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{4132, 63}}));
    expectFileUnchanged();
    EXPECT_TRUE(target.isModified());
    ModelClass* copy = target.findClass("Order_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->findBaseRef(target.findClass("Base")), nullptr);
    EXPECT_TRUE(copy->isNotGenerated());
    // The one member that the fixture gave it: the source's Order was put beside the target's and
    // not merged into it.
    EXPECT_EQ(target.findClass("Order")->members().count(), 1);
}

TEST_F(MergeCommandTest, CancelInTheChoiceDialogMergesNothing)
{
    onChoice = [&](ListChoiceDialog& dialog) {
        // All rows are selected before Cancel, so that nothing but the cancelling can be the
        // reason why nothing is merged.
        dialog.pushButton557.click();
        dialog.cancelButton2.click();
    };
    mergeProjectCommand(target, nullptr);
    EXPECT_EQ(classNames(target), std::vector<std::string>{"Order"});
    expectFileUnchanged();
}

// Hears the classes the merge adds, with the clock as it stands at each.
class ClockExplorer : public ModelExplorer {
public:
    ClockExplorer() : frame_(nullptr, 0) {}
    std::int32_t layoutKind() const override { return 2; }
    const KitTopWindow& frame() const override { return frame_; }
    void refresh(int) override {}
    void writeLayout(WindowLayoutWriter&) const override {}
    void onUnitChanged(ModuleUnit*, SourceModule*, bool) override { note(); }
    void onModuleChanged(SourceModule*, bool) override { note(); }
    void onClassChanged(ModelClass*, bool) override { note(); }
    void onMemberChanged(ClassMember*, ModelClass*, bool) override { note(); }
    void onDataTypeChanged(DataTypeItem*, bool) override { note(); }

    // Whether the clock was frozen, and the time it showed, for each change in the order in which
    // it was heard.
    std::vector<std::pair<bool, std::int32_t>> heard;

private:
    // The handlers above share this, as the test asks when a change was heard and not what
    // changed.
    void note() { heard.emplace_back(isClockFrozen(), currentTime()); }
    KitTopWindow frame_;
};

// Listens to the target during perform and compares the clock at each change. A clock that ran on,
// or was released between two steps, would give elements of one merge different stamps.
TEST_F(MergeFileTest, TheClockStaysFrozenSoThatEveryStampOfTheMergeIsEqual)
{
    auto* explorer = new ClockExplorer;
    target.addModelExplorer(explorer);
    std::int32_t frozenAt = 0;
    ASSERT_TRUE(openAndMergeProject(target, path.c_str(), nullptr, [&](ProjectMerge& merge) {
        merge.fillChoiceList(list);
        select(list, {"Order -> Order_1", "Item", "Items", "Money"});
        // Leaves out changes heard before perform, so the first entry gives the time that the
        // merge itself froze.
        explorer->heard.clear();
        merge.perform(list, false);
        // Without an entry there is no first time to read, and the loop below would pass without
        // checking anything. The assertion leaves the callback, not the test.
        ASSERT_FALSE(explorer->heard.empty());
        frozenAt = explorer->heard.front().second;
    }));
    for (const auto& [frozen, time] : explorer->heard) {
        EXPECT_TRUE(frozen);
        EXPECT_EQ(time, frozenAt);
    }
    // Frozen during the merge and running again after it; a clock left frozen would give later
    // changes the same stamp.
    EXPECT_FALSE(isClockFrozen());
    // Outside was made by the merge, not copied: it carries the frozen time.
    EXPECT_EQ(target.findClass("Outside")->modified(), frozenAt);
}

}  // namespace
}  // namespace modelyard
