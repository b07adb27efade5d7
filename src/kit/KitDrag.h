#pragma once
// KitDrag: drag and drop of transfer data between windows.

#include "kit/KitModalRunner.h"
#include "kit/KitPointer.h"
#include "kit/KitTransferData.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitWindow;

// A drag runs modally inside the handler that starts it: start() returns when
// the data is dropped or the drag is given up, with the result:
//   none    nothing was dropped, or the target did not take the data;
//   moved   the target's drop handler answered true for a move;
//   copied  it answered true for a copy (or another action).
// Only an answer of true reports moved, so a source deletes what it dragged
// only when it arrived. While a modal runner is installed, it receives the
// drag and drops it with dropOn() where the user would.
//
// Drops from other programs reach the same handlers with the formats the Kit
// reads from them; program-only formats are never read from another process.
class KitDrag final : public KitModal {
public:
    enum Result : std::uint16_t { none = 0, moved = 1, copied = 2 };
    // The allowed actions, a mask.
    static constexpr std::uint16_t moveAction = 1;
    static constexpr std::uint16_t copyAction = 2;
    static constexpr std::uint16_t linkAction = 4;
    static constexpr std::uint16_t everyAction = 15;

    KitModalKind modalKind() const override { return KitModalKind::drag; }

    // The data the next drag carries: cleared, then filled by the source.
    static void clearData();
    static bool putData(std::uint32_t format, const char* bytes, std::uint32_t size);
    static KitTransferData& data();

    // Starts a drag of data() from a window with its pointers for a move and a
    // copy; data() is empty again afterwards.
    static std::uint16_t start(KitWindow& source, const KitPointer& movePointer, const KitPointer& copyPointer,
                               std::uint16_t allowedActions);

    // While a drop target's handler runs, the data offered; none otherwise.
    static const KitTransferData* dropData();

    KitWindow& source() const { return source_; }
    std::uint16_t allowedActions() const { return allowed_; }
    const KitPointer& movePointer() const { return movePointer_; }
    const KitPointer& copyPointer() const { return copyPointer_; }

    // For the modal runner: moves the data over a window to a point (the
    // window's pixels) and drops it there with an action (KitDropAction),
    // calling the window's query and drop handlers as a real drop does.
    // Answers the drag's result; none for a window that is no drop target
    // or an action that is not allowed.
    std::uint16_t dropOn(KitWindow& target, Point16 point, std::int32_t action);

private:
    KitDrag(KitWindow& source, const KitPointer& movePointer, const KitPointer& copyPointer, std::uint16_t allowed)
        : source_(source), movePointer_(movePointer), copyPointer_(copyPointer), allowed_(allowed)
    {
    }

    KitWindow& source_;
    KitPointer movePointer_;
    KitPointer copyPointer_;
    std::uint16_t allowed_;
};

}  // namespace modelyard
