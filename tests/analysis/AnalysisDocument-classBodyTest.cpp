// Class bodies read into the model: attributes, operations, comments, directives and
// nested classes, and the same class read again.

#include "AnalysisFixture.h"

#include "foundation/SourceMarkers.h"
#include "foundation/StringCatalog.h"
#include "model/MemberTypeCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Each test analyses a short source and compares the resulting members by position, so both the
// content and the order of the class are checked.
class ClassBodyTest : public AnalysisTest {
protected:
    // Returns null, with a failure recorded, when the source did not yield the class; the tests
    // assert on it before reading members.
    ModelClass* analyseClass(const char* text, const char* name)
    {
        analyse(text);
        ModelClass* modelClass = document.findClass(name);
        EXPECT_NE(modelClass, nullptr) << name;
        return modelClass;
    }

    // Positions count from 1, as in members().at(): in a class with "int a, b;" position 2 is b.
    // The position must exist, since callers use the result without a check.
    static ClassMember* member(ModelClass* modelClass, int position)
    {
        return static_cast<ClassMember*>(modelClass->members().at(position));
    }
};

// One declaration may give several members, as "int a, b;" does. The class's own name before a
// member is dropped, so Shape::label becomes label, while the foreign Point::draw keeps its
// qualifier. A static block becomes an operation named static.
TEST_F(ClassBodyTest, DeclarationsGiveAttributesAndOperations)
{
    ModelClass* shape = analyseClass("class Point {};\n"
                                     "class Shape {\n"
                                     "  int a, b;\n"
                                     "  static const char* Shape::label = \"s\";\n"
                                     "  double size[4];\n"
                                     "  Point origin;\n"
                                     "  Shape(int width);\n"
                                     "  virtual void Point::draw(int x, int y) const { paint(x, y); }\n"
                                     "  static { counter = 0; }\n"
                                     "};\n",
                                     "Shape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(members(shape), (std::vector<std::string>{"a", "b", "label", "size", "origin", "Shape()",
                                                        "Point::draw()", "static()"}));
    // The second name of a list takes the type written before the first.
    EXPECT_EQ(std::string(member(shape, 2)->typeDisplayText().chars()), "int");
    EXPECT_TRUE(member(shape, 3)->isStatic());
    EXPECT_EQ(std::string(member(shape, 3)->initialValue().chars()), "\"s\"");
    EXPECT_EQ(std::string(member(shape, 4)->multiplicity(false).chars()), "4");
    EXPECT_EQ(member(shape, 5)->typeCode(), MemberTypeCode::classType);
    // Point is declared at the top of the source so that origin can refer to a class of the
    // document and not merely name a type.
    EXPECT_EQ(member(shape, 5)->referencedClass(), document.findClass("Point"));
    EXPECT_TRUE(member(shape, 6)->isConstructor());
    EXPECT_EQ(std::string(member(shape, 6)->parameterText(false).chars()), "int width");
    ClassMember* draw = member(shape, 7);
    EXPECT_TRUE(draw->isVirtual());
    EXPECT_EQ(std::string(draw->returnType().chars()), "void");
    EXPECT_EQ(std::string(draw->body().chars()), "paint(x, y);");
    ClassMember* block = member(shape, 8);
    EXPECT_TRUE(block->isStatic());
    EXPECT_TRUE(block->operationFlagC());
    EXPECT_EQ(std::string(block->body().chars()), "counter = 0;");
}

// The marker comment divides the initialiser list. Frame(w), before it, stays with the
// constructor; width(w) and height(2 * w), after it, become the initial values of those
// attributes, the latter as "2 * w".
TEST_F(ClassBodyTest, ConstructorInitialisersGiveInitialValues)
{
    // The marker is fetched from the program's own text, so the test keeps in step if its wording
    // changes.
    const std::string text = "class Box : public Frame {\n  int width;\n  int height;\n"
                             "  Box(int w) : Frame(w), " + std::string(markerCommentText(SourceMarker::initialValues).chars())
                             + "\n    width(w), height(2 * w) { show(); }\n};\n";
    ModelClass* box = analyseClass(text.c_str(), "Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(members(box), (std::vector<std::string>{"width", "height", "Box()"}));
    EXPECT_EQ(std::string(member(box, 1)->initialValue().chars()), "w");
    EXPECT_EQ(std::string(member(box, 2)->initialValue().chars()), "2 * w");
    // The constructor's own initialiser text, which its definition writes first.
    EXPECT_EQ(std::string(member(box, 3)->extraInitText().chars()), "Frame(w)");
    EXPECT_EQ(std::string(member(box, 3)->body().chars()), "show();");
}

// Covers access words written on each member and throws lists. The list ends at the semicolon or
// at the body, and neither is part of it; the exception names are kept as one text.
TEST_F(ClassBodyTest, ThrowsListsAndVisibility)
{
    ModelClass* reader = analyseClass("public class Reader {\n"
                                      "  public native int read(byte[] b) throws IOException, Closed;\n"
                                      "  protected void open() throws IOException { start(); }\n"
                                      "  private int count;\n"
                                      "  int plain;\n"
                                      "}\n",
                                      "Reader");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(members(reader), (std::vector<std::string>{"read()", "open()", "count", "plain"}));
    EXPECT_TRUE(member(reader, 1)->hasThrowsClause());
    EXPECT_EQ(std::string(member(reader, 1)->exceptionList().chars()), "IOException, Closed");
    // A declaration that ends in a semicolon has an empty body.
    EXPECT_EQ(std::string(member(reader, 1)->body().chars()), "");
    EXPECT_EQ(std::string(member(reader, 1)->modifierText().chars()), "native");
    EXPECT_EQ(std::string(member(reader, 2)->body().chars()), "start();");
    // The numbers are 1 for public, 2 for protected and 0 for private; a member with no access
    // word gets a separate value, so it can be told from a private one.
    const std::vector<std::int32_t> visibilities = {member(reader, 1)->visibility(), member(reader, 2)->visibility(),
                                                    member(reader, 3)->visibility(), member(reader, 4)->visibility()};
    EXPECT_EQ(visibilities, (std::vector<std::int32_t>{1, 2, 0, MemberVisibility::none}));
}

// A label applies to all the members after it, so set() is public without a word of its own. The
// labels themselves leave no members.
TEST_F(ClassBodyTest, AccessLabelsHoldUntilTheNextOne)
{
    ModelClass* counter = analyseClass("class Counter {\npublic:\n  int get();\n  void set(int v);\n"
                                       "private:\n  int value;\n};\n",
                                       "Counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(members(counter), (std::vector<std::string>{"get()", "set()", "value"}));
    EXPECT_EQ(member(counter, 1)->visibility(), 1);
    EXPECT_EQ(member(counter, 2)->visibility(), 1);
    EXPECT_EQ(member(counter, 3)->visibility(), 0);
}

// A second reading matches old members to the new source and puts them in its order. Operations
// are told apart by their parameters: f(char c) is kept and moves from position 5 to 1, while
// f(int x) and b disappear and c is added.
TEST_F(ClassBodyTest, ReadingAgainKeepsMembersFoundAndDropsTheRest)
{
    ModelClass* item =
        analyseClass("class Item {\n  // note\n  int a;\n  int b;\n  void f(int x);\n  void f(char c);\n};\n", "Item");
    ASSERT_NE(item, nullptr);
    // Kept as pointers to show below that the very same objects survive, not equal copies. The
    // comment holds position 1, which puts a at 2 and the second f at 5.
    ClassMember* a = member(item, 2);
    ClassMember* fChar = member(item, 5);
    analyse("class Item {\n  void f(char c);\n  int a;\n  int c;\n  // note\n};\n");
    EXPECT_EQ(members(item), (std::vector<std::string>{"f()", "a", "c", "model00"}));
    EXPECT_EQ(member(item, 1), fChar);
    EXPECT_EQ(member(item, 2), a);
    EXPECT_EQ(member(item, 4)->typeCode(), MemberTypeCode::comment);
}

TEST_F(ClassBodyTest, CommentsBecomeDescriptionsOrCommentMembers)
{
    ModelClass* doc = analyseClass("class Doc {\n"
                                   "  /** The size. */\n"
                                   "  int size;\n"
                                   "  int weight; //: In grams.\n"
                                   "  // free text\n"
                                   "  /* <T> */ List items;\n"
                                   "}; //: The document.\n",
                                   "Doc");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(members(doc), (std::vector<std::string>{"size", "weight", "model00", "items"}));
    EXPECT_EQ(std::string(member(doc, 1)->comment().chars()), "The size.");
    EXPECT_EQ(std::string(member(doc, 2)->comment().chars()), "In grams.");
    EXPECT_EQ(std::string(member(doc, 3)->comment().chars()), "free text");
    EXPECT_EQ(std::string(member(doc, 4)->templateArguments().chars()), "T");
    // After the body the description goes nowhere special: it is a comment unit.
    EXPECT_EQ(units().back(), "line:The document.");
}

// A conditional block is taken as one piece of text, so neither width nor height becomes an
// attribute. The #ifndef around the include is dropped and leaves just the include. That gives
// three model00 members, for the block, the include and the #define, ahead of the attribute.
TEST_F(ClassBodyTest, DirectivesReadConditionalBlocksWholeAndDropIncludeGuards)
{
    ModelClass* config = analyseClass("class Config {\n"
                                      "#if defined(WIDE)\n"
                                      "  long width;\n"
                                      "#ifdef TALL\n"
                                      "  long height;\n"
                                      "#endif\n"
                                      "#else\n"
                                      "  int width;\n"
                                      "#endif\n"
                                      "#ifndef PART_H\n"
                                      "#include \"part.h\"\n"
                                      "#endif\n"
                                      "#define LIMIT 3\n"
                                      "  int after;\n"
                                      "};\n",
                                      "Config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(members(config), (std::vector<std::string>{"model00", "model00", "model00", "after"}));
    const std::string block = member(config, 1)->directiveText().chars();
    // A result of 0 means that the block begins with this text.
    EXPECT_EQ(block.rfind("#if defined(WIDE)", 0), 0u);
    EXPECT_NE(block.find("long height;"), std::string::npos);
    EXPECT_NE(block.find("int width;"), std::string::npos);
    // The text runs on past the inner #endif to the outer one; the nested lines and the #else
    // branch checked above lie between.
    EXPECT_EQ(block.substr(block.size() - 6), "#endif");
    EXPECT_EQ(member(config, 2)->typeCode(), MemberTypeCode::include);
    // The quoted file name is matched to the module without its extension: "part.h" leads to part.
    EXPECT_EQ(member(config, 2)->includedModule(), document.findModule("part"));
    EXPECT_EQ(member(config, 2)->includeOption(), 0) << "quotes";
    EXPECT_EQ(std::string(member(config, 3)->directiveText().chars()), "#define LIMIT 3");
}

// A nested class is reached through the member that holds it and also by its qualified name.
// Reading again must find the same Inner although its position in Outer has changed, and then
// bring its members up to date, so deep gives way to deeper.
TEST_F(ClassBodyTest, NestedClassesAreHeldByMembersAndFoundAgain)
{
    ModelClass* outer = analyseClass("class Outer {\n  class Inner : public Base {\n    int deep;\n  };\n  int x;\n};\n",
                                     "Outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(members(outer), (std::vector<std::string>{"Inner", "x"}));
    ModelClass* inner = member(outer, 1)->nestedClass();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(document.findClass("Outer::Inner"), inner);
    EXPECT_EQ(members(inner), (std::vector<std::string>{"deep"}));
    // Base is declared nowhere in the source, yet the link to it is made.
    EXPECT_EQ(inner->baseRefs().count(), 1);
    analyse("class Outer {\n  int x;\n  class Inner {\n    int deeper;\n  };\n};\n");
    EXPECT_EQ(members(outer), (std::vector<std::string>{"x", "Inner"}));
    EXPECT_EQ(member(outer, 2)->nestedClass(), inner);
    EXPECT_EQ(members(inner), (std::vector<std::string>{"deeper"}));
}

// The source offers a new attribute and a comment and omits the existing member, so the test
// covers both adding and removing.
TEST_F(ClassBodyTest, AClassTheUserMayNotChangeKeepsItsMembers)
{
    auto* locked = new LockedClass(&document);
    document.addItem(locked);
    locked->setModule(module);
    locked->setName("Locked");
    // No append follows: the expectation below relies on the constructor putting the member into
    // its class.
    auto* kept = new ClassMember(locked);
    kept->setName("kept");
    analyse("class Locked {\n  int other;\n  // note\n};\n");
    EXPECT_EQ(members(locked), (std::vector<std::string>{"kept"}));
}

// 2000 classes, each opened inside the one before, would need as many nested calls in a plain
// recursive reading. The test asks only that the outermost class is made and that reading resumes
// correctly after the nest; how deep the classes are modelled is left open.
TEST_F(ClassBodyTest, HostileNestingEndsWithoutExhaustingTheStack)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "class N" + std::to_string(i) + " { ";
    text += "int x;";
    for (int i = 0; i < 2000; ++i)
        text += " };";
    // This line follows the last closing brace, so finding it as the final unit shows that the
    // braces were matched to the end.
    text += "\nint after;\n";
    analyse(text.c_str());
    EXPECT_NE(document.findClass("N0"), nullptr);
    EXPECT_EQ(units().back(), "statement:int after;");
}

}  // namespace
}  // namespace modelyard
