#include "foundation/ParallelWork.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace modelyard {

void runInParallel(std::size_t count, std::size_t perThread, const std::function<void(std::size_t, std::size_t)>& work)
{
    const std::size_t processors = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    const std::size_t parts = std::min(processors, perThread == 0 ? count : count / perThread);
    if (parts < 2) {
        if (count != 0)
            work(0, count);
        return;
    }
    const auto endOf = [count, parts](std::size_t part) { return part + 1 == parts ? count : count / parts * (part + 1); };
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(work, endOf(part - 1), endOf(part));
        } catch (const std::system_error&) {
            // No thread to be had: this part runs here.
            work(endOf(part - 1), endOf(part));
        }
    }
    // The calling thread takes the first part itself.
    work(0, endOf(0));
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace modelyard
