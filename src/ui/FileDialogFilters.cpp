#include "ui/FileDialogFilters.h"

#include "kit/KitCommonDialog.h"

#include <string_view>

namespace modelyard {
namespace {

constexpr char filterSeparator = '|';

}  // namespace

void addFileDialogFilters(KitFileDialog& dialog, const char* text)
{
    std::string_view rest = text ? text : "";
    KitString first;
    while (!rest.empty()) {
        std::size_t afterDescription = rest.find(filterSeparator);
        if (afterDescription == std::string_view::npos)
            break;
        std::size_t afterPattern = rest.find(filterSeparator, afterDescription + 1);
        if (afterPattern == std::string_view::npos)
            break;
        KitString description(rest.substr(0, afterDescription));
        KitString pattern(rest.substr(afterDescription + 1, afterPattern - afterDescription - 1));
        dialog.addFilter(description, pattern);
        if (first.isEmpty())
            first = description;
        rest.remove_prefix(afterPattern + 1);
    }
    if (!first.isEmpty())
        dialog.setCurrentFilter(first);
}

}  // namespace modelyard
