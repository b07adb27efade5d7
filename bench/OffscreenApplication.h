#pragma once
// The main of the benchmarks that draw or open windows: the window library on Qt's
// offscreen platform around the whole run.

#include "kit/KitApplication.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace modelyard {

// Runs the benchmarks with the window library made first and gone at the end,
// before the library's own statics are. Whatever a benchmark keeps that needs the
// library (documents, windows, devices) is freed by `freeKept` while it still
// stands.
inline int runOffscreenBenchmarks(int argc, char** argv, void (*freeKept)() = nullptr)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int libraryArgc = 1;
    KitApplication application(libraryArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (freeKept)
        freeKept();
    return 0;
}

}  // namespace modelyard
