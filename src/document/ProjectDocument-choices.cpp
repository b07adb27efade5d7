// The project document's choices of classes and names: existing classes linked as
// bases or derived classes of a graph node, and class code items made from a list.

#include "app/Application.h"
#include "app/MainWindow.h"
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

#include <memory>
#include <vector>

namespace modelyard {
namespace {

// Links chosen in the dialog carry no name of their own.
constexpr const char* choiceLinkName = "";
// Ends the last name of a list, as a comma ends every other.
constexpr const char* nameListEnd = ",";

// The help ids of the two refusal boxes; they differ by whether the chosen classes become derived
// classes or bases of the node.
struct ChoiceTexts {
    std::int32_t cycleHelp;
    std::int32_t selfHelp;
};
constexpr ChoiceTexts derivedChoice{3144, 3145};
constexpr ChoiceTexts baseChoice{3146, 3147};

void showError(std::uint32_t textId, std::int32_t helpId)
{
    ErrorBox box(Application::instance().mainWindow(), MessageBoxStyle::ok, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
}

// The text of the name prompt after OK, kept as the names last typed.
bool promptNames()
{
    auto dialog = std::make_unique<NamePromptDialog>(Application::instance().mainWindow());
    if (dialog->execute() != 1)
        return false;
    namesText() = DynString::fromKitString(dialog->text());
    return true;
}

}  // namespace

// Cancel leaves the names last typed as they were and adds nothing. After OK the names wait in the
// shared text, which is why none are passed on here.
void ProjectDocument::promptNamesThenAddAt(DiagramView& window, Point16 position)
{
    if (promptNames())
        addClassesFromNameListAt(window, position);
}

void ProjectDocument::promptNamesThenAdd(DiagramView& window)
{
    if (promptNames())
        addClassesFromNameList(window);
}

// Links each class chosen in the dialog to the node's class, as derived class or as base by the
// mode. True when at least one link was made; a refused class does not stop the ones after it.
bool ProjectDocument::addChosenClasses(DiagramView& window, GraphNode* node, bool derivedMode)
{
    auto* nodeClass = node ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
    if (!window.graph() || !nodeClass)
        return false;
    // The chosen names live in the document, not in the dialog, so leftovers are dropped before it
    // opens and again on each way out after that.
    clearChosenNames();
    auto dialog = std::make_unique<ClassChoiceDialog>(Application::instance().mainWindow(), *this, derivedMode);
    if (dialog->execute() != 1) {
        clearChosenNames();
        return false;
    }
    // Read while the dialog still exists, as it is destroyed before the linking; they become the
    // defaults for later links only when the user asked for that.
    const std::int32_t access = dialog->checkedOption();
    const std::uint8_t flag = dialog->flagChecked() ? 1 : 0;
    if (dialog->keepAsDefault()) {
        setNewLinkFlag(flag);
        setNewLinkAccess(access);
    }
    dialog.reset();

    const ChoiceTexts& texts = derivedMode ? derivedChoice : baseChoice;
    // Names are turned into classes before the list that holds their text is cleared; a name with
    // no class in the document is dropped without a message.
    std::vector<ModelClass*> chosen;
    for (ChosenName* name = chosenNames(); name; name = name->next)
        if (ModelClass* modelClass = findClass(name->text.chars()))
            chosen.push_back(modelClass);
    clearChosenNames();
    bool linked = false;
    for (ModelClass* modelClass : chosen) {
        ModelClass* base = derivedMode ? nodeClass : modelClass;
        ModelClass* derived = derivedMode ? modelClass : nodeClass;
        if (modelClass == nodeClass) {
            showError(selfLinkText, texts.selfHelp);
            continue;
        }
        // With A as the node in derived mode and B chosen, B would derive from A; when B is
        // already a base of A this would close a ring, so the link is refused.
        if (isBaseOf(derived, base, false)) {
            showError(cycleLinkText, texts.cycleHelp);
            continue;
        }
        if (!addBaseLink(base, derived, flag, access, choiceLinkName, 0))
            continue;
        derived->updateMarkerFlag();
        derived->changed(true);
        linked = true;
    }
    return linked;
}

bool ProjectDocument::addDerivedClasses(DiagramView& window, GraphNode* node)
{
    return addChosenClasses(window, node, true);
}

bool ProjectDocument::addBaseClasses(DiagramView& window, GraphNode* node)
{
    return addChosenClasses(window, node, false);
}

void ProjectDocument::addCodeItemsByName(DiagramView& window, ModelClass* modelClass)
{
    if (!window.graph())
        return;
    auto dialog = std::make_unique<CodeItemNamesDialog>(Application::instance().mainWindow());
    if (dialog->execute() != 1)
        return;
    DynString text = DynString::fromKitString(dialog->text());
    dialog.reset();
    // The text "A,B" becomes "A,B,"; the split leaves out the empty piece after the last comma, so
    // no extra item comes of it.
    text.appendChars(nameListEnd);
    for (const DynString& name : splitNameList(text.chars())) {
        // The lookup takes no class, so the name is not compared with this class's items alone;
        // after a refusal the remaining names are still handled.
        if (findClassCodeItem(name.chars())) {
            ErrorBox box(Application::instance().mainWindow(), MessageBoxStyle::ok,
                         formatCatalogText(codeItemExistsText, {name.chars()}).toKitString());
            box.setHelpId(codeItemExistsHelp);
            box.execute();
            continue;
        }
        // An item belongs to its class; without one there is nothing to hold it.
        if (!modelClass)
            continue;
        auto* item = new ClassCodeItem(name.chars());
        item->setOwnerClass(modelClass);
        modelClass->addCodeItem(item);
        item->setDeclaringModule(classModule(modelClass, true));
        item->setDefiningModule(modelClass->secondModule(true));
        setModified(true);
    }
    // Called once after the loop, even when every name was refused.
    updateViews(0, modelClass, nullptr);
}

void ProjectDocument::editDisplayOptions(KitWindow* owner)
{
    // When the options dialog answers false, the windows are left as they are.
    if (runDisplayOptions(viewSettings(), owner))
        refreshWindowsForDisplayedClasses(0);
}

}  // namespace modelyard
