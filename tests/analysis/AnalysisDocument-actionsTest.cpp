// The model-building actions the analysis calls beside the class body: the special
// operations, declaration statements, the data-type readers, the collectors and
// the look-ups they use.

#include "AnalysisFixture.h"

#include "foundation/StringCatalog.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/MemberTypeCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Tests here call single actions on the fixture's document, often after analysing a short source
// to get a class to work on. Message texts are looked up by number, so the expectations follow the
// catalog's wording.
class ActionsTest : public AnalysisTest {
protected:
    // A missing class is recorded as a failure but the test runs on with null, so callers assert
    // the result before they dereference it.
    ModelClass* classNamed(const char* name)
    {
        ModelClass* modelClass = document.findClass(name);
        EXPECT_NE(modelClass, nullptr) << name;
        return modelClass;
    }
    static std::string text(std::uint32_t id) { return StringCatalog::text(id).chars(); }
    // Lists the bases in the order of the links, which lets a test check order as well as content.
    static std::vector<std::string> baseNames(ModelClass* modelClass)
    {
        std::vector<std::string> out;
        for (ItemListIter it(modelClass->baseRefs()); it.valid();)
            out.push_back(static_cast<BaseClassRef*>(it.advance())->targetClass()->name().chars());
        return out;
    }
};

// Access words, virtual and a leading scope operator leave no trace in the link: "private ::D"
// counts simply as D, and the order is that of the source.
TEST_F(ActionsTest, CppBaseListsGiveOneLinkPerBaseWhateverTheAccessWords)
{
    analyse("class B {};\nclass C {};\nclass D {};\n"
            "class A : public B, protected virtual C, private ::D {\n  int x;\n};\n");
    ModelClass* a = classNamed("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(baseNames(a), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(members(a), std::vector<std::string>{"x"});

    // Read again with one base fewer, the links follow the source.
    analyse("class B {};\nclass C {};\nclass A : public C {\n};\n");
    // The pointer from the first reading is used again, so this also needs the second reading to
    // update the same class object instead of making another A.
    EXPECT_EQ(baseNames(a), std::vector<std::string>{"C"});
}

// The list stands for the members not yet met in a reading. A found operation is struck from it
// and given the new visibility; a missing one is made, joins the class at the end and never enters
// the list.
TEST_F(ActionsTest, EnsureOperationFindsOrMakesAndTakesItOutOfTheRemaining)
{
    analyse("class Shape {\n  void draw();\n  int size;\n};\n");
    ModelClass* shape = classNamed("Shape");
    ASSERT_NE(shape, nullptr);
    ClassMember* draw = shape->findOperation("draw");
    // The attribute is in the list to show that only the operation asked for is taken out.
    AnalysisDocument::MemberList remaining{draw, shape->findAttribute("size")};

    EXPECT_EQ(document.ensureOperation(shape, 1, remaining, "draw"), draw);
    EXPECT_EQ(draw->visibility(), 1);
    ClassMember* made = document.ensureOperation(shape, 2, remaining, "paint");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->typeCode(), MemberTypeCode::operation);
    EXPECT_EQ(made->visibility(), 2);
    EXPECT_EQ(members(shape), (std::vector<std::string>{"draw()", "size", "paint()"}));
    EXPECT_EQ(remaining, AnalysisDocument::MemberList{shape->findAttribute("size")});
}

// The kind text selects the operation. For a body alone, text 1551 leads to the operation named by
// text 1550, and the unknown kind used here falls to the one named by text 2084.
TEST_F(ActionsTest, SpecialOperationsAreNamedByTheirKindText)
{
    analyse("class Base {};\nclass Other {};\nclass Shape : public Base, public Other {\n};\n");
    ModelClass* shape = classNamed("Shape");
    ASSERT_NE(shape, nullptr);

    document.setSpecialOperationBody(shape, "    a();\r\n      b();", text(1551).c_str());
    document.setSpecialOperationBody(shape, "c();", "anything else");
    ClassMember* declare = shape->findOperation(text(1550).c_str());
    ClassMember* dynamic = shape->findOperation(text(2084).c_str());
    ASSERT_NE(declare, nullptr);
    ASSERT_NE(dynamic, nullptr);
    // The first line's indent is taken off each line: with four blanks removed, the second line
    // keeps two of its six.
    EXPECT_STREQ(declare->body().chars(), "a();\r\n  b();");
    EXPECT_EQ(declare->visibility(), 0);
    EXPECT_STREQ(dynamic->body().chars(), "c();");

    // The first three rows share one operation, so each must replace the parameters of the row
    // before. The last row shows that a parameter list equal to the bases is kept when the kind is
    // not text 1547.
    struct Case {
        std::string kind;
        const char* parameters;
        const char* name;
        const char* keptParameters;
    } cases[] = {
        // Parameters that name exactly the base classes, in order, are the generator's.
        {text(1547), " Base, Other ", "initialise", ""},
        {text(1547), "Other, Base", "initialise", "Other, Base"},
        {text(1547), "Base", "initialise", "Base"},
        {text(2196), "int level", "registerType", "int level"},
        {"", "Base, Other", "describeType", "Base, Other"},
    };
    for (const Case& c : cases) {
        document.setSpecialOperation(shape, "  run();", c.parameters, c.kind.c_str(), "bool");
        ClassMember* operation = shape->findOperation(c.name);
        ASSERT_NE(operation, nullptr) << c.name;
        EXPECT_EQ(std::string(operation->parameterText(false).chars()), c.keptParameters) << c.parameters;
        EXPECT_STREQ(operation->returnType().chars(), "bool");
        EXPECT_STREQ(operation->body().chars(), "run();");
    }
    // Found again, not made twice.
    EXPECT_EQ(members(shape), (std::vector<std::string>{text(1550) + "()", text(2084) + "()", "initialise()",
                                                        "registerType()", "describeType()"}));
}

// The two setters return nothing, so the empty member list is what shows their refusal;
// ensureOperation answers null and must not leave a new member behind either.
TEST_F(ActionsTest, SpecialOperationsLeaveAClassTheUserMayNotChange)
{
    auto* shape = new LockedClass(&document);
    document.addItem(shape);
    shape->setName("Shape");
    AnalysisDocument::MemberList remaining;
    document.setSpecialOperation(shape, "x();", "", text(1547).c_str(), "");
    document.setSpecialOperationBody(shape, "x();", text(1551).c_str());
    EXPECT_EQ(document.ensureOperation(shape, 0, remaining, "draw"), nullptr);
    EXPECT_TRUE(members(shape).empty());
}

// The parts are trimmed and joined into one statement. The row for count turns " int ", " count "
// and " 0 " into "static int count = 0;", while a non-static name gets extern. Template text goes
// in angle brackets after the type, parameters in round ones after the name. Without a name
// nothing is written, even if other parts are filled.
TEST_F(ActionsTest, DeclarationUnitsAreStatementsOfTheCurrentModule)
{
    struct Case {
        const char* name;
        const char* type;
        const char* parameters;
        const char* value;
        bool isStatic;
        const char* templateText;
        const char* statement;
    } cases[] = {
        {" count ", " int ", "", " 0 ", true, "", "static int count = 0;"},
        {"table", "Map", "", "", false, "int, Shape*", "extern Map<int, Shape*> table;"},
        {"make", "Shape*", "int size", "", false, "", "extern Shape* make(int size);"},
        {"", "", "int", "", false, "T", nullptr},
    };
    for (const Case& c : cases) {
        // Units of the previous row are removed first, since each expectation compares the
        // module's whole unit list.
        module->units().deleteAll();
        document.setAnalysisModule(module);
        document.writeDeclarationUnit(c.name, c.type, c.parameters, c.value, c.isStatic, c.templateText);
        if (c.statement)
            EXPECT_EQ(units(), std::vector<std::string>{std::string("statement:") + c.statement});
        else
            EXPECT_TRUE(units().empty());
    }
}

// The row order matters: the first unnamed enumeration takes New, and the second gets New_1 only
// because New is then in the document. In an alias the last word before the semicolon is the name.
TEST_F(ActionsTest, DataTypeReadersMakeEnumerationsAndAliases)
{
    document.setAnalysisModule(module);
    struct Case {
        const char* text;
        bool enumeration;
        const char* name;
    } cases[] = {
        {" Colour { RED, GREEN } ;", true, "Colour"},
        {" { ONE, TWO };", true, "New"},
        {" { THREE };", true, "New_1"},
        {" unsigned long Id;", false, "Id"},
        {" struct Tag { int a; } Record;", false, "Record"},
    };
    for (const Case& c : cases) {
        SourceScanner scanner(c.text);
        // The text waiting in the description buffer is expected to become the new type's comment,
        // so it is set again for each row.
        document.descriptionBuffer().assignChars("said before");
        DataTypeItem* type = c.enumeration ? document.readEnumeration(scanner, nullptr, 3)
                                           : document.readTypedef(scanner, nullptr, 3);
        ASSERT_NE(type, nullptr) << c.text;
        EXPECT_STREQ(type->nameRef().chars(), c.name);
        EXPECT_STREQ(type->comment().chars(), "said before");
        EXPECT_EQ(document.findTypeByName(c.name), type);
    }
    // What stands before the alias name is kept as the definition, braces included; the semicolon
    // inside them does not end the declaration.
    EXPECT_STREQ(document.findTypeByName("Record")->definition().chars(), "struct Tag { int a; }");

    // Not a declaration of either form: nothing is made.
    for (const char* text : {" Colour;", " ;", " Id"}) {
        // Each reader gets a scanner of its own, so the second starts at the beginning of the text
        // and not where the first stopped.
        SourceScanner enumeration(text);
        SourceScanner alias(text);
        EXPECT_EQ(document.readEnumeration(enumeration, nullptr, 3), nullptr) << text;
        EXPECT_EQ(document.readTypedef(alias, nullptr, 3), nullptr) << text;
    }
}

// A terminator counts only outside nested brackets. In "a, f(b > c)> y" the first closing angle
// lies inside round brackets and is collected, and the second ends the text. Likewise "f(a; b)"
// and "{ a; }" keep their semicolons.
TEST_F(ActionsTest, CollectorsTakeTemplateArgumentsAndTextUpToATerminator)
{
    struct Case {
        const char* text;
        bool templateText;
        const char* collected;
        const char* rest;
    } cases[] = {
        {"Map<int, List<T>> x;", true, "int, List<T>", " x;"},
        {"a, f(b > c)> y", true, "a, f(b > c)", " y"},
        {"int, T> z", true, "int, T", " z"},
        {"x = f(a; b) + 1; next", false, "x = f(a; b) + 1", " next"},
        {"{ a; } b; c", false, "{ a; } b", " c"},
    };
    for (const Case& c : cases) {
        std::string input = c.text;
        // The collector expects to start behind the opening angle bracket. "Map<int, List<T>> x;"
        // is therefore cut to "int, List<T>> x;", while a row with no opening bracket, or with one
        // only after the first closing bracket, is used from its start.
        if (c.templateText)
            input = input.substr(input.find('<') == std::string::npos || input.find('<') > input.find('>')
                                     ? 0
                                     : input.find('<') + 1);
        SourceScanner scanner(input.c_str());
        DynString out;
        if (c.templateText)
            document.collectTemplateText(scanner, out);
        else
            document.collectRawUntilText(scanner, out, ";");
        EXPECT_STREQ(out.chars(), c.collected) << c.text;
        DynString rest;
        // Reading on shows where the scanner stopped: the terminator is consumed, and the blank
        // after it is still there.
        document.readRestOfLine(scanner, rest);
        EXPECT_STREQ(rest.chars(), c.rest) << c.text;
    }
}

// A collected text goes on the caller's text. A piece that would make it reach the
// limit of a text is left out, the shorter pieces after it still go in, and the scan
// still ends at the terminator.
TEST_F(ActionsTest, CollectedTextsGoOnTheCallersTextWithinTheLimitOfAText)
{
    // With 60000 characters held, the 10000-character word would bring the text past 70000, so it
    // is dropped. The blanks on both sides of it still fit, hence the two blanks in "a  b".
    const std::string held(60000, 'x');
    const std::string input = "a " + std::string(10000, 'w') + " b; rest";
    SourceScanner scanner(input.c_str());
    DynString out = DynString::fromChars(held.c_str());
    document.collectRawUntilText(scanner, out, ";");
    EXPECT_EQ(std::string(out.chars()), held + "a  b");
    DynString rest;
    document.readRestOfLine(scanner, rest);
    EXPECT_STREQ(rest.chars(), " rest");
}

TEST_F(ActionsTest, LookUpsFindTheDefaultConstructorTheModuleOfAPathAndTheLatestChange)
{
    analyse("class Shape {\n  Shape(int size);\n  Shape();\n  void draw();\n};\nclass Empty {\n};\n");
    ModelClass* shape = classNamed("Shape");
    ASSERT_NE(shape, nullptr);
    ClassMember* constructor = shape->defaultConstructor();
    ASSERT_NE(constructor, nullptr);
    // Positions count from 1, so this is the second member, Shape(); the constructor with a
    // parameter before it is passed over.
    EXPECT_EQ(constructor, shape->members().at(2));
    EXPECT_EQ(classNamed("Empty")->defaultConstructor(), nullptr);

    module->setFilePath("/some/where/shape.h");
    // The whole path has to match; its tail "where/shape.h" finds nothing.
    EXPECT_EQ(document.findModuleByPath("/some/where/shape.h"), module);
    EXPECT_EQ(document.findModuleByPath("where/shape.h"), nullptr);
    EXPECT_EQ(document.findModuleByPath(""), nullptr) << "the default module has no path and is never found";

    // The same variable goes through every call, and each call may only raise it, so at the end it
    // holds the newest time among the class and its members.
    std::int32_t latest = 0;
    for (ItemListIter it(shape->members()); it.valid();)
        latestModifiedTime(static_cast<ClassMember*>(it.advance()), &latest);
    latestModifiedTime(shape, &latest);
    // The expected time is worked out separately from the modified() values.
    std::int32_t expected = shape->modified();
    for (ItemListIter it(shape->members()); it.valid();)
        expected = std::max(expected, static_cast<ClassMember*>(it.advance())->modified());
    EXPECT_EQ(latest, expected);
    // Keeps the comparison above from passing with all times at zero.
    EXPECT_NE(latest, 0);

    ModuleUnit* classUnit = nullptr;
    // The search is started from one unit after another and stops at the first hit, so classUnit
    // stays null only if no unit gives one.
    for (ItemListIter it(module->units()); it.valid() && !classUnit;)
        classUnit = findItemOfKind(static_cast<ModuleUnit*>(it.advance()), ModuleUnitKind::classUnit);
    ASSERT_NE(classUnit, nullptr);
    EXPECT_EQ(classUnit->kind(), ModuleUnitKind::classUnit);
}

}  // namespace
}  // namespace modelyard
