// The caret: drawn while shown on a shown window, taken off around moves and
// the window's paints, and the default inverting caret leaving no trace.
#include "kit/KitCaret.h"

#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include <QtGui/QImage>

#include "kit/KitQtConvert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Counts the calls the Kit makes.
struct CountingCaret : KitCaret {
    // Each entry holds the call and the x position at that moment, so the log shows whether an
    // erase came before or after a move.
    std::vector<std::string> calls;
    void draw() override
    {
        calls.push_back("draw " + std::to_string(position().getX()));
        KitCaret::draw();
    }
    void erase() override
    {
        calls.push_back("erase " + std::to_string(position().getX()));
        KitCaret::erase();
    }
    // Hiding here, while this class is still intact, sends the last erase() to the override above.
    // In the base destructor the virtual call would no longer reach it.
    ~CountingCaret() override { hide(); }
};

struct PaintedWindow : KitTopWindow {
    PaintedWindow() : KitTopWindow(nullptr, std::uint32_t(0))
    {
        // The size matches the inclusive rectangle 0 to 79 by 0 to 39 that pixelAt() copies.
        setSize(Size16(80, 40));
        setBackground(KitBrush(KitColour(KitColour::lightCyan)));
    }
    void onPaint(const Rect16&) override { ++paints; }
    int paints = 0;
};

std::uint32_t pixelAt(const KitWindow& window, int x, int y)
{
    // The whole window is copied, so x and y are window coordinates; the mask drops the alpha byte
    // and leaves only the colour to compare.
    return kitqt::toQImage(window.copyToBitmap(Rect16(0, 0, 79, 39))).pixel(x, y) & 0xFFFFFF;
}

TEST(KitCaretTest, DrawnOnlyWhileShownOnAShownWindow)
{
    PaintedWindow window;
    CountingCaret caret;
    caret.setSize(Size16(2, 12));
    caret.setPosition(Point16(10, 5));
    caret.setWindow(&window);
    // Showing the caret on a hidden window is only remembered. It is drawn once the window itself
    // is shown and updated.
    caret.show();
    EXPECT_FALSE(caret.isDrawn()) << "the window is hidden";
    window.show();
    window.update();
    EXPECT_TRUE(caret.isDrawn());
    ASSERT_EQ(caret.calls, (std::vector<std::string>{"draw 10"}));

    caret.setPosition(Point16(20, 5));
    // The erase must still see the old position 10. Moving first would take the caret off at 20
    // and leave its mark at 10.
    EXPECT_EQ(caret.calls, (std::vector<std::string>{"draw 10", "erase 10", "draw 20"}));
    caret.hide();
    EXPECT_FALSE(caret.isDrawn());
    EXPECT_EQ(caret.calls.back(), "erase 20");
    // Hiding does not detach the caret from its window.
    EXPECT_EQ(caret.window(), &window);
}

TEST(KitCaretTest, TakenOffAroundThePaintsOfItsWindow)
{
    PaintedWindow window;
    window.show();
    window.update();
    CountingCaret caret;
    caret.setWindow(&window);
    caret.setPosition(Point16(4, 4));
    caret.show();
    // Drops the draw made by show(), so only the calls around the repaint are compared.
    caret.calls.clear();
    window.invalidate();
    window.update();
    EXPECT_EQ(caret.calls, (std::vector<std::string>{"erase 4", "draw 4"}));
}

TEST(KitCaretTest, InvertingCaretLeavesTheBackgroundAsItWas)
{
    PaintedWindow window;
    window.show();
    window.update();
    // The point (11, 8) lies inside the caret set below, which covers x 10 to 12 and y 5 to 14; x
    // 14 is just outside it.
    std::uint32_t background = pixelAt(window, 11, 8);
    KitCaret caret;
    caret.setWindow(&window);
    caret.setPosition(Point16(10, 5));
    caret.setSize(Size16(3, 10));
    caret.show();
    EXPECT_NE(pixelAt(window, 11, 8), background);
    EXPECT_EQ(pixelAt(window, 14, 8), background) << "outside the caret";
    caret.hide();
    // Inverting the same pixels a second time gives back their first colour, which works only if
    // nothing else painted there in between.
    EXPECT_EQ(pixelAt(window, 11, 8), background);
}

TEST(KitCaretTest, WindowHasOneCaretAndACopyStartsHidden)
{
    PaintedWindow window;
    window.show();
    KitCaret first, second;
    first.setWindow(&window);
    // The second caret takes the window over, and the first is left with none.
    second.setWindow(&window);
    EXPECT_EQ(first.window(), nullptr);
    EXPECT_EQ(second.window(), &window);
    second.setPosition(Point16(7, 3));
    second.show();
    // A copy takes the position but neither the window nor the shown state, so two carets never
    // end up drawn on one window.
    KitCaret copy(second);
    EXPECT_EQ(copy.position(), Point16(7, 3));
    EXPECT_FALSE(copy.isVisible());
    EXPECT_EQ(copy.window(), nullptr);
}

TEST(KitCaretTest, WindowDeletedBeforeItsCaret)
{
    // Declared outside the block so that it outlives the window. The window must clear the caret's
    // pointer as it goes, or the later setPosition() would work on a dead window.
    KitCaret caret;
    {
        PaintedWindow window;
        window.show();
        caret.setWindow(&window);
        caret.show();
    }
    EXPECT_EQ(caret.window(), nullptr);
    caret.setPosition(Point16(1, 1));
    EXPECT_FALSE(caret.isDrawn());
}

}  // namespace
}  // namespace modelyard
