#pragma once
// The built-in rows of the output item settings; each list ends with a row whose
// category is 0.

#include <cstdint>

namespace modelyard {

struct OutputCategoryRow {
    std::int32_t code;
    std::uint32_t nameText;
    std::uint32_t descriptionText;
    std::int32_t captionStyle;
    bool fixedColumns;
};

struct OutputItemRow {
    std::int32_t category;
    std::int32_t code;
    std::uint32_t nameText;
    std::int32_t headingStyle;
    std::int32_t cellStyle;
};

struct OutputPresetRow {
    std::int32_t category;
    std::int32_t item;
    std::int32_t preset;
    std::int32_t order;
    std::int32_t width;
};

struct OutputWidthRow {
    std::int32_t category;
    std::int32_t width;
};

extern const OutputCategoryRow outputCategoryRows[];
extern const OutputItemRow outputItemRows[];
extern const OutputPresetRow outputPresetRows[];
extern const OutputWidthRow outputWidthRows[];

}  // namespace modelyard
