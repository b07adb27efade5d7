// An attribute whose type is written with a container typedef's definition around
// its element type reads back as the element type with that typedef for its
// multiplicity, as the generator writes such a member.

#include "AnalysisFixture.h"

#include "model/TypedefItem.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

class TypedefMultiplicityTest : public AnalysisTest {
protected:
    TypedefMultiplicityTest()
    {
        document.typedefs().append(new TypedefItem(&document, "Series", "app::Series", 1, 1, nullptr));
        document.typedefs().append(new TypedefItem(&document, "Handle", "app::Handle", 0, 0, nullptr));
    }
};

TEST_F(TypedefMultiplicityTest, ATypedefsDefinitionAroundTheTypeBecomesTheMultiplicity)
{
    const struct {
        const char* declaration;
        const char* type;
        const char* multiplicity;
    } cases[] = {
        {"app::Series<int> sizes;", "int", "Series"},
        {"app::Series<app::Series<int>> rows;", "app::Series<int>", "Series"},
        // The type as the definition and the element as the template text.
        {"app::Series /* <long> */ counts;", "long", "Series"},
        // An array keeps its bound; another container, or a typedef that takes no
        // element type in brackets, is a type of its own.
        {"app::Series<int> grid[4];", "app::Series<int>", "4"},
        {"std::list<int> others;", "std::list<int>", "1"},
        {"app::Handle<int> handle;", "app::Handle<int>", "1"},
    };
    for (const auto& c : cases) {
        analyse(("class Shape {\n" + std::string(c.declaration) + "\n};\n").c_str());
        ModelClass* shape = document.findClass("Shape");
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->members().count(), 1) << c.declaration;
        auto* member = static_cast<ClassMember*>(shape->members().at(1));
        EXPECT_STREQ(member->typeDisplayText().chars(), c.type) << c.declaration;
        EXPECT_STREQ(member->multiplicity(false).chars(), c.multiplicity) << c.declaration;
    }
}

}  // namespace
}  // namespace modelyard
