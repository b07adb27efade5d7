// Fuzz target: a macro file as the editor reads it and plays it. A file of whole
// records reads as steps that write back to the same bytes; any other length
// reads as no steps at all. The steps are then loaded into the view of an editor
// frame on the offscreen platform and played, every dialog cancelled and every
// close question answered No: a step may close the frame, and the playback ends
// with it, never touching the view that went.
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "kit/KitApplication.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "ui/MessageBox.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

using namespace modelyard;

namespace {

// The Kit application is kept to the end of the process (Qt's per-thread data
// is gone before the destructors of statics would run), as is the macro file.
struct MacroPlayer {
    MacroPlayer()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        library = new KitApplication(argumentCount, arguments);
        path = (std::filesystem::temp_directory_path() / ("modelyard-macrofuzz-" + std::to_string(getpid()) + ".mac"))
                   .string();
    }

    void play(std::string_view bytes, std::size_t steps)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        KitScopedModalRunner dialogs([this](KitModal& modal) -> std::uint16_t {
            if (modal.modalKind() == KitModalKind::fileDialog && !loaded) {
                loaded = true;
                static_cast<KitFileDialog&>(modal).choosePath(KitFileEntry(KitString(path.c_str())));
                return 1;
            }
            return dynamic_cast<MessageBox*>(modal.modalDialog()) ? resultNo : 0;
        });
        EditorManager manager(nullptr);
        EditorFrame* frame = EditorFrame::withText(nullptr, manager, "int main()\n{\n\treturn 0;\n}\n",
                                                   KitString("macro"), 0);
        EditorView* view = frame->view();
        loaded = false;
        view->dispatchAction(actionLoadMacro, 0);
        if (view->macroSteps().size() != steps)
            std::abort();
        view->dispatchAction(actionPlayMacro, 0);
        // Closed by a step, the frame is gone with its view; else it stays.
        if (manager.viewCount() == 0) {
            std::remove(path.c_str());
            return;
        }
        if (view->isPlaying())
            std::abort();
        delete frame;
        std::remove(path.c_str());
    }

    int argumentCount = 1;
    char programName[16] = "macrofuzz";
    char* arguments[2] = {programName, nullptr};
    KitApplication* library = nullptr;
    std::string path;
    bool loaded = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<MacroStep> steps;
    bool read = EditorView::readMacro(bytes, steps);
    if (read != (size % 3 == 0))
        std::abort();
    if (!read && !steps.empty())
        std::abort();
    if (read && EditorView::macroBytes(steps) != bytes)
        std::abort();
    static MacroPlayer& player = *new MacroPlayer;
    player.play(bytes, steps.size());
    return 0;
}
