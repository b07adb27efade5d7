/*
 * Makes bitmaps from PNG resources, SVG drawings, theme and style icons and PNG files, and writes
 * them out as PNG. Each source yields a QImage that goes through toKitBitmap, so a failed load
 * travels on as a null bitmap instead of an error. The resource constructors differ in preference:
 * without a size a PNG resource comes before a drawing, with a size the drawing comes first.
 */
#include "kit/KitBitmap.h"

#include "kit/KitFileReplacer.h"
#include "kit/KitQtConvert.h"
#include "kit/KitResourceModule.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QStyle>
#include <QSvgRenderer>

namespace modelyard {

struct KitBitmap::Impl {
    QImage image;
};

namespace kitqt {

KitBitmap toKitBitmap(const QImage& image)
{
    // A null image gets no Impl at all, which is why isNull() needs to test only the pointer.
    if (image.isNull())
        return KitBitmap();
    return KitBitmap(std::make_shared<const KitBitmap::Impl>(KitBitmap::Impl{image}));
}

// The reference points into the bitmap's shared Impl, so it holds only while some copy of that
// bitmap lives; a null bitmap gives the static empty image instead.
const QImage& toQImage(const KitBitmap& bitmap)
{
    static const QImage none;
    return bitmap.impl() ? bitmap.impl()->image : none;
}

bool writePngFile(const QImage& image, const KitFileEntry& path)
{
    if (image.isNull())
        return false;
    // The PNG is encoded in memory first, so a failed encoding returns before the replacer for the
    // target is even made.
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

// A drawing of the resources at the size, or its own size when the size is empty;
// a null image when there is no such drawing or it cannot be drawn.
QImage drawnImage(ResId id, QSize size)
{
    QFile file(QStringLiteral(":/images/%1.svg").arg(id.id()));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QSvgRenderer renderer(file.readAll());
    if (!renderer.isValid())
        return QImage();
    // The first test falls back to the size the drawing names; the second catches a drawing that
    // names none.
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

KitBitmap fromResource(ResId id)
{
    const KitResourceModule& module = KitResourceModule::defaultModule();
    if (module.holdsResource(KitResourceKind::image, id))
        return fromBytes(module.loadResource(KitResourceKind::image, id));
    return kitqt::toKitBitmap(drawnImage(id, QSize()));
}

}  // namespace

KitBitmap::KitBitmap() = default;
KitBitmap::KitBitmap(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
KitBitmap::~KitBitmap() = default;
KitBitmap::KitBitmap(const KitBitmap&) = default;
KitBitmap& KitBitmap::operator=(const KitBitmap&) = default;

KitBitmap::KitBitmap(ResId id) : KitBitmap(fromResource(id)) {}

KitBitmap::KitBitmap(ResId id, Size16 size)
{
    QSize wanted = kitqt::toQSize(size);
    QImage image = drawnImage(id, wanted);
    if (image.isNull()) {
        // Held by value, since the temporary bitmap that owns the pixels is gone after this
        // statement.
        QImage picture = kitqt::toQImage(fromResource(id));
        if (!picture.isNull() && !wanted.isEmpty())
            image = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    *this = kitqt::toKitBitmap(image);
}

KitBitmap KitBitmap::themed(const char* iconName, ResId fallback, Size16 size)
{
    QIcon icon = QIcon::fromTheme(QString::fromUtf8(iconName));
    QSize wanted = kitqt::toQSize(size);
    if (!icon.isNull() && !wanted.isEmpty()) {
        QImage image = icon.pixmap(wanted).toImage();
        // An icon may deliver a smaller pixmap than asked: 16x16 for a wanted 24x24 is stretched
        // to exactly 24x24.
        if (!image.isNull())
            return kitqt::toKitBitmap(image.size() == wanted ? image : image.scaled(wanted, Qt::IgnoreAspectRatio,
                                                                                    Qt::SmoothTransformation));
    }
    return KitBitmap(fallback, size);
}

KitBitmap KitBitmap::messageIcon(MessageIcon kind, Size16 size)
{
    // Indexed by the value of MessageIcon, so the order must follow that enum.
    static constexpr QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                                                         QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxCritical};
    QSize wanted = kitqt::toQSize(size);
    QIcon icon = QApplication::style()->standardIcon(pixmaps[static_cast<std::size_t>(kind)]);
    QImage image = icon.pixmap(wanted).toImage();
    if (image.isNull())
        return KitBitmap();
    // Keeps the proportions, unlike themed(): a 32x32 icon wanted at 48x40 comes out as 40x40, so
    // the result can be smaller than the size asked for.
    return kitqt::toKitBitmap(image.size() == wanted ? image
                                                     : image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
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
