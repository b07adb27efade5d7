#pragma once
// CommandTarget: a window that takes commands when it is the active window.

#include <cstdint>

namespace modelyard {

// The command route offers every command first to the active window when it is
// a CommandTarget.
class CommandTarget {
public:
    // True when the window handled the command; the route then goes no further.
    virtual bool onCommand(std::uint16_t commandId) = 0;
    // Whether the window has work for the command (its menu item and tool button
    // are enabled for it).
    virtual bool knowsCommand(std::uint16_t commandId) const = 0;

protected:
    ~CommandTarget() = default;
};

}  // namespace modelyard
