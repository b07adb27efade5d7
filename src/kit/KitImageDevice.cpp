#include "kit/KitImageDevice.h"

#include "kit/KitPaintTarget.h"
#include "kit/KitQtConvert.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace modelyard {

// One painter draws from the first drawing call until the pixels are taken:
// a painter per call, with its setting up, was most of the cost of a drawing.
struct KitImageDevice::Target : KitPaintTarget {
    QImage image;
    std::optional<QPainter> painter;

    QPainter* beginPaint() override
    {
        if (!painter) {
            painter.emplace(&image);
            painterBegun();
        }
        return &*painter;
    }
    void endPaint(const QRect&) override {}
    // Before the image is shared: a painter would go on drawing into a copy.
    void finishDrawing() { painter.reset(); }
    QSize pixelSize() const override { return image.size(); }
    const QImage* pixels() const override { return &image; }
};

KitImageDevice::KitImageDevice(Size16 pixelSize) : target_(std::make_unique<Target>())
{
    target_->image = QImage(std::max<int>(1, pixelSize.getWidth()), std::max<int>(1, pixelSize.getHeight()),
                            QImage::Format_RGB32);
    target_->image.fill(Qt::white);
    setPaintTarget(target_.get());
}

KitImageDevice::~KitImageDevice()
{
    setPaintTarget(nullptr);
    target_->finishDrawing();
}

KitBitmap KitImageDevice::bitmap() const
{
    target_->finishDrawing();
    return kitqt::toKitBitmap(target_->image);
}

bool KitImageDevice::writePng(const KitFileEntry& path) const
{
    target_->finishDrawing();
    return kitqt::writePngFile(target_->image, path);
}

}  // namespace modelyard
