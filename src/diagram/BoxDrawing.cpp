/*
 * Draws class boxes as bevelled or etched frames and works out the colours, inset, header height
 * and icons that go with them. drawClassFrame lets usesBevelFrame choose between drawBevelBox and
 * drawEtchedBox. Both of these, like drawMarkerSlot, draw inside inPixels, which converts the
 * rectangle, runs the drawing and then puts the device's state back, so the helpers beneath may
 * change pen and brush freely. Pens, brushes, bitmaps and colours come from the shared
 * drawingResources.
 */
#include "diagram/BoxDrawing.h"

#include "kit/KitOutputDevice.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/DrawingResources.h"

namespace modelyard {

namespace {

// Each coordinate is cut to 16 bits, so a value outside -32768 to 32767 would give a different
// point.
Point16 at(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

void line(KitOutputDevice& device, const KitPen& pen, int x1, int y1, int x2, int y2)
{
    device.setPen(pen);
    device.drawLine(at(x1, y1), at(x2, y2));
}

// Runs the drawing in pixels on the pixel rectangle of a diagram rectangle, and leaves
// the device's pen, brush and map mode as they were.
template <class Draw>
void inPixels(KitOutputDevice& device, const Rect16& rect, Draw draw)
{
    // The conversion must come before the switch to pixel mode, because it depends on the map mode
    // still set here.
    const Rect16 pixels = device.logicToPixel(rect);
    const KitMapMode mode = device.setMapMode(KitMapMode(KitMapMode::pixel));
    const KitPen pen = device.pen();
    const KitBrush brush = device.brush();
    draw(pixels.getLeft(), pixels.getTop(), pixels.getRight(), pixels.getBottom());
    device.setBrush(brush);
    device.setPen(pen);
    device.setMapMode(mode);
}

void fillFace(KitOutputDevice& device, int l, int t, int r, int b, bool marked)
{
    const DrawingResources& res = drawingResources();
    device.setBrush(marked ? res.markedFaceBrush : res.faceBrush);
    device.setPen(marked ? res.markedFacePen : res.facePen);
    device.drawRect(Rect16(std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b)));
}

}  // namespace

void drawBevelBox(KitOutputDevice& device, const Rect16& rect, bool marked)
{
    const DrawingResources& res = drawingResources();
    inPixels(device, rect, [&](int l, int t, int r, int b) {
        fillFace(device, l, t, r, b, marked);
        if (!marked) {
            // Light on the left and top against dark on the right and bottom raises the box. The
            // left line stops at b - 1, leaving the bottom row to the solid line.
            line(device, res.highlightPen, l, b - 1, l, t);
            line(device, res.highlightPen, l, t, r, t);
            line(device, res.solidPen, l, b, r, b);
            line(device, res.solidPen, r, b, r, t);
            line(device, res.shadowPen, l + 1, b - 1, r - 1, b - 1);
            line(device, res.shadowPen, r - 1, b - 1, r - 1, t + 1);
        } else {
            line(device, res.highlightPen, r, t + 1, r, b);
            line(device, res.highlightPen, r, b, l, b);
            line(device, res.solidPen, r, t, l, t);
            line(device, res.solidPen, l, t, l, b - 1);
            line(device, res.shadowPen, r - 1, t + 1, l + 1, t + 1);
            line(device, res.shadowPen, l + 1, t + 1, l + 1, b - 1);
        }
    });
}

void drawEtchedBox(KitOutputDevice& device, const Rect16& rect, bool marked)
{
    const DrawingResources& res = drawingResources();
    inPixels(device, rect, [&](int l, int t, int r, int b) {
        fillFace(device, l, t, r, b, marked);
        if (!marked) {
            // Two frames one pixel apart make the groove. For l = 0 and r = 10 the shadow's
            // upright lines are at x = 0 and 8, the highlight's at 1 and 9; the highlight comes
            // second and so covers the shadow where they cross.
            device.setPen(res.shadowPen);
            drawFrameLines(device, l, t, r - 1, b - 1);
            device.setPen(res.highlightPen);
            drawFrameLines(device, l + 1, t + 1, r, b);
            device.setPen(res.shadowPen);
            device.drawPoint(at(l, b));
            device.drawPoint(at(r, t));
        } else {
            line(device, res.highlightPen, r, t + 1, r, b);
            line(device, res.highlightPen, r, b, l, b);
            line(device, res.solidPen, r, t, l, t);
            line(device, res.solidPen, l, t, l, b);
            line(device, res.shadowPen, r - 1, t + 1, l + 1, t + 1);
            line(device, res.shadowPen, l + 1, t + 1, l + 1, b);
            line(device, res.shadowPen, r - 1, t + 2, l + 2, t + 2);
            line(device, res.shadowPen, l + 2, t + 2, l + 2, b - 1);
        }
    });
}

// r and b are exclusive: the far lines run at r - 1 and b - 1, with the pen the caller has set.
void drawFrameLines(KitOutputDevice& device, int l, int t, int r, int b)
{
    device.drawLine(at(l, t), at(l, b - 1));
    device.drawLine(at(l, b - 1), at(r - 1, b - 1));
    device.drawLine(at(r - 1, b - 1), at(r - 1, t));
    device.drawLine(at(r - 1, t), at(l, t));
}

void drawSunkenFrame(KitOutputDevice& device, const Rect16& rect)
{
    const DrawingResources& res = drawingResources();
    const KitPen pen = device.pen();
    device.setPen(res.shadowPen);
    device.drawLine(rect.bottomLeft(), rect.topLeft());
    device.drawLine(rect.topLeft(), rect.topRight());
    device.setPen(res.highlightPen);
    device.drawLine(rect.topRight(), rect.bottomRight());
    device.drawLine(rect.bottomRight(), rect.bottomLeft());
    device.setPen(pen);
}

void drawMarkerSlot(KitOutputDevice& device, const Rect16& rect)
{
    const DrawingResources& res = drawingResources();
    inPixels(device, rect, [&](int l, int t, int r, int b) {
        drawSunkenFrame(device, Rect16(std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b)));
        line(device, res.markerPen, l + 1, t + 1, l + 1, b - 1);
    });
}

void drawCollapsedFan(KitOutputDevice& device, const Rect16& rect)
{
    // The fan lies outside the rectangle. With right 50, top 0 and bottom 40 it runs from (50, 20)
    // to (60, 10), (60, 20) and (60, 30).
    const int x = rect.getRight();
    const int y = (rect.getTop() + rect.getBottom()) / 2;
    const KitPen pen = device.setPen(drawingResources().solidPen);
    device.drawLine(at(x, y), at(x + 10, y - 10));
    device.drawLine(at(x, y), at(x + 10, y));
    device.drawLine(at(x, y), at(x + 10, y + 10));
    device.setPen(pen);
}

bool usesBevelFrame(const ViewDefinition* view, bool viewApplied, const ModelClass& modelClass)
{
    // The null test must stay first, since the last operand dereferences the view.
    return !view || viewApplied || const_cast<ViewDefinition*>(view)->containsClass(&modelClass);
}

void drawClassFrame(KitOutputDevice& device, const Rect16& rect, bool marked, const ViewDefinition* view,
                    bool viewApplied, const ModelClass& modelClass)
{
    if (usesBevelFrame(view, viewApplied, modelClass))
        drawBevelBox(device, rect, marked);
    else
        drawEtchedBox(device, rect, marked);
}

KitColour classNameColour(const ModelClass& modelClass, bool repeats)
{
    const DrawingResources& res = drawingResources();
    const bool mayChange = modelClass.mayChange();
    // The visit count is raised by addClassToGraph, so this colour is meaningful only once the
    // graph has been built.
    if (repeats && modelClass.visitCount() >= 2)
        return mayChange ? res.repeatedClassColour : res.readOnlyRepeatedClassColour;
    return mayChange ? res.classColour : res.readOnlyClassColour;
}

KitColour faceColour(bool marked)
{
    return marked ? drawingResources().markedFaceColour : drawingResources().fontColour;
}

int classHeaderHeight(int nameHeight)
{
    // The two cases meet without a jump: a height of 20 gives 24, and 21 gives 25.
    return nameHeight > 20 ? nameHeight + 4 : 24;
}

DiagramRect insetBox(const DiagramRect& rect, bool marked)
{
    // Both states take 3 units off the width and height, and only the offset differs: 0, 0, 100,
    // 50 becomes 1, 1, 98, 48 unmarked and 2, 2, 99, 49 marked.
    const int d = marked ? 2 : 1;
    return {rect.left + d, rect.top + d, rect.right + d - 3, rect.bottom + d - 3};
}

void insetBox(Rect16& rect, bool marked)
{
    rect = insetBox(DiagramRect::of(rect), marked).clamped16();
}

void drawClassIcons(KitOutputDevice& device, const ModelClass& modelClass, Rect16& rect, int h, bool narrow)
{
    const DrawingResources& res = drawingResources();
    // The icons share one column, 7 units in from the right, or 12 when the marker slot needs the
    // edge.
    int x0 = rect.getRight() - 7;
    const int top = rect.getTop();
    if (modelClass.hasMarker()) {
        drawMarkerSlot(device, Rect16::fromPosSize(at(rect.getRight() - 5, top + 2), Size16(3, std::int16_t(h - 4))));
        x0 -= 5;
    }
    auto icon = [&](bool shown, const KitBitmap& image, int y) {
        if (!shown)
            return;
        if (narrow)
            rect.right() = std::int16_t(x0);
        device.drawBitmap(at(x0, y), image);
    };
    // With h = 24 the three icons start 16, 9 and 2 units below the top.
    icon(modelClass.isNotGenerated(), res.notGeneratedIcon, top + h - 8);
    icon(modelClass.optionInherited(), res.inheritedOptionIcon, top + (h - 6) / 2);
    icon(modelClass.isTemplate(), res.templateIcon, top + 2);
}

}  // namespace modelyard
