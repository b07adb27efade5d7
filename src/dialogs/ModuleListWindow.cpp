/*
 * Lists a document's source modules in a modeless window and runs the commands on them. Each
 * command takes its modules from selectedModules, a copy made before the work begins, because
 * opening, deleting or creating a module can refill the list under it. The filter flags are held
 * here and handed to the document, which passes them to the next window that showModuleWindow
 * makes. The window and the document point at each other, so close and the destructor both undo
 * that link, and a null document_ turns most commands into no-ops.
 */
#include "dialogs/ModuleListWindow.h"

#include "codegen/ModuleFiles.h"
#include "dialogs/ModuleSelectionDialog.h"
#include "document/GenerationRun.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "model/SourceModule.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/OutputLogService.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

// The busy indicator shows its progress in the status bar.
constexpr std::uint8_t statusBarMode = 1;

// Tries the catalog's base name as it stands, then with 1, 2 and so on appended, until the
// document finds no module of that name. With a base of "Module" and both "Module" and "Module1"
// taken, the result is "Module2".
std::string freeModuleName(DocumentBase& document)
{
    const std::string base = StringCatalog::text(ModuleListWindow::newNameText).chars();
    std::string name = base;
    for (int counter = 1; document.findModule(name.c_str()); ++counter)
        name = base + std::to_string(counter);
    return name;
}

}  // namespace

ModuleListWindow::ModuleListWindow(KitWindow* parent, ProjectDocument& document, std::int32_t flags)
    : ModuleListWindowLayout(parent, ResId(resourceId), true), document_(&document), flags_(flags)
{
    // The boxes are set before their click handler is installed, so setting them cannot reach
    // onFilter, which would write the flags back to the document.
    checkBox8001.setChecked((flags & filterExcluded) != 0);
    checkBox452.setChecked((flags & filterKept) != 0);
    checkBox451.setChecked((flags & filterListed) != 0);
    for (KitCheckBox* box : {&checkBox8001, &checkBox452, &checkBox451})
        box->setClickHandler(Delegate::to<&ModuleListWindow::onFilter>(this));
    multiListBox416.swapSelectHandler(Delegate::to<&ModuleListWindow::onSelection>(this));
    multiListBox416.swapDoubleClickHandler(Delegate::to<&ModuleListWindow::onOpen>(this));
    pushButton525.setClickHandler(Delegate::to<&ModuleListWindow::onOpen>(this));
    pushButton415.setClickHandler(Delegate::to<&ModuleListWindow::onNew>(this));
    pushButton514.setClickHandler(Delegate::to<&ModuleListWindow::onDelete>(this));
    pushButton430.setClickHandler(Delegate::to<&ModuleListWindow::onDeleteEmpty>(this));
    pushButton8815.setClickHandler(Delegate::to<&ModuleListWindow::onGenerate>(this));
    refill(false);
}

ModuleListWindow::~ModuleListWindow()
{
    // After close, document_ is null and nothing is left to undo. The comparison keeps a window
    // that is not the document's current one from clearing the slot of another.
    if (document_ && document_->moduleWindow() == this)
        document_->detachModuleWindow();
}

bool ModuleListWindow::close()
{
    // The link is cut at once although the window itself is deleted later, so a showModuleWindow
    // in between makes a new window instead of raising this one.
    if (document_ && document_->moduleWindow() == this)
        document_->detachModuleWindow();
    document_ = nullptr;
    return closeLater();
}

// Takes the highest modified value of all modules, or 0 when there are none or the window has left
// its document. The callback returns 0 each time so that the walk goes on to the last module.
std::int32_t ModuleListWindow::changeLevel() const
{
    std::int32_t level = 0;
    if (document_)
        document_->forEachModule([&](SourceModule* module) -> long {
            level = std::max(level, module->modified());
            return 0;
        });
    return level;
}

void ModuleListWindow::onActivate()
{
    noteChange();
    ModuleListWindowLayout::onActivate();
}

void ModuleListWindow::refill(bool keepSelection)
{
    if (!document_)
        return;
    // The selection has to be read before the list is filled anew. The remembered pointer is
    // afterwards only compared with the entries' data and never followed, so a module that no
    // longer exists just matches nothing.
    const std::vector<SourceModule*> selected = selectedModules();
    SourceModule* kept = keepSelection && !selected.empty() ? selected.front() : nullptr;
    ItemDataList& list = multiListBox416;
    document_->fillModuleChoices(list, false, flags_);
    SourceModule* pattern = document_->ensureDefaultModule();
    list.insertTextWithData(pattern->displayLabel().toKitString(), pattern);
    // By its label: the module may have gone meanwhile.
    if (kept)
        for (std::uint16_t position = 0; position < list.entryCount(); ++position)
            if (list.dataAt(position) == kept)
                list.selectPos(position);
    enableButtons();
    setBaseline();
}

std::vector<SourceModule*> ModuleListWindow::selectedModules() const
{
    // The positions are sorted because callers work in list order: generation runs from top to
    // bottom, and refill and openModule take the front one as the first selected.
    std::vector<std::uint16_t> positions = multiListBox416.selectedPositions();
    std::sort(positions.begin(), positions.end());
    std::vector<SourceModule*> modules;
    for (std::uint16_t position : positions)
        modules.push_back(static_cast<SourceModule*>(multiListBox416.dataAt(position)));
    return modules;
}

void ModuleListWindow::enableButtons()
{
    // Opening needs exactly one module, deleting and generating at least one. With two selected,
    // the open button is off and the other two are on.
    const std::uint16_t selected = multiListBox416.selectedCount();
    pushButton525.enable(selected == 1);
    pushButton514.enable(selected != 0);
    pushButton8815.enable(selected != 0);
}

void ModuleListWindow::openModule()
{
    const std::vector<SourceModule*> modules = selectedModules();
    if (!modules.empty())
        modules.front()->openProperties(this);
}

void ModuleListWindow::newModule()
{
    if (!document_)
        return;
    // The default module serves as the pattern, so the new module starts as its copy under a name
    // not yet in use.
    const std::string name = freeModuleName(*document_);
    SourceModule* module = SourceModule::cloneFrom(*document_->ensureDefaultModule(), name.c_str());
    module->openProperties(this);
    // The module's notice listed it; it is the one selected now.
    refill(false);
    // The new module becomes the sole selection. When the filter hides it, indexOfData gives npos
    // and nothing is selected.
    multiListBox416.clearSelection();
    const std::uint16_t position = multiListBox416.indexOfData(module);
    if (position != ItemDataList::npos)
        multiListBox416.selectPos(position);
    enableButtons();
    setBaseline();
}

void ModuleListWindow::deleteModules()
{
    const std::vector<SourceModule*> modules = selectedModules();
    if (modules.empty())
        return;
    QueryBox box(this, MessageBoxStyle::yesNo | MessageBoxStyle::defaultNo,
                 StringCatalog::kitText(modules.size() == 1 ? deleteOneText : deleteSeveralText));
    box.setHelpId(deleteHelp);
    if (box.execute() != resultYes)
        return;
    // Each deletion refills the list: the choice was taken before.
    for (SourceModule* module : modules)
        if (!module->isDefaultModule() && module->mayChange())
            delete module;
    refill();
}

void ModuleListWindow::deleteEmpty()
{
    if (!document_)
        return;
    // The option is held at 1 only for this call, and the former value is put back whether or not
    // modules were deleted. The second look at document_ covers a window that was closed during
    // the call.
    const std::uint8_t asked = document_->option753();
    document_->setOption753(1);
    const bool done = deleteEmptyModules(this, *document_);
    if (document_)
        document_->setOption753(asked);
    if (done)
        close();
}

void ModuleListWindow::generateModules()
{
    if (!document_)
        return;
    std::vector<SourceModule*> modules = selectedModules();
    // Excluded modules are dropped before the output choice, so a selection made up only of them
    // ends in the notice.
    std::erase_if(modules, [](SourceModule* module) { return module->isExcludedFromGeneration(); });
    if (modules.empty()) {
        NoticeBox box(this, StringCatalog::kitText(nothingToGenerateText));
        box.setHelpId(nothingToGenerateHelp);
        box.execute();
        return;
    }
    std::vector<std::string> paths;
    for (SourceModule* module : modules)
        paths.push_back(module->resolvedPath(false).chars());
    // chooseOutputs may change paths. What is left in it decides below which modules are
    // generated, matched by their resolved path.
    if (!chooseOutputs(this, paths))
        return;
    ProjectDocument& document = *document_;
    BusyIndicator& busy = BusyIndicator::instance();
    // The busy indicator gets the address of this local, so it has to outlive the stretch from
    // begin to end. The loop looks at it before each module.
    std::uint8_t cancel = 0;
    busy.begin(this, StringCatalog::kitText(generationTexts::title), statusBarMode, &cancel);
    document.enterDocumentFolder();
    OutputLogService& log = outputLog();
    log.open(&document, KitString(generationLogTitle));
    log.clear();
    log.appendLine(StringCatalog::kitText(generationTexts::opening));
    for (SourceModule* module : modules) {
        if (cancel)
            break;
        if (std::find(paths.begin(), paths.end(), module->resolvedPath(false).chars()) == paths.end())
            continue;
        busy.setStatus("%s", {module->name().chars()});
        log.appendLine(module->name().toKitString());
        // A module that fails to generate sets the same flag as a cancel, so the modules after it
        // are not started. The log and the busy indicator are still closed in the usual way below.
        if (!generateModuleFile(*module, false))
            cancel = 1;
        busy.step();
    }
    log.appendLine(StringCatalog::kitText(generationTexts::done));
    log.release();
    busy.end();
}

long ModuleListWindow::onSelection(void*)
{
    enableButtons();
    return 1;
}

long ModuleListWindow::onFilter(KitButton*)
{
    // Bit 2 is set whatever checkBox452 shows. With both other boxes checked the flags are 1 + 4 +
    // 2 = 7, with neither they are 2. The document gets the value before the refill so that a
    // window made later starts from it.
    flags_ = (checkBox8001.isChecked() ? filterExcluded : 0) | (checkBox451.isChecked() ? filterListed : 0) |
             filterKept;
    if (document_)
        document_->setModuleWindowSetting(flags_);
    refill();
    return 1;
}

long ModuleListWindow::onOpen(void*)
{
    openModule();
    return 1;
}

long ModuleListWindow::onNew(KitButton*)
{
    newModule();
    return 1;
}

long ModuleListWindow::onDelete(KitButton*)
{
    deleteModules();
    return 1;
}

long ModuleListWindow::onDeleteEmpty(KitButton*)
{
    deleteEmpty();
    return 1;
}

long ModuleListWindow::onGenerate(KitButton*)
{
    generateModules();
    return 1;
}

ModuleListWindow* showModuleWindow(KitWindow* parent, ProjectDocument& document)
{
    // A slot that is empty or holds another kind of window gives null here, and a new window then
    // takes the slot. An existing window keeps its own filter and its first parent.
    auto* window = dynamic_cast<ModuleListWindow*>(document.moduleWindow());
    if (!window) {
        window = new ModuleListWindow(parent, document, document.moduleWindowSetting());
        document.setModuleWindow(window);
    }
    window->show();
    window->toTop();
    return window;
}

}  // namespace modelyard
