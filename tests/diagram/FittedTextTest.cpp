#include "diagram/FittedText.h"

#include "kit/KitRecordingDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Every character 10 wide except '.', which is 2 (so the ellipsis is 6); lines 10 high.
class FixedSurface : public TextSurface {
public:
    Size16 extent(const KitString& text, std::uint16_t start, std::uint16_t count) override
    {
        KitString part = text.substring(start, count);
        int width = 0;
        for (char c : part.view())
            width += c == '.' ? 2 : 10;
        return Size16(std::int16_t(width), 10);
    }
    void draw(Point16 topLeft, const KitString& text) override
    {
        drawn.push_back(std::to_string(topLeft.getX()) + "," + std::to_string(topLeft.getY()) + " " + text.chars());
    }
    std::vector<std::string> drawn;
};

std::vector<std::string> fit(const char* text, Rect16 rect)
{
    FixedSurface surface;
    drawFittedText(surface, KitString(text), rect);
    return surface.drawn;
}

using Lines = std::vector<std::string>;

TEST(FittedText, CentresBreaksAndShortens)
{
    struct Case {
        const char* what;
        const char* text;
        Rect16 rect;
        Lines drawn;
    } cases[] = {
        {"fits: centred, not clamped", "abc", Rect16(0, 0, 99, 9), {"34,-1 abc"}},
        {"lower than a line: from the corner", "abc", Rect16(0, 0, 99, 5), {"0,0 abc"}},
        {"lower than a line: from the corner", "abcdef", Rect16(5, 5, 20, 10), {"5,5 abcdef"}},
        {"three lines of 3, 3 and 2", "abcdefgh", Rect16(0, 0, 29, 29), {"0,0 abc", "0,10 def", "4,20 gh"}},
        {"one line: the middle goes", "abcdefghijkl", Rect16(0, 0, 79, 9), {"1,0 abcd...jkl"}},
        {"down to five characters: the whole text", "abcdefghijkl", Rect16(0, 0, 39, 9), {"0,0 abcdefghijkl"}},
        {"exactly as wide as the ellipsis", "abcdefghijkl", Rect16(0, 0, 5, 9), {}},
        {"narrower than one character", "abcdefghijkl", Rect16(0, 0, 8, 9), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fit(c.text, c.rect), c.drawn) << c.what;
}

// Where a single character fits but the ellipsis does not, and the budget of a line
// is exactly the ellipsis, the text is drawn whole from the left.
TEST(FittedText, TheEllipsisBudget)
{
    // A marker-wide rectangle with characters 2 wide: the budget is 0.
    EXPECT_EQ(fit("..........", Rect16(0, 0, 5, 9)), Lines({"0,0 .........."}));
    // Narrower than the marker: the budget is negative, read unsigned it is huge, so
    // nothing is dropped and the marker goes in the middle.
    EXPECT_EQ(fit("..........", Rect16(0, 0, 3, 9)), Lines({"-11,0 ............."}));
}

TEST(FittedText, SeveralLinesShortened)
{
    // Two lines of 80: budget 2 * 80 - 6 - 2 * 20 = 114, so 11 characters stay, and
    // the shortened text is broken again.
    EXPECT_EQ(fit("abcdefghijklmnopqrstuvwxyz", Rect16(0, 0, 79, 19)), Lines({"1,0 abcdef...v", "19,10 wxyz"}));
}

TEST(FittedText, DrawsOnADevice)
{
    KitRecordingDevice device;
    drawFittedText(device, KitString("Name"), Rect16(0, 0, 199, 99));
    ASSERT_EQ(device.records().size(), 1u);
    EXPECT_NE(device.records()[0].find("\"Name\""), std::string::npos);
}

}  // namespace
}  // namespace modelyard
