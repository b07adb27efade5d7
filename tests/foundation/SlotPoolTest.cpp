#include "foundation/SlotPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace modelyard {
namespace {

// A pooled class as the model's are (a virtual destructor, so that a derived object
// gives back its own size), and a larger derived one, which takes plain heap blocks.
class Pooled {
public:
    explicit Pooled(std::int64_t v) : value(v) { std::fill(std::begin(words), std::end(words), v); }
    virtual ~Pooled() = default;
    static void* operator new(std::size_t size) { return PooledSlots<Pooled>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<Pooled>::give(block, size); }

    virtual bool intact() const
    {
        return std::all_of(std::begin(words), std::end(words), [this](std::int64_t w) { return w == value; });
    }

    std::int64_t value;
    std::int64_t words[5];
};

class Larger : public Pooled {
public:
    explicit Larger(std::int64_t v) : Pooled(v) { std::fill(std::begin(more), std::end(more), -v); }
    bool intact() const override
    {
        return Pooled::intact() &&
               std::all_of(std::begin(more), std::end(more), [this](std::int64_t w) { return w == -value; });
    }
    std::int64_t more[9];
};

// Objects made after thousands of others went in a mixed order (more than one block's
// worth, and all of them, so that blocks are made and given back) each keep their own
// contents, the pooled ones and the larger ones alike.
TEST(SlotPool, ObjectsMadeAfterOthersWentInAnyOrderStayWhole)
{
    std::mt19937 random(17);
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Pooled>> objects;
        std::int64_t next = 1;
        const auto make = [&] {
            if (next % 5 == 0)
                objects.push_back(std::make_unique<Larger>(next));
            else
                objects.push_back(std::unique_ptr<Pooled>(new Pooled(next)));
            ++next;
        };
        for (int i = 0; i < 6000; ++i)
            make();
        std::shuffle(objects.begin(), objects.end(), random);
        objects.resize(objects.size() / 3);
        for (int i = 0; i < 4000; ++i)
            make();
        std::shuffle(objects.begin(), objects.end(), random);
        for (const auto& object : objects)
            ASSERT_TRUE(object->intact()) << object->value;
    }
}

}  // namespace
}  // namespace modelyard
