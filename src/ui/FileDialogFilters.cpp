/*
 * Cuts a catalogue text into description and pattern pairs and feeds them to a file dialog in text
 * order.
 */
#include "ui/FileDialogFilters.h"

#include "kit/KitCommonDialog.h"

#include <string_view>

namespace modelyard {
namespace {

constexpr char filterSeparator = '|';

}  // namespace

void addFileDialogFilters(KitFileDialog& dialog, const char* text)
{
    // A null text counts as empty: no filter is added and the current one is not set.
    std::string_view rest = text ? text : "";
    KitString first;
    bool haveFirst = false;
    while (!rest.empty()) {
        std::size_t afterDescription = rest.find(filterSeparator);
        if (afterDescription == std::string_view::npos)
            break;
        // With "a|b|c" the first round takes a and b; the second finds no separator after c and
        // stops.
        std::size_t afterPattern = rest.find(filterSeparator, afterDescription + 1);
        if (afterPattern == std::string_view::npos)
            break;
        KitString description(rest.substr(0, afterDescription));
        KitString pattern(rest.substr(afterDescription + 1, afterPattern - afterDescription - 1));
        dialog.addFilter(description, pattern);
        if (!haveFirst) {
            first = description;
            haveFirst = true;
        }
        rest.remove_prefix(afterPattern + 1);
    }
    if (haveFirst)
        dialog.setCurrentFilter(first);
}

}  // namespace modelyard
