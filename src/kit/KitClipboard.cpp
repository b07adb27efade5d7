/*
 * Reads and writes the system clipboard through KitTransferData values. Queries take a fresh copy
 * from content(), so no state is kept between calls; puts go through putFormat(), which reads,
 * adds and writes back.
 */
#include "kit/KitClipboard.h"

#include "kit/KitQtConvert.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace modelyard {
namespace {

QClipboard* clipboard()
{
    return QGuiApplication::clipboard();
}

void putFormat(std::uint32_t format, std::string bytes)
{
    // setMimeData() replaces the whole offer, so the present formats are read first: text put
    // before a private format stays beside it.
    KitTransferData offer = KitClipboard::content();
    offer.put(format, std::move(bytes));
    clipboard()->setMimeData(kitqt::toQMimeData(offer));
}

}  // namespace

void KitClipboard::clear()
{
    clipboard()->clear();
}

void KitClipboard::putText(const KitString& text)
{
    putFormat(KitTransferFormat::text, std::string(text.chars(), text.length()));
}

bool KitClipboard::holdsText()
{
    return holdsFormat(KitTransferFormat::text);
}

KitString KitClipboard::text()
{
    return content().text();
}

std::uint32_t KitClipboard::textSize()
{
    return dataSize(KitTransferFormat::text);
}

bool KitClipboard::putData(std::uint32_t format, const char* bytes, std::uint32_t size)
{
    // Null bytes with size 0 are a valid empty entry; null with size 4 is refused.
    if (!KitTransferFormats::isKnown(format) || (!bytes && size != 0))
        return false;
    putFormat(format, std::string(bytes ? bytes : "", size));
    return true;
}

bool KitClipboard::holdsFormat(std::uint32_t format)
{
    return content().holds(format);
}

std::uint32_t KitClipboard::dataSize(std::uint32_t format)
{
    return content().size(format);
}

std::string KitClipboard::data(std::uint32_t format)
{
    // Held in a local because find() points into it; a missing format and an empty one both give
    // "".
    const KitTransferData offer = content();
    const std::string* bytes = offer.find(format);
    return bytes ? *bytes : std::string();
}

KitTransferData KitClipboard::content()
{
    return kitqt::fromQMimeData(clipboard()->mimeData());
}

}  // namespace modelyard
