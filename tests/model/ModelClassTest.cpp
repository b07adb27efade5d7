/*
 * Checks how classes get their names, how the document finds them by full name, and how they are
 * tied to modules, members, code items and base classes. Many of these links are held on two
 * sides, such as class and holding member, or base entry and derived entry. The tests therefore
 * change or delete one side and look at the other. Most classes come from document.makeClass,
 * which gives a name, while a few are constructed by hand to look at the state before that. Each
 * test has a document of its own.
 */
#include "model/SourceModule.h"
#include "model/ModelFileVersion.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Gives null a readable name, so a missing module fails as a text comparison.
std::string moduleName(SourceModule* module)
{
    return module ? module->name().chars() : "(none)";
}

// A class nested in the outer class through a member of code 25 of that name.
ModelClass* nest(RecordingDocument& document, ModelClass* outer, const char* name)
{
    // The holder comes first because the class is constructed with it. Both directions are then
    // linked by hand: the outer class finds the nested one through the member, and the nested
    // class reaches its outer class through holdingMember().
    ClassMember* holder = makeMember(outer, name, MemberTypeCode::nestedClass);
    auto* nested = new ModelClass(&document, holder);
    document.addItem(nested);
    holder->setNestedClass(nested);
    nested->setHoldingMember(holder);
    return nested;
}

std::vector<std::string> codeItemNames(ModelClass* modelClass)
{
    std::vector<std::string> names;
    for (ItemListIter it(modelClass->codeItems()); it.valid();)
        names.emplace_back(static_cast<ClassCodeItem*>(it.advance())->name().chars());
    return names;
}

class ModelClassTest : public ::testing::Test {
protected:
    RecordingDocument document;
};

TEST_F(ModelClassTest, ANewClassTakesTheDocumentDefaults)
{
    // The default text has to be set before the class is constructed, since the new class takes
    // its comment from it.
    document.setNewClassTextA("about");
    // Constructed directly, because makeClass would also name the class. Without a name it is not
    // registered and has no module.
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    EXPECT_STREQ(modelClass->comment().chars(), "about");
    EXPECT_EQ(modelClass->assignedItem(), document.firstItem());
    EXPECT_STREQ(modelClass->assignedItem()->name().chars(), StringCatalog::text(11123).chars());
    EXPECT_FALSE(modelClass->isNameRegistered());
    EXPECT_EQ(classModule(modelClass, false), nullptr);
}

TEST_F(ModelClassTest, OnlyTheFirstNameGivesAModuleAndAnExistingOneIsReused)
{
    // The module exists before any class is called "Shape", so naming the class must pick it up
    // and not make a second one.
    auto* existing = new SourceModule(document, "Shape");
    ModelClass* shape = document.makeClass("Shape");
    EXPECT_EQ(classModule(shape, false), existing);
    ModelClass* point = document.makeClass("Point");
    SourceModule* made = classModule(point, false);
    EXPECT_EQ(moduleName(made), "Point");
    point->setName("Vertex");
    // A rename moves the entry in the document's index, but the class keeps the module object it
    // got with its first name.
    EXPECT_EQ(classModule(point, false), made);
    EXPECT_EQ(document.findClass("Vertex"), point);
    EXPECT_EQ(document.findClass("Point"), nullptr);
}

TEST_F(ModelClassTest, NestedClassesHaveNoModuleAndFollowRenames)
{
    ModelClass* outer = document.makeClass("Outer");
    ModelClass* middle = nest(document, outer, "Middle");
    ModelClass* inner = nest(document, middle, "Inner");
    EXPECT_STREQ(inner->fullName().chars(), "Outer::Middle::Inner");
    EXPECT_EQ(classModule(inner, false), nullptr);
    // With true the question goes up through the outer classes, two levels here, to the one that
    // has a module. With false a nested class answers null.
    EXPECT_EQ(classModule(inner, true), classModule(outer, false));
    EXPECT_TRUE(outer->isOuterOf(inner));
    EXPECT_FALSE(inner->isOuterOf(outer));
    EXPECT_EQ(outer->findHoldingMemberOf(middle), middle->holdingMember());

    // Renaming the outermost class has to rebuild the full names of all levels below and replace
    // their index entries; otherwise the old names would still find a class.
    outer->setName("Shell");
    EXPECT_STREQ(middle->fullName().chars(), "Shell::Middle");
    EXPECT_STREQ(inner->fullName().chars(), "Shell::Middle::Inner");
    for (const char* gone : {"Outer", "Outer::Middle", "Outer::Middle::Inner"})
        EXPECT_EQ(document.findClass(gone), nullptr) << gone;
    EXPECT_EQ(document.findClass("Shell::Middle::Inner"), inner);

    // A rename from the class side also renames the holding member, as the outer class lists the
    // nested one under that name.
    middle->setName("Core");
    EXPECT_STREQ(middle->holdingMember()->nameRef().chars(), "Core");
    EXPECT_EQ(document.findClass("Shell::Core::Inner"), inner);

    // Alone, the class is renamed and its nested classes wait for names of their own.
    outer->setNameAlone("Case");
    EXPECT_EQ(document.findClass("Case"), outer);
    EXPECT_STREQ(middle->fullName().chars(), "Shell::Core");
    // The name is the same as before, yet setting it matters: it rebuilds the full name from the
    // changed outer class and carries it on to the inner one. A shortcut for equal names would
    // leave "Shell::Core" in place.
    middle->setName("Core");
    EXPECT_STREQ(inner->fullName().chars(), "Case::Core::Inner");
}

// The tie works both ways. Deleting the class removes its holder from the outer class, and
// removing the holder takes the class out of the document.
TEST_F(ModelClassTest, DeletingANestedClassTakesItsHolderAlong)
{
    ModelClass* outer = document.makeClass("Outer");
    ModelClass* inner = nest(document, outer, "Inner");
    delete inner;
    EXPECT_EQ(outer->members().count(), 0);
    EXPECT_EQ(document.findClass("Outer::Inner"), nullptr);
    ModelClass* again = nest(document, outer, "Again");
    outer->removeMember(again->holdingMember());
    EXPECT_FALSE(document.containsClass(again));
}

TEST_F(ModelClassTest, APendingHolderMarksTheClassNested)
{
    ModelClass* outer = document.makeClass("Outer");
    auto* read = new ModelClass(&document);
    document.addItem(read);
    // The class is named while its holder is still unknown, so at this moment it looks like a
    // top-level class. Marking the holder as pending makes it count as nested and leaves it
    // without a module of its own.
    read->setName("Inner");
    read->markHolderPending();
    EXPECT_TRUE(read->isNested());
    EXPECT_EQ(classModule(read, false), nullptr);
    ClassMember* holder = makeMember(outer, "Inner", MemberTypeCode::nestedClass);
    holder->setNestedClass(read);
    // Linking the holder completes the name: the class is now found as "Outer::Inner".
    read->setHoldingMember(holder);
    EXPECT_EQ(document.findClass("Outer::Inner"), read);
}

TEST_F(ModelClassTest, TwoClassesOfOneNameAreIndexedApart)
{
    ModelClass* first = document.makeClass("Twin");
    ModelClass* second = document.makeClass("Twin");
    // Which of the two is found is left open; the test only needs one of them to be.
    ASSERT_NE(document.findClass("Twin"), nullptr);
    // Deleting one twin must take out its own index entry and not the one of the other class with
    // the same name.
    delete first;
    EXPECT_EQ(document.findClass("Twin"), second);
    EXPECT_TRUE(second->isNameRegistered());
    second->setName("Single");
    EXPECT_EQ(document.findClass("Twin"), nullptr);
    EXPECT_EQ(document.findClass("Single"), second);
}

// Only the last dot counts, so "java.lang.String" splits after nine characters into "java.lang"
// and "String". Without a dot the package part is empty, and a leading dot gives the same empty
// part with "x" as the simple name.
TEST_F(ModelClassTest, NamesSplitAtTheirLastDot)
{
    struct Case {
        const char* name;
        const char* packagePart;
        const char* simpleName;
    } cases[] = {{"java.lang.String", "java.lang", "String"}, {"Plain", "", "Plain"}, {".x", "", "x"}};
    for (const Case& c : cases) {
        ModelClass* modelClass = document.makeClass(c.name);
        EXPECT_STREQ(modelClass->packagePart().chars(), c.packagePart) << c.name;
        EXPECT_STREQ(modelClass->simpleName().chars(), c.simpleName) << c.name;
    }
}

TEST_F(ModelClassTest, TheSecondModuleIsMadeOnceAndKeptOnlyWhenItDiffers)
{
    ModelClass* shape = document.makeClass("Shape");
    // With false the call only asks; with true it makes the module on first use, named after the
    // class with "_def" added, and returns the same one from then on.
    EXPECT_EQ(shape->secondModule(false), nullptr);
    SourceModule* second = shape->secondModule(true);
    EXPECT_EQ(moduleName(second), "Shape_def");
    EXPECT_EQ(shape->secondModule(true), second);
    // For an ordinary class its own module is refused as second module and the earlier one stays.
    // Once the class is a template, the same call is accepted.
    shape->setSecondModule(classModule(shape, false));
    EXPECT_EQ(shape->secondModule(false), second);
    shape->setTemplate(true);
    shape->setSecondModule(classModule(shape, false));
    EXPECT_EQ(shape->secondModule(false), classModule(shape, false));
    ModelClass* inner = nest(document, shape, "Inner");
    // A nested class answers with a module of its outer class. The outer class has the same module
    // in both roles at this point.
    EXPECT_EQ(inner->secondModule(true), classModule(shape, false));

    // The module lists the classes it is the second module of, as they move and go.
    auto* definitions = new SourceModule(document, "definitions");
    ModelClass* other = document.makeClass("Other");
    other->setSecondModule(definitions);
    shape->setSecondModule(definitions);
    // Giving shape another second module must enter it in the new module's list and strike it from
    // the old one. Deleting a class shortens the list, and deleting the module clears the pointer
    // in the class that is left.
    EXPECT_EQ(definitions->secondModuleClasses().count(), 2);
    EXPECT_FALSE(classModule(shape, false)->secondModuleClasses().find(shape));
    delete other;
    EXPECT_EQ(definitions->secondModuleClasses().count(), 1);
    delete definitions;
    EXPECT_EQ(shape->secondModule(false), nullptr);
}

TEST_F(ModelClassTest, MemberLookupsGoByEffectiveCode)
{
    ModelClass* shape = document.makeClass("Shape");
    // Three members share the name "area" and differ only in code, so each lookup has to pass over
    // the others to reach its own kind.
    ClassMember* nested = makeMember(shape, "area", MemberTypeCode::nestedClass);
    ClassMember* operation = makeMember(shape, "area", MemberTypeCode::operation);
    operation->setParameterText("int scale");
    ClassMember* attribute = makeMember(shape, "area", 0);
    ClassMember* marker = makeMember(shape, "public", MemberTypeCode::sectionMarkerB);
    EXPECT_EQ(shape->findAttribute("area"), attribute);
    EXPECT_EQ(shape->findOperation("area"), operation);
    EXPECT_EQ(shape->firstMemberOfCode(MemberTypeCode::sectionMarkerB), marker);
    // The nested-class member has no class set yet, so asking for the holder of null finds it.
    EXPECT_EQ(shape->findHoldingMemberOf(nullptr), nested);
    // The parameter type takes part in the match: "double scale" misses where "int scale" hits.
    // The last argument must agree too, as 1 finds nothing where 0 finds the operation.
    EXPECT_EQ(shape->findOperationLike("area", "", ParameterList("double scale"), 0), nullptr);
    EXPECT_EQ(shape->findOperationLike("area", "", ParameterList("int scale"), 0), operation);
    EXPECT_EQ(shape->findOperationLike("area", "", ParameterList("int scale"), 1), nullptr);
    // An operation named with catalog text 1132 is still found by plain name, but
    // findOperationLike leaves it out even though its parameters are empty.
    ClassMember* fresh = makeMember(shape, StringCatalog::text(1132).chars(), MemberTypeCode::operation);
    EXPECT_EQ(shape->findOperation(fresh->nameRef().chars()), fresh);
    EXPECT_EQ(shape->findOperationLike(fresh->nameRef().chars(), "", ParameterList(""), 0), nullptr);
    EXPECT_FALSE(shape->hasInitialisedAttribute());
    attribute->setInitialValue("1");
    EXPECT_TRUE(shape->hasInitialisedAttribute());
}

TEST_F(ModelClassTest, CodeItemsAreKeptInNameOrder)
{
    ModelClass* shape = document.makeClass("Shape");
    for (const char* name : {"m", "c", "x", "c"})
        shape->addCodeItem(new ClassCodeItem(name));
    // Positions count from 1, so at(2) is the second "c" and not "m"; the names left after the
    // deletion show it. Deleting the item also takes it out of the list of its class.
    auto* second = static_cast<ClassCodeItem*>(shape->codeItems().at(2));
    EXPECT_EQ(codeItemNames(shape), (std::vector<std::string>{"c", "c", "m", "x"}));
    EXPECT_EQ(second->ownerClass(), shape);
    delete second;
    EXPECT_EQ(codeItemNames(shape), (std::vector<std::string>{"c", "m", "x"}));
}

TEST_F(ModelClassTest, DerivedEntriesMoveAndOptionsAreInherited)
{
    ModelClass* base = document.makeClass("Base");
    ModelClass* a = document.makeClass("A");
    ModelClass* b = document.makeClass("B");
    ModelClass* c = document.makeClass("C");
    for (ModelClass* derived : {a, b, c}) {
        // One inheritance link needs two entries, one in the derived class and one in the base;
        // neither call makes the other.
        derived->addBaseRef(base, 0, 1, "Base", 0);
        base->addDerivedRef(derived, 0, 1, derived->name().chars(), 0);
    }
    auto order = [&] {
        std::string names;
        for (ItemListIter it(base->derivedRefs()); it.valid();)
            names += static_cast<BaseClassRef*>(it.advance())->targetClass()->name().chars();
        return names;
    };
    base->moveDerivedBefore(c, a);
    EXPECT_EQ(order(), "CAB");
    base->moveDerivedAfter(c, b);
    EXPECT_EQ(order(), "ABC");
    // A null neighbour means the end of the list: A leaves the front of ABC and gives BCA.
    base->moveDerivedAfter(a, nullptr);
    EXPECT_EQ(order(), "BCA");
    EXPECT_FALSE(c->optionInherited());
    // The option is set on the base only, and c sees it by way of its base entry.
    base->setOptionWord(2);
    EXPECT_TRUE(c->optionInherited());

    delete b;
    EXPECT_EQ(order(), "CA");
    delete base;
    EXPECT_EQ(a->baseRefs().count(), 0);
}

TEST_F(ModelClassTest, AOneSidedEntryIsDroppedWhenItsClassGoes)
{
    ModelClass* base = document.makeClass("Base");
    ModelClass* derived = document.makeClass("Derived");
    base->addDerivedRef(derived, 0, 1, "Derived", 0);  // no mirror entry in Derived
    delete derived;
    // The deleted class had no base entry leading here, so its own list could not have told which
    // entry to drop. An entry left behind would point to a deleted class.
    EXPECT_EQ(base->derivedRefs().count(), 0);
    delete base;  // must not reach the deleted class
}

TEST_F(ModelClassTest, TheMarkerFlagFollowsTheExtraTextDownTheHierarchy)
{
    ModelClass* base = document.makeClass("Base");
    ModelClass* derived = document.makeClass("Derived");
    base->addDerivedRef(derived, 0, 1, "Derived", 0);
    base->setExtraText("__declspec(dllexport)");
    // From here the log covers both adding the operation and its change notice.
    document.log.clear();
    ClassMember* operation = makeMember(base, "run", MemberTypeCode::operation);
    operation->changed(false);
    EXPECT_TRUE(base->hasMarker());
    // The derived class has no extra text of its own, and the marker of its base does not carry
    // over to it.
    EXPECT_FALSE(derived->hasMarker());
    // Other notices may stand around this one, so it is searched for and the log is not compared
    // as a whole.
    EXPECT_NE(std::find(document.log.begin(), document.log.end(), "refresh Base"), document.log.end());
}

TEST_F(ModelClassTest, TheChangeNoticeRefreshesOnlyWhenAsked)
{
    ModelClass* shape = document.makeClass("Shape");
    document.log.clear();
    shape->changed(false);
    EXPECT_EQ(document.log, (std::vector<std::string>{"unit"}));
    document.log.clear();
    shape->changed(true);
    // The refresh and the class notice come before the unit notice, and the comparison fixes that
    // order.
    EXPECT_EQ(document.log, (std::vector<std::string>{"refresh Shape", "class Shape", "unit"}));
    EXPECT_TRUE(document.isModified());
}

}  // namespace
}  // namespace modelyard
