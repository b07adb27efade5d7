// The project document's change notices to its model explorers and diagram windows,
// and the window titles.

#include "diagram/DiagramView.h"
#include "document/ModelExplorer.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/WindowBase.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

constexpr const char* viewNameOpening = " [";
constexpr const char* viewNameClosing = "]";
constexpr std::size_t viewNameLength = 199;

// The graph view's kind in the layout file; entity diagram views have another.
constexpr std::int32_t graphViewKind = 0;

// The cast yields null for an empty slot as well as for another kind of window, so both are
// skipped. The size is read anew on each pass, and indexing stays valid even if the table grows
// and moves during a notice.
template <class Notice>
void tellExplorers(const std::vector<ProjectDocumentWindow*>& table, Notice&& notice)
{
    // By index: an explorer may leave its slot while it hears a notice.
    for (std::size_t slot = 0; slot < table.size(); ++slot)
        if (auto* explorer = dynamic_cast<ModelExplorer*>(table[slot]))
            notice(*explorer);
}

// Stops at the first class that shows its members; an empty list gives false.
bool anyClassDisplayed(ItemList& classes)
{
    for (ItemListIter it(classes); it.valid();)
        if (static_cast<ModelClass*>(it.advance())->showsMembers())
            return true;
    return false;
}

}  // namespace

// The closing test here and in the notices below keeps explorers from being called while the
// destructor is deleting them.
void ProjectDocument::notifyUnitChanged(ModuleUnit* unit, SourceModule* module, bool removed)
{
    if (isClosing())
        return;
    tellExplorers(modelExplorers_, [&](ModelExplorer& explorer) { explorer.onUnitChanged(unit, module, removed); });
}

void ProjectDocument::notifyModuleChanged(SourceModule* module, bool removed)
{
    if (isClosing())
        return;
    // The cast covers both a window that is not open and one that is no item list.
    if (auto* list = dynamic_cast<ItemListWindow*>(moduleWindow()))
        list->refreshList();
    tellExplorers(modelExplorers_, [&](ModelExplorer& explorer) { explorer.onModuleChanged(module, removed); });
}

void ProjectDocument::notifyClassChanged(ModelClass* modelClass, bool removed)
{
    if (isClosing())
        return;
    // Explorers hear of the change even while view updates are off, since only updateViews tests
    // that switch; the diagram windows then stay as they are.
    tellExplorers(modelExplorers_, [&](ModelExplorer& explorer) { explorer.onClassChanged(modelClass, removed); });
    updateViews(0, modelClass, nullptr);
}

// Tells the explorers alone. A caller that wants the diagrams to follow goes through
// notifyMemberViews.
void ProjectDocument::notifyMemberChanged(ClassMember* member, ModelClass* modelClass, bool removed)
{
    if (isClosing())
        return;
    tellExplorers(modelExplorers_,
                  [&](ModelExplorer& explorer) { explorer.onMemberChanged(member, modelClass, removed); });
}

void ProjectDocument::notifyDataTypeChanged(DataTypeItem* dataType, bool removed)
{
    if (isClosing())
        return;
    if (auto* list = dynamic_cast<ItemListWindow*>(classListWindow()))
        list->refreshList();
    tellExplorers(modelExplorers_, [&](ModelExplorer& explorer) { explorer.onDataTypeChanged(dataType, removed); });
}

void ProjectDocument::notifyClassChange(ModelClass* modelClass, bool goes)
{
    notifyClassChanged(modelClass, goes);
}

void ProjectDocument::notifyMemberViews(ModelClass* modelClass, ClassMember* member, bool goes)
{
    notifyMemberChanged(member, modelClass, goes);
    // The class is taken from the member's owner here, not from the modelClass argument, so the
    // member must still be alive and attached for its graphs to be refreshed.
    refreshGraphViewsForMember(0, member);
}

// Only data types are told so; their names show in the members of every view.
void ProjectDocument::updateAllViews(ObjectBase* item, bool goes)
{
    if (auto* dataType = dynamic_cast<DataTypeItem*>(item))
        notifyDataTypeChanged(dataType, goes);
    // With no class given updateViews leaves no window out.
    updateViews(0, nullptr, nullptr);
}

void ProjectDocument::refreshWindowsForDisplayedClasses(int mode)
{
    if (!mayRefresh())
        return;
    for (ItemListIter it(windows_); it.valid();) {
        auto* window = static_cast<ProjectDocumentWindow*>(it.advance());
        ViewDefinition* view = window->viewDefinition();
        ItemList& shown = !view || window->isViewApplied() ? classes() : view->classList();
        if (anyClassDisplayed(shown))
            window->refresh(mode);
    }
}

void ProjectDocument::refreshGraphViewsForMember(int mode, ClassMember* member)
{
    // A null member or one without an owner leaves modelClass null and ends the method. So does a
    // class that hides its members, as its picture would not change.
    ModelClass* modelClass = member ? member->ownerClass() : nullptr;
    if (!mayRefresh() || !modelClass || !modelClass->showsMembers())
        return;
    for (ItemListIter it(windows_); it.valid();) {
        auto* window = static_cast<ProjectDocumentWindow*>(it.advance());
        // Other kinds of diagram window are passed over.
        if (window->layoutKind() != graphViewKind)
            continue;
        ViewDefinition* view = window->viewDefinition();
        if (view && !window->isViewApplied() && !view->containsClass(modelClass))
            continue;
        window->refresh(mode);
    }
}

void ProjectDocument::setWindowTitle(WindowBase& window, const DiagramView& view)
{
    // The file name follows the catalog text directly, so any separator between them has to be
    // part of that text.
    std::string title = StringCatalog::text(windowTitleText).chars();
    title += fileName().chars();
    if (ViewDefinition* definition = view.appliedViewDefinition()) {
        title += viewNameOpening;
        // At most 199 characters of the view's name are used: a name of 250 is cut to its first
        // 199, a shorter one is taken whole. The closing bracket is added afterwards and is never
        // cut off.
        title.append(definition->name().chars(), std::min<std::size_t>(definition->name().length(), viewNameLength));
        title += viewNameClosing;
    }
    window.setTitle(KitString(title.c_str()));
}

}  // namespace modelyard
