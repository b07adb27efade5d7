/*
 * Checks how a project document turns pieces of analysed source text into model items: data types,
 * static initial values, kept operation statements and base classes. The fixture holds one
 * document with two modules. Items made by the helpers start in one of them, while the other is
 * set as the analysis module and is where new or changed items should land, so a move shows. Most
 * tests run a table of rows on the same document, and a later row may depend on what an earlier
 * one left behind. Two subclasses refuse changes, to reach the paths that must leave an item
 * alone.
 */
#include "analysis/AnalysisDocument.h"
#include "analysis/JavaImportList.h"
#include "analysis/NameSettingList.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "analysis/ModelBuilding.h"
#include "document/ProjectDocument.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Stands for an item that a definition finds by name but must not alter: the call still answers
// it, with its form, literals and module as they were.
class LockedDataType : public DataTypeItem {
public:
    using DataTypeItem::DataTypeItem;
    bool mayChange() const override { return false; }
};

// Keeps the ordinary class behaviour except for the permission to change, so a refused static
// value or base link can be put down to that answer alone.
class LockedClass : public ModelClass {
public:
    using ModelClass::ModelClass;
    bool mayChange() const override { return false; }
};

std::vector<std::string> literalsOf(DataTypeItem* dataType)
{
    std::vector<std::string> texts;
    // The loop header has no step because advance() both yields the literal and moves the iterator
    // on.
    for (ItemListIter it(dataType->literals()); it.valid();)
        texts.emplace_back(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry().chars());
    return texts;
}

class ModelBuildingTest : public ::testing::Test {
protected:
    ModelBuildingTest()
    {
        other = new SourceModule(document, "other");
        analysed = new SourceModule(document, "analysed");
        // The path matters as well as the name: whether an operation is kept can depend on the
        // module's file being a header, so this one starts as a plain source file.
        analysed->setFilePath("src/analysed.cpp");
        document.setAnalysisModule(analysed);
    }
    // The option is set through a static call and so outlives the document; it is put back here so
    // that the next test starts with it off.
    ~ModelBuildingTest() override { AnalysisDocument::setAnalysingLibraryClasses(false); }

    // Takes the class type as a parameter so that a test can put a LockedClass in the same place.
    // The class starts in the module that is not analysed, which makes a later change of module
    // visible.
    template <class Class = ModelClass>
    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new Class(&document);
        document.addItem(modelClass);
        modelClass->setModule(other);
        modelClass->setName(name);
        return modelClass;
    }
    // Starts the type as an enumeration with the single literal OLD, so a test can tell literals
    // that were replaced from literals that were left alone.
    template <class Type = DataTypeItem>
    DataTypeItem* makeType(const char* name)
    {
        auto* dataType = new Type(&document, other);
        dataType->setName(name);
        dataType->setForm(DataTypeForm::enumeration);
        dataType->appendLiteral("OLD");
        document.dataTypes().append(dataType);
        return dataType;
    }
    // List positions start at 1, so the count is also the position of the last unit. The module
    // must have at least one unit.
    ModuleUnit* lastUnit(SourceModule* module) { return static_cast<ModuleUnit*>(module->units().at(module->units().count())); }

    ProjectDocument document;
    SourceModule* other;
    SourceModule* analysed;
};

// The order of the rows matters. Colour first gets RED and GREEN in place of OLD, and the next row
// turns the same item into an alias that still holds those two literals.
TEST_F(ModelBuildingTest, FreeDataTypesAreMadeOrChangedInPlace)
{
    DataTypeItem* existing = makeType("Colour");
    DataTypeItem* locked = makeType<LockedDataType>("Fixed");
    // Enumerator lists are split at commas and each piece is trimmed. A comma at the end adds
    // nothing, so " S, M ,L," gives S, M and L, but two commas in a row leave an empty literal
    // between them, so "A,,B" gives three.
    struct Case {
        const char* what;
        bool enumeration;
        const char* name;
        const char* text;  // definition or enumerator list
        DataTypeItem* same;  // the item answered when it existed
        DataTypeForm form;
        const char* definition;
        std::vector<std::string> literals;
        SourceModule* module;
    } cases[] = {
        {"new alias", false, " Handle\t", " void* \n", nullptr, DataTypeForm::alias, "void*", {}, analysed},
        {"new enumeration", true, "Size", " S, M ,L,", nullptr, DataTypeForm::enumeration, "", {"S", "M", "L"},
         analysed},
        {"two commas in a row", true, "Gap", "A,,B", nullptr, DataTypeForm::enumeration, "", {"A", "", "B"}, analysed},
        {"existing enumeration", true, "Colour", "RED, GREEN", existing, DataTypeForm::enumeration, "",
         {"RED", "GREEN"}, analysed},
        {"existing made an alias", false, "Colour", "int", existing, DataTypeForm::alias, "int", {"RED", "GREEN"},
         analysed},
        {"may not be changed", false, "Fixed", "long", locked, DataTypeForm::enumeration, "", {"OLD"}, other},
    };
    for (const Case& c : cases) {
        // Taken before the call to tell a reused item, which leaves the count as it was, from a
        // new one, which must be appended at the end of the list.
        const std::int32_t before = document.dataTypes().count();
        DataTypeItem* answer = c.enumeration ? document.defineEnumType(c.name, c.text)
                                             : document.defineAliasType(c.text, c.name);
        ASSERT_NE(answer, nullptr) << c.what;
        if (c.same) {
            EXPECT_EQ(answer, c.same) << c.what;
            EXPECT_EQ(document.dataTypes().count(), before) << c.what;
        } else {
            EXPECT_EQ(document.dataTypes().count(), before + 1) << c.what;
            EXPECT_EQ(document.dataTypes().at(before + 1), answer) << c.what;
        }
        // The expected name is trimmed like the stored one, so " Handle\t" is compared as
        // "Handle".
        DynString trimmedName = DynString::fromChars(c.name);
        trimBlanks(trimmedName.chars());
        EXPECT_STREQ(answer->nameRef().chars(), trimmedName.chars()) << c.what;
        EXPECT_EQ(answer->form(), c.form) << c.what;
        EXPECT_STREQ(answer->definition().chars(), c.definition) << c.what;
        EXPECT_EQ(literalsOf(answer), c.literals) << c.what;
        EXPECT_EQ(answer->module(), c.module) << c.what;
        // A type that belongs to the analysed module must also be its last unit, so an existing
        // type is taken to the end of that module and not merely relabelled. The locked type stays
        // in its old module and is left out here.
        if (c.module == analysed) {
            EXPECT_EQ(lastUnit(analysed), &answer->moduleUnit()) << c.what;
        }
    }
}

TEST_F(ModelBuildingTest, NewDataTypesFollowTheAnalysisOptionForGeneration)
{
    for (bool option : {false, true}) {
        AnalysisDocument::setAnalysingLibraryClasses(option);
        // The two passes use different names because a repeated name would find the type made by
        // the first pass, and the option is checked on new types.
        DataTypeItem* dataType = document.defineAliasType("int", option ? "On" : "Off");
        EXPECT_EQ(dataType->notGenerated(), option ? 1 : 0);
    }
}

TEST_F(ModelBuildingTest, MemberDataTypesAreNewMembersOfTheClass)
{
    ModelClass* owner = makeClass("Shape");
    // The qualifier in " Shape::Id " is dropped together with the blanks, so the member is called
    // Id.
    DataTypeItem* alias = document.defineMemberAliasType(owner, 1, "  unsigned long ", " Shape::Id ");
    DataTypeItem* enumeration = document.defineMemberEnumType(owner, 2, "Kind", "ROUND , SQUARE,");
    ASSERT_EQ(owner->members().count(), 2);
    struct Case {
        DataTypeItem* answer;
        const char* name;
        std::int32_t visibility;
        DataTypeForm form;
        const char* definition;
        std::vector<std::string> literals;
    } cases[] = {
        {alias, "Id", 1, DataTypeForm::alias, "unsigned long", {}},
        {enumeration, "Kind", 2, DataTypeForm::enumeration, "", {"ROUND", "SQUARE"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The members are expected in the order they were defined. Positions start at 1, so index
        // 0 reads member 1.
        auto* member = static_cast<ClassMember*>(owner->members().at(static_cast<std::int32_t>(i) + 1));
        EXPECT_EQ(member->typeCode(), MemberTypeCode::dataType) << c.name;
        EXPECT_STREQ(member->nameRef().chars(), c.name);
        EXPECT_EQ(member->visibility(), c.visibility) << c.name;
        EXPECT_EQ(member->typeItem(), c.answer) << c.name;
        EXPECT_EQ(c.answer->form(), c.form) << c.name;
        EXPECT_STREQ(c.answer->definition().chars(), c.definition) << c.name;
        EXPECT_EQ(literalsOf(c.answer), c.literals) << c.name;
        EXPECT_TRUE(c.answer->isMemberOwned()) << c.name;
    }
    EXPECT_EQ(document.dataTypes().count(), 0) << "no free data type";
    // A member's data type found by its qualified name is changed in place.
    EXPECT_EQ(document.defineAliasType("short", "Shape::Id"), alias);
    EXPECT_STREQ(alias->definition().chars(), "short");
    // Changing the type through the call for free types must not give it a module, even though an
    // analysis module is set; it still belongs to its member.
    EXPECT_EQ(alias->module(), nullptr);
}

TEST_F(ModelBuildingTest, StaticValuesGoToTheAttributeOfAClassThatMayChange)
{
    ModelClass* counter = makeClass("Counter");
    auto* attribute = new ClassMember(counter);
    attribute->setName("total");
    auto* operation = new ClassMember(counter);
    operation->setName("reset");
    operation->setTypeCode(MemberTypeCode::operation);
    // This class has an attribute of the requested name too, so the null answer in the last row
    // comes from the class refusing changes and not from a failed lookup.
    ModelClass* locked = makeClass<LockedClass>("Locked");
    (new ClassMember(locked))->setName("total");

    struct Case {
        const char* what;
        const char* className;
        const char* memberName;
        ClassMember* answer;
    } cases[] = {
        {"qualified member name", " Counter ", "Counter::total", attribute},
        {"plain member name", "Counter", "total", attribute},
        {"an operation", "Counter", "reset", nullptr},
        {"no such attribute", "Counter", "count", nullptr},
        {"no such class", "Missing", "total", nullptr},
        {"class may not change", "Locked", "total", nullptr},
    };
    for (const Case& c : cases) {
        // Both results are cleared before each row; otherwise the 42 and the module left by the
        // first row would show up in the rows that must change nothing.
        attribute->setInitialValue("");
        counter->forgetSecondModule();
        EXPECT_EQ(document.defineStaticValue(c.className, c.memberName, "  42 \n"), c.answer) << c.what;
        EXPECT_STREQ(attribute->initialValue().chars(), c.answer ? "42" : "") << c.what;
        // An accepted value also records the analysed module as the class's second module, while a
        // refused one leaves it unset.
        EXPECT_EQ(counter->secondModule(false), c.answer ? analysed : nullptr) << c.what;
    }
}

TEST_F(ModelBuildingTest, OperationDefinitionsAreKeptAsStatementsOfTheModule)
{
    makeClass("Known");
    // A name in these settings is written without the semicolon that an operation without a body
    // otherwise gets: DECLARE_THING(x) as against helper();.
    addNameSetting(KitString("DECLARE_THING"), 1);
    auto text = [](const char* name, const char* className, const char* parameters, const char* body) {
        OperationText t;
        t.name.assignChars(name);
        t.className.assignChars(className);
        t.parameters.assignChars(parameters);
        t.body.assignChars(body);
        return t;
    };
    // The body is trimmed at both ends and then each line gets a tab in front. The second line
    // keeps its own two blanks, so it comes out as a tab, two blanks and the text.
    OperationText full = text(" run ", "Task", " int n ", "  x = n;\n  y = x;  ");
    full.isTemplate = true;
    full.templateParameters.assignChars("class T");
    full.hasReturnType = true;
    full.returnType.assignChars("bool");
    full.classArguments.assignChars("T");
    full.globalScope = true;
    full.isConst = true;
    full.hasExceptionList = true;
    full.exceptionList.assignChars(" Error ");

    // Without a body, an operation of a class the document knows is kept only when the module is a
    // header: go of Known is dropped for a.cpp and kept for a.hpp. A body, or a class that is not
    // known, makes it worth keeping in a.cpp as well.
    struct Case {
        const char* what;
        const char* path;
        OperationText text;
        const char* statement;  // none: not kept
    } cases[] = {
        {"every piece", "a.cpp", full, "template<class T> bool ::Task<T>::run(int n) const throw(Error)\n{\n\tx = n;\n\t  y = x;\n}"},
        {"free function without body", "a.cpp", text("helper", "", "", ""), "helper();"},
        {"a known class outside a header", "a.cpp", text("go", "Known", "", ""), nullptr},
        {"a known class in a header", "a.hpp", text("go", "Known", "", ""), "Known::go();"},
        {"an unknown class", "a.cpp", text("go", "Unknown", "", ""), "Unknown::go();"},
        {"a known class with a body", "a.cpp", text("go", "Known", "", "{}"), "Known::go()\n{\n\t{}\n}"},
        {"a name of the name settings", "a.c", text("DECLARE_THING", "", "x", ""), "DECLARE_THING(x)"},
    };
    for (const Case& c : cases) {
        analysed->setFilePath(c.path);
        const std::int32_t units = analysed->units().count();
        EXPECT_EQ(document.keepOperationText(c.text), c.statement != nullptr) << c.what;
        if (!c.statement) {
            EXPECT_EQ(analysed->units().count(), units) << c.what;
            continue;
        }
        ASSERT_EQ(analysed->units().count(), units + 1) << c.what;
        // The checked cast makes the row fail if the text was kept as another kind of unit.
        auto* unit = dynamic_cast<StatementUnit*>(lastUnit(analysed));
        ASSERT_NE(unit, nullptr) << c.what;
        EXPECT_STREQ(unit->text().chars(), c.statement) << c.what;
        EXPECT_EQ(unit->flag(), 0) << c.what;
    }
    // The name settings are global, so the added name has to go before another test reads them.
    NameSettingList::global().clear();
}

TEST_F(ModelBuildingTest, NamedBaseClassesAreFoundOrMadeAndLinked)
{
    ModelClass* derived = makeClass("Derived");
    ModelClass* existing = makeClass("Base");
    ModelClass* locked = makeClass<LockedClass>("Sealed");
    struct Case {
        const char* what;
        const char* name;
        // When false, the call gets a null derived class: the named class is still made, but
        // nothing is linked to it.
        bool withClass;
        std::uint8_t flag;
        ModelClass* found;    // none: a new class
        const char* newName;  // of the new class
        bool linked;
    } cases[] = {
        {"existing class", " Base ", true, 1, existing, nullptr, true},
        {"global-scope prefix", "::Base", true, 0, existing, nullptr, false},  // linked already
        {"missing class", "Missing", true, 0, nullptr, "Missing", true},
        {"prefix of a missing class", "::Other", true, 1, nullptr, "Other", true},
        {"without a class", "Lonely", false, 0, nullptr, "Lonely", false},
        {"base may not change", "Sealed", true, 0, locked, nullptr, false},
    };
    // The rows share one derived class, so the row for "::Base" finds the link made by the first
    // row and must not add a second one.
    for (const Case& c : cases) {
        const std::int32_t analysedBefore = document.analysedClasses().count();
        const std::int32_t basesBefore = derived->baseRefs().count();
        document.addBaseClassByName(c.withClass ? derived : nullptr, c.name, c.flag);
        ModelClass* base = c.found;
        if (!base) {
            ASSERT_EQ(document.analysedClasses().count(), analysedBefore + 1) << c.what;
            base = static_cast<ModelClass*>(document.analysedClasses().at(analysedBefore + 1));
            EXPECT_STREQ(base->name().chars(), c.newName) << c.what;
            // A class known just by its name is marked as not generated, and its declaration is
            // put in the analysed module.
            EXPECT_TRUE(base->isNotGenerated()) << c.what;
            EXPECT_EQ(base->declarationUnit().module(), analysed) << c.what;
            EXPECT_EQ(document.findClass(c.newName), base) << c.what;
        } else {
            EXPECT_EQ(document.analysedClasses().count(), analysedBefore) << c.what;
        }
        EXPECT_EQ(derived->baseRefs().count(), basesBefore + (c.linked ? 1 : 0)) << c.what;
        if (c.linked) {
            BaseClassRef* link = derived->findBaseRef(base);
            ASSERT_NE(link, nullptr) << c.what;
            EXPECT_EQ(link->isFlagged(), c.flag != 0) << c.what;
            EXPECT_EQ(link->access(), 1) << c.what;
        }
    }
}

TEST_F(ModelBuildingTest, AJavaBaseClassIsMadeUnderItsImportedName)
{
    JavaImportList imports;
    imports.addImport("java.util.AbstractList");
    // The document is handed a pointer to a local list, which goes before the fixture's document
    // does, so the pointer is set back to null once the base class is made. With the import in
    // place the short name AbstractList becomes java.util.AbstractList.
    document.setImportList(&imports);
    ModelClass* derived = makeClass("Mine");
    document.addBaseClassByName(derived, "AbstractList", 0);
    document.setImportList(nullptr);
    ModelClass* base = document.findClass("java.util.AbstractList");
    ASSERT_NE(base, nullptr);
    EXPECT_NE(derived->findBaseRef(base), nullptr);
}

}  // namespace
}  // namespace modelyard
