#pragma once
// How the document asks the user which files an analysis run reads: the collection
// dialog of the dialogs layer, which the application installs when it is made.
// Without it nobody is asked, as if the user had cancelled.

#include "foundation/DynString.h"

#include <vector>

namespace modelyard {

class KitWindow;
class ProjectDocument;

// Runs over the owner, starting with the preset paths (none: empty), and fills the
// files; true after OK.
using SourceFileQuestion = bool (*)(KitWindow* owner, std::vector<DynString>& files, ProjectDocument& document,
                                    const std::vector<DynString>* preset);

bool askSourceFiles(KitWindow* owner, std::vector<DynString>& files, ProjectDocument& document,
                    const std::vector<DynString>* preset);
// Installs the question (none restores the plain one) and returns the previous one.
SourceFileQuestion setSourceFileQuestion(SourceFileQuestion question);

}  // namespace modelyard
