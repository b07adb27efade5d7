#pragma once
// centerWindow: where every dialog of the program is placed when it is built.

namespace modelyard {

class KitWindow;

// Centres the window over the main window (over the screen when there is none or it
// is minimised) and keeps it on the screen; on an axis where it is at least as large
// as the screen it goes to 0. A null window is ignored.
void centerWindow(KitWindow* window);

}  // namespace modelyard
