/*
 * Switches a document between flavours A, B and C and checks which typedefs remain and how the
 * multiplicities and option words of its classes are translated. Typedefs are recognised by the
 * catalogue text of their definition: three belong to A, seven to B, and 11114 is the fallback for
 * a document without either. The flavours act on each other, so the order of the calls decides the
 * result. The last tests cover option switches that exclude one another and a setting shared by
 * the whole program.
 */
#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/TypedefItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// The string ids of the document's typedef definitions, in list order; 0 for a
// typedef whose definition is no predefined text.
std::vector<std::uint32_t> typedefIds(DocumentBase& document)
{
    std::vector<std::uint32_t> ids;
    for (ItemListIter it(document.typedefs()); it.valid();) {
        auto* item = static_cast<TypedefItem*>(it.advance());
        std::uint32_t found = 0;
        for (std::uint32_t id = 11111; id <= 11121; ++id) {
            // Compares the definition and not the name, so a user's typedef with a predefined text
            // gets that id too.
            if (item->definition().equals(StringCatalog::text(id)))
                found = id;
        }
        ids.push_back(found);
    }
    return ids;
}

using Ids = std::vector<std::uint32_t>;
const Ids typedefsA = {11111, 11112, 11113};
const Ids typedefsB = {11115, 11116, 11117, 11118, 11119, 11120, 11121};

ModelClass* classWithMultiplicity(DocumentBase& document, const char* multiplicity, std::int16_t optionWord)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName("Order");
    modelClass->setOptionWord(optionWord);
    // Passing the class to the constructor is enough to put the member in its list; there is no
    // separate call to add it.
    auto* member = new ClassMember(modelClass);
    member->setName("lines");
    member->setMultiplicity(multiplicity);
    return modelClass;
}

std::string multiplicityOf(ModelClass* modelClass)
{
    // Positions count from 1, so this is the first and only member.
    return static_cast<ClassMember*>(modelClass->members().at(1))->multiplicity(false).chars();
}

TEST(DocumentFlavoursTest, FlavourAReplacesTheFallbackTypedefAndGivesItBack)
{
    DocumentBase document;
    document.setFlavourA(true);
    EXPECT_TRUE(document.isFlavourA());
    EXPECT_EQ(typedefIds(document), typedefsA);
    for (ItemListIter it(document.typedefs()); it.valid();)
        EXPECT_EQ(static_cast<TypedefItem*>(it.advance())->firstFlag(), 1);
    document.setFlavourA(false);
    EXPECT_EQ(typedefIds(document), Ids{11114});
}

TEST(DocumentFlavoursTest, SwitchingAOnAgainChangesNothing)
{
    DocumentBase document;
    document.setFlavourA(true);
    // Removes 11111, the first of A's three. The second call finds A already on and leaves the
    // list alone.
    document.typedefs().deleteItem(document.typedefs().at(1));
    document.setFlavourA(true);
    EXPECT_EQ(typedefIds(document), (Ids{11112, 11113})) << "a missing typedef of A stays missing";
}

TEST(DocumentFlavoursTest, FlavourBOnAgainReaddsItsMissingTypedefsAndDropsTheFallback)
{
    DocumentBase document;
    document.setFlavourB(true);
    EXPECT_EQ(typedefIds(document), typedefsB);
    document.typedefs().deleteItem(document.typedefs().at(2));
    // Put in by hand under the name "vec" to imitate a fallback left over while B is on.
    auto* fallback = new TypedefItem(&document, "vec", StringCatalog::text(11114).chars(), 0, 0, nullptr);
    document.typedefs().append(fallback);
    document.setFlavourB(true);
    // Unlike A, B fills its gaps when switched on again: 11116, removed from position 2, returns
    // at the end of the list, and 11114 is gone.
    EXPECT_EQ(typedefIds(document), (Ids{11115, 11117, 11118, 11119, 11120, 11121, 11116}));
    document.setFlavourB(false);
    EXPECT_EQ(typedefIds(document), Ids{11114});
}

TEST(DocumentFlavoursTest, AOnWhileBIsOnTranslatesMultiplicitiesAndKeepsB)
{
    DocumentBase document;
    ModelClass* order = classWithMultiplicity(document, "*", 2);
    document.setFlavourB(true);
    document.setFlavourA(true);
    EXPECT_TRUE(document.isFlavourB());
    // Both flags are on now, but the typedefs are those of the flavour switched on last.
    EXPECT_EQ(typedefIds(document), typedefsA);
    EXPECT_EQ(multiplicityOf(order), "0..*");
    // Command 8610 then switches B off: none of its typedefs is left and A adds no fallback.
    document.setFlavourB(false);
    EXPECT_EQ(typedefIds(document), typedefsA);
}

TEST(DocumentFlavoursTest, BOnWhileAIsOnClearsOptionWordTwo)
{
    DocumentBase document;
    ModelClass* order = classWithMultiplicity(document, "0..1", 2);
    document.setFlavourA(true);
    document.setFlavourB(true);
    // Option word 2 does not survive the switch to B: it becomes 1, and the multiplicity "0..1" is
    // rewritten as "?".
    EXPECT_EQ(order->optionWord(), 1);
    EXPECT_EQ(multiplicityOf(order), "?");
    EXPECT_TRUE(document.isFlavourA());
    EXPECT_EQ(typedefIds(document), typedefsB);
}

TEST(DocumentFlavoursTest, FlavourCSwitchesTheOthersOff)
{
    DocumentBase document;
    ModelClass* order = classWithMultiplicity(document, "", 2);
    document.setFlavourA(true);
    document.setFlavourC(true);
    EXPECT_FALSE(document.isFlavourA() || document.isFlavourB());
    EXPECT_TRUE(document.isFlavourC());
    EXPECT_EQ(order->optionWord(), 1);
    // With A's typedefs gone and none of B's added, the fallback comes back, as after switching A
    // off.
    EXPECT_EQ(typedefIds(document), Ids{11114});
    // Command 8610 leaves C on: A with C.
    document.setFlavourA(true);
    EXPECT_TRUE(document.isFlavourA() && document.isFlavourC());
}

TEST(DocumentFlavoursTest, AUserTypedefWithAPredefinedDefinitionStays)
{
    DocumentBase document;
    // The definition is the fallback's but the name is not, and that is what saves it: the list
    // keeps 11114 in front and A's three follow.
    document.typedefs().append(new TypedefItem(&document, "mine", StringCatalog::text(11114).chars(), 0, 0, nullptr));
    document.setFlavourA(true);
    EXPECT_EQ(typedefIds(document), (Ids{11114, 11111, 11112, 11113}));
    EXPECT_NE(document.findTypedef("mine"), nullptr);
}

TEST(DocumentFlavoursTest, TheOptionCommandsExcludeEachOther)
{
    struct Step {
        const char* command;
        void (DocumentBase::*toggle)();
        // The state expected after the step, carried on from the step before. 784 and 763 may be
        // on together, while 8612 excludes both: from 1, 1, 0 switching 8612 on gives 0, 0, 1, and
        // switching either of the others on clears it again.
        int option784, option763, option8612;
    } steps[] = {
        {"784 on", &DocumentBase::toggleOption784, 1, 0, 0},
        {"763 on", &DocumentBase::toggleOption763, 1, 1, 0},
        {"8612 on", &DocumentBase::toggleOption8612, 0, 0, 1},
        {"784 on", &DocumentBase::toggleOption784, 1, 0, 0},
        {"784 off", &DocumentBase::toggleOption784, 0, 0, 0},
        {"8612 on", &DocumentBase::toggleOption8612, 0, 0, 1},
        {"763 on", &DocumentBase::toggleOption763, 0, 1, 0},
        {"8612 on", &DocumentBase::toggleOption8612, 0, 0, 1},
        {"8612 off", &DocumentBase::toggleOption8612, 0, 0, 0},
    };
    DocumentBase document;
    for (const Step& step : steps) {
        (document.*step.toggle)();
        EXPECT_EQ((std::vector<int>{document.option784(), document.option763(), document.option8612()}),
                  (std::vector<int>{step.option784, step.option763, step.option8612}))
            << step.command;
    }
    document.toggleOption753();
    // One toggle gives 0, so this option is on in a new document.
    EXPECT_EQ(document.option753(), 0);
    // None of the toggles above counts as a change to the document.
    EXPECT_FALSE(document.isModified());
}

TEST(DocumentFlavoursTest, TheWindowLayoutSwitchIsProgramWide)
{
    EXPECT_TRUE(remembersWindowLayout());
    setRemembersWindowLayout(false);
    EXPECT_FALSE(remembersWindowLayout());
    // Put back because the setting outlives this test, and the first check above relies on finding
    // it on.
    setRemembersWindowLayout(true);
}

}  // namespace
}  // namespace modelyard
