#include "foundation/ParallelWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace modelyard {
namespace {

// The parts cover the count once, whatever the count and the least part; a count
// too small to share runs on the calling thread.
TEST(ParallelWorkTest, ThePartsCoverEveryIndexOnce)
{
    for (std::size_t count : {0u, 1u, 7u, 999u, 1000u, 1001u, 12345u}) {
        for (std::size_t perThread : {0u, 1u, 100u, 1000u}) {
            SCOPED_TRACE(std::to_string(count) + " by at least " + std::to_string(perThread));
            auto visits = std::make_unique<std::atomic<int>[]>(count + 1);
            std::atomic<int> parts = 0;
            std::atomic<bool> elsewhere = false;
            const std::thread::id caller = std::this_thread::get_id();
            runInParallel(count, perThread, [&](std::size_t begin, std::size_t end) {
                EXPECT_LT(begin, end);
                EXPECT_LE(end, count);
                ++parts;
                if (std::this_thread::get_id() != caller)
                    elsewhere = true;
                for (std::size_t at = begin; at < end; ++at)
                    ++visits[at];
            });
            for (std::size_t at = 0; at < count; ++at)
                ASSERT_EQ(visits[at], 1) << at;
            EXPECT_EQ(parts == 0, count == 0);
            if (count < 2 * perThread) {
                EXPECT_FALSE(elsewhere);
            }
        }
    }
}

}  // namespace
}  // namespace modelyard
