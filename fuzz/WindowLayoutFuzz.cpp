// Fuzz target: the layout file beside a model file, read as opening the model file
// reads it: the default texts, the settings and fonts, then the windows (graph and
// entity views with their options, fonts and view definitions, class windows, the
// model browser, editor windows), shown and drawn on the offscreen platform, then
// the document closed. Any bytes give a document with windows that all close again,
// each of a size and at a place that a user can reach, never a crash.
#include "LayoutProgram.h"

#include "app/Application.h"
#include "kit/KitApplication.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"
#include "ui/WindowBase.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace modelyard;
    static fuzzing::LayoutProgram& program = [] () -> fuzzing::LayoutProgram& {
        auto* made = new fuzzing::LayoutProgram;
        made->removeFolderAtExit();
        return *made;
    }();
    std::ofstream(program.layoutPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Application& application = Application::instance();
    if (!application.openDocumentFile(KitString(program.modelPath().c_str())))
        std::abort();
    KitApplication::instance()->processPendingEvents();
    // Opening always shows the document in a window; each window is within reach.
    if (program.mainWindow().windows().empty())
        std::abort();
    const Rect16 desktop = KitApplication::instance()->desktopArea();
    for (WindowBase* window : program.mainWindow().windows()) {
        const Rect16 place = window->normalRect();
        if (place.getWidth() > desktop.getWidth() || place.getHeight() > desktop.getHeight()
            || !place.intersects(desktop))
            std::abort();
    }
    if (!program.closeAll())
        std::abort();
    return 0;
}
