/*
 * Binds member functions to objects through Delegate and checks what invoke() returns and whether
 * the object was really called, with calls in Counter as the evidence. Delegates lacking an object
 * or an operation must give 0 and leave the counter alone.
 */
#include "kit/Delegate.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

struct Counter {
    int calls = 0;
    long add(int* amount)
    {
        ++calls;
        return *amount + 100;
    }
    void touch(void*) { ++calls; }
};

TEST(Delegate, InvokesTheOperationOnTheObject)
{
    Counter counter;
    Delegate d = Delegate::to<&Counter::add>(&counter);
    int amount = 5;
    EXPECT_EQ(d.invoke(&amount), 105);
    EXPECT_EQ(counter.calls, 1);
    // A void operation has no result to pass on, so invoke() gives 0; the count of 2 shows that it
    // still ran.
    EXPECT_EQ(Delegate::to<&Counter::touch>(&counter).invoke(nullptr), 0);
    EXPECT_EQ(counter.calls, 2);
}

TEST(Delegate, MissingObjectOrOperationDoesNothing)
{
    Counter counter;
    Delegate noObject = Delegate::to<&Counter::add>(static_cast<Counter*>(nullptr));
    int amount = 1;
    EXPECT_FALSE(noObject.isSet());
    EXPECT_EQ(noObject.invoke(&amount), 0);
    EXPECT_EQ(Delegate(&counter, nullptr).invoke(&amount), 0);
    EXPECT_EQ(Delegate().invoke(&amount), 0);
    EXPECT_EQ(counter.calls, 0);
}

TEST(Delegate, CopyAndClear)
{
    Counter counter;
    Delegate d = Delegate::to<&Counter::add>(&counter);
    Delegate copy(d);
    EXPECT_EQ(copy, d);
    d.clear();
    EXPECT_EQ(d, Delegate());
    int amount = 0;
    // The copy keeps its own binding after d is cleared: 0 + 100 gives 100.
    EXPECT_EQ(copy.invoke(&amount), 100);
}

}  // namespace
}  // namespace modelyard
