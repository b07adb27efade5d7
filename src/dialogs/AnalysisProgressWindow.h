#pragma once
// AnalysisProgressWindow: what an analysis run has waiting, open and finished,
// the file it reads and its counter (layout 311).

#include "analysis/AnalysisProgress.h"
#include "dialogs/layouts/AnalysisProgressWindowLayout.h"

namespace modelyard {

class AnalysisDocument;

// Made by the run at its start, shown and painted at once, and deleted by the run
// at its end. The lists show file names without their folders, each name once.
// Cancel asks the document's run to stop; the window stays until the run ends.
class AnalysisProgressWindow : public AnalysisProgressWindowLayout, public AnalysisProgress {
public:
    AnalysisProgressWindow(KitWindow* parent, AnalysisDocument& document);

    void addWaiting(const char* path) override;
    void addOpened(const char* path) override;
    // Out of the waiting and open lists, into the finished one.
    void markFinished(const char* path) override;
    // Empty for an empty path.
    void setCurrentFile(const char* path) override;
    void setCount(int count) override;
    void setStatus(const char* text) override;

private:
    long onCancel(KitWindow*);

    AnalysisDocument& document_;
};

}  // namespace modelyard
