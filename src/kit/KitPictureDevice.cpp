/*
 * Draws an SVG picture in memory and puts it in its file at the end. The constructor opens one
 * painter over the generator and keeps it for the device's whole life, so drawing calls share its
 * state. finish() ends that painter, then passes the collected bytes to a KitFileReplacer; the
 * destructor calls it too.
 */
#include "kit/KitPictureDevice.h"

#include "kit/KitFileReplacer.h"
#include "kit/KitPaintTarget.h"
#include "kit/KitQtConvert.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>

#include <optional>

namespace modelyard {

// Order matters: the buffer points at bytes, the generator at the buffer and the painter at the
// generator, so destruction in reverse order never leaves one using a dead one.
struct KitPictureDevice::Target : KitPaintTarget {
    KitFileEntry path;
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QSvgGenerator generator;
    std::optional<QPainter> painter;
    // Empty until finish() has run, then its result.
    std::optional<bool> written;

    QPainter* beginPaint() override { return painter ? &*painter : nullptr; }
    void endPaint(const QRect&) override {}
    QSize pixelSize() const override { return generator.size(); }
    using KitPaintTarget::painterBegun;
};

KitPictureDevice::KitPictureDevice(const KitFileEntry& path, Size16 pixelSize, const KitString& title)
    : target_(std::make_unique<Target>())
{
    target_->path = path;
    QSize size = kitqt::toQSize(pixelSize);
    target_->generator.setOutputDevice(&target_->buffer);
    target_->generator.setSize(size);
    target_->generator.setViewBox(QRect(QPoint(0, 0), size));
    target_->generator.setTitle(kitqt::toQString(title));
    target_->painter.emplace(&target_->generator);
    target_->painterBegun();
    setPaintTarget(target_.get());
}

KitPictureDevice::~KitPictureDevice()
{
    finish();
    setPaintTarget(nullptr);
}

bool KitPictureDevice::finish()
{
    if (target_->written)
        return *target_->written;
    // Ending the painter completes the SVG text; bytes read earlier would lack its end.
    target_->painter.reset();
    KitFileReplacer replacer(target_->path);
    target_->written = replacer.isOpen() &&
                       replacer.write(target_->bytes.constData(), static_cast<std::size_t>(target_->bytes.size())) &&
                       replacer.commit();
    return *target_->written;
}

}  // namespace modelyard
