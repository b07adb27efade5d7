#pragma once
// The application's answers to what the lower folders ask of the shell.

namespace modelyard {

// Installs the program shell of the user-interface toolkit and the document shell;
// the application calls it when it is made.
void installShellProviders();

}  // namespace modelyard
