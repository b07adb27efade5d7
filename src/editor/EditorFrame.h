#pragma once
// EditorFrame, EditorWindow and EditorChildWindow: the windows that show an
// editor view outside dialogs (a frame that keeps its own placement, and the
// program's own editor window with the child window the view draws into).

#include "editor/EditorHost.h"
#include "kit/KitTopWindow.h"
#include "kit/KitString.h"
#include "ui/WindowBase.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace modelyard {

class EditorManager;
class EditorWindow;

// A frame closes and deletes itself once its view agrees; a frame whose view
// failed (the open dialog cancelled, the file not read) shows nothing useful
// and is deleted by its creator.
class EditorFrame : public KitFrameWindow, public EditorHost {
public:
    static constexpr std::uint32_t frameStyle = 0x1F0;
    static constexpr std::int32_t editorHelpId = 55;
    static constexpr std::uint16_t placementSection = 2046;
    static constexpr std::uint16_t widthKey = 2047;
    static constexpr std::uint16_t heightKey = 2048;
    static constexpr const char* placementName = "EditorFrame";

    // The forms: a file (none: the user chooses), a given text, an empty
    // untitled text.
    EditorFrame(KitWindow* parent, EditorManager& manager, const char* fileName, const KitString& title,
                std::string_view defaultText, std::uint32_t style);
    static EditorFrame* withText(KitWindow* parent, EditorManager& manager, std::string_view text,
                                 const KitString& title, std::uint32_t style);
    static EditorFrame* untitled(KitWindow* parent, EditorManager& manager, std::uint32_t style);
    ~EditorFrame() override;

    EditorManager& manager() const { return manager_; }

    // The host's side.
    void setTitle(const KitString& title) override;
    KitWindow* dialogParent() override { return this; }
    bool closeWindow() override;
    void show() override;
    void raise() override { toTop(); }
    KitPopupMenu* createPopupMenu() override;
    void applySettings(EditorManager& manager) override;
    void setPointer(const KitPointer& pointer) override;

    // The window's side.
    bool close() override;
    void onPaint(const Rect16& rect) override;
    void onResize() override;
    void onMove() override;
    void onActivate() override;
    void onDeactivate() override;
    void onMouseDown(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    void onKeyInput(const KeyInput& input) override;

private:
    struct Given {
        std::string_view text;
        const KitString* title;
    };
    EditorFrame(KitWindow* parent, EditorManager& manager, const Given* given, std::uint32_t style);
    void finish();
    // Half the screen and centred where the profile holds no complete size
    // or position; nothing is written while it is applied.
    void applyPlacement();
    void savePlacement();

    EditorManager& manager_;
    std::uint8_t placementLoaded_ = 0;
    std::uint8_t restoring_ = 0;
};

// The window the view of an editor window draws into; it fills the window
// and hands its events to the window's host.
class EditorChildWindow : public KitWindow {
public:
    EditorChildWindow(EditorWindow& owner, EditorManager& manager);

    void onPaint(const Rect16& rect) override;
    void onMouseDown(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    void onKeyInput(const KeyInput& input) override;

private:
    EditorWindow& owner_;
};

// One of the program's own windows (it joins the window list); its size is
// kept by the window base under the editor windows' name.
class EditorWindow : public WindowBase, public EditorHost {
public:
    static constexpr std::uint32_t windowStyle = 0x100;
    static constexpr std::int32_t editorHelpId = 55;
    // Posted to the application when an editor window is activated.
    static constexpr std::uint16_t activatedCommand = 8952;
    static constexpr const char* placementName = "EditorWindow";

    EditorWindow(KitWindow* parent, EditorManager& manager, const char* fileName, const KitString& title,
                 std::string_view defaultText, std::uint32_t style);
    static EditorWindow* withText(KitWindow* parent, EditorManager& manager, std::string_view text,
                                  const KitString& title, std::uint32_t style);
    static EditorWindow* untitled(KitWindow* parent, EditorManager& manager, std::uint32_t style);
    // Deletes a window whose view failed and shows the others; the window
    // shown, or none.
    static EditorWindow* shown(EditorWindow* window);
    ~EditorWindow() override;

    EditorManager& manager() const { return manager_; }
    EditorChildWindow& child() const { return *child_; }
    // What the layout file keeps of an editor window: its file (empty for an
    // untitled text) and its place on the screen.
    KitString fileName() const;
    Rect16 placement() const;

    KitString profileName() const override { return KitString(placementName); }

    // The host's side.
    void setTitle(const KitString& title) override;
    KitWindow* dialogParent() override { return this; }
    bool closeWindow() override;
    void show() override;
    void raise() override { toTop(); }
    KitPopupMenu* createPopupMenu() override;
    void applySettings(EditorManager& manager) override;
    void setPointer(const KitPointer& pointer) override;
    void defaultResize() override;

    // The window's side.
    bool close() override;
    void onPaint(const Rect16& rect) override;
    void onResize() override;
    void onActivate() override;
    void onDeactivate() override;
    void onMouseDown(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    void onKeyInput(const KeyInput& input) override;

private:
    struct Given {
        std::string_view text;
        const KitString* title;
    };
    EditorWindow(KitWindow* parent, EditorManager& manager, const Given* given, std::uint32_t style);
    void makeChild();
    void finish();

    EditorManager& manager_;
    std::unique_ptr<EditorChildWindow> child_;
};

}  // namespace modelyard
