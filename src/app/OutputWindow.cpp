#include "app/OutputWindow.h"

#include "app/AppWindows.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/OutputLog.h"
#include "codegen/ModuleFiles.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "editor/EditorControl.h"
#include "editor/EditorFrame.h"
#include "editor/EditorView.h"
#include "editor/TextStore.h"
#include "ui/TabControl.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

namespace modelyard {

OutputPage::OutputPage(OutputWindow& window, const KitString& title)
    : window_(window), title_(title),
      editor_(std::make_unique<EditorControl>(&window, EditorControl::readOnlyStyle))
{
    editor_->setReadOnly(true);
    editor_->setDisplayToggle(false);
    editor_->setWordLookupHandler(Delegate::to<&OutputPage::onLookup>(this));
    if (EditorView* view = editor_->view())
        view->setDoubleClickHandler(Delegate::to<&OutputPage::onLookup>(this));
    editor_->hide();
}

OutputPage::~OutputPage() = default;

void OutputPage::showOutput(std::string_view text)
{
    EditorView* view = editor_->view();
    if (!view)
        return;
    // Every line end as LF, which the page's text gives back.
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        shown.push_back(c == '\0' ? shownZero : c == '\r' ? '\n' : c);
    }
    bool endsLine = !shown.empty() && shown.back() == '\n';
    view->setText(shown);
    editor_->clearModified();
    // The newest lines, and the closing line at the end, are in sight: the
    // cursor stands on the last line that holds text.
    std::int32_t last = view->lineCount() - (endsLine && view->lineCount() > 1 ? 2 : 1);
    view->goToPosition(false, TextPosition(0, last));
    editor_->invalidate();
}

long OutputPage::onLookup(void*)
{
    return jumpToSource() ? 1 : 0;
}

namespace {

// Where a compiler message points: "path:line:column: ..." or "path:line: ...".
struct FileLocation {
    std::string path;
    std::int32_t line = 0;
    std::int32_t column = 0;
};

// The number at the start of the text and the text after it; none without digits.
std::optional<std::int32_t> leadingNumber(std::string_view& text)
{
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value <= 0)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// The first ':' that a line number follows and that ends the name of an
// existing file gives the location: the path may hold blanks and colons.
std::optional<FileLocation> fileLocationIn(std::string_view line)
{
    for (std::size_t colon = line.find(':'); colon != std::string_view::npos; colon = line.find(':', colon + 1)) {
        std::string_view rest = line.substr(colon + 1);
        std::optional<std::int32_t> number = leadingNumber(rest);
        if (!number || (!rest.empty() && rest.front() != ':' && rest.front() != ','))
            continue;
        std::string path(line.substr(0, colon));
        std::error_code error;
        if (path.empty() || !std::filesystem::is_regular_file(path, error))
            continue;
        FileLocation location{path, *number, 1};
        if (!rest.empty() && rest.front() == ':') {
            rest.remove_prefix(1);
            location.column = leadingNumber(rest).value_or(1);
        }
        return location;
    }
    return std::nullopt;
}

// The file in an editor window (the one that shows it already, or a new one)
// with the cursor at the line and column, both counted from 1.
void showInEditor(const FileLocation& location)
{
    Application& application = Application::instance();
    MainWindow* main = application.mainWindow();
    EditorWindow* window = main ? findEditorWindow(*main, KitString(location.path.c_str())) : nullptr;
    if (window)
        window->toTop();
    else
        window = application.openEditorWindow(location.path.c_str());
    EditorView* view = window ? window->view() : nullptr;
    if (!view)
        return;
    auto column = static_cast<std::int16_t>(std::min<std::int32_t>(location.column - 1, TextLine::maxLength));
    view->goToPosition(false, TextPosition(column, std::min(location.line, view->lineCount()) - 1));
    view->centreCursor();
}

}  // namespace

bool OutputPage::jumpToSource()
{
    if (!window_.visiblePage())
        return false;
    std::string text;
    if (EditorView* view = editor_->view())
        view->cursorLineText(text);
    std::string_view line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    std::size_t first = line.find(':');
    std::string_view file = line.substr(0, first);
    std::string_view number;
    if (first != std::string_view::npos) {
        std::string_view rest = line.substr(first + 1);
        number = rest.substr(0, rest.find(':'));
    }
    SourceModule* found = nullptr;
    if (auto* document = dynamic_cast<DocumentBase*>(window_.owner())) {
        document->forEachModule([&](SourceModule* module) -> long {
            if (file == module->filePath().chars() || file == module->name().chars()) {
                found = module;
                return 1;
            }
            return 0;
        });
    }
    if (found && window_.sourceHandler().isSet()) {
        SourceJump jump{found, 0};
        std::from_chars(number.data(), number.data() + number.size(), jump.line);
        window_.sourceHandler().invoke(&jump);
    } else if (std::optional<FileLocation> location = fileLocationIn(line)) {
        // A page of a tool run belongs to no document, and a compiler names
        // files the model may know nothing of: the file itself opens.
        showInEditor(*location);
    }
    return true;
}

OutputWindow::OutputWindow(PaneHost& host, ObjectBase* owner, const KitString& title)
    : PaneWindow(host, style), owner_(owner), tabs_(std::make_unique<TabControl>(this, TabSide::bottom, 0))
{
    // A line of a generated file leads to the model item that made it.
    sourceHandler_ = Delegate::to<&OutputWindow::onSourceJump>(this);
    tabs_->swapPageChangeHandler(Delegate::to<&OutputWindow::onPageChange>(this), false);
    tabs_->show();
    setTitle(title);
}

// The pages' editors are children of the window and go before it.
OutputWindow::~OutputWindow()
{
    if (OutputLog* log = OutputLog::instance())
        log->forgetWindow(this);
    tabs_.reset();
    pages_.clear();
}

long OutputWindow::onSourceJump(SourceJump* jump)
{
    return openItemAtLine(*jump->module, jump->line) ? 1 : 0;
}

void OutputWindow::showPage(const KitString& title)
{
    OutputPage* page = nullptr;
    for (const std::unique_ptr<OutputPage>& each : pages_) {
        if (each->title() == title) {
            page = each.get();
            break;
        }
    }
    if (!page) {
        pages_.push_back(std::make_unique<OutputPage>(*this, title));
        page = pages_.back().get();
        tabs_->insertPage(title, &page->editor());
        onResize();
    }
    tabs_->showPage(&page->editor());
    runPage_ = page;
}

namespace {

// The log file's bytes, or past the page limit its last part from a line
// start on, below a line that says what was left out. Empty when the file
// cannot be read.
std::string readShownOutput(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return std::string();
    auto size = static_cast<std::uintmax_t>(std::max<std::streamoff>(0, file.tellg()));
    // Past the limit, one byte more tells whether the part starts a line.
    std::uintmax_t from = size > OutputWindow::pageLimit ? size - OutputWindow::pageLimit - 1 : 0;
    std::string text(static_cast<std::size_t>(size - from), '\0');
    file.seekg(static_cast<std::streamoff>(from));
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (from == 0)
        return text;
    // The page starts after the first line end, so no line shows cut.
    std::size_t end = text.find_first_of("\r\n");
    std::size_t start = 0;
    if (end != std::string::npos)
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    text.erase(0, start);
    from = size - text.size();
    return "(The output has " + std::to_string(size) + " bytes; the first " + std::to_string(from) +
           " are not shown here, only the last " + std::to_string(text.size()) + ".)\r\n" + text;
}

}  // namespace

void OutputWindow::reloadFromFile(const std::string& path)
{
    if (!runPage_)
        return;
    runPage_->showOutput(readShownOutput(path));
    runPage_->editor().update();
}

Delegate OutputWindow::swapCloseHandler(Delegate handler)
{
    return std::exchange(closeHandler_, handler);
}

Delegate OutputWindow::swapSourceHandler(Delegate handler)
{
    return std::exchange(sourceHandler_, handler);
}

void OutputWindow::toggleDocked()
{
    setDocked(!isDocked());
}

void OutputWindow::onResize()
{
    Size16 size = this->size();
    std::int16_t w = size.getWidth();
    std::int16_t h = size.getHeight();
    Size16 editorSize(static_cast<std::int16_t>(w - 12), static_cast<std::int16_t>(h - 26));
    for (const std::unique_ptr<OutputPage>& page : pages_)
        page->editor().setPosSize(Point16(6, 4), editorSize);
    tabs_->setPosSize(Point16(6, static_cast<std::int16_t>(h - 24)), Size16(static_cast<std::int16_t>(w - 12), 16));
}

bool OutputWindow::close()
{
    if (closeHandler_.isSet() && closeHandler_.invoke(this) == 0)
        return false;
    return PaneWindow::close();
}

long OutputWindow::onPageChange(TabControl*)
{
    if (visiblePage_)
        visiblePage_->editor().hide();
    visiblePage_ = pageOfEditor(tabs_->currentPage());
    if (visiblePage_) {
        visiblePage_->editor().KitWindow::show();
        visiblePage_->editor().grabFocus();
    }
    return 0;
}

OutputPage* OutputWindow::pageOfEditor(const KitWindow* editor) const
{
    for (const std::unique_ptr<OutputPage>& page : pages_) {
        if (&page->editor() == editor)
            return page.get();
    }
    return nullptr;
}

}  // namespace modelyard
