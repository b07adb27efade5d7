/*
 * Checks a pointer list whose nodes each own or borrow their item, along with the cursor that the
 * list keeps between calls. Most list calls move that cursor, so the steps of the cursor test
 * depend on their order. A last test covers the small named value classes.
 */
#include "foundation/NamedCode.h"
#include "foundation/PtrList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace modelyard {
namespace {

// Counts destructions in an int outside the object, which can still be read once the object is
// gone.
class Tracked : public ObjectBase {
public:
    explicit Tracked(int* destroyed) : destroyedCount(destroyed) {}
    ~Tracked() override { ++*destroyedCount; }
    int* destroyedCount;
};

TEST(PtrList, OwnedAndBorrowedNodes)
{
    // Declared before borrowed, so it outlives it: borrowed adds to the count when the test ends,
    // after the checks.
    int destroyed = 0;
    auto* owned = new Tracked(&destroyed);
    Tracked borrowed(&destroyed);
    {
        ObjectPtrList list;
        list.append(owned, true);
        list.append(&borrowed, false);
        {
            // The copy holds both items but owns neither, so its end destroys nothing. Were the
            // owning flag copied too, owned would be deleted twice.
            ObjectPtrList copy(list);
            EXPECT_EQ(copy.count(), 2);
        }
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(PtrList, CursorAfterInsertionAndRemoval)
{
    int values[4] = {10, 20, 30, 40};
    PtrList<int, FreeStorage> list;
    list.append(&values[0], false);
    list.append(&values[2], false);
    // Appending puts the cursor on the new item.
    EXPECT_EQ(list.current(), &values[2]);

    list.first();
    // The cursor stays on 10 while 20 goes in ahead of it, which makes the order 20, 10, 30.
    list.insertBeforeCurrent(&values[1], false);  // a new head
    EXPECT_EQ(list.current(), &values[0]);
    EXPECT_EQ(list.first(), &values[1]);
    EXPECT_EQ(list.next(), &values[0]);
    EXPECT_EQ(list.next(), &values[2]);
    EXPECT_EQ(list.next(), nullptr);
    // Once past the end, next keeps returning null and does not wrap round to the head.
    EXPECT_EQ(list.next(), nullptr);

    list.last();
    // Deleting the item under the cursor, 30, leaves the cursor on nothing until it is placed
    // again.
    list.deleteCurrent();
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(list.last(), &values[0]);
    EXPECT_EQ(list.previous(), &values[1]);

    // A failed search also clears the cursor, which stood on 20; a successful contains leaves it
    // on the item found.
    EXPECT_FALSE(list.removeItem(&values[3]));
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_TRUE(list.contains(&values[0]));
    EXPECT_EQ(list.current(), &values[0]);
    EXPECT_TRUE(list.removeItem(&values[1]));
    EXPECT_EQ(list.count(), 1);

    std::vector<int> seen;
    EXPECT_EQ(list.forEach([&](int* v) {
        seen.push_back(*v);
        return 0;
    }), 0);
    EXPECT_EQ(seen, std::vector<int>{10});
}

TEST(PtrList, RawStorageIsReleasedWithoutADestructor)
{
    RawPtrList list;
    list.append(std::malloc(16), true);
    list.append(std::malloc(32), true);
    list.first();
    list.deleteCurrent();
    EXPECT_EQ(list.count(), 1);
}  // the sanitizers check that the second block is freed

TEST(NamedCode, FieldsAndTheBinaryFlag)
{
    NamedCode code(0x1234501, nullptr, 7);
    EXPECT_STREQ(code.name().chars(), "");
    EXPECT_EQ(code.flag(), 1);
    code.setName("kind");
    code.setValue(9);
    EXPECT_STREQ(code.name().chars(), "kind");
    EXPECT_EQ(code.value(), 9);

    struct Case {
        std::int32_t value;
        bool binary;
    };
    // Only 0 and 1 count as binary: neither 2 nor -1 does, though both are nonzero.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{-1, false}})
        EXPECT_EQ(NamedValue(0, "v", c.value).isBinaryFlag(), c.binary) << c.value;
}

}  // namespace
}  // namespace modelyard
