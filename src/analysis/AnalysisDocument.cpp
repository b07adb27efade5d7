#include "analysis/AnalysisDocument.h"

#include <cstring>

namespace modelyard {
namespace {

bool marksNotGenerated = false;

}  // namespace

void AnalysisFileList::addAtHead(const char* path)
{
    entries_.push_front(DynString::fromChars(path));
    ++counts_[entries_.front().chars()];
}

bool AnalysisFileList::contains(const char* path) const
{
    return path && counts_.find(path) != counts_.end();
}

void AnalysisFileList::clear()
{
    entries_.clear();
    counts_.clear();
}

void AnalysisFileList::erase(Entry entry)
{
    const auto count = counts_.find(entry->chars());
    if (count != counts_.end() && --count->second == 0)
        counts_.erase(count);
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
