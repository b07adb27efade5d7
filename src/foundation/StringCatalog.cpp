#include "foundation/StringCatalog.h"

#include "foundation/UserNotice.h"
#include "kit/KitContainer.h"
#include "kit/KitResourceModule.h"

#include <vector>

namespace modelyard {
namespace {

// A map keeps its values in place, so a cached text can be handed out by reference.
KitContainer<std::uint32_t, DynString>& cache()
{
    static KitContainer<std::uint32_t, DynString> texts;
    return texts;
}

// The texts seen so far by id, for view(): generators ask for the same few texts for
// every member they write, and a slot is found at once where the map is searched.
// An empty slot has no data.
constexpr std::uint32_t viewSlots = 0x10000;
std::vector<std::string_view>& views()
{
    static std::vector<std::string_view> slots;
    return slots;
}

// The fixed lead-in of the notice, one per module.
const char* noticePrefix(int module)
{
    static const char* const prefixes[] = {
        "The first string table holds no text with the id ",
        "The second string table holds no text with the id ",
        "The third string table holds no text with the id ",
    };
    return prefixes[module];
}

DynString load(std::uint32_t id)
{
    KitResourceModule& module = KitResourceModule::forStringId(id);
    KitResourceModule& previous = KitResourceModule::setCurrent(module);
    DynString text;
    if (id <= 0xFFFF && module.holdsString(static_cast<std::uint16_t>(id))) {
        text = DynString::fromKitString(module.loadString(ResId(static_cast<std::uint16_t>(id))));
    } else {
        KitString notice = kitConcat(noticePrefix(module.index()), KitString::fromNumber(static_cast<std::int32_t>(id)));
        showUserNotice(UserNoticeKind::notice, notice, id < KitResourceModule::secondModuleStart ? StringCatalog::helpMissingTextLow
                                                                         : StringCatalog::helpMissingText);
    }
    KitResourceModule::setCurrent(previous);
    return text;
}

}  // namespace

const DynString& StringCatalog::cached(std::uint32_t id)
{
    if (const DynString* found = cache().find(id))
        return *found;
    cache().insert(id, load(id));
    return *cache().find(id);
}

DynString StringCatalog::text(std::uint32_t id)
{
    return cached(id);
}

std::string_view StringCatalog::view(std::uint32_t id)
{
    std::vector<std::string_view>& slots = views();
    if (id < slots.size() && slots[id].data())
        return slots[id];
    const DynString& text = cached(id);
    const std::string_view found(text.chars(), text.length());
    if (id < viewSlots) {
        if (id >= slots.size())
            slots.resize(id + 1);
        slots[id] = found;
    }
    return found;
}

KitString StringCatalog::kitText(std::uint32_t id)
{
    return cached(id).toKitString();
}

void StringCatalog::freeAll()
{
    views().clear();
    cache().clear();
}

}  // namespace modelyard
