#pragma once
// What an analysis run needs of the window that shows its progress: the window
// itself is made above. The application installs its window maker when it is
// made; before that (and in the analysis run on its own) the plain answer opens
// none and the run shows its progress nowhere.

#include "foundation/ServiceSlot.h"

namespace modelyard {

class AnalysisDocument;
class AnalysisProgress;
class KitWindow;

class AnalysisProgressWindows {
public:
    virtual ~AnalysisProgressWindows() = default;

    // The window of the document's run over the parent (none: no parent), shown and
    // painted at once, on top and recorded as the modal dialog. Cancel in it asks the
    // document's run to stop.
    virtual AnalysisProgress* open(KitWindow*, AnalysisDocument&) { return nullptr; }
    // A window that open gave is no longer the modal dialog, and goes.
    virtual void close(AnalysisProgress*) {}
};

// The installed windows, or the plain ones.
inline AnalysisProgressWindows& analysisProgressWindows()
{
    return ServiceSlot<AnalysisProgressWindows>::get();
}
// Installs the windows (none restores the plain ones); the caller keeps them alive.
inline void installAnalysisProgressWindows(AnalysisProgressWindows* windows)
{
    ServiceSlot<AnalysisProgressWindows>::install(windows);
}

}  // namespace modelyard
