#pragma once
// What the application font (KitApplication::setApplicationFont) sets inside
// the Kit: the cell of the font-relative map unit and the scale of dialog
// templates, whose pixel layouts are drawn for the default face's cell.

#include "kit/KitMapMode.h"
#include "kit/KitRatio.h"

namespace modelyard {

// The screen's metrics, the cell of the font-relative unit being the
// application font's.
const KitDeviceMetrics& kitStandardMetrics();
// The application font's cell over the default face's, across and down.
KitRatio kitTemplateScaleX();
KitRatio kitTemplateScaleY();

}  // namespace modelyard
