#include "foundation/SharedText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace modelyard {

namespace {

using EntryTable = std::unordered_map<std::string_view, SharedText::Entry*>;

// Never freed: holders with static storage may outlive any other static.
EntryTable& entries()
{
    static EntryTable* table = new EntryTable;
    return *table;
}

// Most texts are asked for many times in a row (every item of a file by its one
// author; every new item by the user's name and then the group's): the last two
// found are tried before the table, the latest first.
struct RecentEntries {
    SharedText::Entry* latest = nullptr;
    SharedText::Entry* before = nullptr;

    SharedText::Entry* find(std::string_view text) const
    {
        for (SharedText::Entry* entry : {latest, before}) {
            if (entry && entry->holds(text))
                return entry;
        }
        return nullptr;
    }
    void note(SharedText::Entry* entry)
    {
        if (entry != latest) {
            before = latest;
            latest = entry;
        }
    }
    void forget(const SharedText::Entry* entry)
    {
        if (latest == entry)
            latest = nullptr;
        if (before == entry)
            before = nullptr;
    }
};

RecentEntries& recent()
{
    static RecentEntries entries;
    return entries;
}

}  // namespace

SharedText::SharedText(std::string_view text)
{
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    if (text.empty())
        return;
    RecentEntries& last = recent();
    entry_ = last.find(text);
    if (!entry_) {
        EntryTable& table = entries();
        auto found = table.find(text);
        if (found != table.end()) {
            entry_ = found->second;
        } else {
            const auto length = static_cast<std::uint32_t>(text.size());
            entry_ = new Entry{DynString::fromBytes(text.data(), length), length};
            table.emplace(std::string_view(entry_->text.chars(), length), entry_);
        }
    }
    last.note(entry_);
    ++entry_->holders;
}

SharedText::SharedText(const SharedText& other) noexcept : entry_(other.entry_)
{
    if (entry_)
        ++entry_->holders;
}

SharedText::SharedText(SharedText&& other) noexcept : entry_(other.entry_)
{
    other.entry_ = nullptr;
}

SharedText& SharedText::operator=(const SharedText& other) noexcept
{
    // Taken first: a text assigned to itself keeps its text.
    Entry* entry = other.entry_;
    if (entry)
        ++entry->holders;
    // Most assignments fill a text that has none yet: the names of an item read from a file.
    if (entry_)
        release();
    entry_ = entry;
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept
{
    if (this != &other) {
        release();
        entry_ = other.entry_;
        other.entry_ = nullptr;
    }
    return *this;
}

const DynString& SharedText::text() const
{
    static const DynString empty;
    return entry_ ? entry_->text : empty;
}

std::string_view SharedText::view() const
{
    return entry_ ? std::string_view(entry_->text.chars(), entry_->length) : std::string_view("", 0);
}

bool SharedText::equals(std::string_view other) const
{
    return entry_ ? entry_->holds(other) : other.empty();
}

void SharedText::forget(Entry* entry) noexcept
{
    recent().forget(entry);
    entries().erase(std::string_view(entry->text.chars()));
    delete entry;
}

}  // namespace modelyard
