// The dialogs that diagram windows open over their document.
#include "dialogs/DiagramWindowDialogs.h"

#include "diagram/DiagramView.h"
#include "dialogs/ClassSelectionDialog.h"
#include "dialogs/Dialog298.h"
#include "dialogs/MemberStatisticsDialog.h"
#include "dialogs/NamePromptDialog.h"
#include "dialogs/OwnerGroupDialog.h"
#include "dialogs/RelationshipDialog.h"
#include "dialogs/ViewListDialog.h"
#include "document/NameList.h"
#include "document/ProjectDocument.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "ui/ProgramShell.h"
#include "ui/TextTable.h"

#include <memory>

namespace modelyard {
namespace {

// Help ids of the error that a name is a class already, by command.
constexpr std::int32_t helpByName = 3151;
// These two replace helpByName when the new classes are also linked: this one when they derive
// from the given class, the next when they become its bases.
constexpr std::int32_t helpDerived = 3149;
constexpr std::int32_t helpBase = 3150;
// The name text of the links the new-classes dialog makes.
constexpr const char* linkName = "";

// The names from the name prompt become the names last typed; false after Cancel.
bool promptForNames()
{
    // The dialog is created on the heap and freed on either return path. After Cancel the names
    // last typed stay as they were.
    auto dialog = std::make_unique<NamePromptDialog>(programShell().mainWindow());
    if (dialog->execute() != 1)
        return false;
    namesText() = DynString::fromKitString(dialog->text());
    return true;
}

// Makes classes from typed names and links each to modelClass. The dialog supplies names, flag and
// access, createClassesByName makes the classes, and the callback adds the link for each class it
// is handed. derivedMode sets the direction of the links and the help id. The result is that of
// createClassesByName.
bool addLinkedClassesByName(ProjectDocument& document, DiagramView& window, ModelClass* modelClass,
                            bool derivedMode)
{
    // Without a graph in the window or a class to link to, the user is not asked for anything.
    if (!window.graph() || !modelClass)
        return false;
    auto dialog = std::make_unique<Dialog298>(programShell().mainWindow(), derivedMode, document);
    if (dialog->execute() != 1)
        return false;
    // Names, access and flag are copied out now because the dialog is destroyed before the classes
    // are made, and the callback below still needs access and flag.
    namesText() = DynString::fromKitString(dialog->namesText());
    const std::int32_t access = dialog->access();
    const std::uint8_t flag = dialog->flagChecked() ? 1 : 0;
    // Updates the document's defaults for later links. The links made now use the local values
    // whether or not this is ticked.
    if (dialog->keepAsDefault()) {
        document.setNewLinkFlag(flag);
        document.setNewLinkAccess(access);
    }
    dialog.reset();
    return document.createClassesByName(namesText().chars(), window.currentViewDefinition(),
                                        derivedMode ? helpDerived : helpBase, [&](ModelClass* made) {
                                            // For a given class A and a new class N, derived mode
                                            // makes A the base and N the derived class; otherwise
                                            // N is the base and A the derived class.
                                            ModelClass* base = derivedMode ? modelClass : made;
                                            ModelClass* derived = derivedMode ? made : modelClass;
                                            document.addBaseLink(base, derived, flag, access, linkName, 0);
                                            // The link is added first, so the marker flag is
                                            // updated and the change reported with the new base in
                                            // place. Both calls go to the derived end, whichever
                                            // class that is.
                                            derived->updateMarkerFlag();
                                            derived->changed(true);
                                        });
}

}  // namespace

// The end code is not passed on, so the caller cannot tell OK from Cancel.
void chooseClassesAndModules(ProjectDocument& document, KitWindow* parent, DiagramView& view)
{
    ClassSelectionDialog dialog(parent, view, document);
    dialog.execute();
}

void editMarkedObjects(ProjectDocument& document, KitWindow* parent, DiagramView& view)
{
    OwnerGroupDialog dialog(parent, view, document);
    dialog.execute();
}

void showMemberStatistics(ProjectDocument& document, KitWindow* owner, StatisticsScope scope, DiagramView* view)
{
    // Filled by collectStatistics and then turned into a table. A failure at either step returns
    // without opening the dialog.
    ModelStatistics statistics;
    if (!document.collectStatistics(statistics, scope, view))
        return;
    // Declared before the dialog, which is given a reference to it, so the table outlives the
    // dialog.
    std::unique_ptr<TextTable> table = ProjectDocument::statisticsTable(statistics);
    if (!table)
        return;
    MemberStatisticsDialog dialog(owner, *table);
    dialog.execute();
}

void addClassesByName(ProjectDocument& document, DiagramView& window)
{
    // The empty callback means the new classes get no links. They go to the view definition the
    // window is showing.
    if (promptForNames())
        document.createClassesByName(namesText().chars(), window.currentViewDefinition(), helpByName,
                                     [](ModelClass*) {});
}

void addClassesByNameToDocument(ProjectDocument& document, DiagramView&)
{
    // Calls the overload with one parameter, so this is no recursion. The window plays no part in
    // the result.
    addClassesByNameToDocument(document);
}

void addClassesByNameToDocument(ProjectDocument& document)
{
    // The null view definition is what separates this from addClassesByName; prompt, help id and
    // empty callback are the same.
    if (promptForNames())
        document.createClassesByName(namesText().chars(), nullptr, helpByName, [](ModelClass*) {});
}

bool addDerivedClassesByName(ProjectDocument& document, DiagramView& window, ModelClass* modelClass)
{
    return addLinkedClassesByName(document, window, modelClass, true);
}

bool addBaseClassesByName(ProjectDocument& document, DiagramView& window, ModelClass* modelClass)
{
    return addLinkedClassesByName(document, window, modelClass, false);
}

void chooseViewDefinition(ProjectDocument& document, DiagramView& window)
{
    auto dialog = std::make_unique<ViewListDialog>(programShell().mainWindow(), document);
    // The window keeps its view definition unless the dialog ends with 1. chosenView is read while
    // the dialog still exists.
    if (dialog->execute() == 1)
        window.setViewDefinition(dialog->chosenView());
}

// Works in two stages: the user picks the class at the other end, then the new association is
// created and its editor opened. A null result means no relation was made.
Relation* newRelationFromDialog(ModelDocument& document, KitWindow* parent, ModelClass* modelClass)
{
    if (!modelClass || !modelClass->mayChange())
        return nullptr;
    // Kept outside the block so that the choice survives the dialog, which is destroyed before the
    // relation's editor opens over the same parent.
    ModelClass* chosen = nullptr;
    {
        RelationshipDialog dialog(parent, *modelClass);
        if (dialog.execute() != 0)
            chosen = dialog.chosenClass();
    }
    // Covers a cancelled dialog, an empty choice and a class that does not belong to this
    // document.
    if (!chosen || !document.containsClass(chosen))
        return nullptr;
    Relation* relation = document.createAssociation(modelClass, chosen);
    // The document is marked before the editor opens, so it counts as modified however the editing
    // ends.
    document.markModified();
    relation->openEditor(parent, true);
    return relation;
}

}  // namespace modelyard
