/*
 * Loads a pointer's image and hot spot from a resource; without an image the default arrow style
 * stays.
 */
#include "kit/KitPointer.h"

#include "kit/KitQtConvert.h"

#include <QImage>
#include <QStringList>

namespace modelyard {

KitPointer::KitPointer(ResId id) : bitmap_(id)
{
    const QImage& image = kitqt::toQImage(bitmap_);
    if (image.isNull())
        return;
    style_ = KitPointer::image;
    resource_ = id.id();
    QStringList parts = image.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
    bool xRead = false, yRead = false;
    int x = parts.value(0).toInt(&xRead);
    int y = parts.value(1).toInt(&yRead);
    // A missing part reads as an empty text and fails toInt(), so "5" alone on a 32 by 32 image
    // gives 16,16.
    if (!xRead || !yRead || x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        x = image.width() / 2;
        y = image.height() / 2;
    }
    hotSpot_ = Point16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

}  // namespace modelyard
