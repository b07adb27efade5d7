// The document command table, the option toggles and the flavour switches with
// their items of the options menu.
#include "commands/DocumentCommands.h"

#include "commands/CommandMenus.h"
#include "diagram/DiagramView.h"
#include "dialogs/DataTypeListWindow.h"
#include "dialogs/DiagramWindowDialogs.h"
#include "dialogs/DocumentChoices.h"
#include "dialogs/DocumentSettings.h"
#include "dialogs/FindReplaceDialog.h"
#include "dialogs/ListChoiceDialog.h"
#include "dialogs/ModuleListWindow.h"
#include "dialogs/ModuleSelectionDialog.h"
#include "dialogs/SchemaSettingsDialogs.h"
#include "dialogs/TypedefDialogs.h"
#include "codegen/BuildRules.h"
#include "document/GenerationRun.h"
#include "document/ModuleTools.h"
#include "document/RelationListWindow.h"
#include "document/ProjectDocument.h"
#include "document/ProjectMerge.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitMenu.h"
#include "model/ViewDefinition.h"
#include "ui/ProgramShell.h"
#include "views/EntityDiagramView.h"
#include "views/GoToItem.h"
#include "views/GraphDiagramView.h"
#include "views/ModelExplorerWindow.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint16_t cmdSave = 669;
constexpr std::uint16_t cmdSaveAs = 671;
constexpr std::uint16_t cmdMerge = 683;
constexpr std::uint16_t cmdModuleTool = 695;
constexpr std::uint16_t cmdModuleToolAll = 9210;
constexpr std::uint16_t cmdOption753 = 753;
constexpr std::uint16_t cmdOption763 = 763;
constexpr std::uint16_t cmdDisplayOptions = 765;
constexpr std::uint16_t cmdOption784 = 784;
constexpr std::uint16_t cmdClassText = 779;
constexpr std::uint16_t cmdGenerationPaths = 690;
constexpr std::uint16_t cmdToolCommand = 697;
constexpr std::uint16_t cmdThreeTexts = 705;
constexpr std::uint16_t cmdDescriptionTexts = 714;
constexpr std::uint16_t cmdClassReferences = 740;
constexpr std::uint16_t cmdTemplateTextFile = 742;
constexpr std::uint16_t cmdGenerationOptions = 769;
constexpr std::uint16_t cmdDefaultTexts = 775;
constexpr std::uint16_t cmdBackupSettings = 752;
constexpr std::uint16_t cmdDocumentOptions = 8967;
constexpr std::uint16_t cmdClose = 7900;
constexpr std::uint16_t cmdFindAndReplace = 8721;
constexpr std::uint16_t cmdStatistics = 8961;
constexpr std::uint16_t cmdModelExplorer = 9111;
// The id of the whole document is followed by one id for each listed view: 9040, then 9041 to
// 9060. The last id has to stay the whole id plus maxListedViews, and the same holds for 9070 to
// 9090.
constexpr std::uint16_t cmdEntityWhole = 9040;
constexpr std::uint16_t cmdEntityLastView = 9060;
constexpr std::uint16_t cmdGraphWhole = 9070;
constexpr std::uint16_t cmdGraphLastView = 9090;
constexpr std::uint16_t cmdAddClassesByName = 9153;
constexpr std::uint16_t cmdFlavourA = 8610;
constexpr std::uint16_t cmdFlavourB = 8611;
constexpr std::uint16_t cmdOption8612 = 8612;
constexpr std::uint16_t cmdFlavourC = 9004;
constexpr std::uint16_t cmdSchemaSettings = 9005;
constexpr std::uint16_t cmdModelBrowser = 750;
constexpr std::uint16_t cmdFindWindow = 8843;
constexpr std::uint16_t cmdTypedefList = 764;
constexpr std::uint16_t cmdDataTypeList = 686;
constexpr std::uint16_t cmdModuleWindow = 767;
constexpr std::uint16_t cmdCollectSources = 699;
constexpr std::uint16_t cmdReanalyseChanged = 9031;
constexpr std::uint16_t cmdGenerateAll = 668;
constexpr std::uint16_t cmdOpenBuildFile = 696;
constexpr std::uint16_t cmdBuildFile = 706;
constexpr std::uint16_t cmdGenerateChanged = 707;
constexpr std::uint16_t cmdGenerateAndRunTool = 751;
constexpr std::uint16_t cmdOpenResponseFile = 8814;
constexpr std::uint16_t cmdGenerateAndRunToolAll = 9209;
constexpr std::uint16_t cmdProjectTool = 9211;

constexpr std::uint32_t textClassTextItem = 1301;
// Also the width of the two view command ranges; a larger limit would make the entity range's view
// ids run on into 9061 and beyond, which the table does not list.
constexpr std::size_t maxListedViews = 20;

using enum DocumentCommandState;

// Both ends of a row count as part of it, so 706 and 707 share one row, as do 8610 and 8611.
// onDocumentCommand turns away an id without a row before it reaches its switch, so a new command
// needs a row here as well as a case there.
const std::vector<DocumentCommandEntry> table = {
    {cmdGenerateAll, cmdGenerateAll, handled},
    {cmdSave, cmdSave, handled},
    {cmdSaveAs, cmdSaveAs, handled},
    {cmdMerge, cmdMerge, handled},
    {cmdDataTypeList, cmdDataTypeList, handled},
    {cmdGenerationPaths, cmdGenerationPaths, handled},
    {cmdModuleTool, cmdModuleTool, handled},
    {cmdOpenBuildFile, cmdOpenBuildFile, handled},
    {cmdToolCommand, cmdToolCommand, handled},
    {cmdCollectSources, cmdCollectSources, handled},
    {cmdThreeTexts, cmdThreeTexts, handled},
    {cmdBuildFile, cmdGenerateChanged, handled},
    {cmdDescriptionTexts, cmdDescriptionTexts, handled},
    {cmdClassReferences, cmdClassReferences, handled},
    {cmdTemplateTextFile, cmdTemplateTextFile, handled},
    {relationWindowCommand, relationWindowCommand, handled},
    {cmdModelBrowser, cmdModelBrowser, handled},
    {cmdGenerateAndRunTool, cmdGenerateAndRunTool, handled},
    {cmdBackupSettings, cmdBackupSettings, handled},
    {cmdOption753, cmdOption753, handled},
    {cmdOption763, cmdOption763, handled},
    {cmdTypedefList, cmdTypedefList, handled},
    {cmdDisplayOptions, cmdDisplayOptions, handled},
    {cmdModuleWindow, cmdModuleWindow, handled},
    {cmdGenerationOptions, cmdGenerationOptions, handled},
    {cmdDefaultTexts, cmdDefaultTexts, handled},
    {cmdClassText, cmdClassText, handled},
    {cmdOption784, cmdOption784, handled},
    {cmdClose, cmdClose, handled},
    {cmdFlavourA, cmdFlavourB, handled},
    {cmdOption8612, cmdOption8612, handled},
    {cmdFindAndReplace, cmdFindAndReplace, handled},
    {cmdOpenResponseFile, cmdOpenResponseFile, handled},
    {cmdFindWindow, cmdFindWindow, handled},
    {cmdStatistics, cmdStatistics, handled},
    {cmdDocumentOptions, cmdDocumentOptions, handled},
    {cmdFlavourC, cmdFlavourC, handled},
    {cmdSchemaSettings, cmdSchemaSettings, handled},
    {cmdReanalyseChanged, cmdReanalyseChanged, handled},
    {cmdEntityWhole, cmdEntityLastView, handled},
    {cmdGraphWhole, cmdGraphLastView, handled},
    {cmdModelExplorer, cmdModelExplorer, handled},
    {cmdAddClassesByName, cmdAddClassesByName, handled},
    {cmdGenerateAndRunToolAll, cmdGenerateAndRunToolAll, handled},
    {cmdModuleToolAll, cmdModuleToolAll, handled},
    {cmdProjectTool, cmdProjectTool, handled},
};

KitWindow* activeWindow()
{
    // Null both without an application object and when the application reports no active window,
    // so callers that need a parent go through dialogOwner.
    KitApplication* library = KitApplication::instance();
    return library ? library->activeWindow() : nullptr;
}

// The parent of a command's dialog: the active window, else the main window.
KitWindow* dialogOwner()
{
    KitWindow* active = activeWindow();
    return active ? active : programShell().mainWindow();
}

void appendClassTextItem(KitMenu& options)
{
    // The separator has to come directly before the item, because removeItemWithSeparator takes
    // out the item and whatever entry precedes it.
    options.appendSeparator();
    options.appendItem(cmdClassText, StringCatalog::kitText(textClassTextItem));
}

void appendSchemaSettingsItem(KitMenu& options)
{
    // Paired with a separator for the same reason as the class text item.
    options.appendSeparator();
    options.appendResourceItem(ResId(cmdSchemaSettings));
}

// The whole document (9040, 9070) or its named view at that position (9041 to
// 9060, 9071 to 9090); false for a position past the last view.
bool pickViewDefinition(ProjectDocument& document, std::uint16_t commandId, std::uint16_t wholeId,
                        ViewDefinition*& definition)
{
    // Null together with a true answer means the whole document; null with false means that no
    // such view exists. Callers must therefore test the answer and not the pointer.
    definition = nullptr;
    if (commandId == wholeId)
        return true;
    // The first view's id is one past the whole id: for 9043 with whole id 9040 the range starts
    // at 9041, the position is 2, and the third view in name order is picked.
    definition = namedViewOfCommand(document, commandId, static_cast<std::uint16_t>(wholeId + 1));
    return definition != nullptr;
}

void openEntityView(ProjectDocument& document, std::uint16_t commandId)
{
    ViewDefinition* definition = nullptr;
    // An id past the last view opens nothing; for the whole document a null definition is handed
    // on.
    if (pickViewDefinition(document, commandId, cmdEntityWhole, definition))
        openEntityDiagramView(document, definition)->refresh(0);
}

void openGraphView(ProjectDocument& document, std::uint16_t commandId)
{
    ViewDefinition* definition = nullptr;
    if (pickViewDefinition(document, commandId, cmdGraphWhole, definition))
        openGraphDiagramView(document, definition);
}

// The new classes join the active diagram's view definition; without a diagram
// the names go to the document alone, as from a view that shows all of it.
void addClassesToActiveDiagram(ProjectDocument& document)
{
    // The cast gives null for a window of another type and for no active window at all, so both
    // cases go on to the whole document below.
    if (auto* view = dynamic_cast<DiagramView*>(activeWindow())) {
        addClassesByName(document, *view);
        return;
    }
    // This view serves just as an argument and lives until the function returns.
    DiagramView wholeDocument;
    addClassesByNameToDocument(document, wholeDocument);
}

// Commands 751 (all false: the changed modules) and 9209 (all: every module): the
// generation, then the tool on its targets.
void generateAndRunTool(ProjectDocument& document, bool all)
{
    // Taken before the generation starts, so that its dialogs belong to the window that was active
    // when the command came in.
    KitWindow* owner = dialogOwner();
    // The generation is passed as a callable, which lets the tool run start it and see its result.
    // It holds references to this function's locals and must not be kept after the call returns.
    generateAndRunModuleTool(
        document,
        [&] { return generateCode(document, owner, all ? GenerationMode::all : GenerationMode::changed, chooseOutputs); },
        all);
}

// Command 764: the typedef list dialog over the owner.
void showTypedefList(ProjectDocument& document, KitWindow* owner)
{
    TypedefListDialog dialog(owner, document);
    dialog.execute();
}

}  // namespace

std::vector<ViewDefinition*> namedViewsInOrder(DocumentBase& document)
{
    std::vector<ViewDefinition*> views;
    // The iterator moves on inside the body, through advance(), so entries that are not view
    // definitions are passed over without a step of their own.
    for (ItemListIter it(document.views()); it.valid();)
        if (auto* view = dynamic_cast<ViewDefinition*>(it.advance()))
            views.push_back(view);
    // Names compare byte by byte, so "Zoo" comes before "alpha". The stable sort leaves views of
    // equal name in document order, which gives each the same position in the menu and in the
    // command lookup.
    std::stable_sort(views.begin(), views.end(), [](const ViewDefinition* a, const ViewDefinition* b) {
        return std::string(a->name().chars()) < std::string(b->name().chars());
    });
    // The cut comes after the sort, so the twenty that stay are the first by name and not the
    // first in the document.
    if (views.size() > maxListedViews)
        views.resize(maxListedViews);
    return views;
}

ViewDefinition* namedViewOfCommand(DocumentBase& document, std::uint16_t commandId, std::uint16_t firstId)
{
    // With firstId 9041 the ids 9041 to 9060 pass and 9061 does not. The lower bound also keeps
    // the subtraction below from going negative, which would become a huge position.
    if (commandId < firstId || commandId >= firstId + maxListedViews)
        return nullptr;
    // The list is built anew for each command, so the position counts in the views as they are
    // now. Adding, renaming or deleting a view can change which one an id picks.
    const std::vector<ViewDefinition*> views = namedViewsInOrder(document);
    const std::size_t position = commandId - firstId;
    return position < views.size() ? views[position] : nullptr;
}

const std::vector<DocumentCommandEntry>& documentCommandTable()
{
    return table;
}

DocumentCommandState documentCommandState(std::uint16_t commandId)
{
    // Rows are tried from the top and the first range that holds the id decides. The lookup itself
    // does not depend on the order of the rows.
    for (const DocumentCommandEntry& entry : table)
        if (commandId >= entry.first && commandId <= entry.last)
            return entry.state;
    return unknown;
}

void removeItemWithSeparator(KitMenu& menu, std::uint16_t id)
{
    std::uint16_t position = menu.itemPosition(id);
    // A menu without the item is left alone, so callers can ask for a removal without first
    // checking that the item is there.
    if (position == KitMenu::npos)
        return;
    // The item goes before its separator, because removing the earlier entry first would shift the
    // item. With the item at position 7, entry 7 goes and then entry 6; an item at position 0 has
    // nothing before it.
    menu.removeAt(position);
    if (position > 0)
        menu.removeAt(static_cast<std::uint16_t>(position - 1));
}

void showFlavourItems(KitMenu& options, const DocumentBase& document)
{
    // Both items come out before either is added, so calling this again does not leave duplicates,
    // and the menu ends up right whatever it showed before.
    removeItemWithSeparator(options, cmdClassText);
    removeItemWithSeparator(options, cmdSchemaSettings);
    if (document.isFlavourC())
        appendSchemaSettingsItem(options);
    if (document.isFlavourB())
        appendClassTextItem(options);
}

void switchFlavour(DocumentBase& document, std::uint16_t commandId, KitMenu* options)
{
    // Document flags change even without a menu; this wrapper and the tests before the appends are
    // what make a null menu acceptable.
    auto remove = [options](std::uint16_t id) {
        if (options)
            removeItemWithSeparator(*options, id);
    };
    switch (commandId) {
    case cmdFlavourA:
        // Switching A on clears B, while C is not touched in this case; switching A off changes no
        // other flag.
        if (document.isFlavourA()) {
            document.setFlavourA(false);
        } else {
            document.setFlavourA(true);
            document.setFlavourB(false);
        }
        // The class text item belongs to B, which has just been cleared if A went on. Where the
        // item is not in the menu, the call does nothing.
        remove(cmdClassText);
        break;
    case cmdFlavourB:
        // Switching B off takes just its own item out and leaves the case early, so the code below
        // handles switching on alone.
        if (document.isFlavourB()) {
            document.setFlavourB(false);
            remove(cmdClassText);
            break;
        }
        // B excludes both other flavours, so their flags are cleared along with setting it.
        document.setFlavourC(false);
        document.setFlavourB(true);
        document.setFlavourA(false);
        // An item left from before is removed ahead of the append, so that the menu holds it once.
        // The schema settings item goes because C is now off.
        remove(cmdClassText);
        remove(cmdSchemaSettings);
        if (options)
            appendClassTextItem(*options);
        break;
    case cmdFlavourC: {
        // Read before the flags change, because the menu step at the end needs the state from
        // before the switch.
        const bool wasOn = document.isFlavourC();
        if (wasOn) {
            document.setFlavourC(false);
        } else {
            document.setFlavourA(false);
            document.setFlavourB(false);
            document.setFlavourC(true);
        }
        // Both items are taken out in either direction; the schema settings item then comes back
        // only when C has just been switched on.
        remove(cmdClassText);
        remove(cmdSchemaSettings);
        if (!wasOn && options)
            appendSchemaSettingsItem(*options);
        break;
    }
    default: break;
    }
}

bool onDocumentCommand(ProjectDocument& document, std::uint16_t commandId)
{
    // The busy test and the table lookup come before any work, so a refused command changes
    // nothing and the caller can offer the id elsewhere.
    if (programShell().isBusy() || documentCommandState(commandId) != handled)
        return false;
    switch (commandId) {
    // Saving and merging receive the active window itself, which can be null, where the dialog
    // commands fall back to the main window through dialogOwner.
    case cmdSave: document.saveCommand(activeWindow()); break;
    case cmdSaveAs: document.saveAsCommand(activeWindow()); break;
    case cmdOption753: document.toggleOption753(); break;
    case cmdOption763: document.toggleOption763(); break;
    case cmdOption784: document.toggleOption784(); break;
    case cmdOption8612: document.toggleOption8612(); break;
    // The document is deleted when it closes.
    case cmdClose: document.close(true); break;
    // The menu may be null here, in which case switchFlavour changes the document's flags alone.
    case cmdFlavourA:
    case cmdFlavourB:
    case cmdFlavourC: switchFlavour(document, commandId, commandMenus().optionsMenu()); break;
    case cmdFindAndReplace: findAndReplace(document, dialogOwner()); break;
    case cmdAddClassesByName: addClassesToActiveDiagram(document); break;
    case cmdMerge: mergeProjectCommand(document, activeWindow()); break;
    case cmdModelBrowser: showModelBrowser(document); break;
    case cmdFindWindow: showFindWindow(document); break;
    case cmdModelExplorer: openModelExplorer(document); break;
    case cmdTypedefList: showTypedefList(document, dialogOwner()); break;
    case cmdDataTypeList: showDataTypeListWindow(dialogOwner(), document); break;
    case cmdModuleWindow: showModuleWindow(dialogOwner(), document); break;
    case cmdDisplayOptions: editDisplayOptions(document, dialogOwner()); break;
    case cmdStatistics: showMemberStatistics(document, dialogOwner(), StatisticsScope::document, nullptr); break;
    case cmdModuleTool: runModuleTool(document, false); break;
    case cmdGenerationPaths: editGenerationPaths(document, dialogOwner()); break;
    case cmdToolCommand: editToolCommand(document, dialogOwner()); break;
    case cmdThreeTexts: editThreeTexts(document, dialogOwner()); break;
    case cmdDescriptionTexts: editDescriptionTexts(document, dialogOwner()); break;
    case cmdClassReferences: editClassReferenceOptions(document, dialogOwner()); break;
    case cmdTemplateTextFile: document.editTemplateTextFile(dialogOwner()); break;
    case cmdGenerationOptions: editGenerationOptions(document, dialogOwner()); break;
    case cmdDefaultTexts: editDefaultTexts(document, dialogOwner()); break;
    case cmdClassText: editClassText(document, dialogOwner()); break;
    case cmdBackupSettings: editBackupSettings(document, dialogOwner()); break;
    case cmdDocumentOptions: editDocumentOptions(document, dialogOwner()); break;
    case cmdModuleToolAll: runModuleTool(document, true); break;
    case relationWindowCommand: runRelationWindowCommand(&document, dialogOwner()); break;
    case cmdCollectSources: document.collectSourceFiles(dialogOwner(), nullptr); break;
    case cmdReanalyseChanged: document.reanalyseChangedSources(); break;
    case cmdGenerateAll: generateCode(document, dialogOwner(), GenerationMode::all, chooseOutputs); break;
    case cmdGenerateChanged: generateCode(document, dialogOwner(), GenerationMode::changed, chooseOutputs); break;
    // False generates the changed modules and true, for 9209, all of them; the same flag then goes
    // on to the tool run.
    case cmdGenerateAndRunTool: generateAndRunTool(document, false); break;
    case cmdGenerateAndRunToolAll: generateAndRunTool(document, true); break;
    case cmdBuildFile: generateBuildFile(document, dialogOwner()); break;
    case cmdOpenBuildFile: openBuildFile(document); break;
    case cmdOpenResponseFile: openResponseFile(document); break;
    case cmdSchemaSettings: runSchemaSettingsDialog(document, dialogOwner()); break;
    case cmdProjectTool: programShell().runExternalTool(document.toolCommand().toKitString()); break;
    default:
        // The view ranges cover 21 ids each and are tested here, since a standard case label holds
        // a single value. The id is passed on unchanged because its distance from the range's
        // start picks the view.
        if (commandId >= cmdEntityWhole && commandId <= cmdEntityLastView)
            openEntityView(document, commandId);
        else if (commandId >= cmdGraphWhole && commandId <= cmdGraphLastView)
            openGraphView(document, commandId);
        break;
    }
    // Also reached when a dialog was cancelled or a view id lay past the last view: the answer
    // says that the id belongs to the document, not that the command had an effect.
    return true;
}

}  // namespace modelyard
