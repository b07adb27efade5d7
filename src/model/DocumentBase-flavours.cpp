// The flavours of a document with their predefined typedefs, and the option commands.
#include "model/DocumentBase.h"

#include "foundation/StringCatalog.h"
#include "model/ModelClass.h"
#include "model/TypedefItem.h"

#include <cstring>

namespace modelyard {
namespace {

// One predefined typedef: the string id of its definition, its short fixed name and
// whether its element type goes in brackets after the definition.
struct PredefinedTypedef {
    std::uint32_t textId;
    const char* name;
    std::uint8_t container;
};

// The ids must run on without gaps in ascending order, because predefined() turns the fallback id
// into an index by subtraction. Names repeat ("lst" and "vec" twice), so a name alone does not
// identify an entry.
constexpr PredefinedTypedef predefinedTypedefs[] = {
    {11111, "lst", 1}, {11112, "set", 1}, {11113, "vec", 1}, {11114, "vec", 0}, {11115, "txt", 0},
    {11116, "tim", 0}, {11117, "var", 0}, {11118, "byt", 0}, {11119, "arr", 1}, {11120, "lst", 1},
    {11121, "map", 1},
};

// Stands in when a flavour goes off and neither A nor B is left; it is removed when one of them
// comes on alone.
constexpr std::uint32_t fallbackTypedef = 11114;
constexpr std::uint32_t flavourATypedefs[] = {11111, 11112, 11113};
constexpr std::uint32_t flavourBTypedefs[] = {11115, 11116, 11117, 11118, 11119, 11120, 11121};

// An id outside the table yields the fallback's row: 11114 - 11111 = 3, the fourth entry.
const PredefinedTypedef& predefined(std::uint32_t textId)
{
    for (const PredefinedTypedef& entry : predefinedTypedefs) {
        if (entry.textId == textId)
            return entry;
    }
    return predefinedTypedefs[fallbackTypedef - predefinedTypedefs[0].textId];
}

// The option word 2 has no meaning outside flavour A.
void clearOptionWordTwo(ItemList& classes)
{
    for (ItemListIter it(classes); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (modelClass->optionWord() == 2)
            modelClass->setOptionWord(1);
    }
}

// One flag for the whole program, not one for each document; it starts switched on.
bool remembersLayout = true;

}  // namespace

// Both texts must match, which tells apart predefined typedefs of the same name and passes over
// one whose definition was edited.
TypedefItem* DocumentBase::findPredefinedTypedef(const char* name, const char* definition)
{
    for (ItemListIter it(typedefs_); it.valid();) {
        auto* item = static_cast<TypedefItem*>(it.advance());
        if (std::strcmp(item->name().chars(), name) == 0 && std::strcmp(item->definition().chars(), definition) == 0)
            return item;
    }
    return nullptr;
}

// Does nothing when the same name and definition are already in the list, so repeated calls make
// no duplicates.
void DocumentBase::addPredefinedTypedef(std::uint32_t textId)
{
    const PredefinedTypedef& entry = predefined(textId);
    const DynString definition = StringCatalog::text(textId);
    if (!findPredefinedTypedef(entry.name, definition.chars()))
        typedefs_.append(new TypedefItem(this, entry.name, definition.chars(), entry.container, 0, nullptr));
}

// A typedef the user deleted or renamed is not found, and nothing happens.
void DocumentBase::removePredefinedTypedef(std::uint32_t textId)
{
    const DynString definition = StringCatalog::text(textId);
    if (TypedefItem* item = findPredefinedTypedef(predefined(textId).name, definition.chars()))
        typedefs_.deleteItem(item);
}

// Appends without looking for an existing one. The callers come here only when a flavour that was
// on goes off while the other is off.
void DocumentBase::appendFallbackTypedef()
{
    const PredefinedTypedef& entry = predefined(fallbackTypedef);
    typedefs_.append(new TypedefItem(this, entry.name, StringCatalog::text(fallbackTypedef).chars(), entry.container,
                                     0, nullptr));
}

void DocumentBase::translateMultiplicitiesForA()
{
    for (ItemListIter it(classes_); it.valid();)
        static_cast<ModelClass*>(it.advance())->convertMultiplicitiesBack();
}

void DocumentBase::translateMultiplicitiesForB()
{
    for (ItemListIter it(classes_); it.valid();)
        static_cast<ModelClass*>(it.advance())->convertMultiplicitiesForward();
}

// Flavour B stays as it is: the commands switch it off themselves.
void DocumentBase::setFlavourA(bool on)
{
    // Switching to the present state changes nothing, so typedefs the user deleted in the meantime
    // stay deleted.
    if (on == isFlavourA())
        return;
    if (!on) {
        for (std::uint32_t id : flavourATypedefs)
            removePredefinedTypedef(id);
        // With B on, its own typedefs are in the list and no fallback is needed.
        if (!flavourB_)
            appendFallbackTypedef();
    }
    flavourA_ = on ? 1 : 0;
    if (!on)
        return;
    // B may still be on here, its flag not yet cleared. Its typedefs go now; when
    // setFlavourB(false) follows, it finds none of them left, and as A's flag is already set it
    // appends no fallback.
    if (flavourB_) {
        translateMultiplicitiesForA();
        for (std::uint32_t id : flavourBTypedefs)
            removePredefinedTypedef(id);
    } else {
        removePredefinedTypedef(fallbackTypedef);
    }
    for (std::uint32_t id : flavourATypedefs)
        addPredefinedTypedef(id);
}

// Unlike flavour A, switching B on again re-adds its missing typedefs.
void DocumentBase::setFlavourB(bool on)
{
    // Tests the old flag, so switching off a flavour that is already off does not append a second
    // fallback.
    if (!on && flavourB_) {
        for (std::uint32_t id : flavourBTypedefs)
            removePredefinedTypedef(id);
        if (!flavourA_)
            appendFallbackTypedef();
    }
    flavourB_ = on ? 1 : 0;
    if (!on)
        return;
    // The change from A to B: option words and multiplicities are converted while A's flag is
    // still set, and A's three typedefs are removed. A later setFlavourA(false) then sees B's flag
    // and appends no fallback.
    if (flavourA_) {
        clearOptionWordTwo(classes_);
        translateMultiplicitiesForB();
        removePredefinedTypedef(11112);
        removePredefinedTypedef(11113);
        removePredefinedTypedef(11111);
    } else {
        removePredefinedTypedef(fallbackTypedef);
    }
    for (std::uint32_t id : flavourBTypedefs)
        addPredefinedTypedef(id);
}

// Flavour C has no typedefs of its own and excludes A and B, although switching those on does not
// clear its flag.
void DocumentBase::setFlavourC(bool on)
{
    if (on) {
        // If both are on, A goes first without a fallback, since B is still on; then B goes and
        // appends it, so the fallback is added once.
        if (flavourA_)
            setFlavourA(false);
        if (flavourB_)
            setFlavourB(false);
        // Needed here because setFlavourA(false) leaves the option words alone.
        clearOptionWordTwo(classes_);
        stampMemberTime();
    }
    flavourC_ = on ? 1 : 0;
}

// Options 784 and 763 may be on together, but each excludes 8612. Switching one off does not bring
// back what it had cleared.
void DocumentBase::toggleOption784()
{
    if (option784_) {
        option784_ = 0;
        return;
    }
    option784_ = 1;
    option8612_ = 0;
}

void DocumentBase::toggleOption763()
{
    if (option763_) {
        option763_ = 0;
        return;
    }
    option763_ = 1;
    option8612_ = 0;
}

// The other side of that exclusion: switching this one on clears both others.
void DocumentBase::toggleOption8612()
{
    if (option8612_) {
        option8612_ = 0;
        return;
    }
    option8612_ = 1;
    option784_ = 0;
    option763_ = 0;
}

bool remembersWindowLayout()
{
    return remembersLayout;
}

void setRemembersWindowLayout(bool flag)
{
    remembersLayout = flag;
}

}  // namespace modelyard
