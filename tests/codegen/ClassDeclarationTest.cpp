/*
 * Compares the text written for classes and their members with exact strings, tabs and line ends
 * included. Each test builds a small model through setters and renders it through one of two
 * helpers: one writes a whole class unit, the other a single member. Both helpers start from an
 * empty GeneratedText, so no output carries over from one check to the next. The model does carry
 * over: members, base references and flavours set earlier in a test stay in force for its later
 * checks.
 */
#include "codegen/ClassDeclaration.h"

#include "codegen/GeneratedText.h"
#include "codegen/UnitGeneration.h"
#include "foundation/NamedCode.h"
#include "model/BaseClassRef.h"
#include "model/SourceModule.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// GoogleTest builds a new fixture for each test, so classes, kinds and flavours added in one test
// never reach another.
class ClassDeclarationTest : public ::testing::Test {
protected:
    // The class unit's text.
    std::string declaration(ModelClass* modelClass, bool fileOutput = false)
    {
        GeneratedText out(nullptr, false, fileOutput);
        // A class marked as not generated must also pass here: success is reported although the
        // text stays empty.
        EXPECT_TRUE(generateUnit(modelClass->declarationUnit(), out));
        return out.text();
    }
    // One member's declaration at level 1.
    std::string memberText(ClassMember* member)
    {
        GeneratedText out(nullptr, false, false);
        // The member is written in the context of the declaration unit of shape, so pass only
        // members made on that class. Level 1 accounts for the single leading tab in the expected
        // texts.
        EXPECT_TRUE(writeMemberDeclaration(shape->declarationUnit(), out, *member, 1));
        return out.text();
    }
    // Sets the visibility on every member, because a new one carries 3, which writes no word. The
    // default 1 gives "public:", 0 gives "private:" and 2 "protected:".
    ClassMember* member(const char* name, std::int32_t code, std::int32_t visibility = 1)
    {
        ClassMember* made = makeMember(shape, name, code);
        made->setVisibility(visibility);
        return made;
    }

    RecordingDocument document;
    // Must stay below document: members are initialised in the order of their declaration, and
    // this initialiser already calls the document.
    ModelClass* shape = document.makeClass("Shape");
};

TEST_F(ClassDeclarationTest, MembersAreDeclaredByTheirKind)
{
    // With code 21 only the comment is written, in line form; the name "note" appears nowhere in
    // the output.
    ClassMember* note = member("note", 21);
    note->setComment("Sizes in pixels.");
    EXPECT_EQ(memberText(note), "\t//Sizes in pixels.\n");

    // Code 24 copies its text line by line, each line indented to the level. The two marker lines
    // belong to the frame and go away with it, while the indentation stays.
    ClassMember* raw = member("raw", 24);
    raw->setVerbatimText("int raw;\nint cooked;");
    EXPECT_EQ(memberText(raw), "\t//## modelyard: verbatim begin\n\tint raw;\n\tint cooked;\n"
                               "\t//## modelyard: verbatim end\n");
    raw->setVerbatimFramed(false);
    EXPECT_EQ(memberText(raw), "\tint raw;\n\tint cooked;\n");

    struct Case {
        std::int32_t code;
        std::int32_t visibility;
        bool isStatic;
        const char* value;
        const char* multiplicity;
        const char* expected;
    };
    // Code 0 comes out as int and 9 as long. A multiplicity of "4" becomes the array bound [4],
    // and a value of "2" becomes " = 2" unless the attribute is static.
    const Case cases[] = {
        {0, 1, false, "", "", "\tpublic: int width;\n"},
        {0, 3, false, "", "", "\tint width;\n"},  // as created: no visibility word
        {9, 0, false, "2", "", "\tprivate: long width = 2;\n"},
        {0, 2, false, "", "4", "\tprotected: int width[4];\n"},
        // A static attribute takes its value where it is defined.
        {0, 1, true, "0", "", "\tpublic: static int width;\n"},
    };
    for (const Case& c : cases) {
        // Each pass adds another "width" to the same class. The repeated names do no harm, since
        // only the member handed over is rendered.
        ClassMember* width = member("width", c.code, c.visibility);
        width->setStatic(c.isStatic);
        width->setInitialValue(c.value);
        width->setMultiplicity(c.multiplicity);
        EXPECT_EQ(memberText(width), c.expected) << c.code << " " << c.visibility;
    }

    // A comment on an attribute brings an empty line ahead of it and takes the block form, unlike
    // the line form of the note above.
    ClassMember* described = member("height", 0);
    described->setComment("Grows down.");
    EXPECT_EQ(memberText(described), "\n\t/** Grows down. */\n\tpublic: int height;\n");
}

TEST_F(ClassDeclarationTest, OperationsGetTheirBodyUnlessTheyHaveNone)
{
    struct Case {
        const char* name;
        const char* modifier;
        bool isVirtual;
        bool flagB;
        const char* expected;
    };
    // Every case sets the same return type, parameters and body, so the expected text shows what
    // is dropped. "native" or virtual leaves out the body, a name equal to the class drops
    // "double", and "~" drops both type and parameters and becomes ~Shape.
    const Case cases[] = {
        {"area", "", false, false, "\tpublic: double area(int scale = 1)\n\t{\n\t\treturn 0;\n\t}\n"},
        {"area", "native", false, false, "\tpublic: native double area(int scale = 1);\n"},
        {"area", "", true, false, "\tpublic: virtual double area(int scale = 1);\n"},
        {"area", "", false, true, "\tpublic: double area(int scale = 1) const\n\t{\n\t\treturn 0;\n\t}\n"},
        {"Shape", "", false, false, "\tpublic: Shape(int scale = 1)\n\t{\n\t\treturn 0;\n\t}\n"},
        {"~", "", true, false, "\tpublic: virtual ~Shape();\n"},
    };
    for (const Case& c : cases) {
        ClassMember* operation = member(c.name, 5);
        operation->setReturnType("double");
        operation->setParameterText("int scale = 1");
        operation->setModifierText(c.modifier);
        operation->setVirtual(c.isVirtual);
        operation->setOperationFlagB(c.flagB);
        operation->setBody("return 0;");
        EXPECT_EQ(memberText(operation), c.expected) << c.name << " " << c.modifier;
    }

    // A list past the width breaks before the identifier that crosses it, defaults
    // included.
    ClassMember* connect = member("connect", 5);
    connect->setReturnType("int");
    connect->setVirtual(true);
    connect->setParameterText("const char* firstParameterNamedAtLength, const char* secondParameterNamedAtLength, "
                              "const char* thirdParameterNamedAtLength, const char* fourthOne = nullptr, int fifth");
    // The break falls before the blank in front of "nullptr", so the second line starts with that
    // blank and gets no tab.
    EXPECT_EQ(memberText(connect), "\tpublic: virtual int connect(const char* firstParameterNamedAtLength, const char* "
                                   "secondParameterNamedAtLength, const char* thirdParameterNamedAtLength, const char* "
                                   "fourthOne =\n nullptr, int fifth);\n");

    ClassMember* pure = member("draw", 5);
    pure->setVirtual(true);
    // The body "=0" is not treated as statements: it ends the declaration as " = 0", after the
    // throws comment. No return type was set, so none is written.
    pure->setBody("=0");
    pure->setThrowsClause(true);
    pure->setExceptionList("Error");
    EXPECT_EQ(memberText(pure), "\tpublic: virtual draw() /* throws Error */ = 0;\n");

    // Every operation of a class whose kind says so is declared without its body.
    auto* noBodies = new NamedValue(0, "struct", 1);
    document.namedKinds().append(noBodies);
    shape->setAssignedItem(noBodies);
    // This operation is neither virtual nor native, so the kind assigned to the class is the sole
    // reason that "return 1;" is missing.
    ClassMember* area = member("area", 5);
    area->setReturnType("int");
    area->setBody("return 1;");
    EXPECT_EQ(memberText(area), "\tpublic: int area();\n");
}

TEST_F(ClassDeclarationTest, BaseListsAreWrittenInTheTargetLanguage)
{
    ModelClass* base = document.makeClass("Base");
    ModelClass* other = document.makeClass("Other");
    ModelClass* face = document.makeClass("Drawable");
    shape->addBaseRef(base, 0, 1, "Base", 0);
    // The second argument tells the two sorts of base apart. Drawable, added with 1 between two
    // bases with 0, is written after both of them, and in the other flavour it moves from the
    // extends list to implements.
    shape->addBaseRef(face, 1, 1, "Drawable", 0);
    shape->addBaseRef(other, 0, 1, "Other", 0);
    EXPECT_EQ(declaration(shape), "\nclass Shape : public Base, public Other, public Drawable\n{\n};\n");

    // The same model is rendered again after the switch: the public words before the bases and the
    // semicolon after the closing brace disappear.
    document.setFlavours(true, false, false);
    EXPECT_EQ(declaration(shape), "\nclass Shape extends Base, Other implements Drawable\n{\n}\n");
    shape->setComment("A figure.");
    // The extra text is placed directly before the class keyword, below the comment.
    shape->setExtraText("public");
    EXPECT_EQ(declaration(shape), "\n/** A figure. */\npublic class Shape extends Base, Other implements Drawable\n{\n}\n");
}

TEST_F(ClassDeclarationTest, FileOutputNamesBasesOfTheOwnPackageShortly)
{
    document.setFlavours(true, false, false);
    ModelClass* near = document.makeClass("Near");
    ModelClass* far = document.makeClass("lib.Far");
    ModelClass* figure = document.makeClass("app.Figure");
    figure->addBaseRef(near, 0, 1, "Near", 0);
    figure->addBaseRef(far, 1, 1, "lib.Far", 0);
    // The module's package is the empty one: Near is of it, lib.Far is not.
    EXPECT_EQ(declaration(figure, true), "\nclass Figure extends Near implements lib.Far\n{\n}\n");
    // Without file output the class keeps its full name app.Figure, whereas the file form above
    // cuts it to Figure.
    EXPECT_EQ(declaration(figure, false), "\nclass app.Figure extends Near implements lib.Far\n{\n}\n");

    figure->setNotGenerated(true);
    EXPECT_EQ(declaration(figure), "");
}

}  // namespace
}  // namespace modelyard
