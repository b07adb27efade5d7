#include "analysis/AnalysisDocument.h"

#include <cstring>

namespace modelyard {
namespace {

bool marksNotGenerated = false;

}  // namespace

bool AnalysisFileList::contains(const char* path) const
{
    if (!path)
        return false;
    for (const DynString& entry : entries_) {
        if (std::strcmp(entry.chars(), path) == 0)
            return true;
    }
    return false;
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
