#include "foundation/NameIndex.h"

#include <cstring>

namespace modelyard {

namespace {

int compareNames(const void* a, const void* b)
{
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

}  // namespace

NameIndex::NameIndex(NameOf nameOf) : nameOf_(nameOf)
{
    tree_.setKeyOf(nameOf);
    tree_.setCompare(compareNames);
}

bool NameIndex::insert(void* value)
{
    if (tree_.insert(value) != 0)
        return false;
    Entry& entry = names_[nameOf(value)];
    if (entry.count++ == 0)
        entry.sole = value;
    return true;
}

bool NameIndex::remove(void* value)
{
    const char* name = nameOf(value);
    for (SortedIndexNode* node = tree_.findFirstNode(name); node; node = tree_.nextNode(node)) {
        if (node->value() != value) {
            if (std::strcmp(nameOf(node->value()), name) != 0)
                return false;
            continue;
        }
        tree_.removeNode(node);
        ++removals_;
        const auto entry = names_.find(std::string_view(name));
        if (--entry->second.count == 0)
            names_.erase(entry);
        else if (entry->second.count == 1)
            entry->second.sole = tree_.find(name);
        return true;
    }
    return false;
}

void NameIndex::removeAll()
{
    tree_.removeAll();
    names_.clear();
    ++removals_;
}

void* NameIndex::find(const char* name) const
{
    const auto entry = names_.find(std::string_view(name));
    if (entry == names_.end())
        return nullptr;
    return entry->second.count == 1 ? entry->second.sole : tree_.find(name);
}

std::int32_t NameIndex::countOf(const char* name) const
{
    const auto entry = names_.find(std::string_view(name));
    return entry == names_.end() ? 0 : entry->second.count;
}

}  // namespace modelyard
