#include "model/NameTable.h"

#include <cstring>

namespace modelyard {
namespace {

struct TableEntry {
    const char* key;
    const char* defaultText;
};

// Entries 0, 3, 4, 9 and 10 are read by no generator.
constexpr TableEntry entries[NameTable::entryCount] = {
    {"unused0", ""},
    {"aliasWord", "typedef"},
    {"enumWord", "enum"},
    {"unused3", ""},
    {"unused4", ""},
    {"bodyOpen", "{"},
    {"bodyClose", "}"},
    {"membersOpen", "Members:"},
    {"membersClose", ""},
    {"unused9", ""},
    {"unused10", ""},
    {"abstractBody", "abstract"},
    {"publicSection", "public"},
    {"protectedSection", "protected"},
    {"privateSection", "private"},
    {"returnTypeProbe", "friend"},
    {"templateWord", "template"},
    {"operationQualifier", "inline"},
    {"operationSuffix", "const"},
};

}  // namespace

NameTable& NameTable::instance()
{
    static NameTable table;
    return table;
}

DynString NameTable::text(std::int32_t index) const
{
    if (index < 0 || index >= entryCount)
        return DynString();
    for (ItemListIter it(overrides_); it.valid();) {
        auto* entry = static_cast<NameOverride*>(it.advance());
        if (entry->entry() == index)
            return entry->text();
    }
    return DynString::fromChars(entries[index].defaultText);
}

std::int32_t NameTable::indexOf(const char* name)
{
    for (std::int32_t i = 0; i < entryCount; ++i) {
        if (std::strcmp(entries[i].key, name ? name : "") == 0)
            return i;
    }
    return 0;
}

}  // namespace modelyard
