#pragma once
// OutputWindow and OutputPage: the dockable pane whose tabbed pages show what the output log collected.

#include "kit/Delegate.h"
#include "kit/KitString.h"
#include "ui/PaneHost.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

class EditorControl;
class ObjectBase;
class OutputWindow;
class SourceModule;
class TabControl;

// Where a compiler message leads: the module and its 1-based line.
struct SourceJump {
    SourceModule* module = nullptr;
    std::int32_t line = 0;
};

// One kind of output (a tool run, a generation run, a check): a read-only
// editor that holds the log file as it was when the page was last reloaded.
class OutputPage {
public:
    static constexpr char shownZero = '\xB7';  // a middle dot

    OutputPage(OutputWindow& window, const KitString& title);
    ~OutputPage();
    OutputPage(const OutputPage&) = delete;
    OutputPage& operator=(const OutputPage&) = delete;

    const KitString& title() const { return title_; }
    void setTitle(const KitString& title) { title_ = title; }
    EditorControl& editor() const { return *editor_; }

    // The page shows these bytes, with the cursor on the last line that holds
    // text. A zero byte shows as shownZero: the text goes on after it.
    void showOutput(std::string_view text);

    // The line at the editor's cursor, read as file ':' line as compilers print
    // it, finds the owner document's module of that output path or name and
    // hands it with the line to the window's source handler. Without such a
    // module or handler (a tool's page belongs to no document), a line that
    // starts "path:line:" or "path:line:column:" with the path of an existing
    // file (blanks and all) opens that file in an editor window at that line
    // and column. True when handled: every line is, once a page is visible.
    // The word lookup and a double click both come here.
    bool jumpToSource();

private:
    long onLookup(void*);

    OutputWindow& window_;
    KitString title_;
    std::unique_ptr<EditorControl> editor_;
};

// The output log's window: one page per title, a tab each along the bottom
// edge. Output goes to the run page (the one last shown for a run), whichever
// page the user looks at.
class OutputWindow : public PaneWindow {
public:
    static constexpr std::uint32_t style = 0;
    // A page shows a log file up to this size whole; of a larger one it shows
    // the last part of about this size from a line start on, below a line that
    // tells how much was left out.
    static constexpr std::uintmax_t pageLimit = std::uintmax_t(1) << 20;
    // The size the window floats in until the user changes it.
    static constexpr std::int16_t floatingWidth = 600;
    static constexpr std::int16_t floatingHeight = 400;

    OutputWindow(PaneHost& host, ObjectBase* owner, const KitString& title);
    ~OutputWindow() override;

    // The page of that title becomes the run page, with its tab selected; a new
    // title adds a page and its tab at the end.
    void showPage(const KitString& title);
    // The run page shows the file's content (its last part past pageLimit);
    // nothing without a run page.
    void reloadFromFile(const std::string& path);
    // The handler receives the window; answering 0 keeps the window open.
    Delegate swapCloseHandler(Delegate handler);
    void toggleDocked();
    // Receives a SourceJump* when a page's line names a module; returns the
    // previous handler. The window's own opens the item that made the line.
    Delegate swapSourceHandler(Delegate handler);
    const Delegate& sourceHandler() const { return sourceHandler_; }

    ObjectBase* owner() const { return owner_; }
    void setOwner(ObjectBase* owner) { owner_ = owner; }
    std::size_t pageCount() const { return pages_.size(); }
    OutputPage* pageAt(std::size_t index) const { return pages_[index].get(); }
    OutputPage* visiblePage() const { return visiblePage_; }
    OutputPage* runPage() const { return runPage_; }
    TabControl& tabs() const { return *tabs_; }

    // Editors at (6, 4) sized (w - 12, h - 26); the tab band at (6, h - 24), 16 high.
    void onResize() override;
    bool close() override;

private:
    long onPageChange(TabControl*);
    long onSourceJump(SourceJump* jump);
    OutputPage* pageOfEditor(const KitWindow* editor) const;

    ObjectBase* owner_;
    Delegate closeHandler_;
    Delegate sourceHandler_;
    std::vector<std::unique_ptr<OutputPage>> pages_;
    OutputPage* visiblePage_ = nullptr;
    OutputPage* runPage_ = nullptr;
    std::unique_ptr<TabControl> tabs_;
};

}  // namespace modelyard
