#pragma once
// Splitting a read-only walk over many items among the processor's threads.

#include <cstddef>
#include <functional>

namespace modelyard {

// Calls work(begin, end) for parts of [0, count) that together cover it once, at most
// one part per processor, and returns when all are done. The parts run on the calling
// thread and on worker threads that the program keeps for such walks. A count below
// twice perThread runs on the calling thread alone, as does everything where no
// thread can be started. The work may only read what nothing changes meanwhile, and
// write only its own part of the results. An exception that a part throws is thrown
// again here, once every part has ended.
void runInParallel(std::size_t count, std::size_t perThread, const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace modelyard
