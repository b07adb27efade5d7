#pragma once
// What the editor's benchmark programs share: a generated C++ text and a window
// that shows a view.

#include "OffscreenApplication.h"
#include "editor/EditorHost.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "kit/KitTopWindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace modelyard {

// Classes with members, comments, strings and directives, about 50 bytes a line.
inline std::string generatedSource(int lines)
{
    static const char* const pattern[] = {
        "#include \"module.h\"",
        "/* The counter of a part of the model, and its limits. */",
        "class Counter%d : public Base {",
        "public:",
        "\t// How many items there were, counted once per pass.",
        "\tint count(const char* text, long limit = 0x7FFF) const;",
        "\tstatic constexpr double scale = 1.5e-3;",
        "\tconst char* name = \"counter number %d\";",
        "\tchar separator = ',';",
        "};",
    };
    std::string text;
    char line[160];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, pattern[i % 10], i);
        text += line;
        text += '\n';
    }
    return text;
}

// A view in a window that paints through its host.
class BenchWindow : public KitTopWindow, public EditorHost {
public:
    BenchWindow() : KitTopWindow(nullptr, std::uint32_t(0))
    {
        setSize(Size16(900, 700));
        KitWindow::show();
        setView(std::make_unique<EditorView>(this, this, &manager, false));
    }
    ~BenchWindow() override { setView(nullptr); }
    void onPaint(const Rect16& rect) override { EditorHost::onPaint(rect); }

    EditorManager manager{nullptr};
};

}  // namespace modelyard
