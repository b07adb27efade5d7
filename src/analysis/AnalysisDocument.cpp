/*
 * Keeps a list of texts together with a count per distinct text, so that membership is a hash
 * lookup, not a walk of the list. The map's keys are views into the list's own entries, so both
 * must change together.
 */
#include "analysis/AnalysisDocument.h"

#include <algorithm>
#include <cstring>

namespace modelyard {
namespace {

// One flag for all documents; it holds its value until the setter is called again.
bool marksNotGenerated = false;

std::string_view textOf(const DynString& entry)
{
    return std::string_view(entry.chars(), entry.length());
}

}  // namespace

void AnalysisFileList::addAtHead(const char* path)
{
    entries_.push_front(DynString::fromChars(path));
    // A repeated text only raises the count; the key stays a view of the earlier entry.
    ++counts_[textOf(entries_.front())];
}

bool AnalysisFileList::contains(const char* path) const
{
    // The null test comes first because a string_view cannot be built from null.
    return path && counts_.find(path) != counts_.end();
}

void AnalysisFileList::clear()
{
    entries_.clear();
    counts_.clear();
}

void AnalysisFileList::erase(Entry entry)
{
    const std::string_view text = textOf(*entry);
    const auto count = counts_.find(text);
    // The count drops in this test, so the next branch sees it lowered: two equal entries leave 1.
    if (count != counts_.end() && --count->second == 0) {
        counts_.erase(count);
    } else if (count != counts_.end() && count->first.data() == entry->chars()) {
        // The key is the text of the entry that goes: another entry of the text keeps it.
        const std::int32_t left = count->second;
        counts_.erase(count);
        // The leaving entry is still listed, so it is skipped by address; a count of at least 1
        // means another is found.
        const auto other = std::find_if(entries_.begin(), entries_.end(), [&](const DynString& candidate) {
            return &candidate != &*entry && textOf(candidate) == text;
        });
        counts_.emplace(textOf(*other), left);
    }
    // Last, because the text compared above lies in this entry.
    entries_.erase(entry);
}

AnalysisDocument::~AnalysisDocument()
{
    analysisListA().detachAll();
}

bool AnalysisDocument::analysingLibraryClasses()
{
    return marksNotGenerated;
}

void AnalysisDocument::setAnalysingLibraryClasses(bool flag)
{
    marksNotGenerated = flag;
}

}  // namespace modelyard
