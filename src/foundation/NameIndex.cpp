#include "foundation/NameIndex.h"

#include <algorithm>
#include <string_view>

namespace modelyard {

void NameIndex::insert(void* value)
{
    hasLastFound_ = false;
    const char* name = nameOf(value);
    const auto found = names_.find(std::string_view(name));
    if (found == names_.end()) {
        names_.emplace(name, Entry{value, nullptr});
        return;
    }
    Entry& entry = found->second;
    if (!entry.others)
        entry.others = std::make_unique<std::vector<void*>>();
    entry.others->push_back(value);
}

bool NameIndex::remove(void* value)
{
    // An index emptied at once (a closing document) is not searched for each value.
    if (names_.empty())
        return false;
    hasLastFound_ = false;
    const auto found = names_.find(std::string_view(nameOf(value)));
    if (found == names_.end())
        return false;
    Entry& entry = found->second;
    std::vector<void*>* others = entry.others.get();
    if (entry.first != value) {
        if (!others)
            return false;
        const auto at = std::find(others->begin(), others->end(), value);
        if (at == others->end())
            return false;
        others->erase(at);
    } else if (others && !others->empty()) {
        entry.first = others->front();
        others->erase(others->begin());
    } else {
        names_.erase(found);
    }
    ++removals_;
    return true;
}

void NameIndex::removeAll()
{
    hasLastFound_ = false;
    names_.clear();
    ++removals_;
}

void* NameIndex::find(const char* name) const
{
    const std::string_view key(name);
    if (hasLastFound_ && lastFound_->first == key)
        return lastFound_->second.first;
    const auto found = names_.find(key);
    if (found == names_.end())
        return nullptr;
    lastFound_ = found;
    hasLastFound_ = true;
    return found->second.first;
}

std::int32_t NameIndex::countOf(const char* name) const
{
    const auto found = names_.find(std::string_view(name));
    if (found == names_.end())
        return 0;
    const std::vector<void*>* others = found->second.others.get();
    return 1 + (others ? std::int32_t(others->size()) : 0);
}

}  // namespace modelyard
