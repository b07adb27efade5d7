// Member definitions written outside their class: they give the members the class
// declares their bodies, initial values and second comments, and place them in the
// module of the file that defines them.

#include "AnalysisFixture.h"

#include "foundation/SourceMarkers.h"
#include "model/MemberUnit.h"
#include "model/ModelTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Checks that member definitions written outside a class reach the members its header declared.
// The fixture reads this header into one module and keeps a second one, source, for the
// definitions, so the header has to be analysed before define() runs. A definition that matches a
// declared member fills that member and leaves a member unit in source. One that matches none, or
// whose class refuses changes, stays there as a statement.
constexpr const char* header = "class Shape {\n"
                               "public: Shape(int w);\n"
                               "public: virtual ~Shape();\n"
                               "public: int area() const;\n"
                               "public: void grow(int by, int times = 1);\n"
                               "public: static int count;\n"
                               "public: int width;\n"
                               "class Corner { public: static int origin; };\n"
                               "};\n";

class DefinitionsTest : public AnalysisTest {
protected:
    DefinitionsTest()
    {
        // The class exists only after this analysis, so shape is looked up behind it. A failed
        // lookup leaves shape null, which is why the tests that use it begin with an assertion.
        analyse(header);
        shape = document.findClass("Shape");
        source = SourceModule::cloneFrom(*document.ensureDefaultModule(), "shape_source");
    }

    void define(const std::string& text) { document.analyseModuleText(source, text.c_str()); }

    // The type code is part of the lookup: the default finds operations, while attributes such as
    // count and width need code 0.
    ClassMember* named(const char* name, std::int32_t code = MemberTypeCode::operation)
    {
        return shape->findMember(name, code);
    }

    ModelClass* shape = nullptr;
    SourceModule* source = nullptr;
};

TEST_F(DefinitionsTest, DefinitionsGiveTheDeclaredMembersTheirParts)
{
    ASSERT_NE(shape, nullptr);
    // Splits the constructor's initialiser list: Base(w), before the marker, is kept as the
    // constructor's extra text, and width(w), after it, becomes the initial value w of the
    // attribute width.
    const std::string marker = markerCommentText(SourceMarker::initialValues).chars();
    define("int Shape::count = 4;\n"
           "\t/** Counted. */\n"
           "int Shape::Corner::origin = 7;\n"
           "Shape::Shape(int w)\n\t: Base(w), \n\t" + marker + "\n\twidth(w)\n{\n\tgrow(w);\n}\n"
           "Shape::~Shape()\n{\n\t--count;\n}\n"
           "int Shape::area() const\n\t/** The square. */\n{\n\treturn width * width;\n}\n"
           "void Shape::grow(int by, int times)\n{\n\twidth += by * times;\n}\n");

    ClassMember* count = named("count", 0);
    ASSERT_NE(count, nullptr);
    EXPECT_STREQ(count->initialValue().chars(), "4");
    EXPECT_STREQ(count->secondComment().chars(), "Counted.");
    ClassMember* origin = document.findClass("Shape::Corner")->findAttribute("origin");
    EXPECT_STREQ(origin->initialValue().chars(), "7");
    // Only an indented description on the next line is a definition's own.
    EXPECT_STREQ(origin->secondComment().chars(), "");

    ClassMember* made = named("Shape");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->extraInitText().chars(), "Base(w)");
    EXPECT_STREQ(named("width", 0)->initialValue().chars(), "w");
    EXPECT_STREQ(made->body().chars(), "grow(w);");
    ClassMember* destructor = named(ModelText::destructorName);
    ASSERT_NE(destructor, nullptr);
    // The word virtual stands only in the header, so the definition must not reset what the
    // declaration set.
    EXPECT_TRUE(destructor->isVirtual());
    EXPECT_STREQ(destructor->body().chars(), "--count;");
    ClassMember* area = named("area");
    EXPECT_TRUE(area->operationFlagB());
    EXPECT_STREQ(area->body().chars(), "return width * width;");
    EXPECT_STREQ(area->secondComment().chars(), "The square.");
    ClassMember* grow = named("grow");
    EXPECT_STREQ(grow->body().chars(), "width += by * times;");
    // The declaration's default stays: a definition writes none.
    EXPECT_STREQ(grow->parameterText(true).chars(), "int by, int times = 1");

    // Every definition is its member's unit in the defining module, in source order.
    std::vector<ClassMember*> placed;
    // units() shows member units merely as "other", so the members behind them are collected here
    // to compare identity and order.
    for (ItemListIter it(source->units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() == ModuleUnitKind::member)
            placed.push_back(static_cast<MemberUnit*>(unit)->member());
    }
    EXPECT_EQ(placed, (std::vector<ClassMember*>{count, origin, made, destructor, area, grow}));
    // Nothing of them is left as a statement.
    EXPECT_EQ(units(source), std::vector<std::string>(6, "other"));

    // The class read again from its header keeps what the definitions gave.
    analyse(header);
    // The header alone gives area no body, so this text can only come from the earlier definition.
    // shape is not looked up again, so the class object itself has to survive the second reading.
    EXPECT_STREQ(named("area")->body().chars(), "return width * width;");
    EXPECT_EQ(named("area")->module(), source);
    EXPECT_STREQ(named("count", 0)->initialValue().chars(), "4");
}

TEST_F(DefinitionsTest, DefinitionsOfNoDeclaredMemberStayStatements)
{
    ASSERT_NE(shape, nullptr);
    const std::vector<std::string> before = members(shape);
    const struct {
        const char* text;
        const char* statement;
    } cases[] = {
        {"void Other::draw() { x(); }", "void Other::draw(){ x(); }"},
        {"int Shape::missing = 1;", "int Shape::missing=1;"},
        {"void Shape::undeclared(int a) { }", "void Shape::undeclared(int a){ }"},
        // Not const: another operation than the declared one.
        {"int Shape::area() { return 1; }", "int Shape::area(){ return 1; }"},
        {"void Shape::grow(double by, int times) { }", "void Shape::grow(double by,int times){ }"},
    };
    for (const auto& c : cases) {
        define(c.text);
        // One statement is expected on each pass although source is reused, because analysing a
        // module text replaces the units of the text before.
        EXPECT_EQ(units(source), (std::vector<std::string>{std::string("statement:") + c.statement})) << c.text;
        EXPECT_EQ(members(shape), before) << c.text;
        // Matters most for the case without const: name and parameters fit area, and the missing
        // qualifier alone keeps its body out of the declared member.
        EXPECT_STREQ(named("area")->body().chars(), "") << c.text;
    }
}

TEST_F(DefinitionsTest, AClassTheUserMayNotChangeTakesNoDefinition)
{
    // Built by hand with an operation that the definition would fit, so mayChange() returning
    // false is what keeps the definition out.
    auto* locked = new LockedClass(&document);
    document.addItem(locked);
    locked->setName("Locked");
    auto* draw = new ClassMember(locked);
    draw->setName("draw");
    draw->setTypeCode(MemberTypeCode::operation);
    define("void Locked::draw() { paint(); }");
    EXPECT_STREQ(draw->body().chars(), "");
    EXPECT_EQ(draw->module(), nullptr);
    EXPECT_EQ(units(source), (std::vector<std::string>{"statement:void Locked::draw(){ paint(); }"}));
}

}  // namespace
}  // namespace modelyard
