/*
 * Checks how the unit of a data type follows its module: joining a module also joins the document,
 * and leaving one or moving to another keeps unit lists, order and document in step. The tests
 * move units through their data types or directly, then compare the module's list with the
 * expected pointers. RecordingDocument collects the change notices, which tests clear first so
 * that only their own moves count.
 */
#include "model/DataTypeUnit.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/DataTypeItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// A document that records which modules heard of which units.
class RecordingDocument : public DocumentBase {
public:
    // This body runs before notices is destroyed, so the document is marked as closing while the
    // object is still whole.
    ~RecordingDocument() override { markClosing(); }
    // Records a sign and the module's name: a move from first to second gives "-first" and then
    // "+second".
    void notifyUnitChanged(ModuleUnit*, SourceModule* module, bool removed) override
    {
        notices.push_back(std::string(removed ? "-" : "+") + (module ? module->name().chars() : "none"));
    }
    std::vector<std::string> notices;
};

std::vector<ObjectBase*> unitsOf(SourceModule& module)
{
    std::vector<ObjectBase*> units;
    // The list counts from 1, so its last unit is at count() itself.
    for (std::int32_t i = 1; i <= module.units().count(); ++i)
        units.push_back(module.units().at(i));
    return units;
}

class ModuleUnitTest : public ::testing::Test {
protected:
    RecordingDocument document;
    SourceModule* first = new SourceModule(document, "first");
    SourceModule* second = new SourceModule(document, "second");
    DataTypeItem a{&document, first};
    DataTypeItem b{&document, first};
    DataTypeItem c{&document, nullptr};
};

TEST_F(ModuleUnitTest, UnitsJoinTheirModuleAndTheDocument)
{
    EXPECT_EQ(unitsOf(*first), (std::vector<ObjectBase*>{&a.moduleUnit(), &b.moduleUnit()}));
    EXPECT_EQ(a.moduleUnit().document(), &document);
    EXPECT_EQ(c.moduleUnit().document(), nullptr);
    EXPECT_EQ(document.units().count(), 2);

    c.setModule(second);
    EXPECT_EQ(c.moduleUnit().document(), &document);
    EXPECT_EQ(document.units().count(), 3);
}

TEST_F(ModuleUnitTest, MovingBetweenModulesTellsBoth)
{
    document.notices.clear();
    a.setModule(second);
    EXPECT_EQ(document.notices, (std::vector<std::string>{"-first", "+second"}));
    EXPECT_EQ(a.moduleUnit().document(), &document);
    // Setting the module it is already in is no move, so the count of notices stays at two.
    a.setModule(second);
    EXPECT_EQ(document.notices.size(), 2u);
}

TEST_F(ModuleUnitTest, MovingToTheEndOfItsOwnModuleTellsNobody)
{
    document.notices.clear();
    a.relinkModule(first);
    EXPECT_EQ(unitsOf(*first), (std::vector<ObjectBase*>{&b.moduleUnit(), &a.moduleUnit()}));
    EXPECT_TRUE(document.notices.empty());
}

// Positions count from 1 and are held within the list: -4 acts like 1 and puts the unit in front,
// while 9 in a list of two puts it last.
TEST_F(ModuleUnitTest, InsertingAtAPosition)
{
    struct Case {
        std::int32_t position;
        std::vector<ObjectBase*> order;
    };
    const Case cases[] = {
        {-4, {&c.moduleUnit(), &a.moduleUnit(), &b.moduleUnit()}},
        {1, {&c.moduleUnit(), &a.moduleUnit(), &b.moduleUnit()}},
        {2, {&a.moduleUnit(), &c.moduleUnit(), &b.moduleUnit()}},
        {9, {&a.moduleUnit(), &b.moduleUnit(), &c.moduleUnit()}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.position);
        // Takes the unit out again, so that each case starts from a and b alone.
        c.setModule(nullptr);
        c.moduleUnit().setModuleAt(first, test.position);
        EXPECT_EQ(unitsOf(*first), test.order);
    }
}

TEST_F(ModuleUnitTest, LabelKindAndRemoval)
{
    a.setName("Colour");
    EXPECT_STREQ(a.moduleUnit().label().chars(), "Colour (data type)");
    EXPECT_EQ(a.moduleUnit().kind(), ModuleUnitKind::dataType);
    EXPECT_EQ(a.moduleUnit().clone(), nullptr);

    auto* doomed = new DataTypeItem(&document, second);
    document.dataTypes().append(doomed);
    // Removing the unit takes its data type out of the document as well, not just out of the
    // module.
    doomed->moduleUnit().remove();
    EXPECT_EQ(document.dataTypes().count(), 0);
    EXPECT_EQ(second->units().count(), 0);
}

TEST_F(ModuleUnitTest, TouchingAModuleWithNoticeModifiesTheDocument)
{
    first->touch(false);
    EXPECT_FALSE(document.isModified());
    first->touch(true);
    EXPECT_TRUE(document.isModified());
}

}  // namespace
}  // namespace modelyard
