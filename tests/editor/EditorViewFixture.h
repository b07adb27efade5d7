#pragma once
// The editor view's test fixture: a window that hands its painting to a host
// recording what the view tells it.

#include "editor/EditorHost.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "kit/KitBitmap.h"
#include "kit/KitFileEntry.h"
#include "kit/KitTopWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {

// A host that records what the view tells it.
class RecordingHost : public EditorHost {
public:
    explicit RecordingHost(KitWindow* window) : window_(window) {}
    void setTitle(const KitString& title) override { titles.emplace_back(title.view()); }
    void onViewReset() override { ++resets; }
    void setModified(bool modified) override { modifiedReports.push_back(modified); }
    void defaultKey(const KeyInput& key) override { passedKeys.push_back(key.keyCode().value()); }
    KitWindow* dialogParent() override { return window_; }

    std::vector<std::string> titles;
    std::vector<bool> modifiedReports;
    std::vector<std::uint16_t> passedKeys;
    int resets = 0;

private:
    KitWindow* window_;
};

// A window that hands its painting to its host, as the editor windows do, and
// counts its paints.
class HostWindow : public KitTopWindow {
public:
    HostWindow() : KitTopWindow(nullptr, std::uint32_t(0)) {}
    void onPaint(const Rect16& rect) override
    {
        ++paints;
        if (host)
            host->onPaint(rect);
    }
    EditorHost* host = nullptr;
    int paints = 0;
};

class EditorViewFixture : public testing::Test {
protected:
    EditorViewFixture()
    {
        window.setSize(Size16(640, 400));
        window.host = &host;
        window.show();
    }

    // A view of the test's window, held by the host.
    EditorView& makeView(std::unique_ptr<EditorView> view)
    {
        host.setView(std::move(view));
        return *host.view();
    }

    void type(EditorView& view, const char* text)
    {
        for (const char* c = text; *c; ++c)
            view.onKey(KeyInput(*c, KitKeyCode(0, 0)));
    }

    void press(EditorView& view, std::uint16_t key, std::uint16_t modifiers = 0, char c = 0)
    {
        view.onKey(KeyInput(c, KitKeyCode(key, modifiers)));
    }

    EditorManager manager{nullptr};
    HostWindow window;
    RecordingHost host{&window};
};

// Where the screenshots go: $MODELYARD_SCREENSHOTS, or the build folder's.
inline std::filesystem::path screenshotFolder()
{
    const char* chosen = std::getenv("MODELYARD_SCREENSHOTS");
    return chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::path(MODELYARD_SCREENSHOT_DIR);
}

inline void writeScreenshot(const KitWindow& window, const std::string& name)
{
    std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    KitBitmap shot = window.screenshot();
    ASSERT_FALSE(shot.isNull());
    std::filesystem::path file = folder / name;
    ASSERT_TRUE(shot.writePng(KitFileEntry(KitString(file.string().c_str()))));
    std::cout << "screenshot: " << file.string() << "\n";
}

}  // namespace modelyard
