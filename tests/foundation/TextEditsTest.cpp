#include "foundation/TextEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// Names of several lengths and first characters, one with a non-word character, and a
// new name that is another's old one.
TEST(WordRenamesTest, EveryWholeWordThatIsAnOldNameTakesItsNewNameOnce)
{
    WordRenames renames;
    renames.add("Order", "Order_1");
    renames.add("Item", "Order");
    renames.add("X", "Y");
    renames.add("Order_1", "Order_2");
    renames.add("a.b", "c.d");
    renames.add("Order", "ignored");
    renames.add("", "nothing");

    struct Case {
        const char* before;
        const char* after;  // null: unchanged
    } cases[] = {
        {"", nullptr},
        {"Order", "Order_1"},
        {"Item and Order", "Order and Order_1"},
        {"Order_1 holds X", "Order_2 holds Y"},
        {"Orders Orde rOrder Itemised XX x", nullptr},
        {"(Order)[Item],X;", "(Order_1)[Order],Y;"},
        {"a.b", "c.d"},
        {"Order::Item", "Order_1::Order"},
        {"  trailing Order", "  trailing Order_1"},
    };
    for (const Case& c : cases) {
        DynString text = DynString::fromChars(c.before);
        EXPECT_EQ(renames.renamesIn(c.before), c.after != nullptr) << c.before;
        EXPECT_EQ(renames.applyTo(text), c.after != nullptr) << c.before;
        EXPECT_STREQ(text.chars(), c.after ? c.after : c.before) << c.before;
    }
}

// A table of thousands of names, grown as they come or made room for at once, finds
// each of them and nothing else.
TEST(WordRenamesTest, ThousandsOfNamesAreEachFound)
{
    for (bool reserved : {false, true}) {
        SCOPED_TRACE(reserved);
        WordRenames renames;
        constexpr int count = 5000;
        if (reserved)
            renames.reserve(count);
        for (int i = 0; i < count; ++i)
            renames.add(("Class" + std::to_string(i)).c_str(), ("Class" + std::to_string(i) + "_1").c_str());
        for (int i : {0, 1, 999, 4999}) {
            DynString text = DynString::fromChars(("a Class" + std::to_string(i) + " here").c_str());
            EXPECT_TRUE(renames.applyTo(text));
            EXPECT_EQ(std::string(text.chars()), "a Class" + std::to_string(i) + "_1 here");
        }
        EXPECT_FALSE(renames.renamesIn("Class5000 Class01 Class"));
    }
}

}  // namespace
}  // namespace modelyard
