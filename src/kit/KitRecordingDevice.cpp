/*
 * Gives the base device a paint target without a painter, whose line list takes the place of
 * pixels; the device owns that target and must detach it before freeing it.
 */
#include "kit/KitRecordingDevice.h"

#include "kit/KitPaintTarget.h"
#include "kit/KitQtConvert.h"

#include <QSize>

namespace modelyard {

struct KitRecordingDevice::Target : KitPaintTarget {
    QSize size;
    std::vector<std::string> lines;

    QPainter* beginPaint() override { return nullptr; }
    void endPaint(const QRect&) override {}
    QSize pixelSize() const override { return size; }
    std::vector<std::string>* records() override { return &lines; }
};

KitRecordingDevice::KitRecordingDevice(Size16 pixelSize) : target_(std::make_unique<Target>())
{
    target_->size = kitqt::toQSize(pixelSize);
    setPaintTarget(target_.get());
}

KitRecordingDevice::~KitRecordingDevice()
{
    // target_ is freed before the base class destructor runs, so the base must let go of its
    // pointer first.
    setPaintTarget(nullptr);
}

const std::vector<std::string>& KitRecordingDevice::records() const
{
    return target_->lines;
}

std::string KitRecordingDevice::dump() const
{
    std::string result;
    for (const std::string& line : target_->lines)
        result += line + "\n";
    return result;
}

void KitRecordingDevice::clear()
{
    target_->lines.clear();
}

}  // namespace modelyard
