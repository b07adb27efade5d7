#include "document/DocumentBase.h"

#include "app/TimeClock.h"
#include "codegen/SourceModule.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitProfile.h"
#include "model/DataTypeItem.h"
#include "model/NamedTypeEntry.h"
#include "model/TypedefItem.h"

#include <algorithm>
#include <cstring>

namespace modelyard {
namespace {

constexpr std::uint32_t textCountKey = 11077;
constexpr std::uint32_t textFallbackTypedefDefinition = 11114;
constexpr std::uint32_t textNamedTypeSection = 11129;

// The settings file beside the program that the document reads its named types from.
const char* const secondProfileName = "modelyard.ini";
const char* const namedTypeKeyPrefix = "Type";
const char* const fallbackTypedefName = "vec";

// The highest member type code; the code of a named type stands for a member's type.
constexpr std::int32_t highestTypeCode = 25;
constexpr std::int32_t namedTypeCode = 18;

const void* moduleNameKey(const void* module)
{
    return static_cast<const SourceModule*>(module)->name().chars();
}

int compareModuleNames(const void* a, const void* b)
{
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

bool sameText(const DynString& text, const char* other)
{
    return std::strcmp(text.chars(), other ? other : "") == 0;
}

// The first item of the list whose text, as the accessor gives it, equals the name.
template <class Item, class Text>
Item* findByText(ItemList& list, const char* name, Text text)
{
    for (ItemListIter it(list); it.valid();) {
        auto* item = static_cast<Item*>(it.advance());
        if (sameText(text(*item), name))
            return item;
    }
    return nullptr;
}

}  // namespace

DocumentBase::DocumentBase() : classChangeTime_(currentTime()), memberChangeTime_(classChangeTime_)
{
    moduleIndex_.setKeyOf(moduleNameKey);
    moduleIndex_.setCompare(compareModuleNames);
    readNamedTypes();
    typedefs_.append(new TypedefItem(this, fallbackTypedefName,
                                     StringCatalog::text(textFallbackTypedefDefinition).chars(), 0, 0, nullptr));
}

DocumentBase::~DocumentBase()
{
    markClosing();
    moduleIndex_.removeAll();
    dataTypes_.deleteAll();
    units_.detachAll();
    typedefs_.deleteAll();
    modules_.deleteAll();
}

// Entries are "name:code" under the keys Type0, Type1, ...; an entry without ':', or
// whose code is no type a named type can stand for, makes none.
void DocumentBase::readNamedTypes()
{
    KitApplication* application = KitApplication::instance();
    if (!application)
        return;
    KitProfile profile(application->dataFile(KitString(secondProfileName)));
    profile.selectSection(StringCatalog::kitText(textNamedTypeSection));
    const std::int32_t count =
        std::min<std::int32_t>(profile.readKey(StringCatalog::kitText(textCountKey)).toInt32(), profile.keyCount());
    for (std::int32_t n = 0; n < count; ++n) {
        KitString key(namedTypeKeyPrefix);
        key.append(KitString::fromNumber(n));
        const KitString value = profile.readKey(key);
        const std::uint16_t colon = value.find(':');
        if (colon == KitString::npos)
            continue;
        const std::int32_t code = value.substring(colon + 1).toInt32();
        if (code < 0 || code > highestTypeCode || code == namedTypeCode)
            continue;
        namedTypes_.append(new NamedTypeEntry(value.substring(0, colon).chars(), code));
    }
}

void DocumentBase::stampClassTime()
{
    classChangeTime_ = currentTime();
}

void DocumentBase::stampMemberTime()
{
    memberChangeTime_ = currentTime();
}

void DocumentBase::indexModule(SourceModule* module)
{
    moduleIndex_.insert(module);
}

void DocumentBase::unindexModule(SourceModule* module)
{
    const char* name = module->name().chars();
    for (SortedIndexNode* node = moduleIndex_.findFirstNode(name); node; node = moduleIndex_.nextNode(node)) {
        if (node->value() == module) {
            moduleIndex_.removeNode(node);
            return;
        }
        if (!sameText(static_cast<SourceModule*>(node->value())->name(), name))
            return;
    }
}

void DocumentBase::addModule(SourceModule* module)
{
    modules_.append(module);
    notifyModuleChanged(module, false);
}

void DocumentBase::removeModule(SourceModule* module)
{
    if (modules_.find(module))
        modules_.detachCurrent();
}

void DocumentBase::forgetModule(SourceModule* module)
{
    if (selectedModule_ == module)
        selectedModule_ = nullptr;
    if (defaultModule_ == module)
        defaultModule_ = nullptr;
    for (ItemListIter it(typedefs_); it.valid();) {
        auto* typedefItem = static_cast<TypedefItem*>(it.advance());
        if (typedefItem->module() == module)
            typedefItem->setModule(nullptr);
    }
}

SourceModule* DocumentBase::ensureDefaultModule()
{
    if (!defaultModule_)
        defaultModule_ = SourceModule::makeDefault(*this);
    return defaultModule_;
}

SourceModule* DocumentBase::findModule(const char* name) const
{
    return static_cast<SourceModule*>(moduleIndex_.find(name ? name : ""));
}

TypedefItem* DocumentBase::findTypedef(const char* name)
{
    return findByText<TypedefItem>(typedefs_, name, [](const TypedefItem& item) -> const DynString& { return item.name(); });
}

NamedTypeEntry* DocumentBase::findNamedType(const char* name)
{
    return findByText<NamedTypeEntry>(namedTypes_, name,
                                      [](const NamedTypeEntry& entry) -> const DynString& { return entry.name(); });
}

DataTypeItem* DocumentBase::findTypeByName(const char* name)
{
    return findByText<DataTypeItem>(dataTypes_, name,
                                    [](const DataTypeItem& item) -> const DynString& { return item.nameRef(); });
}

void DocumentBase::itemChanged(int, ObjectBase*) {}

void DocumentBase::refreshViews(int, ModelClass*, ObjectBase*) {}

void DocumentBase::updateAllViews(ObjectBase*, bool) {}

void DocumentBase::notifyModuleChanged(SourceModule*, bool) {}

void DocumentBase::notifyUnitChanged(ModuleUnit*, SourceModule*, bool) {}

}  // namespace modelyard
