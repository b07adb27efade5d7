/*
 * Compares the text of definitions with exact strings: initializer entries, constructors,
 * destructors, data types and the two ends of a relation. The functions under test write into a
 * string owned by the caller and, where checked, report through their result whether there was
 * something to write. Tests clear that string before using it again, so each comparison sees the
 * output of one call. Attributes and members added to the shared class stay there and shape later
 * results in the same test, above all the initializer list of a constructor.
 */
#include "codegen/DefinitionText.h"

#include "model/DataTypeItem.h"
#include "model/TypedefItem.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

class DefinitionTextTest : public ::testing::Test {
protected:
    // Makes an attribute, code 0, whose value and static flag decide whether a constructor
    // initialises it.
    ClassMember* attribute(const char* name, const char* value, bool isStatic = false)
    {
        ClassMember* member = makeMember(shape, name, 0);
        member->setInitialValue(value);
        member->setStatic(isStatic);
        return member;
    }

    RecordingDocument document;
    ModelClass* shape = document.makeClass("Shape");
};

TEST_F(DefinitionTextTest, InitializerEntriesSkipWhatTheListCallsAlready)
{
    struct Case {
        const char* list;
        const char* name;
        std::int32_t code;
        bool isStatic;
        const char* value;
        const char* expected;
    };
    // Blanks, a tab or a line end may stand between the name and its parenthesis and it still
    // counts as a call. In the last three cases x is not called yet, but an operation (code 5), a
    // static attribute and an empty value give no entry either.
    const Case cases[] = {
        {"x(1)", "x", 0, false, "2", "x(1)"},
        {"x (1)", "x", 0, false, "2", "x (1)"},
        {"x\r\n\t(1)", "x", 0, false, "2", "x\r\n\t(1)"},
        // x_2 and ax are other names; a later call of x counts as well.
        {"x_2(1)", "x", 0, false, "2", "x_2(1), x(2)"},
        {"ax(1), x(3)", "x", 0, false, "2", "ax(1), x(3)"},
        {"x_2(1)", "x", 5, false, "2", "x_2(1)"},
        {"x_2(1)", "x", 0, true, "2", "x_2(1)"},
        {"x_2(1)", "x", 0, false, "", "x_2(1)"},
    };
    for (const Case& c : cases) {
        ClassMember* member = makeMember(shape, c.name, c.code);
        member->setInitialValue(c.value);
        member->setStatic(c.isStatic);
        std::string list = c.list;
        std::string separator = ", ";
        // The list already holds an entry, so false makes the separator come first: "x_2(1)" grows
        // to "x_2(1), x(2)". Separator and flag are set anew for each case, so that no case
        // depends on the one before.
        bool first = false;
        appendInitializerEntry(list, *member, separator, first);
        EXPECT_EQ(list, c.expected) << c.list << " with " << c.name;
    }
}

TEST_F(DefinitionTextTest, TheFirstEntryFollowsTheMarkerOfInitialValues)
{
    // Of these four attributes just width and depth reach the list: count is static and height has
    // no value.
    attribute("width", "1");
    attribute("count", "0", true);
    attribute("height", "");
    attribute("depth", "3");
    ClassMember* constructor = makeMember(shape, "Shape", 5);
    // The default "= 2" belongs to the declaration; the definition is expected to read "int a, int
    // b".
    constructor->setParameterText("int a, int b = 2");
    constructor->setBody("init();");
    std::string out;
    EXPECT_TRUE(constructorDefinition(constructor->declarationUnit(), out));
    EXPECT_EQ(out, "Shape::Shape(int a, int b)"
                   "\n\t: \n\t//## modelyard: initial values\n\twidth(1), depth(3)"
                   "\n{\n\tinit();\n}\n");

    // The constructor's own initializers come first and keep their members.
    constructor->setExtraInitText("Base(a), width(a)");
    constructor->setSecondComment("Makes a shape.");
    out.clear();
    constructorDefinition(constructor->declarationUnit(), out);
    EXPECT_EQ(out, "Shape::Shape(int a, int b)\n\t/** Makes a shape. */"
                   "\n\t: Base(a), width(a), \n\t//## modelyard: initial values\n\tdepth(3)"
                   "\n{\n\tinit();\n}\n");
}

TEST_F(DefinitionTextTest, AConstructorWithoutInitialValuesHasNoList)
{
    // An attribute with an empty value gives no entry, and with no entries the colon and the
    // marker are left out as well. The body was never set, which leaves a line holding a single
    // tab between the braces.
    attribute("width", "");
    ClassMember* constructor = makeMember(shape, "Shape", 5);
    constructor->setThrowsClause(true);
    constructor->setExceptionList("Error");
    std::string out;
    constructorDefinition(constructor->declarationUnit(), out);
    EXPECT_EQ(out, "Shape::Shape() /* throws Error */\n{\n\t\n}\n");
}

TEST_F(DefinitionTextTest, DestructorsAreNamedAfterTheirClass)
{
    // The member is called just "~"; the definition takes the rest of the name from the owning
    // class, giving Shape::~Shape.
    ClassMember* destructor = makeMember(shape, "~", 5);
    destructor->setBody("release();");
    std::string out;
    EXPECT_TRUE(destructorDefinition(destructor->declarationUnit(), out));
    EXPECT_EQ(out, "Shape::~Shape()\n{\n\trelease();\n}\n");

    ModelClass* box = document.makeClass("Box");
    box->setTemplate(true);
    // The parameter list is used twice: in full after "template", and reduced to its names in the
    // qualifier, so "class T, int N" also yields Box<T, N>.
    box->setTemplateParameters("class T, int N");
    ClassMember* boxDestructor = makeMember(box, "~", 5);
    // This flag is what puts "inline" between the template head and the qualified name.
    boxDestructor->setOperationFlagC(true);
    out.clear();
    destructorDefinition(boxDestructor->declarationUnit(), out);
    EXPECT_EQ(out, "template<class T, int N> inline Box<T, N>::~Box()\n{\n\t\n}\n");
}

TEST_F(DefinitionTextTest, DataTypesAreAliasesOrEnumerations)
{
    // The item lives on the stack and refers to the fixture's document, which outlives it. Its
    // name is not set on the item but passed with each call.
    DataTypeItem size(&document, nullptr);
    size.setForm(DataTypeForm::alias);
    size.setDefinition("unsigned long");
    std::string out;
    EXPECT_TRUE(dataTypeDeclaration(out, size, 0, "Size"));
    EXPECT_EQ(out, "typedef unsigned long Size;\n");
    size.setComment("Bytes.");
    out.clear();
    // The comment follows the typedef, one level deeper than the declaration: at level 1 it gets
    // two tabs.
    dataTypeDeclaration(out, size, 1, "Size");
    EXPECT_EQ(out, "\ttypedef unsigned long Size;\n\t\t/** Bytes. */\n");

    DataTypeItem colour(&document, nullptr);
    colour.setForm(DataTypeForm::enumeration);
    // Literals keep the order in which they were appended, with a comma between them and none
    // after the last.
    colour.appendLiteral("red");
    colour.appendLiteral("green");
    out.clear();
    dataTypeDeclaration(out, colour, 0, "Colour");
    EXPECT_EQ(out, "enum Colour\n{\n\tred,\n\tgreen\n};\n");
    colour.setComment("Paint.");
    out.clear();
    // For an enumeration the comment goes between the name and the opening brace, not after the
    // declaration as with an alias.
    dataTypeDeclaration(out, colour, 1, "Colour");
    EXPECT_EQ(out, "\tenum Colour\n\t\t/** Paint. */\n\t{\n\t\tred,\n\t\tgreen\n\t};\n");
    // The name of a new item gives an enumeration without a name, on one line.
    colour.setComment("");
    out.clear();
    dataTypeDeclaration(out, colour, 0, "New");
    EXPECT_EQ(out, "enum { red, green };\n");
}

TEST_F(DefinitionTextTest, RelationTextsNameBothEndsByTheirMultiplicities)
{
    document.setFlavours(false, true, false);
    ModelClass* area = document.makeClass("Area");
    ClassMember* owner = makeMember(shape, "area", 8);
    owner->setReferencedClass(area);
    ClassMember* back = makeMember(area, "shapes", 8);
    back->setReferencedClass(shape);
    // Both directions are linked by hand, because either end is rendered on its own below and
    // names the other one.
    owner->setPartnerMember(back);
    back->setPartnerMember(owner);
    std::string out;
    // A member with neither a referenced class nor a partner gives false and writes nothing, which
    // is why the next call can use the string without clearing it.
    EXPECT_FALSE(relationMemberText(out, *makeMember(shape, "alone", 8), false, 1));
    EXPECT_EQ(out, "");

    EXPECT_TRUE(relationMemberText(out, *owner, false, 1));
    EXPECT_EQ(out, "\tRelationOneOne(Shape, area, Area, shapes, Area*) area;\n");
    out.clear();
    // The third argument selects the definition instead of the declaration. The definition starts
    // at the margin although level 1 is passed.
    relationMemberText(out, *owner, true, 1);
    EXPECT_EQ(out, "DefineRelationOneOne(Shape, area, Area, shapes, LinkByReference, DeclaredOnly, DeclaredOnly);\n");

    // An assertion that ends the test, since the multiplicity set next refers to this typedef by
    // name.
    ASSERT_NE(document.findTypedef("lst"), nullptr);
    back->setMultiplicity("lst");
    // Changes the last argument of the definition from DeclaredOnly to DefinedIn, naming Area, the
    // class that holds this end.
    back->setNeedsDefinition(true);
    out.clear();
    // The end being rendered is named first. With "lst" on back, its own declaration reads ManyOne
    // and holds lst<Shape*>, while the definition written from owner reads OneMany.
    relationMemberText(out, *back, false, 0);
    EXPECT_EQ(out, "RelationManyOne(Area, shapes, Shape, area, lst<Shape*>) shapes;\n");
    out.clear();
    relationMemberText(out, *owner, true, 0);
    EXPECT_EQ(out, "DefineRelationOneMany(Shape, area, Area, shapes, LinkByReference, DeclaredOnly, "
                   "DefinedIn(Area, ));\n");
}

}  // namespace
}  // namespace modelyard
