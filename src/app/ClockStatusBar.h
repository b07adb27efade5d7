#pragma once
// ClockStatusBar: the main window's status bar with the document's name, the
// date and the time.

#include "kit/KitStatusBar.h"
#include "kit/KitTimer.h"

#include <cstdint>

namespace modelyard {

class KitProfile;

// Fields, after the message area: 1 the current document's short name, 2 the date,
// 3 the time. Whether the time shows seconds comes from the program profile
// (section 11176, key 11177, default 1); the clock ticks every 450 ms with
// seconds, every 29 s without. The fields follow currentTime(), so a frozen clock
// shows the frozen time.
class ClockStatusBar : public KitStatusBar {
public:
    static constexpr std::uint16_t nameField = 1;
    static constexpr std::uint16_t dateField = 2;
    static constexpr std::uint16_t timeField = 3;
    static constexpr std::uint32_t tickWithSeconds = 450;
    static constexpr std::uint32_t tickWithoutSeconds = 29000;
    // At most this many characters of the name show.
    static constexpr std::size_t nameLength = 8;

    ClockStatusBar(KitWindow* parent, KitProfile* profile);

    // The file name without folder, the part before its first '.', at most 8
    // characters; an empty name clears the field.
    void showDocumentName(const KitString& fileName);
    static KitString shortDocumentName(const KitString& fileName);

    bool withSeconds() const { return withSeconds_; }
    KitTimer& clockTimer() { return timer_; }
    // Fills the date and time fields from the clock.
    void updateClockFields();
    long onClockTimer(KitTimer* timer);

private:
    bool withSeconds_ = true;
    KitTimer timer_;
};

}  // namespace modelyard
