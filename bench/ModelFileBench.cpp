// Saving and loading the model file of large models (1,000, 5,000 and 20,000 classes
// of 20 members each), in MiB of the file per second, beside what `cp` and `cat` take
// for the same file (loading with the freeing of the model, and the reading alone);
// and the peak of heap memory while a file loads, against its size.
// A linear cost shows as the same MiB/s at every size. The figures are medians of runs
// in which ours and the peer's alternate.
//
// A load is timed as a user's open costs: in a process that has held no model before.
// Each run forks a child of the benchmark's process, whose heap never held a model (the
// file is written by a child too), and the child reads the file once and reports its
// time. A model built, saved and freed in the same process before the timing leaves its
// memory with the allocator and the program's slot pools, and a load that takes it
// again skips the page faults that a program's first open pays for its new heap: such
// runs time a warm heap (about twice the speed of an open in a fresh process).
#include "ModelFileBenchSupport.h"
#include "PeerRuns.h"
#include "document/ModelDocument.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Heap bytes in use and their peak, counted while `counting` is on (one untimed load):
// the timed runs pay nothing for it.
struct HeapCount {
    bool counting = false;
    std::int64_t live = 0;
    std::int64_t peak = 0;
    std::int64_t blocks = 0;
};
HeapCount heap;

void* allocate(std::size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    if (heap.counting) {
        heap.live += static_cast<std::int64_t>(malloc_usable_size(block));
        ++heap.blocks;
        heap.peak = std::max(heap.peak, heap.live);
    }
    return block;
}

void release(void* block)
{
    if (block && heap.counting)
        heap.live -= static_cast<std::int64_t>(malloc_usable_size(block));
    std::free(block);
}

}  // namespace
}  // namespace modelyard

// Nothing of the program allocates over-aligned objects, so the plain forms suffice.
void* operator new(std::size_t size) { return modelyard::allocate(size); }
void* operator new[](std::size_t size) { return modelyard::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return modelyard::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { modelyard::release(block); }
void operator delete[](void* block) noexcept { modelyard::release(block); }
void operator delete(void* block, std::size_t) noexcept { modelyard::release(block); }
void operator delete[](void* block, std::size_t) noexcept { modelyard::release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { modelyard::release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { modelyard::release(block); }

namespace modelyard {
namespace {

constexpr double mebibyte = 1024.0 * 1024.0;

// Ours and the peer's speed over the same bytes, and their ratio.
void reportSpeeds(benchmark::State& state, std::int64_t bytes, const std::vector<double>& ours,
                  const std::vector<double>& peer, const char* peerName)
{
    const double ourSpeed = static_cast<double>(bytes) / mebibyte / median(ours);
    state.counters["file_MiB"] = static_cast<double>(bytes) / mebibyte;
    state.counters["MiB/s"] = ourSpeed;
    if (peer.size() == ours.size() && !peer.empty()) {
        const double peerSpeed = static_cast<double>(bytes) / mebibyte / median(peer);
        state.counters[std::string(peerName) + "_MiB/s"] = peerSpeed;
        state.counters["ours/" + std::string(peerName)] = ourSpeed / peerSpeed;
    } else {
        state.SetLabel(std::string(peerName) + " is not installed");
    }
}

void saveModel(benchmark::State& state)
{
    std::optional<TemporaryFile> file = TemporaryFile::create("model-bench");
    std::optional<TemporaryFile> copy = TemporaryFile::create("model-bench-copy");
    std::unique_ptr<ModelDocument> document = largeModelForBench(static_cast<int>(state.range(0)));
    std::int64_t bytes = 0;
    std::vector<double> ours;
    std::vector<double> peer;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bytes = saveModelFileForBench(*document, file->path());
        ours.push_back(secondsSince(start));
        state.SetIterationTime(ours.back());
        if (bytes == 0) {
            state.SkipWithError("the model file could not be written");
            return;
        }
        if (std::optional<double> seconds = runPeer({"cp", file->path(), copy->path()}))
            peer.push_back(*seconds);
    }
    state.SetBytesProcessed(bytes * state.iterations());
    reportSpeeds(state, bytes, ours, peer, "cp");
}

// Runs the work in a child of this process and answers the number it reports, none
// when the child failed.
template <typename Work>
std::optional<double> inChild(Work&& work)
{
    int ends[2];
    if (pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const double value = work();
        const bool written = write(ends[1], &value, sizeof value) == ssize_t(sizeof value);
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    double value = 0;
    const bool read = child > 0 && ::read(ends[0], &value, sizeof value) == ssize_t(sizeof value);
    close(ends[0]);
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return value;
}

// The large model of the classes given written to the path by a child, so that this
// process never holds it; the file's length, 0 when it could not be written.
std::int64_t writeModelInChild(int classCount, const std::string& path)
{
    const std::optional<double> bytes =
        inChild([&] { return double(saveModelFileForBench(*largeModelForBench(classCount), path)); });
    return bytes ? std::int64_t(*bytes) : 0;
}

// Reads the file into a new document in a fresh child in every run, timed with or
// without the freeing of the document, beside `cat` of the same file.
void timeLoads(benchmark::State& state, const std::string& path, std::int64_t bytes, bool freeingTimed)
{
    const auto classCount = static_cast<std::int32_t>(state.range(0));
    std::vector<double> ours;
    std::vector<double> peer;
    for (auto _ : state) {
        // A negative time: the model did not read back whole.
        const std::optional<double> seconds = inChild([&] {
            const auto start = std::chrono::steady_clock::now();
            auto document = std::make_unique<ModelDocument>();
            const bool whole = loadModelFileForBench(*document, path);
            const bool complete = whole && document->classes().count() == classCount;
            if (freeingTimed)
                document.reset();
            const double taken = secondsSince(start);
            return complete ? taken : -1.0;
        });
        if (!seconds || *seconds < 0) {
            state.SkipWithError("the model did not read back whole");
            return;
        }
        ours.push_back(*seconds);
        state.SetIterationTime(ours.back());
        if (std::optional<double> peerSeconds = runPeer({"cat", path}))
            peer.push_back(*peerSeconds);
    }
    state.SetBytesProcessed(bytes * state.iterations());
    reportSpeeds(state, bytes, ours, peer, "cat");
}

void loadAndFreeModel(benchmark::State& state)
{
    std::optional<TemporaryFile> file = TemporaryFile::create("model-bench");
    const auto classCount = static_cast<std::int32_t>(state.range(0));
    const std::int64_t bytes = writeModelInChild(classCount, file->path());
    if (bytes == 0) {
        state.SkipWithError("the model file could not be written");
        return;
    }
    timeLoads(state, file->path(), bytes, true);

    // The peak of one load over what was in use before it, after the timed runs, which
    // must not inherit its heap.
    heap.live = heap.peak = heap.blocks = 0;
    heap.counting = true;
    {
        auto document = std::make_unique<ModelDocument>();
        loadModelFileForBench(*document, file->path());
        state.counters["model_MiB"] = static_cast<double>(heap.live) / mebibyte;
    }
    heap.counting = false;
    state.counters["peak/file"] = static_cast<double>(heap.peak) / static_cast<double>(bytes);
    state.counters["blocks/member"] = static_cast<double>(heap.blocks) / (double(classCount) * benchMembersPerClass);
}

// The reading alone, the freeing left out of the time: which of the two a change of
// load-and-free moved.
void loadModel(benchmark::State& state)
{
    std::optional<TemporaryFile> file = TemporaryFile::create("model-bench");
    const std::int64_t bytes = writeModelInChild(static_cast<int>(state.range(0)), file->path());
    if (bytes == 0) {
        state.SkipWithError("the model file could not be written");
        return;
    }
    timeLoads(state, file->path(), bytes, false);
}

// A fixed count of paired runs at every size, so that the medians weigh alike.
constexpr int pairedRuns = 7;
BENCHMARK(saveModel)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(pairedRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(loadAndFreeModel)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(pairedRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(loadModel)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(pairedRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
