// A small model generated through its class and member units, as a compiler sees it.
#include "codegen/GeneratedText.h"
#include "codegen/UnitGeneration.h"
#include "foundation/NamedCode.h"
#include "model/ClassCodeItem.h"
#include "model/DataTypeItem.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// Visibility 1 is public. An empty value stands for an attribute without an initialiser.
ClassMember* attribute(ModelClass* owner, const char* name, std::int32_t code, const char* value)
{
    ClassMember* member = makeMember(owner, name, code);
    member->setVisibility(1);
    member->setInitialValue(value);
    return member;
}

// Code 5 makes the member an operation. Constructors and destructors are passed with an empty
// return type.
ClassMember* operation(ModelClass* owner, const char* name, const char* type, const char* parameters,
                       const char* body)
{
    ClassMember* member = makeMember(owner, name, 5);
    member->setVisibility(1);
    member->setReturnType(type);
    member->setParameterText(parameters);
    member->setBody(body);
    return member;
}

void generateInto(GeneratedText& out, ModuleUnit& unit)
{
    EXPECT_TRUE(generateUnit(unit, out));
}

// The relation macros of flavour B and the container its typedef names, as the
// program's class library would give them.
constexpr const char* flavourBPrelude =
    "#include <vector>\n"
    "template <class T> using lst = std::vector<T>;\n"
    "template <class T> using List = std::vector<T>;\n"
    "#define RelationOneMany(owner, member, target, partner, container) container\n"
    "#define RelationManyOne(owner, member, target, partner, container) container\n"
    "#define DefineRelationOneMany(...)\n"
    "#define DefineRelationManyOne(...)\n"
    "class Area;\n"
    "class Shape;\n";

// The C++ test fills the document with buildCppModel and the Java test builds its own classes, so
// the class and member pointers stay null until buildCppModel has run.
class GeneratedClassCompileTest : public ::testing::Test {
protected:
    // Classes of a flavour B document whose operations are defined outside their
    // class: a base with a virtual operation, a template, a class with a base list,
    // constructor, destructor, static and typedef-typed attributes, and a two-way
    // relation with Area.
    void buildCppModel()
    {
        // The second flag selects flavour B; the Java test sets the first one instead.
        document.setFlavours(false, true, false);
        // One kind shared by the four classes below.
        auto* outOfClass = new NamedValue(0, "class", 1);
        document.namedKinds().append(outOfClass);

        base = document.makeClass("Base");
        base->setAssignedItem(outOfClass);
        ClassMember* baseArea = operation(base, "area", "double", "", "return 0;");
        baseArea->setVirtual(true);

        box = document.makeClass("Box");
        box->setAssignedItem(outOfClass);
        box->setTemplate(true);
        box->setTemplateParameters("class T");
        ClassMember* value = attribute(box, "value", 7, "");
        // Code 7 takes its type from this text, here the template's own parameter.
        value->setNamedTypeText("T");
        // Defined outside the class, this operation needs the template head repeated and Box<T> as
        // its scope, or g++ rejects it.
        operation(box, "get", "T", "", "return value;");

        shape = document.makeClass("Shape");
        shape->setAssignedItem(outOfClass);
        shape->setComment("A figure on the canvas.");
        shape->addBaseRef(base, 0, 1, "Base", 0);
        ClassMember* constructor = operation(shape, "Shape", "", "int w = 2", "width = w;");
        // The default value may stand in the declaration alone: C++ rejects a definition that
        // repeats "= 2". The text "Base()" belongs in the initialiser list, which in turn only the
        // definition may have.
        constructor->setExtraInitText("Base()");
        constructor->setSecondComment("Makes a shape of the width.");
        // The name is the bare tilde, so the generator has to add the class name to get ~Shape.
        operation(shape, "~", "", "", "");
        width = attribute(shape, "width", 0, "1");
        width->setComment("In pixels.");
        ClassMember* count = attribute(shape, "count", 0, "0");
        // A static int that is not const cannot take its value inside the class, so "= 0" has to
        // move to a definition outside.
        count->setStatic(true);
        ClassMember* sizes = attribute(shape, "sizes", 0, "");
        // Names the container template from the prelude: code 0 is int, so this becomes a list of
        // int.
        sizes->setMultiplicity("lst");
        ClassMember* size = operation(shape, "size", "int", "", "return width;");
        size->setOperationFlagB(true);
        ClassMember* note = attribute(shape, "note", 21, "");
        // Braces standing free in a class body would be a syntax error, so this text must reach
        // the compiler as a comment.
        note->setComment("{ the rest is generated }");

        area = document.makeClass("Area");
        area->setAssignedItem(outOfClass);
        // Each side refers to the other's class and is also set as the other's partner. Area holds
        // many shapes through "lst", while a shape has one area.
        ClassMember* owner = attribute(shape, "area", 8, "");
        owner->setReferencedClass(area);
        ClassMember* shapes = attribute(area, "shapes", 8, "");
        shapes->setReferencedClass(shape);
        shapes->setMultiplicity("lst");
        owner->setPartnerMember(shapes);
        shapes->setPartnerMember(owner);
    }

    // The type is created for the fixture's module and also entered in the document's list; the
    // caller fills in its form, literals or definition.
    DataTypeItem* dataType(const char* name)
    {
        auto* made = new DataTypeItem(&document, module);
        document.dataTypes().append(made);
        made->setName(name);
        return made;
    }

    // Must come before module, whose initialiser is given the document.
    RecordingDocument document;
    SourceModule* module = new SourceModule(document, "shapes");
    ModelClass* base = nullptr;
    ModelClass* box = nullptr;
    ModelClass* shape = nullptr;
    ModelClass* area = nullptr;
    ClassMember* width = nullptr;
};

// Writes the units into one text, compiles it, then walks the same text to find the lines whose
// links are looked up.
TEST_F(GeneratedClassCompileTest, ClassesAndMemberDefinitionsCompileAsCpp)
{
    buildCppModel();
    // The module's own texts around the classes: its header comment, comments in both
    // forms, user data types and a code item.
    module->setText("Shapes and areas.\nDrawn in pixels.");
    shape->setSecondModule(module);
    shape->setSecondComment("Defined here.");
    auto* header = new NumberUnit(module);
    auto* lines = new CommentTextUnit(module);
    // The second line holds a closing comment mark. Inside a block comment it would end the
    // comment early and leave the rest to be read as code.
    lines->setText("-- drawing --\n{ braces } and /* slashes */");
    auto* block = new CommentTextUnit(module);
    block->setText("one block");
    // Flag 0 picks the other comment form from the one used for the lines above.
    block->setFlag(0);
    auto* colour = dataType("Colour");
    colour->setForm(DataTypeForm::enumeration);
    colour->appendLiteral("red");
    colour->appendLiteral("green");
    colour->setComment("Paints.");
    auto* size = dataType("Size");
    size->setDefinition("unsigned long");
    auto* anonymous = dataType("New");
    anonymous->setForm(DataTypeForm::enumeration);
    anonymous->appendLiteral("first");
    auto* draw = new ClassCodeItem("draw");
    shape->addCodeItem(draw);
    draw->setBody("paints the outline");

    // The first flag turns on line tracking, without which linkAt finds nothing; the second marks
    // the text as file output.
    GeneratedText out(module, true, true);
    // Goes through the same text as the units, so its lines are counted and the numbers found in
    // source agree with those linkAt expects.
    out.append(flavourBPrelude);
    for (ModuleUnit* unit : std::initializer_list<ModuleUnit*>{header, lines, block})
        generateInto(out, *unit);
    generateInto(out, colour->moduleUnit());
    generateInto(out, size->moduleUnit());
    generateInto(out, anonymous->moduleUnit());
    generateInto(out, draw->declarationUnit());
    generateInto(out, draw->definitionUnit());
    // Base has to be complete before Shape derives from it. Area and Shape name each other, which
    // works in this order because the prelude declares both.
    for (ModelClass* modelClass : {base, box, area, shape})
        generateInto(out, modelClass->declarationUnit());
    // From here on the text holds definitions, which the search below uses to tell a definition's
    // body from anything inside a class.
    const std::int32_t definitionsStart = out.line();
    // Attributes are visited as well as operations, and generateUnit has to return true for each
    // of them.
    for (ModelClass* modelClass : {base, box, area, shape})
        for (ItemListIter it(modelClass->members()); it.valid();)
            generateInto(out, static_cast<ClassMember*>(it.advance())->declarationUnit());
    const std::string source = out.text();

    const std::string compiler = findProgram("g++");
    if (compiler.empty())
        GTEST_SKIP() << "g++ is not installed";
    TestFolder folder;
    writeTextFile(folder.file("shapes.cpp"), source);
    std::string output;
    // With -Werror a mere warning in the generated text fails the test too.
    EXPECT_EQ(runProgram({compiler, "-std=c++17", "-fsyntax-only", "-Wall", "-Werror", folder.file("shapes.cpp")},
                         output),
              0)
        << output << "\n" << source;

    // Each line leads to what produced it: the class head to the class, a member's
    // declaration to the member's editor, a definition's body to its dialog.
    int classLine = 0;
    int widthLine = 0;
    int widthDefinitionLine = 0;
    int line = 1;
    // Lines count from 1, as in GeneratedText. The walk needs the source to close with a line end:
    // the last find then gives the final position, and adding 1 reaches source.size().
    for (std::size_t at = 0; at < source.size(); at = source.find('\n', at) + 1, ++line) {
        const std::string text = source.substr(at, source.find('\n', at) - at);
        // The prelude's "class Shape;" matches as well, but a later match replaces it, and the
        // class itself is written further down.
        if (text.rfind("class Shape", 0) == 0)
            classLine = line;
        if (text.find("int width = 1;") != std::string::npos)
            widthLine = line;
        if (line > definitionsStart && text.find("width = w;") != std::string::npos)
            widthDefinitionLine = line;
    }
    ASSERT_GT(classLine, 0);
    auto* classLink = dynamic_cast<ClassSourceLink*>(out.linkAt(classLine));
    ASSERT_NE(classLink, nullptr);
    EXPECT_EQ(&classLink->modelClass(), shape);
    // The member's line also lies within the class's link; the inner link has to win.
    auto* memberLink = dynamic_cast<MemberEditorLink*>(out.linkAt(widthLine));
    ASSERT_NE(memberLink, nullptr);
    EXPECT_EQ(&memberLink->member(), width);
    auto* definitionLink = dynamic_cast<MemberDialogLink*>(out.linkAt(widthDefinitionLine));
    ASSERT_NE(definitionLink, nullptr);
    // The std::string on the right makes this compare the characters rather than two pointers. The
    // name shows that the link belongs to the constructor, whose body is the line that was
    // searched for.
    EXPECT_EQ(definitionLink->member().nameRef().chars(), std::string("Shape"));
}

// Needs no prelude and no separate definitions: Java method bodies stand inside their class, so
// the declaration units are the whole source.
TEST_F(GeneratedClassCompileTest, AJavaDocumentCompilesAsJava)
{
    document.setFlavours(true, false, false);
    NamedValue* interfaceKind = document.findNamedValue("interface");
    ASSERT_NE(interfaceKind, nullptr);
    ModelClass* drawable = document.makeClass("Drawable");
    drawable->setAssignedItem(interfaceKind);
    // In an interface the empty body has to become a bare "draw();", since javac refuses a plain
    // abstract method with braces.
    ClassMember* draw = operation(drawable, "draw", "void", "", "");
    draw->setVisibility(1);

    ModelClass* figure = document.makeClass("Figure");
    ClassMember* figureArea = operation(figure, "area", "double", "", "return 0;");
    figureArea->setVisibility(1);

    ModelClass* square = document.makeClass("Square");
    // A public class must live in a file of its own name, which is why the source is saved as
    // Square.java below.
    square->setExtraText("public");
    square->setComment("A square.");
    square->addBaseRef(figure, 0, 1, "Figure", 0);
    // The first base is a class and the second an interface, so one belongs after extends and the
    // other after implements.
    square->addBaseRef(drawable, 1, 1, "Drawable", 0);
    operation(square, "Square", "", "int side", "this.side = side;");
    attribute(square, "side", 0, "1");
    ClassMember* count = attribute(square, "count", 0, "0");
    count->setStatic(true);
    ClassMember* names = attribute(square, "names", 7, "");
    names->setNamedTypeText("String");
    // Nothing declares lst here, so the Java text cannot use that name as a type as the C++ text
    // does.
    names->setMultiplicity("lst");
    ClassMember* limit = attribute(square, "limit", 0, "9");
    limit->setOperationFlagB(true);
    // Implements Drawable's method and must be public like it, as javac refuses to narrow access.
    operation(square, "draw", "void", "", "side = side + 0;");
    ClassMember* failing = operation(square, "check", "void", "", "throw new Exception();");
    // Exception is checked, so the throw in the body compiles only if the method's head lists it.
    failing->setThrowsClause(true);
    failing->setExceptionList("Exception");

    // No tracking, as no links are looked up in this test.
    GeneratedText out(module, false, true);
    for (ModelClass* modelClass : {drawable, figure, square})
        generateInto(out, modelClass->declarationUnit());
    const std::string source = out.text();

    const std::string compiler = findProgram("javac");
    if (compiler.empty())
        GTEST_SKIP() << "javac is not installed";
    TestFolder folder;
    writeTextFile(folder.file("Square.java"), source);
    std::string output;
    // The class files go into the test folder instead of the working directory.
    EXPECT_EQ(runProgram({compiler, "-d", folder.path(), folder.file("Square.java")}, output), 0)
        << output << "\n" << source;
}

}  // namespace
}  // namespace modelyard
