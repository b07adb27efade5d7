#pragma once
// KitBitmap: an image of pixels, from the program's resources, a file, or a
// copy of a window area.

#include "kit/KitFileEntry.h"
#include "kit/Rect16.h"
#include "kit/ResId.h"

#include <memory>

namespace modelyard {

// Images do not change once made, so copies share their pixels. A bitmap that
// could not be made is null and has size (0, 0); drawing it draws nothing.
class KitBitmap {
public:
    struct Impl;

    KitBitmap();
    // The image resource of that number: resources/images/<id>.png, else the
    // drawing resources/images/<id>.svg at the size it names.
    explicit KitBitmap(ResId id);
    // The image resource drawn at the size in pixels: a drawing is drawn afresh
    // at that size, so it stays sharp at any scale; a picture is scaled smoothly.
    KitBitmap(ResId id, Size16 size);
    // The desktop's icon of that freedesktop name (e.g. "document-open") at the
    // size, when the desktop's icon theme has one; else the image resource.
    static KitBitmap themed(const char* iconName, ResId fallback, Size16 size);
    // The platform's icon of a message's kind at the size: the desktop theme's, or
    // the window style's own.
    enum class MessageIcon : std::uint8_t { information, warning, question, error };
    static KitBitmap messageIcon(MessageIcon kind, Size16 size);
    // A PNG file.
    static KitBitmap fromFile(const KitFileEntry& path);
    explicit KitBitmap(std::shared_ptr<const Impl> impl);
    ~KitBitmap();
    KitBitmap(const KitBitmap&);
    KitBitmap& operator=(const KitBitmap&);

    bool isNull() const;
    // In pixels.
    Size16 size() const;
    // Writes a PNG through a temporary file beside the target; false when the
    // bitmap is null or the file cannot be written.
    bool writePng(const KitFileEntry& path) const;

    const Impl* impl() const { return impl_.get(); }

private:
    std::shared_ptr<const Impl> impl_;
};

}  // namespace modelyard
