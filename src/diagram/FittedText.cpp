/*
 * Fits a text into a rectangle by trying ever stronger measures: as it stands, broken into lines,
 * then with its middle cut out. All measuring and drawing goes through a TextSurface, so the
 * fitting itself does not depend on a device; the overload for a device wraps it in such a surface
 * for the one call. Fitting holds the surface and the rectangle's sides for the steps, which share
 * no other state.
 */
#include "diagram/FittedText.h"

#include "kit/KitOutputDevice.h"

#include <optional>
#include <vector>

namespace modelyard {

Size16 DeviceTextSurface::extent(const KitString& text, std::uint16_t start, std::uint16_t count)
{
    return device_.textSize(text, start, count);
}

void DeviceTextSurface::draw(Point16 topLeft, const KitString& text)
{
    device_.drawText(topLeft, text);
}

namespace {

struct Fitting {
    TextSurface& surface;
    int left, top, right, bottom;
    int width, height;  // as Rect16 counts them

    // Uses right - left, one less than the width. With left 0, right 99 and a text 100 wide, -1 /
    // 2 truncates to 0, so a text that just fits starts at the left side.
    int centredX(int w) const { return left + (right - left - w) / 2; }
    int centredY(int h) const { return top + (bottom - top) / 2 - h / 2; }
    // A text taller than the rectangle starts at its top instead of above it.
    int clampedY(int h) const
    {
        const int y = centredY(h);
        return y < top ? top : y;
    }
    void draw(int x, int y, const KitString& text) { surface.draw(Point16(std::int16_t(x), std::int16_t(y)), text); }

    // The lines of the text, each as wide as fits; none when not even one character
    // fits.
    std::optional<std::vector<KitString>> breakLines(const KitString& text)
    {
        std::vector<KitString> lines;
        std::uint16_t start = 0;
        std::uint16_t length = 1;
        while (start + length <= text.length()) {
            // With characters 10 wide and a width of 30, "abcdefgh" overflows at length 4, so
            // "abc" is kept and the next line starts at "d"; the result is "abc", "def", "gh".
            if (surface.extent(text, start, length).getWidth() > width) {
                if (length == 1)
                    return std::nullopt;
                lines.push_back(text.substring(start, std::uint16_t(length - 1)));
                start = std::uint16_t(start + length - 1);
                length = 1;
            } else {
                ++length;
            }
        }
        // The loop ends with length one past the last character that fitted, hence the -1. An
        // empty text gives one empty line.
        lines.push_back(text.substring(start, std::uint16_t(length - 1)));
        return lines;
    }

    void drawBlock(const std::vector<KitString>& lines, int textHeight)
    {
        // The block is centred by the height passed in for every line, while the loop steps down
        // by each line's own height. A block taller than the rectangle starts at its top.
        int y = (bottom - top) / 2 - (textHeight * int(lines.size())) / 2;
        if (y < 0)
            y = 0;
        y += top;
        for (const KitString& line : lines) {
            Size16 size = surface.extent(line, 0, KitString::npos);
            draw(centredX(size.getWidth()), y, line);
            y += size.getHeight();
        }
    }

    // Drops the middle character while the copy is longer than five characters and
    // wider than the budget. The budget is compared as an unsigned 16-bit number, so
    // a negative one keeps every character.
    KitString shortened(const KitString& text, std::int16_t avail)
    {
        std::string copy(text.view());
        while (copy.size() > 5 &&
               std::uint16_t(surface.extent(KitString(copy), 0, KitString::npos).getWidth()) > std::uint16_t(avail))
            copy.erase(copy.size() >> 1, 1);
        return KitString(copy);
    }
};

// The insertion point is just where shortened() made its gap: "abcdefgh" loses index 4 and becomes
// "abcdfgh", and (7 + 1) / 2 = 4 gives "abcd...fgh".
KitString withEllipsis(const KitString& copy)
{
    std::string text(copy.view());
    text.insert((text.size() + 1) / 2, fittedEllipsis);
    return KitString(text);
}

}  // namespace

void drawFittedText(TextSurface& surface, const KitString& text, const Rect16& rect)
{
    Fitting f{surface,         rect.getLeft(),  rect.getTop(),   rect.getRight(),
              rect.getBottom(), rect.getWidth(), rect.getHeight()};
    const KitString sample(fittedLineSample);
    const KitString ellipsis(fittedEllipsis);
    const Size16 whole = surface.extent(text, 0, KitString::npos);
    const Size16 line = surface.extent(sample, 0, KitString::npos);
    const int lineHeight = line.getHeight();

    if (lineHeight > f.height) {
        f.draw(f.left, f.top, text);
        return;
    }
    if (whole.getWidth() <= f.width) {
        f.draw(f.centredX(whole.getWidth()), f.centredY(whole.getHeight()), text);
        return;
    }
    // A height of 50 with lines of 16 gives 3 lines. The test guards the division against a font
    // that measures no height.
    int maxLines = lineHeight > 0 ? f.height / lineHeight : 1;
    if (maxLines < 1)
        maxLines = 1;
    std::optional<std::vector<KitString>> lines = f.breakLines(text);
    if (!lines)
        return;
    if (int(lines->size()) <= maxLines) {
        f.drawBlock(*lines, whole.getHeight());
        return;
    }
    const int ellipsisWidth = surface.extent(ellipsis, 0, KitString::npos).getWidth();
    // Several lines each give up the sample's width, since a break by characters can leave the end
    // of a line unused. With width 100, 3 lines, ellipsis 9 and sample 20 the budget is 300 - 9 -
    // 60 = 231.
    const auto avail = std::int16_t(maxLines == 1 ? f.width - ellipsisWidth
                                                  : f.width * maxLines - ellipsisWidth - line.getWidth() * maxLines);
    if (avail == 0) {
        f.draw(f.left, f.clampedY(whole.getHeight()), text);
        return;
    }
    KitString copy = f.shortened(text, avail);
    // At five characters or fewer the shortened copy is dropped and the full text drawn, without
    // an ellipsis.
    if (copy.length() <= 5) {
        const int x = maxLines == 1 ? f.left : f.centredX(whole.getWidth());
        f.draw(x, f.clampedY(whole.getHeight()), text);
        return;
    }
    copy = withEllipsis(copy);
    if (maxLines == 1) {
        const Size16 size = surface.extent(copy, 0, KitString::npos);
        f.draw(f.centredX(size.getWidth()), f.clampedY(size.getHeight()), copy);
        return;
    }
    // The copy is broken afresh, as the earlier lines belong to the full text.
    if (std::optional<std::vector<KitString>> shortLines = f.breakLines(copy))
        f.drawBlock(*shortLines, whole.getHeight());
}

void drawFittedText(KitOutputDevice& device, const KitString& text, const Rect16& rect)
{
    DeviceTextSurface surface(device);
    drawFittedText(surface, text, rect);
}

}  // namespace modelyard
