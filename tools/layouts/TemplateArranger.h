#pragma once
// arrangeTemplate: the dialog template of a layout, its controls placed in a plain
// arrangement (labels before their fields, framed groups, buttons in rows at the bottom).

#include "LayoutTable.h"

#include <string>
#include <vector>

namespace modelyard::layouts {

// The template text in the form the Kit reads (resources/dialogs/<id>.txt).
// Problems (a group box that frames nothing) are added as "line N: what".
std::string arrangeTemplate(const Layout& layout, std::vector<std::string>& problems);

}  // namespace modelyard::layouts
