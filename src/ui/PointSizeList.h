#pragma once
// PointSizeList: the sorted point sizes that the program's font size choices offer.

#include <cstdint>
#include <vector>

namespace modelyard {

// Heights in pixels are added as whole points (truncated) at a resolution in
// pixels per inch; the list stays ascending and holds each size once.
class PointSizeList {
public:
    explicit PointSizeList(double pixelsPerInch);

    // The program's list, at the screen's resolution.
    static PointSizeList& program();

    void addPointSize(std::int32_t height);
    const std::vector<std::int32_t>& sizes() const { return sizes_; }

private:
    double pixelsPerInch_;
    std::vector<std::int32_t> sizes_;
};

// Adds a height to the program's list.
void addPointSize(std::int32_t height);

}  // namespace modelyard
