#pragma once
// kitTemplateText: the text that a window's template entry gave it.

#include "kit/KitString.h"

namespace modelyard {

class KitWindow;

// The quoted text of the template entry the window was made from (a program's
// own control placed by its parent's template); empty for a window built in
// code or missing from the template.
KitString kitTemplateText(const KitWindow& window);

}  // namespace modelyard
