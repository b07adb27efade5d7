#include "foundation/ParallelWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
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

// The workers are kept between calls, and a part may itself share a walk out: calls
// nested in parts, and calls from several threads at once, each cover their own count.
TEST(ParallelWorkTest, NestedAndConcurrentCallsEachCoverTheirCount)
{
    constexpr std::size_t outer = 64;
    constexpr std::size_t inner = 1000;
    const auto nestedWalk = [&] {
        std::vector<std::atomic<int>> sums(outer);
        runInParallel(outer, 1, [&](std::size_t begin, std::size_t end) {
            for (std::size_t at = begin; at < end; ++at) {
                runInParallel(inner, 10, [&](std::size_t innerBegin, std::size_t innerEnd) {
                    sums[at] += static_cast<int>(innerEnd - innerBegin);
                });
            }
        });
        for (std::size_t at = 0; at < outer; ++at)
            EXPECT_EQ(sums[at], static_cast<int>(inner)) << at;
    };
    for (int round = 0; round < 3; ++round)
        nestedWalk();
    std::vector<std::thread> callers;
    for (int caller = 0; caller < 4; ++caller)
        callers.emplace_back(nestedWalk);
    for (std::thread& caller : callers)
        caller.join();
}

// A part that throws does not end the program: the call throws once every part has
// ended, and the next call works.
TEST(ParallelWorkTest, APartsExceptionIsThrownByTheCall)
{
    std::atomic<int> ended = 0;
    const auto throwing = [&](std::size_t, std::size_t end) {
        ++ended;
        if (end == 100)
            throw std::runtime_error("part failed");
    };
    EXPECT_THROW(runInParallel(100, 10, throwing), std::runtime_error);
    EXPECT_EQ(ended, static_cast<int>(std::min<std::size_t>(10, std::max(1u, std::thread::hardware_concurrency()))));
    std::atomic<std::size_t> covered = 0;
    runInParallel(100, 10, [&](std::size_t begin, std::size_t end) { covered += end - begin; });
    EXPECT_EQ(covered, 100u);
}

// A walk begun and left to run covers its count once by the time wait() returns, also
// where the caller went on meanwhile; one too small to share runs at wait(), on the
// caller. A part's exception is thrown by the first wait only, and a walk destroyed
// without a wait is waited for and throws nothing.
TEST(ParallelWorkTest, AWalkLeftToRunIsDoneWhenWaitedForOrDestroyed)
{
    for (std::size_t count : {0u, 5u, 5000u}) {
        SCOPED_TRACE(count);
        auto visits = std::make_unique<std::atomic<int>[]>(count + 1);
        ParallelWalk walk(count, 10, [&](std::size_t begin, std::size_t end) {
            for (std::size_t at = begin; at < end; ++at)
                ++visits[at];
        });
        std::this_thread::yield();
        walk.wait();
        for (std::size_t at = 0; at < count; ++at)
            ASSERT_EQ(visits[at], 1) << at;
    }

    std::atomic<int> parts = 0;
    const std::thread::id caller = std::this_thread::get_id();
    ParallelWalk small(15, 10, [&](std::size_t, std::size_t) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        ++parts;
    });
    EXPECT_EQ(parts, 0);
    small.wait();
    EXPECT_EQ(parts, 1);

    const auto throwing = [](std::size_t, std::size_t end) {
        if (end == 100)
            throw std::runtime_error("part failed");
    };
    ParallelWalk failing(100, 10, throwing);
    EXPECT_THROW(failing.wait(), std::runtime_error);
    EXPECT_NO_THROW(failing.wait());

    std::atomic<std::size_t> covered = 0;
    {
        ParallelWalk unwaited(1000, 10, [&](std::size_t begin, std::size_t end) {
            covered += end - begin;
            if (end == 1000)
                throw std::runtime_error("part failed");
        });
    }
    EXPECT_EQ(covered, 1000u);
}

}  // namespace
}  // namespace modelyard
