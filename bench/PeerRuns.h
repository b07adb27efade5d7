#pragma once
// What the benchmarks that time a peer share: our runs paired with whole runs of the
// peer program, reported as medians with the median of the pairs' ratios.
#include "platform/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace modelyard {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A program on the search path; empty when there is none.
inline std::filesystem::path onSearchPath(const std::string& name)
{
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
        std::error_code error;
        const std::filesystem::path program = std::filesystem::canonical(std::filesystem::path(folder) / name, error);
        if (!error && std::filesystem::is_regular_file(program, error))
            return program;
    }
    return {};
}

// Runs a program to its end, its output read and dropped; the seconds it took,
// or none when it could not run or failed.
inline std::optional<double> runPeer(const std::vector<std::string>& arguments)
{
    const Clock::time_point start = Clock::now();
    ChildProcess child;
    if (!child.start(arguments))
        return std::nullopt;
    std::string output;
    for (;;) {
        child.waitForOutput(1000);
        const ChildProcess::ReadResult result = child.readAvailable(output);
        output.clear();
        if (result == ChildProcess::ReadResult::ended || result == ChildProcess::ReadResult::failed)
            break;
    }
    while (child.isRunning())
        child.waitForOutput(1);
    const std::optional<int> exit = child.exitCode();
    if (!exit || *exit != 0)
        return std::nullopt;
    return secondsSince(start);
}

// The pairs of a benchmark: ours is the iteration's time, the peer's and the
// ratio are counters.
class PairedRuns {
public:
    void add(double ours, std::optional<double> peer)
    {
        ours_.push_back(ours);
        if (peer) {
            peers_.push_back(*peer);
            ratios_.push_back(ours / *peer);
        }
    }
    void report(benchmark::State& state, const std::string& peerName) const
    {
        state.counters["ours_s"] = median(ours_);
        if (peers_.empty()) {
            state.SetLabel(peerName + " is not installed or failed: no peer figure");
            return;
        }
        state.counters[peerName + "_s"] = median(peers_);
        state.counters["ratio"] = median(ratios_);
        state.SetLabel("ratio = ours / " + peerName + ", median of " + std::to_string(ratios_.size()) + " pairs");
    }

private:
    std::vector<double> ours_;
    std::vector<double> peers_;
    std::vector<double> ratios_;
};

}  // namespace modelyard
