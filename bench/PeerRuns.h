#pragma once
// What the benchmarks that time a peer share: our runs paired with whole runs of the
// peer program, reported as medians with the median of the pairs' ratios.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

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

// Runs the peer (found on the search path) to its end with its output into a
// file, thrown away by default; the seconds it took, or none when it is not
// installed or failed.
inline std::optional<double> runPeer(const std::vector<std::string>& arguments, const char* output = "/dev/null")
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const Clock::time_point start = Clock::now();
    pid_t child = -1;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return std::nullopt;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    const double seconds = secondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return seconds;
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
