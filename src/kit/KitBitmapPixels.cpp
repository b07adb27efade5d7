/*
 * Reads single pixels and compares whole bitmaps by their colours.
 */
#include "kit/KitBitmapPixels.h"

#include "kit/KitQtConvert.h"

#include <QImage>

namespace modelyard {

std::uint32_t kitPixelRgb(const KitBitmap& bitmap, std::int16_t x, std::int16_t y)
{
    const QImage& image = kitqt::toQImage(bitmap);
    // Outside the image, or for a null bitmap, the answer is 0, the same as for black.
    if (!image.valid(x, y))
        return 0;
    return image.pixel(x, y) & 0xFFFFFFu;
}

bool kitSamePixels(const KitBitmap& a, const KitBitmap& b)
{
    // One common format without alpha lets differently stored images compare equal.
    QImage left = kitqt::toQImage(a).convertToFormat(QImage::Format_RGB32);
    QImage right = kitqt::toQImage(b).convertToFormat(QImage::Format_RGB32);
    return left.size() == right.size() && left == right;
}

}  // namespace modelyard
