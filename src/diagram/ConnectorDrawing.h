#pragma once
// The cardinality end markers of entity diagram connectors in crow's-foot notation,
// and a rectangle frame drawn with lines.

#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitOutputDevice;

// 0 nothing, 1 bar, 2 crow's foot and bar, 3 bar and circle, 4 crow's foot and
// circle; the from end of a connector shows the relation's second marker.
enum class EndMarkerCode : std::int32_t { none = 0, bar = 1, crowsFootBar = 2, barCircle = 3, crowsFootCircle = 4 };

// The circle's square lies just beyond the bar: two markers out on the left and top
// ends, one on the right and bottom ends (which count from the port's far pixel).
inline constexpr double circleFactorNear = 2.0;
inline constexpr double circleFactorFar = 1.0;

// At a port on that side of a box, with the device's pen; any code outside 1 to 4
// draws nothing.
void drawEndMarkerLeft(KitOutputDevice& device, std::int32_t code, int x, int y, std::int32_t markerSize);
void drawEndMarkerRight(KitOutputDevice& device, std::int32_t code, int x, int y, std::int32_t markerSize);
void drawEndMarkerTop(KitOutputDevice& device, std::int32_t code, int x, int y, std::int32_t markerSize);
void drawEndMarkerBottom(KitOutputDevice& device, std::int32_t code, int x, int y, std::int32_t markerSize);
// By box side 0 to 3 (left, top, right, bottom).
void drawEndMarker(KitOutputDevice& device, std::int32_t side, std::int32_t code, Point16 port,
                   std::int32_t markerSize);

// A line with the device's current pen.
void drawSegment(KitOutputDevice& device, int x1, int y1, int x2, int y2);

// Four lines covering the pixels of a Rect16 of that size.
void drawRectFrame(KitOutputDevice& device, int left, int top, int right, int bottom);

}  // namespace modelyard
