// Start-up to the running event loop and shut-down, in process, each run with an
// empty profile and no users, in milliseconds.
#include "app/Application.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"

#include "OffscreenApplication.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace modelyard {
namespace {

void startUpAndShutDown(benchmark::State& state)
{
    Application& application = Application::instance();
    KitApplication& library = *KitApplication::instance();
    const std::string profile = library.profileFile(KitString("modelyard.ini")).nativePath();
    for (auto _ : state) {
        std::remove(profile.c_str());
        if (!application.startUp({})) {
            state.SkipWithError("start-up refused");
            break;
        }
        // Quit is the first command the running loop meets after the start-up event.
        application.postCommand(361);
        library.run();
        application.shutDown();
    }
}
BENCHMARK(startUpAndShutDown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    // The data and configuration folders of a fresh user, gone afterwards.
    char pattern[] = "/tmp/modelyard-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        return 1;
    const std::string data = std::string(folder) + "/data";
    std::filesystem::create_directories(data);
    setenv("MODELYARD_DATA_DIR", data.c_str(), 1);
    setenv("MODELYARD_CONFIG_DIR", (std::string(folder) + "/config").c_str(), 1);
    int code = modelyard::runOffscreenBenchmarks(argc, argv);
    std::filesystem::remove_all(folder);
    return code;
}
