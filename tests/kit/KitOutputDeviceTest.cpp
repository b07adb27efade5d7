// Drawing through the output devices: the recording device's calls against
// golden files, pixels of the image device and of a painted window, SVG
// pictures, text metrics that do not depend on the machine.
#include "kit/KitImageDevice.h"
#include "kit/KitPictureDevice.h"
#include "kit/KitRecordingDevice.h"
#include "kit/KitTopWindow.h"

#include "support/TestFolder.h"

#include "kit/KitQtConvert.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace modelyard {
namespace {

// The drawing of a small box diagram, shared by every device in these tests.
void drawScene(KitOutputDevice& device)
{
    // Saves the state that the matching pop brings back, so the scene leaves the device's pen,
    // brush and font as it found them.
    device.push();
    device.setPen(KitPen(KitColour(KitColour::black), 0, KitPen::solid));
    device.setBrush(KitBrush(KitColour(KitColour::lightGrey)));
    // Both corners belong to the rectangle: 10 to 109 and 10 to 59 are 100 by 50 pixels.
    device.drawRect(Rect16(10, 10, 109, 59));
    device.setBrush(KitBrush(KitColour(KitColour::lightRed)));
    device.drawEllipse(Rect16(130, 10, 169, 49));
    device.setPen(KitPen(KitColour(KitColour::darkBlue), 0, KitPen::dotted));
    device.drawLine(Point16(10, 80), Point16(190, 80));
    device.setBrush(KitBrush(KitColour(KitColour::darkGreen)));
    device.drawPolygon({Point16(20, 100), Point16(60, 100), Point16(40, 130)});
    device.drawPolyline({Point16(100, 100), Point16(140, 120), Point16(180, 100)});
    KitFont font;
    // Without this the text would fill its background and cover part of the grey box behind it.
    font.setTransparent(true);
    device.setFont(font);
    device.drawText(Point16(14, 14), "Order", 0, 5);
    device.pop();
}

// Reads the expected text from the test data folder. The comparison is exact, so a change in the
// format of a line needs the file changed with it.
std::string golden(const std::string& name)
{
    return readTextFile(std::string(MODELYARD_TEST_DATA) + "/" + name);
}

// Brings bitmaps to one pixel format. QImage's comparison also looks at the format, and the alpha
// byte would otherwise get in the way of comparing colours.
QImage imageOf(const KitBitmap& bitmap)
{
    return kitqt::toQImage(bitmap).convertToFormat(QImage::Format_RGB32);
}

TEST(KitOutputDeviceTest, RecordingDeviceKeepsOneStableLinePerCall)
{
    KitRecordingDevice device;
    drawScene(device);
    EXPECT_EQ(device.dump(), golden("scene.rec"));
}

TEST(KitOutputDeviceTest, ImageDeviceHasTheDrawnPixels)
{
    KitImageDevice device(Size16(200, 140));
    drawScene(device);
    QImage image = imageOf(device.bitmap());
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // (10,10) and (109,59) are opposite corners of the box's outline, and (110,60) is the first
    // pixel beyond it, which must still be white. The others lie inside the box, the ellipse and
    // the triangle, away from the text and the outlines.
    for (Probe probe : {Probe{10, 10, 0x000000}, Probe{109, 59, 0x000000}, Probe{60, 40, 0xC0C0C0},
                        Probe{110, 60, 0xFFFFFF}, Probe{150, 30, 0xFF0000}, Probe{40, 110, 0x008000},
                        Probe{5, 5, 0xFFFFFF}})
        EXPECT_EQ(image.pixel(probe.x, probe.y) & 0xFFFFFF, probe.colour) << probe.x << "," << probe.y;
}

TEST(KitOutputDeviceTest, PaintedWindowScreenshotHasTheDrawnPixels)
{
    // The window is an output device itself, so its paint handler can pass itself to the shared
    // scene.
    struct Canvas : KitTopWindow {
        Canvas() : KitTopWindow(nullptr, std::uint32_t(0)) {}
        void onPaint(const Rect16&) override
        {
            ++paints;
            drawScene(*this);
        }
        int paints = 0;
    } window;
    window.setSize(Size16(200, 140));
    window.show();
    TestFolder folder;
    // The screenshot goes through a PNG file and is read back, so writing and reading the picture
    // are checked along with the painting.
    KitFileEntry path(KitString(folder.file("window.png").c_str()));
    ASSERT_TRUE(window.screenshot().writePng(path));
    // The number of paints is up to the platform, so at least one is asked for and not exactly
    // one.
    EXPECT_GE(window.paints, 1);
    QImage image = imageOf(KitBitmap::fromFile(path));
    ASSERT_EQ(image.size(), QSize(200, 140));
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(60, 40) & 0xFFFFFF, 0xC0C0C0u);
    EXPECT_EQ(image.pixel(150, 30) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(195, 135) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(KitOutputDeviceTest, PictureDeviceWritesWellFormedSvgWithTheShapes)
{
    TestFolder folder;
    std::string path = folder.file("scene.svg");
    {
        KitPictureDevice device(KitFileEntry(KitString(path.c_str())), Size16(200, 140), "Scene");
        drawScene(device);
        // Drawing only collects the picture; the file appears when finish is called.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_TRUE(device.finish());
    }
    std::string svg = readTextFile(path);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<title>Scene</title>"), std::string::npos);
    EXPECT_NE(svg.find("<rect"), std::string::npos);
    // The ellipse has equal sides and so is written as a circle. Its centre lies halfway between
    // the inclusive corners: (130 + 169) / 2 = 149.5 and (10 + 49) / 2 = 29.5.
    EXPECT_NE(svg.find("<circle vector-effect=\"non-scaling-stroke\" cx=\"149.5\" cy=\"29.5\""), std::string::npos);
    EXPECT_NE(svg.find("d=\"M20,100 L60,100 L40,130"), std::string::npos);  // the polygon
    EXPECT_NE(svg.find("points=\"100,100 140,120 180,100 \""), std::string::npos);
    EXPECT_NE(svg.find("Order"), std::string::npos);
    // The shell reports whether the tool is there. The checks above have already run by then, so a
    // machine without it skips just the last one.
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed; well-formedness not checked";
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

TEST(KitOutputDeviceTest, PictureThatCannotBeWrittenReportsFailure)
{
    KitPictureDevice device(KitFileEntry("/nonexistent-folder/scene.svg"), Size16(10, 10));
    device.drawLine(Point16(0, 0), Point16(9, 9));
    EXPECT_FALSE(device.finish());
    // A second call must not turn the earlier failure into a success.
    EXPECT_FALSE(device.finish());
}

TEST(KitOutputDeviceTest, InvertingTwiceLeavesNoTrace)
{
    KitImageDevice device(Size16(40, 40));
    device.setBrush(KitBrush(KitColour(KitColour::yellow)));
    // Yellow covers the left half, 0 to 19, and the right half stays white, so the shapes inverted
    // below cross two different colours.
    device.drawRect(Rect16(0, 0, 19, 39));
    // Taken before any inverting, this is the picture the device has to return to, so it must not
    // change while the drawing goes on.
    KitBitmap before = device.bitmap();
    KitRasterOp previous = device.setRasterOp(KitRasterOp::invert);
    EXPECT_EQ(previous, KitRasterOp::overpaint);
    // Without a filling only the outline is inverted, which tests the pen in this mode.
    device.setBrush(KitBrush::empty());
    for (int pass = 0; pass < 2; ++pass) {
        device.drawRect(Rect16(5, 5, 34, 34));
        if (pass == 0) {
            // Looked at after the first pass, because after the second the pixel is yellow again.
            // This shows that something was really inverted: FFFF00 becomes 0000FF on the left
            // edge of the outline.
            EXPECT_EQ(imageOf(device.bitmap()).pixel(5, 20) & 0xFFFFFF, 0x0000FFu);  // yellow inverted
        }
    }
    device.invertRect(Rect16(0, 0, 39, 39));
    device.invertRect(Rect16(0, 0, 39, 39));
    EXPECT_EQ(imageOf(device.bitmap()), imageOf(before));
}

TEST(KitOutputDeviceTest, BitmapCopiedFromTheDeviceDrawsBackTheSamePixels)
{
    KitImageDevice device(Size16(60, 30));
    drawScene(device);
    // 10 to 29 with both ends included gives 20 pixels a side, the size of the device it is drawn
    // back to.
    KitBitmap part = device.copyToBitmap(Rect16(10, 10, 29, 29));
    EXPECT_EQ(part.size(), Size16(20, 20));
    KitImageDevice copy(Size16(20, 20));
    copy.drawBitmap(Point16(0, 0), part);
    EXPECT_EQ(imageOf(copy.bitmap()), imageOf(part));
    // A recording device has calls but no pixels, so it answers with a null bitmap.
    EXPECT_TRUE(KitRecordingDevice().copyToBitmap(Rect16(0, 0, 9, 9)).isNull());
}

TEST(KitOutputDeviceTest, ClipKeepsDrawingInsideItsPixels)
{
    KitImageDevice device(Size16(40, 40));
    // At a scale of 2 the clip from 0 to 9 covers the pixels 0 to 19.
    device.setMapMode(KitMapMode(KitMapMode::pixel, Point16(), KitRatio(2, 1), KitRatio(2, 1)));
    device.setClipRect(Rect16(0, 0, 9, 9));
    // The mapping is changed after the clip was set. The clip must keep its pixels and not be read
    // again as 0 to 9, so pixel 18 is painted and pixel 21 stays white.
    device.setMapMode(KitMapMode());
    device.setBrush(KitBrush(KitColour(KitColour::black)));
    device.drawRect(Rect16(0, 0, 39, 39));
    QImage image = imageOf(device.bitmap());
    EXPECT_EQ(image.pixel(18, 18) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(21, 21) & 0xFFFFFF, 0xFFFFFFu);
    device.clearClip();
    EXPECT_FALSE(device.isClipped());
}

TEST(KitOutputDeviceTest, PushAndPopRestoreTheWholeState)
{
    KitRecordingDevice device;
    KitFont bold;
    bold.setWeight(KitFont::weightBold);
    device.push();
    device.setPen(KitPen(KitColour(KitColour::darkRed), 3));
    device.setFont(bold);
    device.setMapMode(KitMapMode(KitMapMode::point));
    device.setClipRect(Rect16(0, 0, 5, 5));
    device.pop();
    // Only one state was pushed, so this pop finds none and must leave the device as it is.
    device.pop();  // unbalanced: nothing
    EXPECT_EQ(device.pen(), KitPen());
    EXPECT_EQ(device.font(), KitFont());
    EXPECT_EQ(device.mapMode(), KitMapMode());
    EXPECT_FALSE(device.isClipped());
}

// Extents of the default face at a few sizes, weights and text parts; the
// golden file holds them so that another run or another machine must agree.
std::string extentTable(const KitString& face)
{
    // One device measures all the fonts, so a size kept from the font before would show in the
    // table.
    KitRecordingDevice device;
    std::string table;
    for (std::int16_t height : {0, 10, 12, 20})
        for (std::uint8_t weight : {KitFont::weightNormal, KitFont::weightBold}) {
            KitFont font(face, Size16(0, height));
            font.setWeight(weight);
            device.setFont(font);
            KitString sample("Class Member \xC4\xD6\xDC");
            Size16 whole = device.textSize(sample);
            // Six characters from position 6 on, which is the word "Member".
            Size16 part = device.textSize(sample, 6, 6);
            KitFontMetrics metrics = device.fontMetrics();
            table += std::to_string(height) + " " + std::to_string(weight) + ": " + std::to_string(whole.getWidth()) +
                     "x" + std::to_string(whole.getHeight()) + " part " + std::to_string(part.getWidth()) +
                     " ascent " + std::to_string(metrics.ascent) + " descent " + std::to_string(metrics.descent) +
                     " average " + std::to_string(metrics.averageWidth) + "\n";
        }
    return table;
}

TEST(KitOutputDeviceTest, TextExtentsAreFixedByTheDefaultFace)
{
    std::string table = extentTable(KitString());
    EXPECT_EQ(table, golden("extents.txt"));
    // A second run in the same process must give the same numbers, whatever was kept from the
    // first.
    EXPECT_EQ(extentTable(KitString()), table);
    // The empty name, the name "DejaVu Sans" and a name that no machine has all end at the same
    // face, so the text sizes do not depend on the fonts installed.
    EXPECT_EQ(extentTable("DejaVu Sans"), table);
    EXPECT_EQ(extentTable("No Such Face On Any Machine"), table);
}

TEST(KitOutputDeviceTest, TextExtentFollowsTheMapping)
{
    KitRecordingDevice device;
    device.setFont(KitFont(KitString(), Size16(0, 24)));
    // Height 24 at scale 1 and height 12 at scale 2 are both 24 pixels high, so twice the logical
    // width should be near the first width. Rounding to whole logical units allows a difference of
    // up to 2.
    Size16 pixels = device.textSize("Wide text");
    device.setMapMode(KitMapMode(KitMapMode::pixel, Point16(), KitRatio(2, 1), KitRatio(2, 1)));
    device.setFont(KitFont(KitString(), Size16(0, 12)));
    Size16 logical = device.textSize("Wide text");
    EXPECT_NEAR(logical.getWidth() * 2, pixels.getWidth(), 2);
    // With a start alone the text is measured to its end: from position 5 that is "text".
    EXPECT_EQ(device.textSize("Wide text", 5), device.textSize("text"));
    EXPECT_EQ(device.textSize("").getWidth(), 0);
}

// Text drawn with the size measured before it is recorded and painted as without,
// filled background included, in plain and in scaled mappings.
TEST(KitOutputDeviceTest, MeasuredTextDrawsAsPlainText)
{
    for (KitRatio scale : {KitRatio(1, 1), KitRatio(2, 1)}) {
        // Draws the same text both ways. The size is measured on the device itself after the
        // mapping and font are set, since it is valid for those alone.
        auto draw = [&](KitOutputDevice& device, bool measured) {
            device.setMapMode(KitMapMode(KitMapMode::pixel, Point16(), scale, scale));
            KitFont font(KitString(), Size16(0, 12));
            // A fill colour makes the text's box visible, so a wrong measured size would show as a
            // box of the wrong width or height.
            font.setFillColour(KitColour(KitColour::yellow));
            device.setFont(font);
            const KitString text("Order lines");
            if (measured)
                device.drawMeasuredText(Point16(5, 7), text, device.textSize(text));
            else
                device.drawText(Point16(5, 7), text);
        };
        KitRecordingDevice plainRecord;
        KitRecordingDevice measuredRecord;
        draw(plainRecord, false);
        draw(measuredRecord, true);
        // The measured call leaves the same recorded lines as the plain one, so golden files do
        // not depend on which of the two was used.
        EXPECT_EQ(measuredRecord.dump(), plainRecord.dump());
        KitImageDevice plain(Size16(240, 60));
        KitImageDevice measured(Size16(240, 60));
        draw(plain, false);
        draw(measured, true);
        EXPECT_EQ(imageOf(measured.bitmap()), imageOf(plain.bitmap())) << scale.numerator();
    }
}

// Text is drawn pixel for pixel as Qt draws it, in the faces whose plain
// characters are drawn from their glyphs and in those that are shaped (lines
// under or through the text, characters outside printable ASCII).
TEST(KitOutputDeviceTest, TextDrawsAsQtDrawsIt)
{
    // Makes a font of the default face in the given height and lets the caller change it, so each
    // entry below shows just what is special about it.
    auto font = [](std::int16_t height, auto&& change) {
        KitFont result(KitString(), Size16(0, height));
        change(result);
        return result;
    };
    const KitFont fonts[] = {
        font(12, [](KitFont& f) { f.setFixedOption(true); }),
        font(17, [](KitFont& f) {
            f.setFixedOption(true);
            f.setWeight(KitFont::weightBold);
            f.setFillColour(KitColour(KitColour::yellow));
        }),
        font(13, [](KitFont& f) {
            f.setFixedOption(true);
            f.setItalic(true);
            f.setColour(KitColour(KitColour::darkRed));
            f.setTransparent(true);
        }),
        font(12, [](KitFont&) {}),
        font(15, [](KitFont& f) { f.setName(KitString("DejaVu Serif")); }),
        // A face that kerns and joins letters, though asked to keep to a grid.
        font(14, [](KitFont& f) {
            f.setName(KitString("DejaVu Sans"));
            f.setFixedOption(true);
        }),
        font(12, [](KitFont& f) {
            f.setFixedOption(true);
            f.setSwitchA(true);
        }),
    };
    // Holds the printable ASCII characters from space to tilde in one text. The loop stops at
    // 0x7E, so the counter never passes the largest value of a signed char.
    std::string printable;
    for (char c = 0x20; c <= 0x7E; ++c)
        printable += c;
    // The third text has pairs that kern, such as AV, and letters that may join, such as fi. The
    // fourth leaves printable ASCII with Windows-1252 characters and a tab.
    const std::string texts[] = {
        "    int count(const char* text, long limit = 0x7FFF) const;",
        printable,
        "  AVAWfi ffl To.  ",
        "caf\xE9 \x80 \xFF\tx",
    };
    for (const KitFont& kit : fonts) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::to_string(kit.size().getHeight()) + " " + text);
            KitImageDevice device(Size16(900, 40));
            device.setFont(kit);
            const KitString characters(text.c_str());
            device.drawMeasuredText(Point16(3, 5), characters, device.textSize(characters));

            // The expected picture is painted with Qt alone, on white like the device's own, in
            // the format that imageOf returns.
            QImage expected(900, 40, QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            QFont qtFont = kitqt::toQFont(kit, kit.size().getHeight());
            QFontMetrics metrics(qtFont);
            QString qtText = kitqt::toQString(characters);
            // A font that is not transparent fills its box first, as wide as the text's advance
            // and as high as the font's line.
            if (!kit.isTransparent())
                painter.fillRect(QRect(3, 5, metrics.horizontalAdvance(qtText), metrics.height()),
                                 kitqt::toQColor(kit.fillColour()));
            painter.setFont(qtFont);
            painter.setPen(kitqt::toQColor(kit.colour()));
            // Qt puts text on its baseline while the Kit gives the top left corner, so the ascent
            // is added to the 5.
            painter.drawText(QPoint(3, 5 + metrics.ascent()), qtText);
            painter.end();
            EXPECT_EQ(imageOf(device.bitmap()), expected);
        }
    }
}

// A device that drew with other tools before, or with the same ones under
// another mapping, draws each shape as a new device does: the Qt pen, brush
// and font it keeps must follow every change of the Kit's, pops included.
TEST(KitOutputDeviceTest, ToolsChangedBetweenCallsDrawAsOnANewDevice)
{
    // One row of the picture: the tools and the scale it is drawn with, and whether others are
    // used just before.
    struct Step {
        KitPen pen;
        KitBrush brush;
        KitFont font;
        std::int16_t scale;
        // Draws off the image with other tools first, inside a push and pop.
        bool otherToolsBefore;
    };
    auto font = [](std::int16_t height, auto&& change) {
        KitFont result(KitString(), Size16(0, height));
        change(result);
        return result;
    };
    auto plain = [](KitFont&) {};
    const KitPen red{KitColour(KitColour::lightRed)};
    const KitPen blueDashed(KitColour(KitColour::darkBlue), 2, KitPen::dashed);
    const KitFont italic = font(12, [](KitFont& f) {
        f.setItalic(true);
        f.setColour(KitColour(KitColour::darkRed));
    });
    // Neighbouring rows often change one thing and keep the rest, as the same pen and font at
    // another scale, or the same brush with another font. A device that compared too little before
    // reusing its Qt tools would draw such a row with the old ones.
    const std::vector<Step> steps = {
        {red, KitBrush(KitColour(KitColour::lightGrey)), font(12, plain), 1, false},
        {KitPen(KitColour(KitColour::darkBlue)), KitBrush(KitColour(KitColour::lightGrey)),
         font(12, [](KitFont& f) { f.setWeight(KitFont::weightBold); }), 1, false},
        {blueDashed, KitBrush::empty(), italic, 1, true},
        // The same Kit pen and font, twice their pixels.
        {blueDashed, KitBrush::empty(), italic, 2, false},
        {red, KitBrush(KitColour(KitColour::yellow), KitBrush::cross),
         font(16, [](KitFont& f) { f.setFillColour(KitColour(KitColour::yellow)); }), 1, true},
        {red, KitBrush(KitColour(KitColour::yellow), KitBrush::cross),
         font(12, [](KitFont& f) { f.setSwitchA(true); }), 1, true},
        {red, KitBrush(KitColour(KitColour::lightCyan)), font(12, [](KitFont& f) { f.setFixedOption(true); }), 1,
         false},
        // Back to the first font after several others.
        {red, KitBrush(KitColour(KitColour::lightCyan)), font(12, plain), 1, false},
        {KitPen(KitColour(), 0, KitPen::none), KitBrush(KitColour(KitColour::darkGreen)),
         font(12, [](KitFont& f) { f.setColour(KitColour(KitColour::darkBlue)); }), 2, true},
    };
    constexpr int rowHeight = 40;
    const Size16 imageSize(240, static_cast<std::int16_t>(rowHeight * steps.size()));
    auto draw = [&](KitOutputDevice& device, std::size_t row, const Step& step) {
        // Turns pixels into logical units, so a row has its place whatever its scale. The division
        // drops the rest: at scale 2 the pixel 99 becomes 49, which is drawn at 98. Both devices
        // draw with the same numbers, so this does not matter to the comparison.
        auto logical = [&](int pixels) { return static_cast<std::int16_t>(pixels / step.scale); };
        int top = static_cast<int>(row) * rowHeight;
        device.setMapMode(KitMapMode(KitMapMode::pixel, Point16(), KitRatio(step.scale, 1), KitRatio(step.scale, 1)));
        device.setPen(step.pen);
        device.setBrush(step.brush);
        device.setFont(step.font);
        // These shapes lie left of and above the image and leave no pixels. Their tools are set
        // and used all the same, and the pop must bring the row's own tools back into use.
        if (step.otherToolsBefore) {
            device.push();
            device.setPen(KitPen(KitColour(KitColour::lightGreen), 5, KitPen::dotted));
            device.setBrush(KitBrush(KitColour(KitColour::darkMagenta), KitBrush::vertical));
            device.setFont(font(30, [](KitFont& f) { f.setWeight(KitFont::weightBold); }));
            device.drawRect(Rect16(-90, -90, -20, -20));
            device.drawText(Point16(-90, -90), "elsewhere");
            device.pop();
        }
        device.drawRect(Rect16(logical(4), logical(top + 4), logical(99), logical(top + 33)));
        device.drawLine(Point16(logical(4), logical(top + 37)), Point16(logical(99), logical(top + 37)));
        device.drawText(Point16(logical(110), logical(top + 6)), "Order");
    };
    // Draws the rows one after another on one device, carrying its tools from row to row; below,
    // each row gets a device of its own.
    KitImageDevice shared(imageSize);
    for (std::size_t row = 0; row < steps.size(); ++row)
        draw(shared, row, steps[row]);
    QImage all = imageOf(shared.bitmap());
    for (std::size_t row = 0; row < steps.size(); ++row) {
        KitImageDevice alone(imageSize);
        draw(alone, row, steps[row]);
        // The lone device has painted one row, so only that band of the shared picture can be
        // compared with it.
        QRect band(0, static_cast<int>(row) * rowHeight, imageSize.getWidth(), rowHeight);
        EXPECT_TRUE(imageOf(alone.bitmap()).copy(band) == all.copy(band)) << "row " << row;
    }
}

// An image keeps one painter over all its drawing calls, and a window one over
// its paint: a call after one that changed the painter's own state (inverting,
// a point's pen, turned or level text, a clip) draws as on a new painter, which
// taking the bitmap in between begins.
TEST(KitOutputDeviceTest, CallsOnAKeptPainterDrawAsEachOnANewOne)
{
    using Draw = std::function<void(KitOutputDevice&)>;
    // Two drawings in a row: the first leaves something behind in a painter, and the second would
    // show it if it were not undone.
    struct Case {
        const char* name;
        Draw first;
        Draw second;
    };
    const KitPen thick(KitColour(KitColour::darkBlue), 3, KitPen::solid);
    auto box = [](KitOutputDevice& d) { d.drawRect(Rect16(10, 10, 69, 49)); };
    auto line = [](KitOutputDevice& d) { d.drawLine(Point16(0, 30), Point16(119, 35)); };
    auto text = [](KitOutputDevice& d) { d.drawText(Point16(20, 20), "Order"); };
    auto turned = [](KitOutputDevice& d) {
        // Starts from the device's own font and puts it back afterwards, so the drawing that
        // follows is level again through the Kit's state; what may be left over is the painter's
        // turn.
        KitFont font = d.font();
        font.setOrientation(900);
        KitFont kept = d.setFont(font);
        d.drawText(Point16(60, 55), "Turned");
        d.setFont(kept);
    };
    const std::vector<Case> cases = {
        {"invert, then a box", [](KitOutputDevice& d) { d.invertRect(Rect16(0, 0, 59, 39)); }, box},
        {"inverting box, then overpainted text",
         [](KitOutputDevice& d) {
             // The earlier mode is kept and set back, so the text after it is meant to overpaint.
             KitRasterOp kept = d.setRasterOp(KitRasterOp::invert);
             d.drawRect(Rect16(5, 5, 79, 44));
             d.setRasterOp(kept);
         },
         text},
        {"point, then a line in the pen", [](KitOutputDevice& d) { d.drawPoint(Point16(3, 3)); }, line},
        {"level text, then a line", text, line},
        {"turned text, then a box", turned, box},
        {"turned text, then level text", turned, text},
        {"clip, then drawing without it",
         [](KitOutputDevice& d) {
             d.setClipRect(Rect16(0, 0, 29, 29));
             d.drawRect(Rect16(0, 0, 119, 59));
             d.clearClip();
         },
         box},
        {"an empty clip, then another",
         [](KitOutputDevice& d) {
             // Nothing may be drawn inside an empty clip, and the clip that follows has to replace
             // it instead of being cut down to it, which would leave nothing of the line.
             d.setClipRect(Rect16());
             d.drawRect(Rect16(0, 0, 119, 59));
             d.setClipRect(Rect16(40, 0, 79, 59));
         },
         line},
        {"a bitmap, then a polygon",
         [](KitOutputDevice& d) {
             // The source device ends with this call, so its bitmap must be fully drawn, or held
             // on its own, by then.
             KitImageDevice source(Size16(10, 10));
             source.drawRect(Rect16(0, 0, 9, 9));
             d.drawBitmap(Point16(100, 40), source.bitmap());
         },
         [](KitOutputDevice& d) { d.drawPolygon({Point16(80, 0), Point16(119, 0), Point16(100, 59)}); }},
    };
    const Size16 size(120, 60);
    // Gives each device the same starting tools: a thick pen, whose width a thin pen left behind
    // would miss, and a patterned brush.
    auto prepare = [&](KitOutputDevice& d) {
        d.setPen(thick);
        d.setBrush(KitBrush(KitColour(KitColour::yellow), KitBrush::cross));
    };
    for (const Case& c : cases) {
        KitImageDevice apart(size);
        prepare(apart);
        c.first(apart);
        // Taking the bitmap here ends the painter in use, so the second drawing begins on a new
        // one. This makes the picture the other devices are measured against.
        KitBitmap afterFirst = apart.bitmap();
        c.second(apart);
        const QImage expected = imageOf(apart.bitmap());

        KitImageDevice kept(size);
        prepare(kept);
        c.first(kept);
        // No bitmap is taken in between, so both drawings go through one painter.
        c.second(kept);
        EXPECT_TRUE(imageOf(kept.bitmap()) == expected) << c.name << " (image)";
        // A bitmap taken earlier keeps its pixels while the device draws on.
        KitImageDevice firstAlone(size);
        prepare(firstAlone);
        c.first(firstAlone);
        EXPECT_TRUE(imageOf(afterFirst) == imageOf(firstAlone.bitmap())) << c.name;

        struct Canvas : KitTopWindow {
            explicit Canvas(const Case& c, std::function<void(KitOutputDevice&)> prepare)
                : KitTopWindow(nullptr, std::uint32_t(0)), drawing(c), prepare(std::move(prepare))
            {
            }
            void onPaint(const Rect16&) override
            {
                // Each paint sets the tools again, so a second paint of the window begins like the
                // first.
                prepare(*this);
                drawing.first(*this);
                drawing.second(*this);
            }
            // Held by reference; the case belongs to the list outside the loop and so outlives the
            // window.
            const Case& drawing;
            std::function<void(KitOutputDevice&)> prepare;
        } window(c, prepare);
        window.setSize(size);
        window.show();
        // Both drawings ran within one paint, so the window is held to the same picture as the
        // image device.
        EXPECT_TRUE(imageOf(window.screenshot()) == expected) << c.name << " (window)";
    }
}

}  // namespace
}  // namespace modelyard
