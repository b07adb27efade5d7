#include "kit/KitImageDevice.h"

#include "kit/KitPaintTarget.h"
#include "kit/KitQtConvert.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace modelyard {

struct KitImageDevice::Target : KitPaintTarget {
    QImage image;
    std::optional<QPainter> painter;

    QPainter* beginPaint() override
    {
        painter.emplace(&image);
        return &*painter;
    }
    void endPaint(const QRect&) override { painter.reset(); }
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
}

KitBitmap KitImageDevice::bitmap() const
{
    return kitqt::toKitBitmap(target_->image);
}

bool KitImageDevice::writePng(const KitFileEntry& path) const
{
    return kitqt::writePngFile(target_->image, path);
}

}  // namespace modelyard
