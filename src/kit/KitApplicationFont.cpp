/*
 * Makes a font the application's font and keeps what the Kit derives from it in one static state:
 * the whole-pixel cell inside the standard metrics, and the ratios of its finer cell to the
 * default face's, which scale dialog templates. setApplicationFont replaces all of the state
 * together; the free functions below it only read. Until it is first called, the state holds the
 * default face's metrics and scales of 1/1.
 */
#include "kit/KitApplicationFont.h"

#include "kit/KitApplication.h"
#include "kit/KitFont.h"
#include "kit/KitQtConvert.h"

#include <QApplication>
#include <QFontMetricsF>

#include <cmath>

namespace modelyard {
namespace {

// Cells in 64ths of a pixel, so that the template scale keeps the faces'
// fractional widths.
constexpr double cellUnits = 64;

struct ApplicationFontState {
    KitDeviceMetrics metrics;
    KitRatio scaleX{1, 1};
    KitRatio scaleY{1, 1};
};

struct Cell {
    std::int32_t width = 1;
    std::int32_t height = 1;
};

Cell cellOf(const QFont& font)
{
    QFontMetricsF metrics(font);
    // An average width of 6.5 pixels is kept as 416 units instead of being rounded to a whole
    // pixel. The floor of 1 keeps zero out of the ratios' denominators.
    return {std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(metrics.averageCharWidth() * cellUnits))),
            std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(metrics.height() * cellUnits)))};
}

const Cell& defaultCell()
{
    static const Cell cell = cellOf(kitqt::toQFont(KitFont(), 0));
    return cell;
}

KitDeviceMetrics metricsOf(const QFont& font)
{
    QFontMetrics cell(font);
    KitDeviceMetrics metrics;
    metrics.appFontWidth = cell.averageCharWidth();
    metrics.appFontHeight = cell.height();
    return metrics;
}

ApplicationFontState& state()
{
    static ApplicationFontState current{metricsOf(kitqt::toQFont(KitFont(), 0))};
    return current;
}

// The pixel height that a point height is drawn at on the screen.
int screenPixelsOfPoints(int points)
{
    const KitDeviceMetrics screen;
    // A point is 1/72 inch, so 10 points at 96 dots per inch give 13.33, rounded to 13 pixels.
    return static_cast<int>(std::lround(points * screen.dotsPerInchY / 72.0));
}

}  // namespace

void KitApplication::setApplicationFont(const KitFont& font)
{
    const std::int16_t points = font.size().getHeight();
    const QFont realised = kitqt::toQFont(font, points > 0 ? screenPixelsOfPoints(points) : 0);
    QApplication::setFont(realised);
    ApplicationFontState& current = state();
    current.metrics = metricsOf(realised);
    const Cell cell = cellOf(realised);
    current.scaleX = KitRatio(cell.width, defaultCell().width);
    current.scaleY = KitRatio(cell.height, defaultCell().height);
}

const KitDeviceMetrics& kitStandardMetrics()
{
    return state().metrics;
}

KitRatio kitTemplateScaleX()
{
    return state().scaleX;
}

KitRatio kitTemplateScaleY()
{
    return state().scaleY;
}

}  // namespace modelyard
