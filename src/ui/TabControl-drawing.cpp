// The tab band's drawing: the trapezoid tabs with their highlight, shadow and
// label on each side, and the press that selects the tab under the pointer.
#include "ui/TabControl.h"

#include <algorithm>

namespace modelyard {
namespace {

// The points of one tab: x + dx + lx * L, y + dy + ly * L, for a tab at (x, y)
// of length L.
struct TabPointRule {
    // dx and dy are fixed pixel offsets; lx and ly are 0 or 1 and say whether the tab's length is
    // added on that axis.
    std::int16_t dx, lx, dy, ly;
};

// The order is that of the columns in tabPoints, so the two must change together. a to d are the
// corners in outline order, the h pairs are the highlight lines, s1From, s1To and s2To form one
// joined shadow path, and eFrom to eTo runs along the base.
enum TabPoint { a, b, c, d, h1From, h1To, h2From, h2To, h3From, h3To, s1From, s1To, s2To, eFrom, eTo, pointCount };

// By side: above, below, left and right of the pages.
constexpr TabPointRule tabPoints[4][pointCount] = {
    {{0, 0, 15, 0}, {8, 0, 1, 0}, {-8, 1, 1, 0}, {0, 1, 15, 0}, {1, 0, 14, 0}, {8, 0, 2, 0}, {2, 0, 14, 0},
     {9, 0, 2, 0}, {8, 0, 2, 0}, {-8, 1, 2, 0}, {3, 0, 14, 0}, {-1, 1, 14, 0}, {-8, 1, 2, 0}, {1, 0, 15, 0},
     {-1, 1, 15, 0}},
    {{0, 0, 0, 0}, {8, 0, 15, 0}, {-8, 1, 15, 0}, {0, 1, 0, 0}, {1, 0, 1, 0}, {8, 0, 14, 0}, {2, 0, 1, 0},
     {9, 0, 14, 0}, {2, 0, 1, 0}, {-1, 1, 1, 0}, {10, 0, 14, 0}, {-8, 1, 14, 0}, {-1, 1, 1, 0}, {1, 0, 0, 0},
     {-1, 1, 0, 0}},
    {{15, 0, 0, 0}, {-1, 0, 8, 0}, {-1, 0, -8, 1}, {15, 0, 0, 1}, {14, 0, 1, 0}, {0, 0, 8, 0}, {14, 0, 2, 0},
     {0, 0, 9, 0}, {0, 0, 9, 0}, {0, 0, -8, 1}, {14, 0, 3, 0}, {14, 0, -1, 1}, {0, 0, -8, 1}, {15, 0, 1, 0},
     {15, 0, -1, 1}},
    {{0, 0, 0, 0}, {15, 0, 8, 0}, {15, 0, -8, 1}, {0, 0, 0, 1}, {1, 0, 1, 0}, {14, 0, 8, 0}, {1, 0, 2, 0},
     {14, 0, 9, 0}, {1, 0, 3, 0}, {1, 0, -1, 1}, {14, 0, 10, 0}, {14, 0, -8, 1}, {1, 0, -1, 1}, {0, 0, 1, 0},
     {0, 0, -1, 1}},
};

// The side's numeric value picks the table row. For a top tab of length 50 at (100, 0), point c
// has the rule {-8, 1, 1, 0} and gives x = 100 - 8 + 50 = 142, y = 1.
Point16 tabPoint(TabSide side, Point16 at, std::int16_t length, TabPoint which)
{
    const TabPointRule& rule = tabPoints[static_cast<int>(side)][which];
    return Point16(static_cast<std::int16_t>(at.getX() + rule.dx + rule.lx * length),
                   static_cast<std::int16_t>(at.getY() + rule.dy + rule.ly * length));
}

constexpr KitColour outlineColour(KitColour::black);
constexpr KitColour faceColour(KitColour::face);
constexpr KitColour selectedFill(KitColour::white);
constexpr KitColour lightColour(KitColour::faceLight);
constexpr KitColour shadowColour(KitColour::faceShadow);
constexpr KitColour labelColour(KitColour::faceText);

}  // namespace

// The body is filled with the brush the caller left on the device, which is why paint() sets a
// different one before it draws the selected tab. Highlight and shadow go over the fill, then the
// outline, then the label.
void TabEntry::draw(KitOutputDevice& device, Point16 position, TabSide side, const KitFont& font,
                    const KitFont& boldFont)
{
    std::int16_t l = length(side);
    auto at = [&](TabPoint which) { return tabPoint(side, position, l, which); };
    std::array<Point16, 4> corners = {at(a), at(b), at(c), at(d)};
    device.push();
    device.setPen(KitPen(outlineColour));
    device.drawPolygon({corners.begin(), corners.end()});
    device.setPen(KitPen(lightColour));
    device.drawLine(at(h1From), at(h1To));
    device.drawLine(at(h2From), at(h2To));
    device.drawLine(at(h3From), at(h3To));
    if (selected_) {
        // The base takes the pages' colour, so the tab opens onto them.
        device.setBrush(KitBrush(row_.selectedColour()));
        device.setFont(boldFont);
        device.setPen(KitPen(row_.selectedColour()));
        device.drawLine(at(eFrom), at(eTo));
    } else {
        device.setPen(KitPen(shadowColour));
        device.drawLine(at(s1From), at(s1To));
        device.drawLine(at(s1To), at(s2To));
        device.setBrush(KitBrush(faceColour));
        device.setFont(font);
    }
    device.setPen(KitPen(outlineColour));
    // An open line from a to d, not a polygon: closing it would draw the base again and cover the
    // line that opens a selected tab onto its page.
    device.drawPolyline({corners.begin(), corners.end()});
    device.setPen(KitPen(labelColour));
    KitString text = label();
    device.drawText(row_.labelPosition(corners, text), text);
    device.pop();
}

// Centres the label in the box around the four corners. Corners at x 100, 108, 142 and 150 with a
// label 30 wide give x = 100 + (50 - 30) / 2 = 110. The extent is measured in the bold font
// whatever the tab's state, so the label starts at the same point when the tab is selected.
Point16 TabRow::labelPosition(const std::array<Point16, 4>& corners, const KitString& label)
{
    auto [minX, maxX] = std::minmax({corners[0].getX(), corners[1].getX(), corners[2].getX(), corners[3].getX()});
    auto [minY, maxY] = std::minmax({corners[0].getY(), corners[1].getY(), corners[2].getY(), corners[3].getY()});
    Size16 extent = labelExtent(label);
    std::int32_t x = minX + (maxX - minX - extent.getWidth()) / 2;
    std::int32_t y = minY + (maxY - minY - extent.getHeight()) / 2;
    // The turned font writes upwards from its starting point.
    if (isVerticalSide(side_))
        y += extent.getHeight();
    return Point16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

// The next tab starts before this one ends: with length 50 and overlap 8 it stands 42 further
// along the band.
Point16 TabRow::advance(Point16 position, Size16 tabSize, std::int16_t overlap) const
{
    if (isVerticalSide(side_))
        return Point16(position.getX(), static_cast<std::int16_t>(position.getY() + tabSize.getHeight() - overlap));
    return Point16(static_cast<std::int16_t>(position.getX() + tabSize.getWidth() - overlap), position.getY());
}

void TabRow::paint(KitOutputDevice& device)
{
    device.push();
    device.setBrush(KitBrush(faceColour));
    device.setPen(KitPen(outlineColour));
    Size16 output = outputSize();
    auto right = static_cast<std::int16_t>(output.getWidth() - 1);
    auto bottom = static_cast<std::int16_t>(output.getHeight() - 1);
    // The line runs along the edge that touches the pages, so it is the bottom edge for tabs above
    // them. It is drawn before the tabs, so that the selected one can cover its part of it.
    switch (side_) {
    case TabSide::top: device.drawLine(Point16(0, bottom), Point16(right, bottom)); break;
    case TabSide::bottom: device.drawLine(Point16(0, 0), Point16(right, 0)); break;
    case TabSide::left: device.drawLine(Point16(right, 0), Point16(right, bottom)); break;
    case TabSide::right: device.drawLine(Point16(0, 0), Point16(0, bottom)); break;
    }
    Point16 p;
    Point16 selectedAt;
    bool selectedMet = false;
    // indexOf() gives npos when there is no first visible tab; the minimum turns that into the tab
    // count, and the loop does not run.
    for (std::size_t index = std::min<std::size_t>(indexOf(firstVisible_), tabs_.size()); index < tabs_.size();
         ++index) {
        TabEntry& tab = *tabs_[index];
        if (&tab == selected_) {
            selectedAt = p;
            selectedMet = true;
        } else {
            tab.draw(device, p, side_, font_, boldFont_);
        }
        p = advance(p, tab.size(), slant);
    }
    // Last, so that it lies over its neighbours' slanted ends.
    if (selectedMet) {
        device.setBrush(KitBrush(selectedFill));
        selected_->draw(device, selectedAt, side_, font_, boldFont_);
    }
    device.pop();
}

void TabRow::onPaint(const Rect16&)
{
    paint(*this);
}

// Walks the tabs with the same start and steps as paint(), so a change to one must be made in the
// other. Tabs of length 50 at 0 and 42 are hit at 5 to 45 and from 47 on; 46 belongs to neither,
// so no point in the overlap hits two tabs.
TabEntry* TabRow::tabAtPoint(Point16 point) const
{
    Point16 p;
    for (std::size_t index = std::min<std::size_t>(indexOf(firstVisible_), tabs_.size()); index < tabs_.size();
         ++index) {
        TabEntry& tab = *tabs_[index];
        Point16 relative(static_cast<std::int16_t>(point.getX() - p.getX()),
                         static_cast<std::int16_t>(point.getY() - p.getY()));
        if (Rect16::fromPosSize(p, tab.size()).contains(point) && tab.containsPoint(relative, slant, side_))
            return &tab;
        p = advance(p, tab.size(), slant);
    }
    return nullptr;
}

void TabRow::onMouseDown(const MouseInput& input)
{
    TabEntry* tab = tabAtPoint(pixelToLogic(input.position()));
    if (tab && tab == selected_)
        return;
    // A press that meets no tab passes npos, which clears the selection without raising the
    // selection handler.
    select(tab ? indexOf(tab) : npos);
    update();
}

}  // namespace modelyard
