#pragma once
// bindStatusText: a dialog element that shows its descriptive text in the status bar.

namespace modelyard {

class KitControl;

// From now on, when the element reports (it gets the focus), its help text goes to
// the main window's status bar. Any handler set before is dropped.
void bindStatusText(KitControl& element);

}  // namespace modelyard
