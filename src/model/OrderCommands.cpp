/*
 * Each command wraps a list in an ItemOrderSource, with a function for an item's text and one for
 * sorting, and hands it to the dialog, which rearranges that list in place. A command learns of a
 * change by comparing the item pointers from before and after, and only then marks the class or
 * document. Members and class links are ordered directly in the model's own lists, while modules
 * go through a temporary list because some are left out.
 */
#include "model/OrderCommands.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/ItemList.h"
#include "kit/KitApplication.h"
#include "ui/ItemOrderPicker.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/ItemWindows.h"
#include "model/MemberOrder.h"
#include "model/MemberTexts.h"
#include "model/ModelClass.h"

#include <cstring>
#include <memory>
#include <vector>

namespace modelyard {
namespace {

std::vector<ObjectBase*> itemsOf(ItemList& list)
{
    std::vector<ObjectBase*> items;
    for (ItemListIter it(list); it.valid();)
        items.push_back(it.advance());
    return items;
}

// Runs the dialog; true when it ended with OK and the order is another.
bool runOrderDialog(KitWindow* parent, ItemOrderSource& source, std::uint16_t& result)
{
    std::vector<ObjectBase*> before = itemsOf(*source.items);
    result = itemWindows().runItemOrderDialog(parent, source);
    // Pointers are compared by position, so OK after moving an item away and back counts as no
    // change.
    return result == 1 && itemsOf(*source.items) != before;
}

DynString memberText(ObjectBase* item)
{
    auto* member = static_cast<ClassMember*>(item);
    DocumentBase* document = member->document();
    if (!document)
        return member->nameRef();
    // The label is allocated for the caller; without one, as without a document to supply view
    // settings, the plain name is shown.
    std::unique_ptr<DynString> label(memberDisplayLabel(*member, document->viewSettings()));
    return label ? *label : member->nameRef();
}

// The settings pointer is dereferenced unchecked, so this may only be installed together with
// settings, as orderClassMembers does.
std::int32_t compareMembers(ObjectBase* a, ObjectBase* b, void* settings)
{
    return compareMembersByView(static_cast<ClassMember*>(a), static_cast<ClassMember*>(b),
                                *static_cast<const ViewSettings*>(settings));
}

// The linked class's name; the name as read for a link whose class is unknown.
DynString refText(ObjectBase* item)
{
    auto* ref = static_cast<BaseClassRef*>(item);
    return ref->targetClass() ? ref->targetClass()->qualifiedName() : ref->nameText();
}

std::int32_t compareTexts(const DynString& a, const DynString& b)
{
    // Byte order, not dictionary order: Zeta sorts before alpha.
    return std::strcmp(a.chars(), b.chars());
}

std::int32_t compareRefs(ObjectBase* a, ObjectBase* b, void*)
{
    return compareTexts(refText(a), refText(b));
}

DynString moduleText(ObjectBase* item)
{
    return static_cast<SourceModule*>(item)->displayLabel();
}

std::int32_t compareModules(ObjectBase* a, ObjectBase* b, void*)
{
    return compareTexts(moduleText(a), moduleText(b));
}

std::uint16_t orderRefs(ModelClass& modelClass, ItemList& refs)
{
    ItemOrderSource source{&refs, &refText, &compareRefs, nullptr};
    KitApplication* application = KitApplication::instance();
    std::uint16_t result = 0;
    if (runOrderDialog(application ? application->mainWindow() : nullptr, source, result))
        modelClass.changed(true);
    return result;
}

}  // namespace

std::uint16_t orderClassMembers(KitWindow* window, ModelClass& modelClass)
{
    DocumentBase* document = modelClass.document();
    ItemOrderSource source{&modelClass.members(), &memberText, document ? &compareMembers : nullptr,
                           document ? &document->viewSettings() : nullptr};
    std::uint16_t result = 0;
    if (runOrderDialog(window, source, result))
        modelClass.changed(true);
    return result;
}

std::uint16_t orderBaseClasses(ModelClass& modelClass)
{
    return orderRefs(modelClass, modelClass.baseRefs());
}

std::uint16_t orderDerivedClasses(ModelClass& modelClass)
{
    return orderRefs(modelClass, modelClass.derivedRefs());
}

std::uint16_t orderSourceModules(KitWindow* parent, DocumentBase& document)
{
    ItemList& modules = document.modules();
    std::vector<ObjectBase*> hidden;
    // The shown modules, borrowed from the document's list for the run.
    ItemList shown;
    for (ObjectBase* item : itemsOf(modules)) {
        auto* module = static_cast<SourceModule*>(item);
        if (module->isExcludedFromGeneration() || module->isDefaultModule())
            hidden.push_back(item);
        else
            shown.append(item);
    }
    ItemOrderSource source{&shown, &moduleText, &compareModules, nullptr};
    std::uint16_t result = 0;
    bool changed = runOrderDialog(parent, source, result);
    if (changed) {
        // The list is emptied without deleting the modules and then refilled: from X, B, Y, A with
        // X and Y hidden, sorting the shown ones gives X, Y, A, B. Without a change the hidden
        // modules keep their places among the others.
        modules.detachAll();
        for (ObjectBase* item : hidden)
            modules.append(item);
        for (ObjectBase* item : itemsOf(shown))
            modules.append(item);
        document.setModified(true);
    }
    // The document still owns these modules, so the borrowed list lets go of them on both paths
    // before it goes out of scope.
    shown.detachAll();
    return result;
}

}  // namespace modelyard
