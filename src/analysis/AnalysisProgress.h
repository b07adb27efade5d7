#pragma once
// What the source analysis tells the window that shows the progress of a run.

namespace modelyard {

// The analysis reports the files it waits for, opens and finishes, the file it is in
// and a count (the line reached, or the depth); the window decides how it shows them.
class AnalysisProgress {
public:
    virtual void addWaiting(const char* path) = 0;
    virtual void addOpened(const char* path) = 0;
    virtual void markFinished(const char* path) = 0;
    virtual void setCurrentFile(const char* path) = 0;
    virtual void setCount(int count) = 0;
    virtual void setStatus(const char* text) = 0;
    virtual ~AnalysisProgress() = default;
};

}  // namespace modelyard
