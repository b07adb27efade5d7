#pragma once
// How the document asks the user which files an analysis run reads: the collection
// dialog of the dialogs layer, which the application installs when it is made.
// Without it nobody is asked, as if the user had cancelled.

#include "foundation/DynString.h"
#include "foundation/ServiceSlot.h"

#include <vector>

namespace modelyard {

class KitWindow;
class ProjectDocument;

class SourceFileQuestion {
public:
    virtual ~SourceFileQuestion() = default;

    // Runs over the owner, starting with the preset paths (none: empty), and fills the
    // files; true after OK.
    virtual bool ask(KitWindow* /*owner*/, std::vector<DynString>& /*files*/, ProjectDocument&,
                     const std::vector<DynString>* /*preset*/)
    {
        return false;
    }
};

// The installed question, or the plain one.
inline SourceFileQuestion& sourceFileQuestion()
{
    return ServiceSlot<SourceFileQuestion>::get();
}
// Installs a question (none restores the plain one); the caller keeps it alive.
inline void installSourceFileQuestion(SourceFileQuestion* question)
{
    ServiceSlot<SourceFileQuestion>::install(question);
}

}  // namespace modelyard
