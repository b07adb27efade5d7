/*
 * Lays text out word by word with a cursor of character position, x and y, drawing or only
 * measuring on the way. Each pass has scanTextWord() split off the next word, wraps if it does not
 * fit, draws it, then steps over the blanks or line break behind it. Measuring walks the same path
 * without the stop at the bottom, so its height covers the whole text.
 */
#include "ui/WrappedText.h"

#include "kit/KitOutputDevice.h"
#include "kit/KitString.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::int32_t tabStopChars = 8;

// For "ab  c" the word is 2 and consumed is 4, packed as 0x00020004. Each half has 16 bits, so a
// scan must not cover more than 65535 characters.
std::uint32_t packWord(std::int32_t word, std::int32_t consumed)
{
    return (static_cast<std::uint32_t>(word) << 16) | static_cast<std::uint32_t>(consumed & 0xFFFF);
}

bool isCrLf(const char* at, std::int32_t left)
{
    return left >= 2 && at[0] == '\r' && at[1] == '\n';
}

}  // namespace

std::uint32_t scanTextWord(const char* text, std::int32_t count)
{
    std::int32_t word = 0;
    while (word < count) {
        char c = text[word];
        if (c == ' ')
            break;
        // A tab at the very start gives 0 for both counts, so the caller has to step over it
        // itself or the scan would never advance.
        if (c == '\t')
            return packWord(word, word);
        if (isCrLf(text + word, count - word))
            return packWord(word, word + 2);
        ++word;
    }
    std::int32_t consumed = word;
    while (consumed < count && text[consumed] == ' ')
        ++consumed;
    return packWord(word, consumed);
}

std::int32_t drawWrappedText(KitOutputDevice& device, const char* text, std::int32_t length, const Rect16& rect,
                             std::uint32_t flags, const Rect16* clip, std::int32_t above)
{
    if (!text)
        return 0;
    std::size_t whole = length < 0 ? std::char_traits<char>::length(text) : static_cast<std::size_t>(length);
    // The device measures KitStrings, whose length is 16-bit.
    const KitString all(text, std::min<std::size_t>(whole, KitString::maxLength));
    const std::int32_t total = all.length();
    const std::int32_t width = rect.getRight() - rect.getLeft() + 1;
    const std::int32_t height = rect.getBottom() - rect.getTop() + 1 + std::max(above, 0);
    const std::int32_t top = std::int32_t(rect.getTop()) - std::max(above, 0);
    if (total == 0 || width <= 0 || height <= 0)
        return 0;

    const KitFontMetrics metrics = device.fontMetrics();
    const std::int32_t lineHeight = metrics.height + metrics.leading;
    const std::int32_t tabWidth = std::max(1, tabStopChars * metrics.averageWidth);
    const bool measureOnly = (flags & wrappedTextMeasureOnly) != 0;
    auto extent = [&](std::int32_t at, std::int32_t count) {
        return count <= 0 ? 0
                          : device.textSize(all, static_cast<std::uint16_t>(at), static_cast<std::uint16_t>(count))
                                .getWidth();
    };

    std::int32_t pos = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    while (pos < total) {
        std::uint32_t scanned = scanTextWord(all.chars() + pos, total - pos);
        std::int32_t word = static_cast<std::int32_t>(scanned >> 16);
        std::int32_t consumed = static_cast<std::int32_t>(scanned & 0xFFFF);
        bool lineBreak = false;
        if (all.chars()[pos] == '\t') {
            // Moves to the next stop, a whole one further when x is already on a stop: with stops
            // every 56, both 60 and 56 go to 112. A tab that passes the right edge wraps below as
            // an empty word.
            x += tabWidth - x % tabWidth;
            ++pos;
            word = consumed = 0;
        }
        // Two blanks after a word also make the difference 2, hence the look at the characters.
        if (consumed - word == 2 && isCrLf(all.chars() + pos + word, total - pos - word))
            lineBreak = true;
        std::int32_t wordWidth = extent(pos, word);
        if (x + wordWidth > width) {
            if (x > 0) {
                x = 0;
                y += lineHeight;
                // A line whose top lies below the rectangle ends the drawing.
                if (!measureOnly && y >= height) {
                    y -= lineHeight;
                    break;
                }
            }
            // A word wider than the line goes piece by piece; the rest is scanned again.
            while (wordWidth > width && word > 1) {
                // Keeping one character guarantees progress in a very narrow rectangle. Ten
                // letters of 8 pixels in a width of 40 become two lines of five; consumed is cut
                // too, so blanks or a CR LF behind the word wait for its last piece.
                --word;
                wordWidth = extent(pos, word);
                lineBreak = true;
                consumed = word;
            }
        }
        // A line outside the 16-bit plane lies outside any clip too.
        const std::int32_t lineTop = top + y;
        if (word > 0 && !measureOnly && lineTop >= -32767 && lineTop + lineHeight - 1 <= 32767) {
            Point16 at(static_cast<std::int16_t>(rect.getLeft() + x), static_cast<std::int16_t>(lineTop));
            Point16 bottom(at.getX(), static_cast<std::int16_t>(lineTop + lineHeight - 1));
            if (!clip || (clip->contains(at) && clip->contains(bottom)))
                device.drawText(at, all, static_cast<std::uint16_t>(pos), static_cast<std::uint16_t>(word));
        }
        pos += word;
        x += wordWidth;
        if (lineBreak) {
            x = 0;
            y += lineHeight;
            // With height 40 and line height 12, the break after the third line puts y at 36, past
            // 28, so y goes back to 24 and 36 is returned.
            if (!measureOnly && y > height - lineHeight) {
                y -= lineHeight;
                break;
            }
        } else {
            x += extent(pos, consumed - word);
        }
        pos += consumed - word;
    }
    return y + lineHeight;
}

}  // namespace modelyard
