#pragma once
// TraceWindow and traceLine: the diagnostic trace, shown in a window and kept in a log file.

#include "kit/KitFileEntry.h"
#include "kit/KitString.h"
#include "kit/KitTopWindow.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class ItemDataList;

// At most one exists. Made by the first trace, it sits in the bottom-right
// quarter of the screen and lists the traced lines, the newest selected; the log
// file is emptied when the window is made and gets every traced line after its
// time of day and a blank. Closing the
// window deletes it, so the next trace makes a new one and a new log.
class TraceWindow : public KitTopWindow {
public:
    static constexpr std::uint32_t titleText = 12901;

    explicit TraceWindow(std::uint32_t style = 0);
    ~TraceWindow() override;
    TraceWindow(const TraceWindow&) = delete;
    TraceWindow& operator=(const TraceWindow&) = delete;

    // The one trace window, or none.
    static TraceWindow* current();
    // The log: by default modelyard-trace.log in the configuration folder.
    static KitFileEntry traceFile();
    static void setTraceFile(const KitFileEntry& file);

    // Shown and written to the log; a log that cannot be opened loses the line
    // there only.
    void appendLine(const KitString& text);
    // The time of day in the locale's form, shown only.
    void appendTime();
    // Empties the list; the log is kept.
    void clear();

    ItemDataList& list() { return *list_; }

    bool close() override;
    void onResize() override;

private:
    std::unique_ptr<ItemDataList> list_;
};

// Traces a line, making the trace window first when there is none.
void traceLine(const KitString& text);

}  // namespace modelyard
