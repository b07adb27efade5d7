#pragma once
// KitImageDevice: an output device that draws into an image in memory.

#include "kit/KitOutputDevice.h"

#include <memory>

namespace modelyard {

// Starts white. The drawing can be taken as a bitmap or written as a PNG.
class KitImageDevice : public KitOutputDevice {
public:
    explicit KitImageDevice(Size16 pixelSize);
    ~KitImageDevice() override;

    KitBitmap bitmap() const;
    bool writePng(const KitFileEntry& path) const;

private:
    struct Target;
    std::unique_ptr<Target> target_;
};

}  // namespace modelyard
