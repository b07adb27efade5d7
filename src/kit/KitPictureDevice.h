#pragma once
// KitPictureDevice: an output device that writes what is drawn as a picture
// file (SVG).

#include "kit/KitFileEntry.h"
#include "kit/KitOutputDevice.h"

#include <memory>

namespace modelyard {

// The picture has the given size in pixels and a title. Nothing reaches the
// file until finish(), which writes it through a temporary file beside it, so
// an existing picture is never left half written.
class KitPictureDevice : public KitOutputDevice {
public:
    KitPictureDevice(const KitFileEntry& path, Size16 pixelSize, const KitString& title = KitString());
    // Finishes when finish() was not called.
    ~KitPictureDevice() override;

    // Ends the drawing and writes the file; false when it cannot be written.
    // Later calls return the first result and draw nothing more.
    bool finish();

private:
    struct Target;
    std::unique_ptr<Target> target_;
};

}  // namespace modelyard
