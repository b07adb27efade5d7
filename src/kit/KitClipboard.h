#pragma once
// KitClipboard: the system clipboard, with plain text and the registered
// transfer formats.

#include "kit/KitBitmap.h"
#include "kit/KitString.h"
#include "kit/KitTransferData.h"

#include <cstdint>
#include <string>

namespace modelyard {

// The clipboard holds one offer of data under several formats. clear()
// empties it; every put adds its format to the offer that is there (when the
// program made it) so that one copy can offer text beside the program's own
// formats. Data of another program is read as it is; program-only formats
// are read only from this process's offers (KitTransferFormats).
class KitClipboard {
public:
    static void clear();

    static void putText(const KitString& text);
    static bool holdsText();
    // "" when there is none; cut at the longest text.
    static KitString text();
    // The size in bytes of the plain text, 0 when there is none.
    static std::uint32_t textSize();

    // False when the format is neither text, the file list nor registered.
    static bool putData(std::uint32_t format, const char* bytes, std::uint32_t size);
    static bool holdsFormat(std::uint32_t format);
    // 0 when the clipboard does not hold the format.
    static std::uint32_t dataSize(std::uint32_t format);
    static std::string data(std::uint32_t format);

    // Everything on the clipboard that the program can read.
    static KitTransferData content();

    // A picture of pixels (offered as a PNG image) and a drawing (offered as an SVG
    // picture); each replaces what is on the clipboard. False for a null bitmap or
    // an empty drawing.
    static bool putBitmap(const KitBitmap& bitmap);
    static bool putPicture(const std::string& svg);
    // The PNG bytes and the SVG text on the clipboard; empty when there are none.
    static std::string bitmapData();
    static std::string pictureData();
};

}  // namespace modelyard
