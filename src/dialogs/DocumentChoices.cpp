/*
 * Runs the dialogs that add classes, base links or code items to a document, and applies the
 * user's choices. Typed class names are kept in namesText() before the document is asked to add
 * from its name list. Chosen existing classes come back through the document's chosen-names list,
 * which is emptied before the dialog and again after use. Links and code items are then handled
 * one at a time, so a refused entry gets its own message and does not stop the rest.
 */
#include "dialogs/DocumentChoices.h"

#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "dialogs/ClassChoiceDialog.h"
#include "dialogs/CodeItemNamesDialog.h"
#include "dialogs/DisplayOptionsDialog.h"
#include "dialogs/NamePromptDialog.h"
#include "document/NameList.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "model/ClassCodeItem.h"
#include "model/ModelClass.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <memory>
#include <vector>

namespace modelyard {
namespace {

// Links chosen in the dialog carry no name of their own.
constexpr const char* choiceLinkName = "";
// Ends the last name of a list, as a comma ends every other.
constexpr const char* nameListEnd = ",";

// Help ids for the two refusals in addChosenClasses. The message texts are the same in both
// directions; only the help differs.
struct ChoiceTexts {
    std::int32_t cycleHelp;
    std::int32_t selfHelp;
};
constexpr ChoiceTexts derivedChoice{3144, 3145};
constexpr ChoiceTexts baseChoice{3146, 3147};

void showError(std::uint32_t textId, std::int32_t helpId)
{
    ErrorBox box(programShell().mainWindow(), MessageBoxStyle::ok, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
}

// The text of the name prompt after OK, kept as the names last typed.
bool promptNames()
{
    // On Cancel the names last typed are left alone and the callers add nothing.
    auto dialog = std::make_unique<NamePromptDialog>(programShell().mainWindow());
    if (dialog->execute() != 1)
        return false;
    namesText() = DynString::fromKitString(dialog->text());
    return true;
}

// Existing classes chosen in the class choice dialog linked to the node's class, as
// derived classes or as bases.
bool addChosenClasses(ProjectDocument& document, DiagramView& window, GraphNode* node, bool derivedMode)
{
    // A missing node, or one whose object is not a class, gives null here and ends the call before
    // any dialog opens.
    auto* nodeClass = node ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
    if (!window.graph() || !nodeClass)
        return false;
    // The list belongs to the document and outlives the dialog, so names left from an earlier
    // choice would otherwise be linked as well.
    document.clearChosenNames();
    auto dialog = std::make_unique<ClassChoiceDialog>(programShell().mainWindow(), document, derivedMode);
    if (dialog->execute() != 1) {
        document.clearChosenNames();
        return false;
    }
    // The options are read before the dialog is destroyed. They apply to every link made below,
    // and become the document's defaults only if the user asked for that.
    const std::int32_t access = dialog->checkedOption();
    const std::uint8_t flag = dialog->flagChecked() ? 1 : 0;
    if (dialog->keepAsDefault()) {
        document.setNewLinkFlag(flag);
        document.setNewLinkAccess(access);
    }
    dialog.reset();

    const ChoiceTexts& texts = derivedMode ? derivedChoice : baseChoice;
    // Names are resolved to classes first, so the list can be cleared before the error boxes and
    // model changes that follow. A name the document cannot find is dropped without a message.
    std::vector<ModelClass*> chosen;
    for (ChosenName* name = document.chosenNames(); name; name = name->next)
        if (ModelClass* modelClass = document.findClass(name->text.chars()))
            chosen.push_back(modelClass);
    document.clearChosenNames();
    bool linked = false;
    for (ModelClass* modelClass : chosen) {
        // With node class A and chosen class C, derived mode links C as derived from A; otherwise
        // A is derived from C.
        ModelClass* base = derivedMode ? nodeClass : modelClass;
        ModelClass* derived = derivedMode ? modelClass : nodeClass;
        // Tested before the cycle check so that choosing the node's own class gets its own
        // message. The loop goes on with the remaining choices.
        if (modelClass == nodeClass) {
            showError(selfLinkText, texts.selfHelp);
            continue;
        }
        // The arguments are in reverse order on purpose: if the class about to become derived is
        // already a base of the other, the new link would close a circle.
        if (document.isBaseOf(derived, base, false)) {
            showError(cycleLinkText, texts.cycleHelp);
            continue;
        }
        // A link the document refuses is passed over without a message and does not count towards
        // the result.
        if (!document.addBaseLink(base, derived, flag, access, choiceLinkName, 0))
            continue;
        derived->updateMarkerFlag();
        derived->changed(true);
        // One successful link is enough for true, even when other choices were refused.
        linked = true;
    }
    return linked;
}

}  // namespace

void promptNamesThenAddAt(ProjectDocument& document, DiagramView& window, Point16 position)
{
    // The position is passed on with the window; promptNamesThenAdd leaves the placing to the
    // document.
    if (promptNames())
        document.addClassesFromNameListAt(window, position);
}

void promptNamesThenAdd(ProjectDocument& document, DiagramView& window)
{
    if (promptNames())
        document.addClassesFromNameList(window);
}

bool addDerivedClasses(ProjectDocument& document, DiagramView& window, GraphNode* node)
{
    return addChosenClasses(document, window, node, true);
}

bool addBaseClasses(ProjectDocument& document, DiagramView& window, GraphNode* node)
{
    return addChosenClasses(document, window, node, false);
}

// Creates a code item for each typed name and attaches it to modelClass. Names already in use are
// reported one by one and skipped, also when there is no class to add to.
void addCodeItemsByName(ProjectDocument& document, DiagramView& window, ModelClass* modelClass)
{
    if (!window.graph())
        return;
    auto dialog = std::make_unique<CodeItemNamesDialog>(programShell().mainWindow());
    if (dialog->execute() != 1)
        return;
    DynString text = DynString::fromKitString(dialog->text());
    dialog.reset();
    // The added comma closes the last name, so typing "a,b" hands "a,b," to splitNameList.
    text.appendChars(nameListEnd);
    for (const DynString& name : splitNameList(text.chars())) {
        if (document.findClassCodeItem(name.chars())) {
            ErrorBox box(programShell().mainWindow(), MessageBoxStyle::ok,
                         formatCatalogText(codeItemExistsText, {name.chars()}).toKitString());
            box.setHelpId(codeItemExistsHelp);
            box.execute();
            continue;
        }
        // An item belongs to its class; without one there is nothing to hold it.
        if (!modelClass)
            continue;
        // The owner is set on the item before the class receives it, and the two modules are taken
        // from that same class.
        auto* item = new ClassCodeItem(name.chars());
        item->setOwnerClass(modelClass);
        modelClass->addCodeItem(item);
        item->setDeclaringModule(classModule(modelClass, true));
        item->setDefiningModule(modelClass->secondModule(true));
        // Set per created item, so a list in which every name was refused leaves the document's
        // modified state alone.
        document.setModified(true);
    }
    // Runs once after the loop instead of once per item.
    document.updateViews(0, modelClass, nullptr);
}

void editDisplayOptions(ProjectDocument& document, KitWindow* owner)
{
    // The dialog writes into the document's own view settings, so after OK only the windows need
    // refreshing. After Cancel nothing is redrawn.
    if (runDisplayOptions(document.viewSettings(), owner))
        document.refreshWindowsForDisplayedClasses(0);
}

}  // namespace modelyard
