/*
 * Checks the text that single units of a module generate: free comments, code items of a class,
 * data types, and the comment at the head of a module. Each test changes one model object step by
 * step and generates its unit again through generateUnit, comparing the full text each time. The
 * result of that call is checked apart from the text, because a unit may succeed and still write
 * nothing.
 */
#include "codegen/UnitGeneration.h"

#include "codegen/GeneratedText.h"
#include "model/ClassCodeItem.h"
#include "model/DataTypeItem.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

class ModelUnitTextsTest : public ::testing::Test {
protected:
    // The unit's text alone, and whether it produced one.
    std::string textOf(ModuleUnit& unit, bool expectProduced = true)
    {
        GeneratedText out(module, false, false);
        // The result and the text are separate answers: a data type that is not generated gives
        // true and an empty text, a code item without a class gives false and an empty text.
        EXPECT_EQ(generateUnit(unit, out), expectProduced);
        return out.text();
    }
    ClassCodeItem* codeItem(const char* name, const char* body)
    {
        auto* item = new ClassCodeItem(name);
        // Joining the class is what gives the item its place, the Shape:: in its line; an item
        // that skips this step generates nothing.
        shape->addCodeItem(item);
        item->setBody(body);
        return item;
    }

    RecordingDocument document;
    SourceModule* module = new SourceModule(document, "shapes");
    ModelClass* shape = document.makeClass("Shape");
};

TEST_F(ModelUnitTextsTest, CommentTextsInLineOrBlockForm)
{
    auto* comment = new CommentTextUnit(module);
    // The \r\n counts as one line break. In line form the second line gets its own prefix, in
    // block form a plain \n remains.
    comment->setText("Shapes\r\nand areas");
    EXPECT_EQ(textOf(*comment), "//+ Shapes\n//. and areas\n");
    comment->setFlag(0);
    EXPECT_EQ(textOf(*comment), "/* Shapes\nand areas */\n");

    GeneratedText tracked(module, true, true);
    // Text ahead of the unit, so the link has to be placed by where the unit starts in the buffer
    // and not from its beginning.
    tracked.append("\n");
    generateUnit(*comment, tracked);
    auto* link = dynamic_cast<ItemSourceLink*>(tracked.linkAt(3));
    ASSERT_NE(link, nullptr);
    // Addresses are compared: the link must lead to this very unit, not to an equal one.
    EXPECT_EQ(&link->unit(), comment);
}

TEST_F(ModelUnitTextsTest, CodeItemsDescribeTheirPlaceAndBody)
{
    ClassCodeItem* draw = codeItem("draw", "paints the outline");
    EXPECT_EQ(textOf(draw->declarationUnit()),
              "//## modelyard code item: Shape::draw\n\t/** paints the outline */\n");
    // The first text appears as the parameter list in the definition's line.
    draw->setFirstText("int x");
    EXPECT_EQ(textOf(draw->definitionUnit()),
              "//## modelyard code item definition: Shape::draw(int x)\n\t/** paints the outline */\n");

    shape->setTemplate(true);
    ClassCodeItem* size = codeItem("size", "");
    // The arguments follow the class name, Shape<int>, and the empty body leaves out the comment
    // line altogether.
    size->setTemplateArguments("int");
    EXPECT_EQ(textOf(size->declarationUnit()), "//## modelyard code item: Shape<int>::size\n");

    ClassCodeItem orphan("loose");
    EXPECT_EQ(textOf(orphan.declarationUnit(), false), "");
    EXPECT_EQ(textOf(orphan.definitionUnit(), false), "");
}

TEST_F(ModelUnitTextsTest, DataTypesAreDeclaredUnlessNotGenerated)
{
    auto* colour = new DataTypeItem(&document, module);
    document.dataTypes().append(colour);
    colour->setName("Colour");
    colour->setForm(DataTypeForm::enumeration);
    colour->appendLiteral("red");
    EXPECT_EQ(textOf(colour->moduleUnit()), "enum Colour\n{\n\tred\n};\n");
    // Leaving a type out is a success with no text, so textOf still expects true.
    colour->setNotGenerated(1);
    EXPECT_EQ(textOf(colour->moduleUnit()), "");
}

TEST_F(ModelUnitTextsTest, TheHeaderCommentNamesTheModuleAndTheClassesDefinedThere)
{
    // A number unit whose number is left alone writes the module's head comment.
    auto* header = new NumberUnit(module);
    module->setText("Shapes of the model.");
    EXPECT_EQ(textOf(*header), "//## modelyard module: shapes\n/** Shapes of the model. */\n\n");

    // The second module is what lists a class here. Shape has a comment and gets two lines, Area
    // has none and gets only its name.
    shape->setSecondModule(module);
    shape->setSecondComment("Drawn on the canvas.");
    ModelClass* area = document.makeClass("Area");
    area->setSecondModule(module);
    module->setText("");
    EXPECT_EQ(textOf(*header), "//## modelyard module: shapes\n"
                               "/** ## modelyard class: Shape */\n/** Drawn on the canvas. */\n"
                               "/** ## modelyard class: Area */\n\n");

    // Without a module the section writes nothing, and still ran.
    NumberUnit detached(nullptr);
    EXPECT_EQ(textOf(detached), "");
}

}  // namespace
}  // namespace modelyard
