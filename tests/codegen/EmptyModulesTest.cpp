/*
 * Sets out what makes a module empty and what happens when empty modules are deleted. The fixture
 * gives each test a document and its default module, which serves as the pattern: a module that
 * has nothing beyond the pattern's units still counts as empty. The first tests look at the
 * modules and their units directly, the last one runs the deletion with scripted answers and
 * counts the message boxes shown.
 */
#include "model/SourceModule.h"

#include "model/ValueUnits.h"
#include "model/ModelClass.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

class EmptyModulesTest : public ::testing::Test {
protected:
    std::vector<std::string> moduleNames()
    {
        std::vector<std::string> names;
        for (ItemListIter it(document.modules()); it.valid();)
            names.emplace_back(static_cast<SourceModule*>(it.advance())->name().chars());
        return names;
    }

    // Declared before pattern, because members are initialised in this order and pattern's
    // initialiser calls into the document.
    RecordingDocument document;
    SourceModule* pattern = document.ensureDefaultModule();
};

TEST_F(EmptyModulesTest, AModuleIsEmptyWhenItWouldWriteNothingOfItsOwn)
{
    // With section 0 already there, the pattern now has three units: number 0, the statement,
    // number 1.
    auto* patternStatement = new StatementUnit(pattern);
    patternStatement->setText("#pragma once");
    auto* patternNumber = new NumberUnit(pattern);
    patternNumber->setNumber(1);

    auto* bare = new SourceModule(document, "bare");
    EXPECT_TRUE(bare->isEmpty());
    EXPECT_FALSE(pattern->isEmpty()) << "the default module";

    auto* excluded = new SourceModule(document, "excluded");
    excluded->setExcludedFromGeneration(1);
    EXPECT_FALSE(excluded->isEmpty());

    auto* included = new SourceModule(document, "included");
    // The new include unit takes the selected module as the one it includes. The selection is
    // dropped right after, so that units made later do not pick it up.
    document.setSelectedModule(included);
    new IncludeUnit(bare);
    document.setSelectedModule(nullptr);
    EXPECT_FALSE(included->isEmpty()) << "another module includes it";

    auto* copied = SourceModule::cloneFrom(*pattern, "copied");
    EXPECT_TRUE(copied->isEmpty()) << "only the default module's units";
    // After the number unit 0 that every default module starts with.
    static_cast<StatementUnit*>(copied->units().at(2))->setText("#pragma twice");
    EXPECT_FALSE(copied->isEmpty());

    // One unit against the pattern's three.
    auto* shorter = new SourceModule(document, "shorter");
    new NumberUnit(shorter);
    EXPECT_FALSE(shorter->isEmpty()) << "not the default module's count";

    auto* withClass = new SourceModule(document, "withClass");
    document.makeClass("Order")->setModule(withClass);
    EXPECT_FALSE(withClass->isEmpty());
}

// The default module starts with the header section, number unit 0, and so does
// every module made from it.
TEST_F(EmptyModulesTest, TheDefaultModuleAndItsCopiesStartWithSectionZero)
{
    // Units are counted from 1, so at(1) is the first one.
    for (SourceModule* module : {pattern, SourceModule::cloneFrom(*pattern, "copy")}) {
        ASSERT_EQ(module->units().count(), 1);
        auto* unit = static_cast<ModuleUnit*>(module->units().at(1));
        ASSERT_EQ(unit->kind(), ModuleUnitKind::number);
        EXPECT_EQ(static_cast<NumberUnit*>(unit)->number(), 0);
    }
    // A second call hands back the same module and adds no second section 0.
    EXPECT_EQ(document.ensureDefaultModule(), pattern);
    EXPECT_EQ(pattern->units().count(), 1);
}

TEST_F(EmptyModulesTest, ClearingUnitsKeepsTheModelItems)
{
    auto* module = new SourceModule(document, "orders");
    ModelClass* order = document.makeClass("Order");
    order->setModule(module);
    new StatementUnit(module);
    // The class's declaration unit and the statement.
    ASSERT_EQ(module->units().count(), 2);
    module->clearUnits();
    EXPECT_EQ(module->units().count(), 0);
    EXPECT_TRUE(document.containsClass(order));
    // The class outlives its place in the module: its unit is taken out and belongs to no module
    // until it is put into one again.
    EXPECT_EQ(order->declarationUnit().module(), nullptr);
}

TEST_F(EmptyModulesTest, DeletingAsksWhileTheConfirmationOptionIsOn)
{
    // Answering no still returns true and just keeps the module; cancel is what makes the result
    // false. In the first row the option is off, so the answer is not used.
    struct Case {
        std::uint8_t confirm;
        MessageBoxButton answer;
        bool result;
        bool deleted;
        std::size_t boxes;
    } cases[] = {
        {0, MessageBoxButton::ok, true, true, 0},
        {1, MessageBoxButton::yes, true, true, 1},
        {1, MessageBoxButton::no, true, false, 1},
        {1, MessageBoxButton::cancel, false, false, 1},
    };
    // Has one unit, as many as the default module, but a statement instead of number 0, so it must
    // survive each round.
    auto* kept = new SourceModule(document, "kept");
    new StatementUnit(kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The rows for no and cancel leave the module behind, so it is made again only when the
        // row before deleted it.
        if (!document.findModule("empty"))
            new SourceModule(document, "empty");
        document.setOption753(c.confirm);
        ScriptedUser user;
        user.answer(c.answer);
        EXPECT_EQ(deleteEmptyModules(nullptr, document), c.result);
        EXPECT_EQ(document.findModule("empty") == nullptr, c.deleted);
        EXPECT_NE(document.findModule("kept"), nullptr);
        ASSERT_EQ(user.boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(user.boxes[0].helpId, 3160);
        }
    }
    // The option is on, but once the module left by the cancel row is gone there is nothing to ask
    // about.
    document.setOption753(1);
    ScriptedUser nobodyAsked;
    delete document.findModule("empty");
    EXPECT_TRUE(deleteEmptyModules(nullptr, document));
    EXPECT_TRUE(nobodyAsked.boxes.empty());
}

}  // namespace
}  // namespace modelyard
