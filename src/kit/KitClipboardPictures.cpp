// The clipboard's pictures: a bitmap as a PNG image and a drawing as SVG.

#include "kit/KitClipboard.h"
#include "kit/KitQtConvert.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace modelyard {
namespace {

constexpr const char* pngType = "image/png";
constexpr const char* svgType = "image/svg+xml";

// Copies by length, so the zero bytes in a PNG survive. No clipboard data and a missing type both
// give an empty string.
std::string clipboardBytes(const char* type)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(type))
        return std::string();
    const QByteArray bytes = mime->data(type);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

bool KitClipboard::putBitmap(const KitBitmap& bitmap)
{
    if (bitmap.isNull())
        return false;
    const QImage& image = kitqt::toQImage(bitmap);
    // The image is encoded before the clipboard is touched, so a failed save leaves the former
    // content in place.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    auto* mime = new QMimeData;
    // Offered twice: as a Qt image for programs that take pictures in other forms, and as the PNG
    // bytes that bitmapData() reads.
    mime->setImageData(image);
    mime->setData(pngType, png);
    // The clipboard takes ownership of the object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

bool KitClipboard::putPicture(const std::string& svg)
{
    if (svg.empty())
        return false;
    auto* mime = new QMimeData;
    // Stores just the text's bytes, without a closing zero, so pictureData() can give back the
    // same string.
    mime->setData(svgType, QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

std::string KitClipboard::bitmapData()
{
    return clipboardBytes(pngType);
}

std::string KitClipboard::pictureData()
{
    return clipboardBytes(svgType);
}

}  // namespace modelyard
