#pragma once
// Splitting a read-only walk over many items among the processor's threads.

#include <cstddef>
#include <functional>
#include <memory>

namespace modelyard {

// Calls work(begin, end) for parts of [0, count) that together cover it once, at most
// one part per processor, and returns when all are done. The parts run on the calling
// thread and on worker threads that the program keeps for such walks. A count below
// twice perThread runs on the calling thread alone, as does everything where no
// thread can be started. The work may only read what nothing changes meanwhile, and
// write only its own part of the results. An exception that a part throws is thrown
// again here, once every part has ended.
void runInParallel(std::size_t count, std::size_t perThread, const std::function<void(std::size_t, std::size_t)>& work);

struct ParallelJob;

// The same walk begun on the worker threads and left to run while the caller goes on:
// wait() does the parts that no worker has taken yet, on the calling thread, and
// returns when all are done. What the work reads must not change before then.
// Destroying a walk waits for it too, and drops what its parts threw.
class ParallelWalk {
public:
    ParallelWalk(std::size_t count, std::size_t perThread, std::function<void(std::size_t, std::size_t)> work);
    ~ParallelWalk();
    ParallelWalk(const ParallelWalk&) = delete;
    ParallelWalk& operator=(const ParallelWalk&) = delete;

    // Throws again, once, an exception that a part threw; later calls return at once.
    void wait();

private:
    std::function<void(std::size_t, std::size_t)> work_;
    // None for a walk too small to share, which runs at wait().
    std::unique_ptr<ParallelJob> job_;
    std::size_t count_;
    bool waited_ = false;
};

}  // namespace modelyard
