/*
 * Draws the end markers of connectors from a port, a box side and a marker code. drawEndMarker
 * picks the function for the side, which steps one unit off the box and passes its direction and
 * the circle's corner to drawAlong. That one routine composes foot, bar and circle for all four
 * sides, using the device's current pen.
 */
#include "diagram/ConnectorDrawing.h"

#include "kit/KitOutputDevice.h"

namespace modelyard {

namespace {

Point16 at(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

void circle(KitOutputDevice& device, int left, int top, int m)
{
    device.drawEllipse(Rect16::fromPosSize(at(left, top), Size16(std::int16_t(m), std::int16_t(m))));
}

bool hasCrowsFoot(std::int32_t code)
{
    return code == 2 || code == 4;
}

bool hasBar(std::int32_t code)
{
    return code >= 1 && code <= 3;
}

bool hasCircle(std::int32_t code)
{
    return code == 3 || code == 4;
}

// The marker drawn along the axis from the port: `dx`, `dy` the unit step away from
// the box, the circle's square given by its corner.
void drawAlong(KitOutputDevice& device, std::int32_t code, int x, int y, int m, int dx, int dy, Point16 square)
{
    const int r = m / 2;
    // Across the connector: a vertical bar on the left and right sides.
    const int ax = dx == 0 ? r : 0;
    const int ay = dy == 0 ? r : 0;
    const int tipX = x + dx * m;
    const int tipY = y + dy * m;
    // With the port at (100, 50) on the left side and m = 10, x is 99 and the tip (89, 50). The
    // foot runs from (99, 45) and (99, 55) to the tip, the bar from (89, 45) to (89, 55), and the
    // circle's square starts at x = 79.
    if (hasCrowsFoot(code)) {
        drawSegment(device, x - ax, y - ay, tipX, tipY);
        drawSegment(device, x + ax, y + ay, tipX, tipY);
    }
    if (hasBar(code))
        drawSegment(device, tipX - ax, tipY - ay, tipX + ax, tipY + ay);
    if (hasCircle(code))
        circle(device, square.getX(), square.getY(), m);
}

int near(int m)
{
    return int(m * circleFactorNear);
}

int far(int m)
{
    return int(m * circleFactorFar);
}

}  // namespace

void drawSegment(KitOutputDevice& device, int x1, int y1, int x2, int y2)
{
    device.drawLine(at(x1, y1), at(x2, y2));
}

void drawEndMarkerLeft(KitOutputDevice& device, std::int32_t code, int x, int y, std::int32_t m)
{
    x -= 1;
    drawAlong(device, code, x, y, m, -1, 0, at(x - near(m), y - m / 2));
}

void drawEndMarkerRight(KitOutputDevice& device, std::int32_t code, int x, int y, std::int32_t m)
{
    // Here the square's corner already faces the box, so one marker size is enough: port x 100
    // with m = 10 puts both bar and corner at 111.
    x += 1;
    drawAlong(device, code, x, y, m, 1, 0, at(x + far(m), y - m / 2));
}

void drawEndMarkerTop(KitOutputDevice& device, std::int32_t code, int x, int y, std::int32_t m)
{
    y -= 1;
    drawAlong(device, code, x, y, m, 0, -1, at(x - m / 2, y - near(m)));
}

void drawEndMarkerBottom(KitOutputDevice& device, std::int32_t code, int x, int y, std::int32_t m)
{
    y += 1;
    drawAlong(device, code, x, y, m, 0, 1, at(x - m / 2, y + far(m)));
}

void drawEndMarker(KitOutputDevice& device, std::int32_t side, std::int32_t code, Point16 port, std::int32_t m)
{
    switch (side) {
    case 0: drawEndMarkerLeft(device, code, port.getX(), port.getY(), m); break;
    case 1: drawEndMarkerTop(device, code, port.getX(), port.getY(), m); break;
    case 2: drawEndMarkerRight(device, code, port.getX(), port.getY(), m); break;
    // Any side other than 0, 1 or 2 is drawn as the bottom.
    default: drawEndMarkerBottom(device, code, port.getX(), port.getY(), m); break;
    }
}

void drawRectFrame(KitOutputDevice& device, int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive: 0, 0, 10, 10 draws lines at 0 and 9.
    drawSegment(device, left, top, left, bottom - 1);
    drawSegment(device, left, bottom - 1, right - 1, bottom - 1);
    drawSegment(device, right - 1, bottom - 1, right - 1, top);
    drawSegment(device, right - 1, top, left, top);
}

}  // namespace modelyard
