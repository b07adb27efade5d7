#include "kit/KitBitmap.h"

#include "kit/KitFileReplacer.h"
#include "kit/KitQtConvert.h"
#include "kit/KitResourceModule.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace modelyard {

struct KitBitmap::Impl {
    QImage image;
};

namespace kitqt {

KitBitmap toKitBitmap(const QImage& image)
{
    if (image.isNull())
        return KitBitmap();
    return KitBitmap(std::make_shared<const KitBitmap::Impl>(KitBitmap::Impl{image}));
}

const QImage& toQImage(const KitBitmap& bitmap)
{
    static const QImage none;
    return bitmap.impl() ? bitmap.impl()->image : none;
}

bool writePngFile(const QImage& image, const KitFileEntry& path)
{
    if (image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    KitFileReplacer replacer(path);
    return replacer.isOpen() && replacer.write(bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
           replacer.commit();
}

}  // namespace kitqt

namespace {

KitBitmap fromBytes(const std::string& bytes)
{
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
    return kitqt::toKitBitmap(image);
}

}  // namespace

KitBitmap::KitBitmap() = default;
KitBitmap::KitBitmap(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
KitBitmap::~KitBitmap() = default;
KitBitmap::KitBitmap(const KitBitmap&) = default;
KitBitmap& KitBitmap::operator=(const KitBitmap&) = default;

KitBitmap::KitBitmap(ResId id)
    : KitBitmap(fromBytes(KitResourceModule::defaultModule().loadResource(KitResourceKind::image, id)))
{
}

KitBitmap KitBitmap::fromFile(const KitFileEntry& path)
{
    QImage image(QString::fromStdString(path.nativePath()), "PNG");
    return kitqt::toKitBitmap(image);
}

bool KitBitmap::isNull() const
{
    return !impl_;
}

Size16 KitBitmap::size() const
{
    return impl_ ? kitqt::fromQSize(impl_->image.size()) : Size16();
}

bool KitBitmap::writePng(const KitFileEntry& path) const
{
    return kitqt::writePngFile(kitqt::toQImage(*this), path);
}

}  // namespace modelyard
