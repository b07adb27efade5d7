#pragma once
// What the program's parts below the application need of the output log, the
// window that tool runs and analysis runs write into: a page opened and held,
// cleared, lines appended, tools run into it, then let go. The application
// installs the log when it is made; before that (and in a program part run on
// its own) the plain log answers: nothing opened, nothing written.

#include "foundation/ServiceSlot.h"
#include "kit/KitString.h"

#include <string>
#include <vector>

namespace modelyard {

class ObjectBase;

class OutputLogService {
public:
    virtual ~OutputLogService() = default;

    // Shows the page of that title, the owner's from now on; until release the
    // user cannot close the log.
    virtual void open(ObjectBase*, const KitString&) {}
    // True while a caller holds the log open, not yet released.
    virtual bool isHeld() { return false; }
    // On the open log; false without one or without its window.
    virtual bool clear() { return false; }
    virtual bool appendLine(const KitString&) { return false; }
    // Logs the joined words and runs them, never through a shell; true for a
    // program that ran, whatever its exit status.
    virtual bool runTool(const std::vector<std::string>&) { return false; }
    // The user may close the log again.
    virtual void release() {}
};

// The installed log, or the plain one.
inline OutputLogService& outputLog()
{
    return ServiceSlot<OutputLogService>::get();
}
// Installs a log (none restores the plain one); the caller keeps it alive.
inline void installOutputLogService(OutputLogService* service)
{
    ServiceSlot<OutputLogService>::install(service);
}

}  // namespace modelyard
