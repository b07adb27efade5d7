#pragma once
// The application's answers to what the view windows and the dialogs ask of it.

namespace modelyard {

// Installs the view shell (the main window's menus) and the user group list; the
// application calls it when it is made.
void installWindowProviders();

}  // namespace modelyard
