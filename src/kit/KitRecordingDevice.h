#pragma once
// KitRecordingDevice: an output device that keeps one text line per call,
// so that tests can check what was drawn without pixels.

#include "kit/KitOutputDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace modelyard {

// Coordinates are recorded as the caller gave them (logical); measuring works
// as on any device, with the same fonts. Lines look like
//   pen colour=0 width=0 style=1
//   rect 0,0,99,49 round=0,0
//   text 4,4 "Name"
class KitRecordingDevice : public KitOutputDevice {
public:
    explicit KitRecordingDevice(Size16 pixelSize = Size16(640, 480));
    ~KitRecordingDevice() override;

    const std::vector<std::string>& records() const;
    // One record per line, each ended by '\n'.
    std::string dump() const;
    void clear();

private:
    struct Target;
    std::unique_ptr<Target> target_;
};

}  // namespace modelyard
