/*
 * Checks how numbered resources are found in three modules, each responsible for one range of
 * string ids. An id first selects its module, whose table then supplies the text; a module asked
 * for an id outside its range answers with an empty string. One module is current for all callers,
 * so a test that changes it has to put the old one back.
 */
#include "kit/KitResourceModule.h"

#include "support/KitPrinters.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace modelyard {
namespace {

constexpr std::uint16_t fontNameKey = 11036;

TEST(KitResourceModule, ModulesByIdRange)
{
    struct Case {
        std::uint32_t id;
        int module;
    };
    // The ids sit on both sides of each boundary: 1433 and 1434, 9999 and 10000.
    for (Case c : {Case{0, 0}, Case{1433, 0}, Case{1434, 1}, Case{9999, 1}, Case{10000, 2}, Case{65535, 2}})
        EXPECT_EQ(KitResourceModule::forStringId(c.id).index(), c.module) << c.id;
}

TEST(KitResourceModule, CompiledTablesReadWithoutProblems)
{
    for (int index = 0; index < 3; ++index) {
        // Module indexes count from 0, the file names from 1.
        EXPECT_TRUE(QFile::exists(QString(":/strings/%1.txt").arg(index + 1))) << "module " << index + 1;
        const KitResourceModule& module = KitResourceModule::module(index);
        // front() is evaluated only when the expectation fails, and then the list is not empty.
        EXPECT_TRUE(module.strings().problems().empty())
            << "module " << index + 1 << ": " << module.strings().problems().front();
    }
}

TEST(KitResourceModule, HoldsAStringOnlyInTheModuleOfItsRange)
{
    const KitResourceModule& third = KitResourceModule::forStringId(fontNameKey);
    EXPECT_TRUE(third.holdsString(fontNameKey));
    EXPECT_FALSE(KitResourceModule::module(0).holdsString(fontNameKey));
    EXPECT_FALSE(third.holdsString(12));
    EXPECT_EQ(third.loadString(ResId(fontNameKey)), KitString("Face"));
    EXPECT_EQ(kitResourceString(ResId(fontNameKey)), KitString("Face"));
    EXPECT_TRUE(KitResourceModule::module(1).loadString(ResId(fontNameKey)).isEmpty());
}

TEST(KitResourceModule, CurrentModuleIsSetAndRestored)
{
    EXPECT_EQ(&KitResourceModule::current(), &KitResourceModule::defaultModule());
    // setCurrent() hands back the module it replaces, which is what the restoring call below
    // needs.
    KitResourceModule& previous = KitResourceModule::setCurrent(KitResourceModule::module(2));
    EXPECT_EQ(KitResourceModule::current().index(), 2);
    KitResourceModule::setCurrent(previous);
    EXPECT_EQ(&KitResourceModule::current(), &KitResourceModule::defaultModule());
}

TEST(KitResourceModule, OtherResourcesByNumber)
{
    EXPECT_FALSE(KitResourceModule::defaultModule().holdsResource(KitResourceKind::image, ResId(1)));
    EXPECT_TRUE(KitResourceModule::defaultModule().loadResource(KitResourceKind::menu, ResId(1)).empty());
}

}  // namespace
}  // namespace modelyard
