// The lookups by name, the type-text classifier and the small helpers of the lookups.
#include "model/DocumentBase.h"
#include "model/NameSuffix.h"

#include "foundation/SourceScanner.h"
#include "model/SourceModule.h"
#include "foundation/NamedCode.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "model/TypedefItem.h"
#include "model/ModuleUnit.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace modelyard {
namespace {

// Code items are found by the first characters of their keys only.
constexpr std::size_t codeItemKeyLength = 199;

// A class pointer: the class name, then this marker as the one token that follows
// (numbers aside); template brackets or any other token make it a named type.
const char* const classPointerMarker = "*";

bool sameText(const DynString& text, const char* other)
{
    return std::strcmp(text.chars(), other ? other : "") == 0;
}

// The first item of the list whose text, as the accessor gives it, equals the name.
// Generators ask this for every member: most texts differ in their first character,
// which is compared before the whole text.
template <class Item, class Text>
Item* findByText(ItemList& list, const char* name, Text text)
{
    const char* wanted = name ? name : "";
    for (ItemListIter it(list); it.valid();) {
        auto* item = static_cast<Item*>(it.advance());
        const char* own = text(*item).chars();
        if (own[0] == wanted[0] && std::strcmp(own, wanted) == 0)
            return item;
    }
    return nullptr;
}

// How many items of an index entry pass the test, counting to two at most, and
// the first of them.
template <class Item, class Test>
std::int32_t countPassing(const std::vector<Item*>& items, Test test, Item*& first)
{
    std::int32_t count = 0;
    first = nullptr;
    for (Item* item : items) {
        if (!test(item))
            continue;
        if (++count == 2)
            break;
        first = item;
    }
    return count;
}

template <class Fold>
std::int32_t firstDifferenceBy(const char* a, const char* b, Fold fold)
{
    for (std::int32_t i = 0;; ++i) {
        if (a[i] == '\0')
            return -1;
        if (fold(a[i]) != fold(b[i]))
            return i;
    }
}

}  // namespace

SourceModule* DocumentBase::findModule(const char* name) const
{
    return static_cast<SourceModule*>(moduleIndex_.find(name ? name : ""));
}

DynString DocumentBase::firstFreeModuleName(const char* name)
{
    // Most names are free (every module of a model file as it is read).
    const char* wanted = name ? name : "";
    if (!findModule(wanted))
        return DynString::fromChars(wanted);
    // Modules of one name come by the dozen (every types.h of a tree): a search goes
    // on from the name where the last one of the same base ended, while no module has
    // left the index, since every name before that is taken still.
    FreeNameHint& hint = freeNameHints_[wanted];
    DynString free = hint.removals == moduleIndex_.removals() && hint.last.length() != 0 ? hint.last
                                                                                      : DynString::fromChars(wanted);
    while (findModule(free.chars()))
        free = incrementNameSuffix(free);
    hint.removals = moduleIndex_.removals();
    hint.last = free;
    return free;
}

ModelClass* DocumentBase::findClass(const char* fullName) const
{
    if (!classIndexDropped_)
        return static_cast<ModelClass*>(classIndex_.find(fullName ? fullName : ""));
    // Registered classes only, as the index held them: a class with no name is none.
    const char* name = fullName ? fullName : "";
    // The walk moves the list's cursor only.
    for (ItemListIter it(const_cast<ItemList&>(classes_)); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (modelClass->fullName().length() != 0 && std::strcmp(modelClass->fullName().chars(), name) == 0)
            return modelClass;
    }
    return nullptr;
}

ClassCodeItem* DocumentBase::findClassCodeItem(const char* key)
{
    for (ItemListIter classes(classes_); classes.valid();) {
        auto* modelClass = static_cast<ModelClass*>(classes.advance());
        for (ItemListIter items(modelClass->codeItems()); items.valid();) {
            auto* item = static_cast<ClassCodeItem*>(items.advance());
            if (std::strncmp(item->name().chars(), key ? key : "", codeItemKeyLength) == 0)
                return item;
        }
    }
    return nullptr;
}

NamedValue* DocumentBase::findNamedValue(const char* name)
{
    return findByText<NamedValue>(namedKinds_, name, [](const NamedValue& kind) -> const DynString& { return kind.name(); });
}

ViewDefinition* DocumentBase::findViewByName(const char* name)
{
    return findByText<ViewDefinition>(views_, name,
                                      [](const ViewDefinition& view) -> const DynString& { return view.nameRef(); });
}

SourceModule* DocumentBase::findModuleByPath(const char* path)
{
    const char* key = path ? path : "";
    if (*key) {
        const auto entry = modulesByPath_.find(key);
        if (entry == modulesByPath_.end())
            return nullptr;
        SourceModule* first = nullptr;
        if (countPassing(entry->second, [](SourceModule* module) { return !module->isDefaultModule(); }, first) < 2)
            return first;
    }
    // Several modules share the path (or none has one): the first in module order.
    SourceModule* found = nullptr;
    forEachModule([&](SourceModule* module) -> long {
        if (!module->isDefaultModule() && std::strcmp(module->filePath().chars(), key) == 0) {
            found = module;
            return 1;
        }
        return 0;
    });
    return found;
}

TypedefItem* DocumentBase::findTypedef(const char* name)
{
    return findByText<TypedefItem>(typedefs_, name, [](const TypedefItem& item) -> const DynString& { return item.name(); });
}

TypedefItem* DocumentBase::findTypedefByDefinition(const char* definition)
{
    return findByText<TypedefItem>(typedefs_, definition,
                                   [](const TypedefItem& item) -> const DynString& { return item.definition(); });
}

NamedTypeEntry* DocumentBase::findNamedType(const char* name)
{
    return findByText<NamedTypeEntry>(namedTypes_, name,
                                      [](const NamedTypeEntry& entry) -> const DynString& { return entry.name(); });
}

DataTypeItem* DocumentBase::findTypeByName(const char* name)
{
    DynString memberName;
    if (ModelClass* modelClass = splitQualifiedName(name, memberName)) {
        ClassMember* member = modelClass->findMember(memberName.chars(), MemberTypeCode::dataType);
        return member ? member->typeItem() : nullptr;
    }
    if (name && *name) {
        const auto entry = dataTypesByName_.find(name);
        if (entry == dataTypesByName_.end())
            return nullptr;
        // The index holds the members' data types too: only the free ones count.
        DataTypeItem* first = nullptr;
        if (countPassing(entry->second, [this](DataTypeItem* item) { return dataTypes_.find(item); }, first) < 2)
            return first;
    }
    // Several free data types share the name (or it is empty): the first in the list.
    return findByText<DataTypeItem>(dataTypes_, name,
                                    [](const DataTypeItem& item) -> const DynString& { return item.nameRef(); });
}

ClassMember* DocumentBase::findQualifiedOperation(const char* qualifiedName)
{
    DynString name;
    ModelClass* modelClass = splitQualifiedName(qualifiedName, name);
    return modelClass ? modelClass->findMember(name.chars(), MemberTypeCode::operation) : nullptr;
}

ModelClass* DocumentBase::splitQualifiedName(const char* text, DynString& name) const
{
    const char* safe = text ? text : "";
    const char* last = nullptr;
    for (const char* at = std::strstr(safe, scopeSeparator); at; at = std::strstr(at + 1, scopeSeparator))
        last = at;
    if (!last) {
        name.assignChars(safe);
        return nullptr;
    }
    name.assignChars(last + std::strlen(scopeSeparator));
    DynString classPart = DynString::fromChars(safe);
    classPart.charAt(std::int32_t(last - safe)) = '\0';
    return findClass(classPart.chars());
}

std::int32_t DocumentBase::classifyTypeText(DynString& text, bool& isReference)
{
    trimBlanks(text.chars());
    isReference = false;
    const std::uint32_t length = text.length();
    if (length != 0 && text.chars()[length - 1] == '&') {
        isReference = true;
        text.charAt(std::int32_t(length - 1)) = '\0';
        trimBlanks(text.chars());
    }
    const std::int32_t builtIn = MemberTypeCode::codeOfTypeName(text.chars());
    if (builtIn >= 0)
        return builtIn;
    if (findClass(text.chars()))
        return MemberTypeCode::classType;
    const char* star = std::strchr(text.chars(), '*');
    if (star && star[1] == '\0') {
        SourceScanner scanner(text.chars());
        DynString token;
        scanSignificantToken(token, scanner);
        if (findClass(token.chars())) {
            for (;;) {
                const ScanTokenCode code = scanSignificantToken(token, scanner);
                if (code == ScanTokenCode::end || std::strcmp(token.chars(), classPointerMarker) == 0)
                    return MemberTypeCode::classType;
                if (code != ScanTokenCode::number)
                    return MemberTypeCode::namedType;
            }
        }
    }
    return findNamedType(text.chars()) ? MemberTypeCode::namedTypeEntry : MemberTypeCode::namedType;
}

bool moduleNamed(SourceModule* module, const char* name)
{
    return sameText(module->name(), name);
}

bool otherModuleWithPath(SourceModule* module, const SourceModule* other, const char* path)
{
    return module != other && sameText(module->filePath(), path);
}

// Compared from the last component upwards, as far as both paths reach.
bool moduleWithPathTail(SourceModule* module, const char* path)
{
    const char* own = module->filePath().chars();
    const char* given = path ? path : "";
    if (std::strcmp(own, given) == 0)
        return true;
    const auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    std::size_t a = std::strlen(own);
    std::size_t b = std::strlen(given);
    while (a > 0 && b > 0) {
        if (own[a - 1] != given[b - 1] && !(isSeparator(own[a - 1]) && isSeparator(given[b - 1])))
            return false;
        --a;
        --b;
    }
    // The shorter path must end at a component boundary of the longer one.
    return (a == 0 || isSeparator(own[a - 1])) && (b == 0 || isSeparator(given[b - 1]));
}

bool dataTypeNamed(DataTypeItem* dataType, const char* name)
{
    return sameText(dataType->nameRef(), name);
}

bool codeItemWithKey(ClassCodeItem* item, const char* key)
{
    return sameText(item->name(), key);
}

std::int32_t indexOfInt(std::int32_t key, const std::int32_t* values, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        if (values[i] == key)
            return i;
    }
    return -1;
}

long countItem(ObjectBase*, std::int32_t* counter)
{
    ++*counter;
    return 0;
}

long collectItem(ObjectBase* item, ObjectBase** array, std::int32_t* counter)
{
    array[(*counter)++] = item;
    return 0;
}

long latestModifiedTime(ModelItemBase* item, std::int32_t* latest)
{
    *latest = std::max(*latest, item->modified());
    return 0;
}

ModuleUnit* findItemOfKind(ModuleUnit* unit, ModuleUnitKind kind)
{
    return unit->kind() == kind ? unit : nullptr;
}

std::int32_t firstDifference(const char* a, const char* b)
{
    return firstDifferenceBy(a, b, [](char c) { return c; });
}

std::int32_t firstDifferenceNoCase(const char* a, const char* b)
{
    return firstDifferenceBy(a, b, [](char c) { return std::tolower(static_cast<unsigned char>(c)); });
}

}  // namespace modelyard
