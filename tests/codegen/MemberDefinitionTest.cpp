/*
 * Checks the exact text generated for the definition of a class member: ordinary operations,
 * static attributes, members that yield nothing, wrapped parameter lists, and names that turn into
 * macro-like lines under document options. A test sets up members on one shared model class, runs
 * a member's unit through generateUnit and compares the whole result, so tabs, spaces and line
 * breaks count. Options and flavours are set on the document, not on the member, so they have to
 * be set before the text is asked for.
 */
#include "codegen/MemberDefinition.h"

#include "codegen/GeneratedText.h"
#include "codegen/UnitGeneration.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

class MemberDefinitionTest : public ::testing::Test {
protected:
    std::string definition(ClassMember* member)
    {
        // A fresh buffer for each call, so asking again for the same member shows what the setters
        // in between changed and nothing of the earlier text.
        GeneratedText out(nullptr, false, false);
        // True is expected even where the text stays empty: a member without a definition is
        // passed over, which is not a failure.
        EXPECT_TRUE(generateUnit(member->declarationUnit(), out));
        return out.text();
    }
    ClassMember* operation(const char* name, const char* parameters, const char* body)
    {
        // Operations are made with 5 here and attributes with 0. The int return type below is only
        // a start value, which the friend case replaces.
        ClassMember* made = makeMember(shape, name, 5);
        made->setReturnType("int");
        made->setParameterText(parameters);
        made->setBody(body);
        return made;
    }

    RecordingDocument document;
    // Members are built in declaration order, so the document must stand above the classes it
    // makes.
    ModelClass* shape = document.makeClass("Shape");
    ModelClass* base = document.makeClass("Base");
};

TEST_F(MemberDefinitionTest, OrdinaryOperationsAndAttributes)
{
    // The default value is dropped from a definition: int scale = 1 comes out as int scale.
    ClassMember* area = operation("area", "int scale = 1", "return scale;");
    EXPECT_EQ(definition(area), "int Shape::area(int scale)\n{\n\treturn scale;\n}\n");
    // The two flags together add inline and const, and the second comment lands between the head
    // and the body.
    area->setOperationFlagB(true);
    area->setOperationFlagC(true);
    area->setSecondComment("Cached.");
    EXPECT_EQ(definition(area), "inline int Shape::area(int scale) const\n\t/** Cached. */\n{\n\treturn scale;\n}\n");

    ClassMember* count = makeMember(shape, "count", 0);
    count->setStatic(true);
    EXPECT_EQ(definition(count), "int Shape::count;\n");
    count->setInitialValue("0");
    // The multiplicity becomes an array bound between the name and the initial value: count[3] =
    // 0.
    count->setMultiplicity("3");
    EXPECT_EQ(definition(count), "int Shape::count[3] = 0;\n");
    // An attribute that is not static has no definition.
    EXPECT_EQ(definition(makeMember(shape, "width", 0)), "");

    shape->setTemplate(true);
    // This text is used twice: whole in the prefix template<class T>, and as the bare name T in
    // Shape<T>.
    shape->setTemplateParameters("class T");
    EXPECT_EQ(definition(operation("size", "", "return 0;")),
              "template<class T> int Shape<T>::size()\n{\n\treturn 0;\n}\n");
}

TEST_F(MemberDefinitionTest, AbstractOperationsAndFriendsGetNoDefinition)
{
    // The body text =0 on a virtual operation marks it as pure, so there is nothing to define.
    ClassMember* pure = operation("draw", "", "=0");
    pure->setVirtual(true);
    ClassMember* befriended = operation("peek", "", "");
    befriended->setReturnType("friend int");
    // One buffer can serve both members because neither may add anything to it.
    GeneratedText out(nullptr, true, false);
    for (ClassMember* member : {pure, befriended}) {
        EXPECT_TRUE(generateUnit(member->declarationUnit(), out));
        EXPECT_EQ(out.text(), "");
    }
}

// A list past the width breaks before the identifier that crosses it, and what
// stands before and after the list stays where it was.
TEST_F(MemberDefinitionTest, LongParameterListsWrapInsideTheHead)
{
    const char* parameters = "const char* firstParameterNamedAtLength, const char* secondParameterNamedAtLength, "
                             "const char* thirdParameterNamedAtLength, const char* fourthOne = nullptr, int fifth";
    // Without the default of fourthOne the list has 156 characters, 150 of them up to int, and the
    // break falls right after int. The line break is put before the space, which therefore starts
    // the next line.
    const char* wrapped = "const char* firstParameterNamedAtLength, const char* secondParameterNamedAtLength, "
                          "const char* thirdParameterNamedAtLength, const char* fourthOne, int\n fifth";
    EXPECT_EQ(definition(operation("connect", parameters, "return 0;")),
              std::string("int Shape::connect(") + wrapped + ")\n{\n\treturn 0;\n}\n");
    // An operation named like its class is a constructor, so the int set by the helper is not
    // written. The head is six characters shorter than the one above, yet the list breaks at the
    // same place.
    EXPECT_EQ(definition(operation("Shape", parameters, "return;")),
              std::string("Shape::Shape(") + wrapped + ")\n{\n\treturn;\n}\n");
    // Just short enough: one line.
    EXPECT_EQ(definition(operation("near", "const char* firstParameterNamedAtLength, const char* "
                                           "secondParameterNamedAtLength, const char* thirdParameterNamedAtLength, "
                                           "const char* fourthOne",
                                   "return 0;")),
              "int Shape::near(const char* firstParameterNamedAtLength, const char* secondParameterNamedAtLength, "
              "const char* thirdParameterNamedAtLength, const char* fourthOne)\n{\n\treturn 0;\n}\n");
}

TEST_F(MemberDefinitionTest, PredefinedNamesFollowTheOptions)
{
    shape->addBaseRef(base, 0, 1, "Base", 0);
    struct Case {
        const char* name;
        const char* parameters;
        bool option8612;
        bool option784;
        const char* expected;
    };
    // The parameter text picks the form of initialise: empty gives InitialiseType1 with the base,
    // void gives InitialiseType with the class alone, and a real list gives InitialiseType2 with
    // that list instead of the base. A fixed head such as OnCreateHandler keeps the default = 1,
    // which an ordinary definition drops.
    const Case cases[] = {
        {"declareType", "", true, false, "DeclareType(Shape, Base)\n\tbody\nEndType\n"},
        {"declareType", "", false, false, "DescribeType(Shape)\n\tbody\nEndDescribeType(int)\n"},
        {"declareDynamicType", "", true, false, "DeclareDynamicType(Shape, Base)\n\tbody\nEndDynamicType\n"},
        {"initialise", "", false, false, "InitialiseType1(Shape, Base)\n\tbody\nEndInitialiseType\n"},
        {"initialise", "int a, int b", false, false, "InitialiseType2(Shape, int a, int b)\n\tbody\nEndInitialiseType\n"},
        {"initialise", "void", false, false, "InitialiseType(Shape)\n\tbody\nEndInitialiseType\n"},
        {"registerType", "int a", false, false, "RegisterType(Shape, int a)\n\tbody\nEndRegisterType(int)\n"},
        // Option 8612: the class as the parameter of its names.
        {"readObject", "int a", true, false, "int Shape::readObject(Shape)\n{\n\tbody\n}\n"},
        {"writeObject", "int a", true, false, "int Shape::writeObject(const Shape)\n{\n\tbody\n}\n"},
        {"readObject", "int a", false, false, "int Shape::readObject(int a)\n{\n\tbody\n}\n"},
        // Option 784 alone: fixed heads.
        {"onCreate", "int a = 1", false, true, "OnCreateHandler(int a = 1)\n{\n\tbody\n}\n"},
        {"isKindOf", "int a", false, true, "IsKindOfHandler(Shape)\n{\n\tbody\n}\n"},
        // With both options, 8612 rules and the names of 784 are ordinary.
        {"onCreate", "int a = 1", true, true, "int Shape::onCreate(int a)\n{\n\tbody\n}\n"},
    };
    for (const Case& c : cases) {
        // Both options are set in each round, since the document is shared and would otherwise
        // keep those of the row before.
        document.setOption8612(c.option8612 ? 1 : 0);
        document.setOption784(c.option784 ? 1 : 0);
        EXPECT_EQ(definition(operation(c.name, c.parameters, "body")), c.expected) << c.name;
    }
}

TEST_F(MemberDefinitionTest, TheClassLineNamesTheBases)
{
    // Under this option classInfo is defined although it is not static, unlike the plain attribute
    // width elsewhere.
    document.setOption784(1);
    ClassMember* info = makeMember(shape, "classInfo", 0);
    EXPECT_EQ(definition(info), "DefineClassInfo(Shape);\n");
    shape->addBaseRef(base, 0, 1, "Base", 0);
    EXPECT_EQ(definition(info), "DefineClassInfo1(Shape, Base);\n");
    std::string text;
    // With false as the last argument the base is left out, and so is the 1 after the name,
    // although Shape has a base by now.
    writeClassLine(info->declarationUnit(), text, "Line", false);
    EXPECT_EQ(text, "Line(Shape);\n");
}

TEST_F(MemberDefinitionTest, FlavourBDefinesMarkedAttributesByPattern)
{
    document.setFlavours(false, true, false);
    ClassMember* width = makeMember(shape, "width", 0);
    EXPECT_EQ(definition(width), "");
    // The mark is what brings the definition out. The initial value 1 does not show up in the
    // pattern.
    width->setNeedsDefinition(true);
    width->setInitialValue("1");
    EXPECT_EQ(definition(width), "DefineAttribute(Shape, width, int , Shape, );\n");
}

}  // namespace
}  // namespace modelyard
