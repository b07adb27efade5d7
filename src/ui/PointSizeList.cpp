/*
 * Turns pixel heights into whole points and keeps them sorted without duplicates, with one shared
 * list for the program.
 */
#include "ui/PointSizeList.h"

#include "kit/KitApplication.h"

#include <algorithm>

namespace modelyard {

PointSizeList::PointSizeList(double pixelsPerInch) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96.0) {}

PointSizeList& PointSizeList::program()
{
    KitApplication* application = KitApplication::instance();
    // The resolution is fixed by the first call; an application created later does not change it.
    static PointSizeList list(application ? application->screenResolution() : 96.0);
    return list;
}

void PointSizeList::addPointSize(std::int32_t height)
{
    // At 96 pixels per inch, 16 pixels give 12 points and 15 give 11.
    auto points = static_cast<std::int32_t>(height * 72.0 / pixelsPerInch_);
    auto at = std::lower_bound(sizes_.begin(), sizes_.end(), points);
    if (at == sizes_.end() || *at != points)
        sizes_.insert(at, points);
}

void addPointSize(std::int32_t height)
{
    PointSizeList::program().addPointSize(height);
}

}  // namespace modelyard
