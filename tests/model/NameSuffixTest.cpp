#include "model/NameSuffix.h"

#include "document/ModelDocument.h"
#include "model/SourceModule.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(NameSuffix, CountsUpAnUnderscoreNumberAndAppendsOneOtherwise)
{
    const struct {
        const char* name;
        const char* next;
    } cases[] = {{"a", "a_1"}, {"a_1", "a_2"}, {"a_9", "a_10"}, {"a_199", "a_200"}, {"a_", "a__1"},
                 {"a2", "a2_1"}, {"_7", "_8"}, {"", "_1"}};
    for (const auto& c : cases)
        EXPECT_STREQ(incrementNameSuffix(DynString::fromChars(c.name)).chars(), c.next) << c.name;
}

// The search for a free module name goes on from where the last one ended only
// while every name before is still taken: a module removed or renamed frees its name
// for the next search, and a name taken by another base is stepped over.
TEST(NameSuffix, AFreeModuleNameIsTheFirstOfTheCountThatNoModuleHas)
{
    ModelDocument document;
    auto add = [&document](const char* base) {
        return new SourceModule(document, document.firstFreeModuleName(base).chars());
    };
    auto free = [&document](const char* base) { return std::string(document.firstFreeModuleName(base).chars()); };
    add("types");
    SourceModule* second = add("types");
    SourceModule* third = add("types");
    EXPECT_EQ(second->name().chars(), std::string("types_1"));
    EXPECT_EQ(third->name().chars(), std::string("types_2"));
    EXPECT_EQ(free("types"), "types_3") << "a name found free and not taken is found again";

    delete second;
    EXPECT_EQ(free("types"), "types_1");
    add("types");
    third->rename("other");
    EXPECT_EQ(free("types"), "types_2");
    add("types_3");
    add("types");
    EXPECT_EQ(free("types"), "types_4");
}

}  // namespace
}  // namespace modelyard
