// Going to a model item by name, opening the item of a module unit, the document's
// find window and model browser, the outermost classes of a class list and the
// typedef list command.
#include "app/Application.h"
#include "model/ClassUnit.h"
#include "model/CodeItemUnits.h"
#include "model/DataTypeUnit.h"
#include "model/MemberUnit.h"
#include "model/SourceModule.h"
#include "dialogs/TypedefDialogs.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "ui/MessageBox.h"
#include "views/FindWindow.h"
#include "views/GoToChooser.h"
#include "views/ModelBrowserWindow.h"

#include <deque>
#include <unordered_set>
#include <vector>

namespace modelyard {
namespace {

// Null when there is no application or no active window; boxes and choosers here then open without
// an owner.
KitWindow* activeWindow()
{
    KitApplication* library = KitApplication::instance();
    return library ? library->activeWindow() : nullptr;
}

// The module's file in the editor; a module without one has nothing to show.
void openModuleFile(const SourceModule* module)
{
    if (module && module->filePath().length() != 0)
        Application::instance().openEditorWindow(module->filePath().chars());
}

}  // namespace

FindWindow* ProjectDocument::findWindow() const
{
    return static_cast<FindWindow*>(findWindow_.get());
}

// Gives up ownership without deleting the window, so that the caller, for whom it is going away,
// can dispose of it. A call from a window other than the one held is ignored.
void ProjectDocument::forgetFindWindow(FindWindow* window)
{
    if (window && findWindow_.get() == window)
        static_cast<void>(findWindow_.release());
}

void ProjectDocument::forgetModelBrowser(ProjectDocumentWindow* window)
{
    if (window && modelBrowser_.get() == window)
        static_cast<void>(modelBrowser_.release());
}

void ProjectDocument::showFindWindow()
{
    if (FindWindow* window = findWindow()) {
        if (window->isMinimised())
            window->restore();
        // A hidden window is refreshed before it appears, as its contents may be out of date; one
        // already on screen is just raised.
        if (!window->isShown()) {
            window->refresh(0);
            window->show();
        }
        window->toTop();
        return;
    }
    findWindow_ = std::make_unique<FindWindow>(*this, true);
}

void ProjectDocument::showModelBrowser()
{
    // The slot can hold another kind of document window. The cast then gives null, as it does for
    // an empty slot, and a new browser takes its place.
    if (auto* browser = dynamic_cast<ModelBrowserWindow*>(modelBrowser())) {
        browser->show();
        browser->toTop();
        return;
    }
    setModelBrowser(std::make_unique<ModelBrowserWindow>(*this));
}

// The result is 1 even for a null name, which is otherwise ignored.
long ProjectDocument::goToItemNamed(KitString* name)
{
    if (name)
        goToItem(name->chars());
    return 1;
}

// Searches through the find window, making one if needed, since the search lives there. One hit is
// opened at once, several go to a chooser, and none leads to a question whose yes brings up the
// find window with the name filled in.
void ProjectDocument::goToItem(const char* name)
{
    if (!findWindow())
        findWindow_ = std::make_unique<FindWindow>(*this, false);
    std::vector<ModuleUnit*> hits;
    findWindow()->findItems(name, true, FindScope::everything, hits);
    KitWindow* over = activeWindow();
    if (hits.size() == 1) {
        openItem(*hits.front());
        return;
    }
    if (hits.size() > 1) {
        GoToItemChooser chooser(over, *this, hits);
        chooser.execute();
        return;
    }
    QueryBox box(over, MessageBoxStyle::yesNo | MessageBoxStyle::defaultYes, StringCatalog::kitText(noItemQuestionText));
    box.setHelpId(noItemQuestionHelp);
    if (box.execute() != resultYes)
        return;
    // The question ran modally: the window may have been closed meanwhile.
    if (!findWindow())
        findWindow_ = std::make_unique<FindWindow>(*this, true);
    FindWindow* window = findWindow();
    if (window->isMinimised())
        window->restore();
    window->show();
    window->toTop();
    window->setSearchText(KitString(name));
}

// Items that belong to a class open that class's window; the others open their module's file in
// the editor. Members and code items without an owner class open nothing.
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
        // A data type that belongs to a class member leads to that class; one standing on its own
        // falls back to the module's file.
        ClassMember* member = item ? item->ownerMember() : nullptr;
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

// Removes from the list each class nested, at whatever depth, in another class of the list. With
// A, B and C listed, B nested in A and C in B, the walk from A detaches B and C and leaves A.
void ProjectDocument::keepOutermostClasses(ItemList& classes)
{
    // The walk runs over a copy because entries are detached from the list on the way.
    std::vector<ModelClass*> copy;
    for (ItemListIter it(classes); it.valid();)
        copy.push_back(static_cast<ModelClass*>(it.advance()));
    for (ModelClass* outer : copy) {
        // Already detached by an earlier walk, which has also covered the classes nested in it.
        if (!classes.find(outer))
            continue;
        // Breadth first; a class met twice (a damaged file's cycle) is not walked again.
        std::deque<ModelClass*> queue{outer};
        // Starting with the outer class in the set keeps a cycle such as A, B, A from detaching A
        // itself.
        std::unordered_set<ModelClass*> met{outer};
        while (!queue.empty()) {
            ModelClass* holder = queue.front();
            queue.pop_front();
            for (ItemListIter it(holder->members()); it.valid();) {
                auto* member = static_cast<ClassMember*>(it.advance());
                ModelClass* nested = member->typeCode() == MemberTypeCode::nestedClass ? member->nestedClass() : nullptr;
                if (!nested || !met.insert(nested).second)
                    continue;
                // A successful find makes the entry current, and detachCurrent relies on that; no
                // other list call may come between them.
                if (classes.find(nested))
                    classes.detachCurrent();
                // Queued even when it is not in the list, since a listed class may be nested
                // deeper inside it.
                queue.push_back(nested);
            }
        }
    }
}

void ProjectDocument::showTypedefList(KitWindow* owner)
{
    TypedefListDialog dialog(owner, *this);
    dialog.execute();
}

}  // namespace modelyard
