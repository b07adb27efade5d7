#pragma once
// The window library on Qt's offscreen platform, for the benchmarks that draw or
// open windows.

#include "kit/KitApplication.h"

#include <cstdlib>

namespace modelyard {

// Made on first use and kept to the end of the process: Qt's own statics, made
// while windows draw, go before it at exit, and the application must not
// outlive them.
inline KitApplication& offscreenApplication()
{
    static KitApplication* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "benchmark";
        static char* argv[] = {name, nullptr};
        return new KitApplication(argc, argv);
    }();
    return *application;
}

}  // namespace modelyard
