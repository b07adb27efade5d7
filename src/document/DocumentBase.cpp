/*
 * Keeps the lists of a document's modules, classes, views, typedefs and data types, and answers
 * lookups by name on them. Modules and classes are found through two sorted indexes, the other
 * kinds by walking a list in order. Lists and indexes are filled by separate calls: addModule and
 * addItem append, while indexModule and indexClass make an item findable, and removal is split the
 * same way. findTypeByName and classifyTypeText build on findClass, so they recognise a class only
 * while it is in the index. The notices are virtual functions with empty bodies for derived layers
 * to override.
 */
#include "document/DocumentBase.h"

#include "analysis/SourceScanner.h"
#include "app/TimeClock.h"
#include "codegen/SourceModule.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitProfile.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "model/TypedefItem.h"
#include "model/ViewDefinition.h"

#include <algorithm>
#include <cstring>

namespace modelyard {
namespace {

constexpr std::uint32_t textCountKey = 11077;
constexpr std::uint32_t textFallbackTypedefDefinition = 11114;
constexpr std::uint32_t textNamedTypeSection = 11129;
constexpr std::uint32_t textClassKind = 11123;
constexpr std::uint32_t textInterfaceKind = 11216;

// The settings file beside the program that the document reads its named types from.
const char* const secondProfileName = "modelyard.ini";
const char* const namedTypeKeyPrefix = "Type";
const char* const fallbackTypedefName = "vec";

// The highest member type code; the code of a named type stands for a member's type.
constexpr std::int32_t highestTypeCode = MemberTypeCode::count - 1;
constexpr std::int32_t namedTypeCode = MemberTypeCode::namedTypeEntry;

// Code items are found by the first characters of their names only.
constexpr std::size_t codeItemKeyLength = 199;

// A class pointer: the class name, then this marker as the one token that follows
// (numbers aside); template brackets or any other token make it a named type.
const char* const classPointerMarker = "*";

// The index hands its values over as void pointers, so the cast back is valid only because
// indexModule inserts a SourceModule pointer and not one to a base class. The same holds for
// ModelClass in classNameKey.
const void* moduleNameKey(const void* module)
{
    return static_cast<const SourceModule*>(module)->name().chars();
}

const void* classNameKey(const void* modelClass)
{
    return static_cast<const ModelClass*>(modelClass)->fullName().chars();
}

// Byte order, so names differing in case are different keys. The indexes sort by it and
// removeIndexEntry uses it to see where a run of equal keys ends.
int compareNames(const void* a, const void* b)
{
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

// Removes the node of this value only: other values may share its key.
void removeIndexEntry(SortedIndex& index, SortedIndex::KeyOf keyOf, const void* value)
{
    // The key is read from the value as it is now, so an item must be unindexed before it is
    // renamed. After a rename the search would run under the new name and leave the old node
    // behind.
    const void* key = keyOf(value);
    for (SortedIndexNode* node = index.findFirstNode(key); node; node = index.nextNode(node)) {
        if (node->value() == value) {
            index.removeNode(node);
            return;
        }
        // Equal keys lie side by side in the sorted index, so the first different key ends the
        // search. With nodes A, A, B, a value named A that is not indexed is given up at B.
        if (compareNames(keyOf(node->value()), key) != 0)
            return;
    }
}

bool sameText(const DynString& text, const char* other)
{
    return std::strcmp(text.chars(), other ? other : "") == 0;
}

// The first item of the list whose text, as the accessor gives it, equals the name.
template <class Item, class Text>
Item* findByText(ItemList& list, const char* name, Text text)
{
    // The first match in list order wins when several items share a name. A null name counts as
    // empty text and so matches an item whose own text is empty.
    for (ItemListIter it(list); it.valid();) {
        auto* item = static_cast<Item*>(it.advance());
        if (sameText(text(*item), name))
            return item;
    }
    return nullptr;
}

}  // namespace

// Both times start equal: classChangeTime_ is declared before memberChangeTime_, so it is already
// set when the second one copies it.
DocumentBase::DocumentBase() : classChangeTime_(currentTime()), memberChangeTime_(classChangeTime_)
{
    // The key and compare functions have to be in place before the first insert, because the index
    // orders its nodes by them.
    moduleIndex_.setKeyOf(moduleNameKey);
    moduleIndex_.setCompare(compareNames);
    classIndex_.setKeyOf(classNameKey);
    classIndex_.setCompare(compareNames);
    classKinds_.append(new NamedValue(1, StringCatalog::text(textClassKind).chars(), 0));
    classKinds_.append(new NamedValue(1, StringCatalog::text(textInterfaceKind).chars(), 1));
    readNamedTypes();
    typedefs_.append(new TypedefItem(this, fallbackTypedefName,
                                     StringCatalog::text(textFallbackTypedefDefinition).chars(), 0, 0, nullptr));
}

DocumentBase::~DocumentBase()
{
    // The flag comes first so that items deleted below can already see isClosing().
    markClosing();
    // The nodes get their keys from the modules and classes, so both indexes are emptied while
    // those objects still exist. An unindex call made after this finds no node and does nothing.
    moduleIndex_.removeAll();
    classIndex_.removeAll();
    // If a derived destructor has already called this, the three lists are empty and the call does
    // no further work.
    deleteModelItems();
    // The list does not own its units, so they are only taken off it.
    units_.detachAll();
    typedefs_.deleteAll();
    // Modules go after the classes and typedefs that can refer to them. A forgetModule call made
    // during this step walks two empty lists.
    modules_.deleteAll();
}

// Entries are "name:code" under the keys Type0, Type1, ...; an entry without ':', or
// whose code is no type a named type can stand for, makes none.
void DocumentBase::readNamedTypes()
{
    // Without an application object there is no data folder to look in, and the document simply
    // has no named types.
    KitApplication* application = KitApplication::instance();
    if (!application)
        return;
    KitProfile profile(application->dataFile(KitString(secondProfileName)));
    profile.selectSection(StringCatalog::kitText(textNamedTypeSection));
    // The stated count is capped by the number of keys in the section, so an overlarge number
    // cannot make the loop run far past the entries. A count of zero or less reads nothing.
    const std::int32_t count =
        std::min<std::int32_t>(profile.readKey(StringCatalog::kitText(textCountKey)).toInt32(), profile.keyCount());
    for (std::int32_t n = 0; n < count; ++n) {
        KitString key(namedTypeKeyPrefix);
        key.append(KitString::fromNumber(n));
        const KitString value = profile.readKey(key);
        const std::uint16_t colon = value.find(':');
        if (colon == KitString::npos)
            continue;
        // For "word:5" the colon is at 4, so the code is read from position 5 and the name is the
        // first four characters.
        const std::int32_t code = value.substring(colon + 1).toInt32();
        // A code outside the member type range is refused, and so is the named type code itself,
        // since an entry would then stand for another named type instead of a concrete one. A
        // refused entry is skipped and the loop goes on with the next number.
        if (code < 0 || code > highestTypeCode || code == namedTypeCode)
            continue;
        namedTypes_.append(new NamedTypeEntry(value.substring(0, colon).chars(), code));
    }
}

void DocumentBase::deleteModelItems()
{
    classes_.deleteAll();
    dataTypes_.deleteAll();
    views_.deleteAll();
}

// Takes the three flags as given, without making one exclude another.
void DocumentBase::assignFlavours(bool a, bool b, bool c)
{
    flavourA_ = a ? 1 : 0;
    flavourB_ = b ? 1 : 0;
    flavourC_ = c ? 1 : 0;
}

bool DocumentBase::containsClass(const ModelClass* modelClass)
{
    return classes_.find(modelClass);
}

NamedValue* DocumentBase::firstItem()
{
    return static_cast<NamedValue*>(classKinds_.at(1));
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
    removeIndexEntry(moduleIndex_, moduleNameKey, module);
}

void DocumentBase::indexClass(ModelClass* modelClass)
{
    classIndex_.insert(modelClass);
}

void DocumentBase::unindexClass(ModelClass* modelClass)
{
    removeIndexEntry(classIndex_, classNameKey, modelClass);
}

// Only appends: the class is not indexed and no notice is sent here, so findClass does not see it
// until indexClass is called.
void DocumentBase::addItem(ModelClass* modelClass)
{
    classes_.append(modelClass);
}

void DocumentBase::addModule(SourceModule* module)
{
    modules_.append(module);
    // Sent after the append, so a layer that answers the notice by walking modules() already finds
    // the new one.
    notifyModuleChanged(module, false);
}

void DocumentBase::removeModule(SourceModule* module)
{
    // find() makes the module the list's current entry, which detachCurrent then takes off, so
    // nothing may move the list between the two calls. The module is not deleted, and its index
    // node stays until unindexModule.
    if (modules_.find(module))
        modules_.detachCurrent();
}

// Clears pointers only; the module list and the index are handled by removeModule and
// unindexModule. A class that loses its second module is marked as modified, the others stay
// untouched.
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
    for (ItemListIter it(classes_); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (modelClass->secondModule(false) == module) {
            modelClass->forgetSecondModule();
            modelClass->touchModified();
        }
    }
}

// The module is made once and kept. If forgetModule clears the pointer, the next call makes a new
// one.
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

ModelClass* DocumentBase::findClass(const char* fullName) const
{
    return static_cast<ModelClass*>(classIndex_.find(fullName ? fullName : ""));
}

ClassCodeItem* DocumentBase::findClassCodeItem(const char* name)
{
    for (ItemListIter classes(classes_); classes.valid();) {
        auto* modelClass = static_cast<ModelClass*>(classes.advance());
        for (ItemListIter items(modelClass->codeItems()); items.valid();) {
            auto* item = static_cast<ClassCodeItem*>(items.advance());
            // Two longer names that agree in their first 199 characters count as equal here.
            // Shorter names must agree completely, because the comparison includes the end of the
            // text.
            if (std::strncmp(item->name().chars(), name ? name : "", codeItemKeyLength) == 0)
                return item;
        }
    }
    return nullptr;
}

NamedValue* DocumentBase::findNamedValue(const char* name)
{
    return findByText<NamedValue>(classKinds_, name, [](const NamedValue& kind) -> const DynString& { return kind.name(); });
}

ViewDefinition* DocumentBase::findViewByName(const char* name)
{
    return findByText<ViewDefinition>(views_, name,
                                      [](const ViewDefinition& view) -> const DynString& { return view.nameRef(); });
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
    DynString memberName;
    // Once the part before the last separator is a known class, its answer is final, even when it
    // is none. Otherwise the whole text, separator included, is compared with the free data types.
    if (ModelClass* modelClass = splitQualifiedName(name, memberName)) {
        ClassMember* member = modelClass->findMember(memberName.chars(), MemberTypeCode::dataType);
        return member ? member->typeItem() : nullptr;
    }
    return findByText<DataTypeItem>(dataTypes_, name,
                                    [](const DataTypeItem& item) -> const DynString& { return item.nameRef(); });
}

ModelClass* DocumentBase::splitQualifiedName(const char* text, DynString& name) const
{
    const char* safe = text ? text : "";
    const char* last = nullptr;
    // Moves on by one character at a time, so the last separator is found even where colons
    // overlap. In "A::B::c" the last one is at 4, which gives the class name "A::B" and the name
    // "c".
    for (const char* at = std::strstr(safe, scopeSeparator); at; at = std::strstr(at + 1, scopeSeparator))
        last = at;
    if (!last) {
        name.assignChars(safe);
        return nullptr;
    }
    name.assignChars(last + std::strlen(scopeSeparator));
    DynString classPart = DynString::fromChars(safe);
    // Cuts the copy at the separator; the caller's text is left as it was.
    classPart.charAt(std::int32_t(last - safe)) = '\0';
    return findClass(classPart.chars());
}

// The order of the tests decides: a built-in name wins over a class of the same name, and a class
// over a named type. "Foo* &" loses the '&' and the blank before it, and "Foo*" is then a class
// pointer if Foo is indexed.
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
    // The first star must also be the last character, so "Foo**" skips the token scan and can only
    // match a named type entry or end as a plain named type.
    if (star && star[1] == '\0') {
        SourceScanner scanner(text.chars());
        DynString token;
        scanSignificantToken(token, scanner);
        if (findClass(token.chars())) {
            for (;;) {
                const ScanTokenCode code = scanSignificantToken(token, scanner);
                if (code == ScanTokenCode::end || std::strcmp(token.chars(), classPointerMarker) == 0)
                    return MemberTypeCode::classType;
                // A further token, such as the opening bracket in "Foo<int>*", ends the scan with
                // namedType at once, without looking at the named type entries.
                if (code != ScanTokenCode::number)
                    return MemberTypeCode::namedType;
            }
        }
    }
    return findNamedType(text.chars()) ? MemberTypeCode::namedTypeEntry : MemberTypeCode::namedType;
}

// While this class's own constructor or destructor runs, a call to one of these virtual functions
// ends in the empty body here, because the derived layers are not built yet or are already gone.
void DocumentBase::itemChanged(int, ObjectBase*) {}

void DocumentBase::refreshViews(int, ModelClass*, ObjectBase*) {}

void DocumentBase::updateAllViews(ObjectBase*, bool) {}

void DocumentBase::notifyModuleChanged(SourceModule*, bool) {}

void DocumentBase::notifyUnitChanged(ModuleUnit*, SourceModule*, bool) {}

void DocumentBase::notifyMemberViews(ModelClass*, ClassMember*, bool) {}

void DocumentBase::notifyClassChange(ModelClass*, bool) {}

void DocumentBase::memberChanged(ModelClass*, ClassMember*) {}

void DocumentBase::memberRemoved(ModelClass*, ClassMember*) {}

void DocumentBase::forgetClass(ModelClass*) {}

}  // namespace modelyard
