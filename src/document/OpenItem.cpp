// Opening the item of a module unit, the document's hold on its find window and
// model browser, and the outermost classes of a class list.
#include "document/DocumentShell.h"
#include "document/ProjectDocument.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/ClassUnit.h"
#include "model/CodeItemUnits.h"
#include "model/DataTypeItem.h"
#include "model/DataTypeUnit.h"
#include "model/MemberUnit.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"

#include <deque>
#include <unordered_set>
#include <vector>

namespace modelyard {
namespace {

// The module's file in the editor; a module without one has nothing to show.
void openModuleFile(const SourceModule* module)
{
    if (module && module->filePath().length() != 0)
        documentShell().openEditorWindow(module->filePath().chars());
}

}  // namespace

void ProjectDocument::forgetFindWindow(ProjectDocumentWindow* window)
{
    // Released, not reset: the document gives up its hold without destroying the window. Null or a
    // window other than the held one changes nothing, so a late call cannot drop a newer window.
    if (window && findWindow_.get() == window)
        static_cast<void>(findWindow_.release());
}

void ProjectDocument::forgetModelBrowser(ProjectDocumentWindow* window)
{
    if (window && modelBrowser_.get() == window)
        static_cast<void>(modelBrowser_.release());
}

// Leads from a unit to the window of the class behind it; plain text units, includes and the like
// open their module's file instead. A member or code item without an owner class opens nothing,
// while a data type without one falls back to the file.
void ProjectDocument::openItem(ModuleUnit& unit)
{
    switch (unit.kind()) {
    case ModuleUnitKind::classUnit: static_cast<ClassUnit&>(unit).modelClass()->openClassWindow(); break;
    case ModuleUnitKind::member:
        if (ModelClass* owner = static_cast<MemberUnit&>(unit).member()->ownerClass())
            owner->openClassWindow();
        break;
    case ModuleUnitKind::codeItemDeclaration:
    case ModuleUnitKind::codeItemDefinition: {
        ClassCodeItem* item = unit.kind() == ModuleUnitKind::codeItemDeclaration
                                  ? static_cast<CodeItemDeclarationUnit&>(unit).item()
                                  : static_cast<CodeItemDefinitionUnit&>(unit).item();
        if (ModelClass* owner = item->ownerClass())
            owner->openClassWindow();
        break;
    }
    case ModuleUnitKind::dataType: {
        DataTypeItem* item = static_cast<DataTypeUnit&>(unit).item();
        ClassMember* member = item ? item->ownerMember() : nullptr;
        // A data type that is free, or whose member has no class, is shown in its module's file.
        if (member && member->ownerClass())
            member->ownerClass()->openClassWindow();
        else
            openModuleFile(unit.module());
        break;
    }
    case ModuleUnitKind::statement:
    case ModuleUnitKind::commentText:
    case ModuleUnitKind::number:
    case ModuleUnitKind::text:
    case ModuleUnitKind::include: openModuleFile(unit.module()); break;
    }
}

// Takes out the classes nested at any depth in another class of the list. With A holding B and B
// holding C, the list C, A, B ends as A.
void ProjectDocument::keepOutermostClasses(ItemList& classes)
{
    // The outer loop goes over a copy because entries are detached from the list meanwhile.
    std::vector<ModelClass*> copy;
    for (ItemListIter it(classes); it.valid();)
        copy.push_back(static_cast<ModelClass*>(it.advance()));
    for (ModelClass* outer : copy) {
        // Already taken out by an earlier walk, which also went on into the classes nested in it.
        if (!classes.find(outer))
            continue;
        // Breadth first; a class met twice (a damaged file's cycle) is not walked again.
        std::deque<ModelClass*> queue{outer};
        std::unordered_set<ModelClass*> met{outer};
        while (!queue.empty()) {
            ModelClass* holder = queue.front();
            queue.pop_front();
            for (ItemListIter it(holder->members()); it.valid();) {
                auto* member = static_cast<ClassMember*>(it.advance());
                ModelClass* nested = member->typeCode() == MemberTypeCode::nestedClass ? member->nestedClass() : nullptr;
                if (!nested || !met.insert(nested).second)
                    continue;
                // The find also makes the entry current, and detachCurrent takes out that one.
                if (classes.find(nested))
                    classes.detachCurrent();
                // Queued even when it is not in the list, since a class further in may be.
                queue.push_back(nested);
            }
        }
    }
}

}  // namespace modelyard
