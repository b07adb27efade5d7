// The caret that saves the pixels under it: shown and hidden over a drawn
// window it leaves every pixel as it was.
#include "ui/Caret.h"

#include "kit/KitBitmapPixels.h"
#include "kit/KitTopWindow.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// A window with a coloured background and a pattern drawn on it, so that a
// caret restoring the wrong pixels (or inverting them) shows.
struct PatternWindow : KitTopWindow {
    PatternWindow() : KitTopWindow(nullptr, std::uint32_t(0))
    {
        setSize(Size16(60, 40));
        setBackground(KitBrush(KitColour(KitColour::lightCyan)));
    }
    void onPaint(const Rect16&) override
    {
        setPen(KitPen(KitColour(KitColour::darkRed)));
        setBrush(KitBrush(KitColour(KitColour::yellow)));
        drawRect(Rect16(8, 4, 30, 20));
        drawLine(Point16(0, 10), Point16(59, 10));
    }
    KitBitmap pixels() const { return copyToBitmap(Rect16(0, 0, 59, 39)); }
};

TEST(CaretTest, ShownAndHiddenLeavesThePixelsAsTheyWere)
{
    PatternWindow window;
    window.show();
    window.update();
    KitBitmap before = window.pixels();
    ASSERT_FALSE(before.isNull());

    Caret caret;
    caret.setWindow(&window);
    caret.setPosition(Point16(10, 6));
    caret.setSize(Size16(4, 12));
    caret.show();
    ASSERT_TRUE(caret.isDrawn());
    KitBitmap shown = window.pixels();
    EXPECT_FALSE(kitSamePixels(shown, before));
    EXPECT_EQ(kitPixelRgb(shown, 10, 6), 0u) << "top of the line";
    EXPECT_EQ(kitPixelRgb(shown, 10, 17), 0u) << "bottom of the line";
    EXPECT_EQ(kitPixelRgb(shown, 10, 18), kitPixelRgb(before, 10, 18)) << "below the caret";
    EXPECT_EQ(kitPixelRgb(shown, 11, 8), kitPixelRgb(before, 11, 8)) << "a wide caret draws one pixel";

    caret.setPosition(Point16(20, 9));
    KitBitmap moved = window.pixels();
    EXPECT_EQ(kitPixelRgb(moved, 10, 8), kitPixelRgb(before, 10, 8)) << "the old place is restored";
    EXPECT_EQ(kitPixelRgb(moved, 20, 9), 0u);
    caret.hide();
    EXPECT_TRUE(kitSamePixels(window.pixels(), before));

    // Shown again over other pixels and repainted under it: still no trace.
    caret.show();
    window.invalidate();
    window.update();
    caret.hide();
    EXPECT_TRUE(kitSamePixels(window.pixels(), before));
}

TEST(CaretTest, NothingHappensWhileTheWindowIsHidden)
{
    PatternWindow window;
    window.show();
    window.update();
    KitBitmap before = window.pixels();
    window.hide();
    Caret caret;
    caret.setWindow(&window);
    caret.setSize(Size16(2, 10));
    caret.show();
    EXPECT_FALSE(caret.isDrawn());
    caret.hide();
    window.show();
    window.update();
    EXPECT_TRUE(kitSamePixels(window.pixels(), before));
}

TEST(CaretTest, ACopyStartsWithNothingSaved)
{
    PatternWindow window;
    window.show();
    window.update();
    KitBitmap before = window.pixels();
    Caret caret;
    caret.setWindow(&window);
    caret.setPosition(Point16(12, 5));
    caret.show();
    Caret copy(caret);
    EXPECT_EQ(copy.position(), Point16(12, 5));
    EXPECT_FALSE(copy.isVisible());
    caret.hide();
    EXPECT_TRUE(kitSamePixels(window.pixels(), before));
}

}  // namespace
}  // namespace modelyard
